#include "host/DocumentAccess.h"

#include "host/HostFunctions.h"

MQObject FindObject(MQDocument doc, int index) {
  if (doc == nullptr || index < 0 || index >= host.MQDoc_GetObjectCount(doc)) {
    return nullptr;
  }
  return host.MQDoc_GetObject(doc, index);
}

MQObject EditableObject(MQDocument doc, int index) {
  MQObject object = FindObject(doc, index);
  if (object == nullptr || host.MQObj_GetVisible(object) == 0 ||
      host.MQObj_GetIntValue(object, kObjectValueLocked) != 0) {
    return nullptr;
  }
  return object;
}

bool HasVertex(MQObject object, int index) {
  return HasVertex(object, host.MQObj_GetVertexCount(object), index);
}

bool HasVertex(MQObject object, int vertexCount, int index) {
  return UniqueIdOf(object, vertexCount, index) != -1;
}

int UniqueIdOf(MQObject object, int vertexCount, int index) {
  return object != nullptr && index >= 0 && index < vertexCount ? host.MQObj_GetVertexUniqueID(object, index)
                                                                : -1;
}

bool ReadVertex(MQObject object, int index, Point3& position) {
  if (!HasVertex(object, index)) {
    return false;
  }
  host.MQObj_GetVertex(object, index, &position);
  return true;
}
