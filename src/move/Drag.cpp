#include "plugin/Orvinel.h"

// Placeholder until this phase is built: answers as an idle tool.
bool Orvinel::DragStep(MQDocument, MQScene, const MouseState&) { return !move.selectedVertices.empty(); }
bool Orvinel::ReleaseDrag(MQDocument, MQScene, const MouseState&) { return true; }
