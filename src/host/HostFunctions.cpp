#include "host/HostFunctions.h"

#include <cstring>

HostFunctions host;

bool BindHostFunctions(HostSymbolLookup lookup, void* context) {
  HostFunctions bound;
  bool complete = true;
#define ORVINEL_HOST_BIND(result, name, params)                                       \
  {                                                                                   \
    void* symbol = lookup(#name, context);                                            \
    complete = complete && symbol != nullptr;                                         \
    /* Function and object pointers have the same size on every platform we build. */ \
    std::memcpy(&bound.name, &symbol, sizeof(bound.name));                            \
  }
  ORVINEL_HOST_FUNCTIONS(ORVINEL_HOST_BIND)
#undef ORVINEL_HOST_BIND
  host = complete ? bound : HostFunctions{};
  return complete;
}
