#include "plugin/Orvinel.h"

// Placeholder until this phase is built: answers as an idle tool.
bool Orvinel::PickAndSelect(MQDocument, MQScene, const MouseState&) { return true; }
