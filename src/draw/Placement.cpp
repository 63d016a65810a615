#include "plugin/Orvinel.h"

// Placeholder until this phase is built: answers as an idle tool.
bool Orvinel::PlacementLeftDown(MQDocument, MQScene, Point3, const MouseState&) { return true; }
bool Orvinel::PlacementLeftMove(MQDocument, MQScene, const MouseState&) { return true; }
bool Orvinel::PlacementLeftUp(MQDocument, MQScene, const MouseState&) { return true; }
bool Orvinel::DrawMouseMove(MQDocument, MQScene, const MouseState&) { return false; }
void Orvinel::UpdatePlacementPreview() {}
