#include "palette/MainDialog.h"
#include "plugin/Orvinel.h"

// Placeholder until this phase is built: answers as an idle tool.
Orvinel::~Orvinel() = default;
bool Orvinel::Startup() { moveMode = true; return palette != nullptr; }
void Orvinel::Shutdown() {}
bool Orvinel::SetActive(MQDocument, bool flag) { return palette != nullptr && flag; }
