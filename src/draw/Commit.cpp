// A finished stroke becomes geometry of an object: a polyline of edges (two-point faces) or a strip of
// faces that fills the stroke read as a closed outline. Both read placedPoints[0 .. strokeCount), give
// every face the current material and record every new vertex in the MOVE tool's grabOrigins. Neither
// merges with existing vertices nor selects anything; a vertex the host refuses stops the commit there.
//
// Call order: each vertex is added and recorded before the face that uses it; a face's material is set
// right after the face is added.

#include <algorithm>
#include <vector>

#include "geometry/SceneConversions.h"
#include "host/HostFunctions.h"
#include "host/Station.h"
#include "plugin/Orvinel.h"

namespace {

// Adds point to object and records it under objectIndex; the new vertex index, or -1 when refused.
int AddRecordedVertex(MQObject object, int objectIndex, Point3 point, VertexMap<Point3>& grabOrigins) {
  const int vertex = host.MQObj_AddVertex(object, &point);
  if (vertex >= 0) {
    grabOrigins[objectIndex][vertex] = point;
  }
  return vertex;
}

// A vertex just added belongs to the face just added and to no other, so that face is the first of its
// related faces. The list is sized by the count the host reports.
void SetMaterialOfNewFace(MQObject object, int newVertex, int material) {
  const int count = host.MQObj_GetVertexRelatedFaces(object, newVertex, nullptr);
  if (count <= 0 || count > host.MQObj_GetFaceCount(object)) {
    return;
  }
  std::vector<int> faces(static_cast<size_t>(count));
  host.MQObj_GetVertexRelatedFaces(object, newVertex, faces.data());
  host.MQObj_SetFaceMaterial(object, faces[0], material);
}

// How the outline turns on the screen of scene, from the corners the strip starts with; negative for
// the turn that CommitFaces reverses.
float ScreenTurn(MQScene scene, const std::vector<Point3>& p, int n) {
  const Point3 corners[4] = {p[n - 1], p[0], p[1], p[n - 2]};
  ScreenPoint q[4];
  for (int k = 0; k < std::min(n, 4); ++k) {
    q[k] = WorldToScreen(scene, corners[k]);
  }
  if (n == 3) {  // the triangle (last, first, second)
    return (q[1].x - q[0].x) * (q[2].y - q[1].y) - (q[1].y - q[0].y) * (q[2].x - q[1].x);
  }
  // the triangle (last, second, second-to-last)
  return (q[2].x - q[0].x) * (q[3].y - q[2].y) - (q[3].x - q[2].x) * (q[2].y - q[0].y);
}

}  // namespace

void Orvinel::CommitPolyline(MQDocument doc, int objectIndex, MQObject object) {
  const int n = draw.strokeCount;
  // A null object (the current one went away) takes nothing and is never handed to the host.
  if (n < 2 || object == nullptr) {
    return;
  }
  const std::vector<Point3>& p = draw.placedPoints;
  const int material = host.MQDoc_GetCurrentMaterialIndex(doc);
  int previous = AddRecordedVertex(object, objectIndex, p[0], move.grabOrigins);
  if (previous < 0) {
    return;
  }
  for (int i = 1; i < n; ++i) {
    const int current = AddRecordedVertex(object, objectIndex, p[i], move.grabOrigins);
    if (current < 0) {
      return;
    }
    const int edge[2] = {previous, current};
    host.MQObj_AddFace(object, 2, edge);
    SetMaterialOfNewFace(object, current, material);
    previous = current;
  }
}

// The strip bridges the outline p[0] -> ... -> p[n-1] -> p[0] from both ends towards the middle:
// (p[n-1], p[0], p[1], p[n-2]), then (p[n-2], p[1], p[2], p[n-3]), ..., closed by a triangle when n is
// odd. Each face lists its corners in the direction of the outline, which order chooses first.
void Orvinel::CommitFaces(MQDocument doc, int objectIndex, MQObject object, StripOrder order) {
  const int n = draw.strokeCount;
  if (n < 3 || object == nullptr) {
    return;
  }
  std::vector<Point3>& p = draw.placedPoints;
  const int material = host.MQDoc_GetCurrentMaterialIndex(doc);
  // Either drawing direction gives faces that turn the same way on the placement view's screen; the
  // mirror image is the strip read backwards, whatever the screen shows.
  if (order == StripOrder::reversed || ScreenTurn(draw.placementScene, p, n) < 0.0f) {
    std::reverse(p.begin(), p.begin() + n);
  }
  int previousFront = AddRecordedVertex(object, objectIndex, p[0], move.grabOrigins);
  if (previousFront < 0) {
    return;
  }
  int previousBack = AddRecordedVertex(object, objectIndex, p[n - 1], move.grabOrigins);
  if (previousBack < 0) {
    return;
  }
  for (int front = 1, back = n - 2; front <= back; ++front, --back) {
    const int a = AddRecordedVertex(object, objectIndex, p[front], move.grabOrigins);
    if (a < 0) {
      return;
    }
    int b = -1;
    if (front == back) {
      const int triangle[3] = {previousBack, previousFront, a};
      host.MQObj_AddFace(object, 3, triangle);
    } else {
      b = AddRecordedVertex(object, objectIndex, p[back], move.grabOrigins);
      if (b < 0) {
        return;
      }
      const int quad[4] = {previousBack, previousFront, a, b};
      host.MQObj_AddFace(object, 4, quad);
    }
    SetMaterialOfNewFace(object, a, material);
    previousFront = a;
    previousBack = b;
  }
}

// Commits placedPoints once, then asks the host for its edit options and, when mirrorAllowed and symmetry
// is on, commits the mirror image: the points with x negated and, for faces, the strip just built read
// backwards. A mirror turns a face's corners the other way round, so the mirrored strip must not be turned
// again by its own look on the screen, which agrees with the mirror image only in views that look along
// the mirror plane.
// A stroke with a point that may not be written (its views went wrong) creates nothing at all.
void Orvinel::CommitWithSymmetry(MQDocument doc, int objectIndex, MQObject object, bool faces,
                                 bool mirrorAllowed) {
  const auto end = draw.placedPoints.begin() + std::min<size_t>(draw.placedPoints.size(), draw.strokeCount);
  if (!std::all_of(draw.placedPoints.begin(), end, IsWritable)) {
    return;
  }
  auto commit = [&](StripOrder order) {
    if (faces) {
      CommitFaces(doc, objectIndex, object, order);
    } else {
      CommitPolyline(doc, objectIndex, object);
    }
  };
  commit(StripOrder::placementView);
  editOptions = GetEditOptions();
  if (mirrorAllowed && editOptions.symmetry != 0) {
    for (Point3& point : draw.placedPoints) {
      point = MirrorX(point);
    }
    commit(StripOrder::reversed);
  }
}
