// The hover outline: the element of the hover record drawn in the host's highlight colour, from the
// vertices' present positions, while the host's "HighlightOver" option is on.

#include <vector>

#include "feedback/PreviewPolyline.h"
#include "host/DocumentAccess.h"
#include "host/HostFunctions.h"
#include "plugin/Orvinel.h"

void Orvinel::DrawHoverHighlight(MQDocument doc) {
  if (hostOptions["HighlightOver"] == 0 || hoverHighlight.hitType == kHitNothing) {
    return;
  }
  MQObject object = FindObject(doc, hoverHighlight.objectIndex);
  if (object == nullptr) {
    return;
  }
  // A vertex deleted since the pointer move ends the outline: nothing is drawn.
  std::vector<int> vertices;
  vertices.reserve(hoverHighlight.vertexIds.size());
  for (int id : hoverHighlight.vertexIds) {
    const int vertex = host.MQObj_GetVertexIndexFromUniqueID(object, id);
    if (vertex < 0) {
      return;
    }
    vertices.push_back(vertex);
  }
  std::vector<Point3> points(vertices.size());
  for (size_t i = 0; i < vertices.size(); ++i) {
    host.MQObj_GetVertex(object, vertices[i], &points[i]);
  }
  if (points.size() > 2) {
    points.push_back(points.front());  // a face is outlined as a closed loop
  }
  DrawPreviewPolyline(doc, points, colorTable["ColorHighlight"], hoverHighlight.visibility);
}
