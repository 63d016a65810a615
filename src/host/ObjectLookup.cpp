#include "host/ObjectLookup.h"

#include "host/HostFunctions.h"

MQObject ObjectAt(MQDocument doc, int index) {
  if (index < 0 || index >= host.MQDoc_GetObjectCount(doc)) {
    return nullptr;
  }
  return host.MQDoc_GetObject(doc, index);
}
