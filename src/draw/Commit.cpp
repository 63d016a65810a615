#include "plugin/Orvinel.h"

// Placeholder until this phase is built: answers as an idle tool.
void Orvinel::CommitPolyline(MQDocument, int, MQObject) {}
void Orvinel::CommitFaces(MQDocument, int, MQObject) {}
