// The hover outline: the element of the hover record drawn in the host's highlight colour, from the
// vertices' present positions, while the host's "HighlightOver" option is on.

#include <vector>

#include "feedback/HoverHighlight.h"
#include "feedback/PreviewPolyline.h"
#include "host/DocumentAccess.h"
#include "host/HostFunctions.h"
#include "host/Messages.h"

void DrawHoverHighlight(const HoverHighlight& hover, MQDocument doc, bool highlightOver, const Color& color) {
  if (!highlightOver || hover.hitType == kHitNothing) {
    return;
  }
  MQObject object = FindObject(doc, hover.objectIndex);
  if (object == nullptr) {
    return;
  }
  // A vertex deleted since the pointer move ends the outline: nothing is drawn.
  std::vector<int> vertices;
  vertices.reserve(hover.vertexIds.size());
  for (int id : hover.vertexIds) {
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
  DrawPreviewPolyline(doc, points, color, hover.visibility);
}
