#include "plugin/Orvinel.h"

// Placeholder until this phase is built: answers as an idle tool.
bool Orvinel::TrackHover(MQDocument, MQScene, const MouseState&) { return false; }
void Orvinel::DrawHoverHighlight(MQDocument) {}
