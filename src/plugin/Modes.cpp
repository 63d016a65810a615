#include "plugin/Orvinel.h"

// Placeholder until this phase is built: answers as an idle tool.
bool Orvinel::SwitchToMove(MQDocument) { moveMode = true; return true; }
bool Orvinel::SwitchToDraw(MQDocument) { moveMode = false; return true; }
void Orvinel::UpdateCursor() {}
bool Orvinel::HandleKeyDown(MQDocument, MQScene, int, const MouseState&) { return false; }
