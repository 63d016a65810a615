#pragma once

// The host functions as the simulated host exports them (sim/HostFunctions.cpp), declared from the
// plug-in's own list so that every definition must match the signature the plug-in expects. Tests of
// the host itself may call them directly.

#include "host/HostFunctions.h"

#define SIM_DECLARE_HOST_FUNCTION(result, name, params) MQ_EXPORT result MQ_CALL name params;
ORVINEL_HOST_FUNCTIONS(SIM_DECLARE_HOST_FUNCTION)
#undef SIM_DECLARE_HOST_FUNCTION
