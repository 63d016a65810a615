#pragma once

#include "plugin/CommandPlugin.h"

// Turns one host event (code plus option) into one handler call on tool and answers what the host gets.
// For events 100 and 102 option points to a 32-bit flag; for 1, 2 and 101 it is unused; for every other
// event it is a MQKeyValue list (null: every key missing). Unknown codes answer 0 and call nothing.
int RouteEvent(MQCommandPlugin& tool, MQDocument doc, int code, void* option);
