#pragma once

#include "host/HostCall.h"

// The object in slot index of doc, or null when the slot is empty or index lies outside the document
// (-1 is what the host reports for "no current object"). An index outside the document is never handed
// to MQDoc_GetObject.
MQObject ObjectAt(MQDocument doc, int index);
