#include "plugin/Orvinel.h"

// Placeholder until this phase is built: answers as an idle tool.
bool Orvinel::DrawLeftDown(MQDocument, MQScene, const MouseState&) { return true; }
bool Orvinel::HandleRightDown(MQDocument, MQScene, const MouseState&) { return false; }
bool Orvinel::HandleRightMove(MQDocument, MQScene, const MouseState&) { return draw.viewLock; }
bool Orvinel::HandleRightUp(MQDocument, MQScene, const MouseState&) { return false; }
void Orvinel::HandleSceneUpdated(MQDocument, MQScene) {}
