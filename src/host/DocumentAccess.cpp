#include "host/DocumentAccess.h"

#include "host/HostFunctions.h"

MQObject FindObject(MQDocument doc, int index) {
  if (doc == nullptr || index < 0 || index >= host.MQDoc_GetObjectCount(doc)) {
    return nullptr;
  }
  return host.MQDoc_GetObject(doc, index);
}

bool HasVertex(MQObject object, int index) {
  return HasVertex(object, host.MQObj_GetVertexCount(object), index);
}

bool HasVertex(MQObject object, int vertexCount, int index) {
  return object != nullptr && index >= 0 && index < vertexCount &&
         host.MQObj_GetVertexUniqueID(object, index) != -1;
}

bool ReadVertex(MQObject object, int index, Point3& position) {
  if (!HasVertex(object, index)) {
    return false;
  }
  host.MQObj_GetVertex(object, index, &position);
  return true;
}
