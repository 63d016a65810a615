#include "feedback/PreviewPolyline.h"

#include "host/HostFunctions.h"
#include "host/Station.h"

void DrawPreviewPolyline(MQDocument doc, const std::vector<Point3>& points, const Color& color,
                         int visibility) {
  if (points.empty()) {
    return;
  }
  MQObject object = CreateDrawingObject(doc, visibility);
  if (object == nullptr) {
    return;
  }
  // A refused vertex ends the polyline there: no face may name a vertex that does not exist.
  int previous = host.MQObj_AddVertex(object, &points[0]);
  if (previous >= 0 && points.size() == 1) {
    host.MQObj_AddFace(object, 1, &previous);
  }
  for (size_t k = 1; k < points.size() && previous >= 0; ++k) {
    int current = host.MQObj_AddVertex(object, &points[k]);
    if (current < 0) {
      break;
    }
    int edge[2] = {previous, current};
    host.MQObj_AddFace(object, 2, edge);
    previous = current;
  }
  const float rgb[3] = {color.red, color.green, color.blue};
  host.MQObj_SetFloatArray(object, kObjectArrayColor, rgb);
  host.MQObj_SetIntValue(object, kObjectValueColorOn, 1);
}
