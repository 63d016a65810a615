// A finished stroke becomes geometry of an object: a polyline of edges (two-point faces) or a strip of
// faces that fills the stroke read as a closed outline. Both read placedPoints[0 .. strokeCount), give
// every face the current material and record every new vertex in the commit's drawn vertices, which
// become DRAW's hand-over to MOVE. Neither merges with existing vertices nor selects anything; only the
// mirrored pass of a commit with symmetry reuses the vertices its first pass made on the mirror plane. A
// vertex the host refuses stops the commit there.
//
// Call order: each vertex is added before the face that uses it; a face's material is set right after
// the face is added.

#include <algorithm>
#include <vector>

#include "draw/DrawEvents.h"
#include "geometry/SceneConversions.h"
#include "host/HostFunctions.h"
#include "host/Station.h"

namespace {

// The faces of vertex, as many as the host reports, or none when the count is out of range.
std::vector<int> RelatedFaces(MQObject object, int vertex) {
  const int count = host.MQObj_GetVertexRelatedFaces(object, vertex, nullptr);
  if (count <= 0 || count > host.MQObj_GetFaceCount(object)) {
    return {};
  }
  std::vector<int> faces(static_cast<size_t>(count));
  host.MQObj_GetVertexRelatedFaces(object, vertex, faces.data());
  return faces;
}

// The vertices of one pass of a commit, one per entry of placedPoints. A point can come with the vertex
// it is to use (a point on the mirror plane uses the one its mirror image got); every other point gets a
// vertex of its own, added and recorded in drawn when the pass first needs it.
class PassVertices {
 public:
  // vertices: per point, the vertex it is to use or -1; on return, the vertex each point got (-1: not
  // reached).
  PassVertices(MQObject object, int objectIndex, const std::vector<Point3>& points,
               std::vector<int>& vertices, VertexMap<Point3>& drawn)
      : object_(object),
        objectIndex_(objectIndex),
        points_(points),
        vertices_(vertices),
        given_(vertices),
        drawn_(drawn) {}

  // The vertex of point i; -1 when the host refuses it.
  int Of(int i) {
    if (vertices_[i] < 0) {
      const Point3 point = points_[i];
      vertices_[i] = host.MQObj_AddVertex(object_, &point);
      if (vertices_[i] >= 0) {
        drawn_[objectIndex_][vertices_[i]] = point;
      }
    }
    return vertices_[i];
  }

  // Adds the face over the vertices of points[0 .. count), all of them reached, and gives it material.
  // A face whose corners all came given lies in the mirror plane: it is its own mirror image, and the
  // other pass has made it already. The new face is found among the faces of the corner points[lookup]:
  // a vertex just added belongs to the new face alone, so that face is its first; a given vertex belongs
  // to faces of the other pass as well, listed before the face is added to tell it apart.
  void AddFace(const int* points, int count, int lookup, int material) {
    int corners[4] = {-1, -1, -1, -1};
    bool allGiven = true;
    for (int k = 0; k < count; ++k) {
      corners[k] = vertices_[points[k]];
      allGiven = allGiven && given_[points[k]] >= 0;
    }
    if (allGiven) {
      return;
    }
    const int vertex = corners[lookup];
    const std::vector<int> before =
        given_[points[lookup]] >= 0 ? RelatedFaces(object_, vertex) : std::vector<int>();
    host.MQObj_AddFace(object_, count, corners);
    for (int face : RelatedFaces(object_, vertex)) {
      if (std::find(before.begin(), before.end(), face) == before.end()) {
        host.MQObj_SetFaceMaterial(object_, face, material);
        return;
      }
    }
  }

 private:
  MQObject object_;
  int objectIndex_;
  const std::vector<Point3>& points_;
  std::vector<int>& vertices_;
  const std::vector<int> given_;
  VertexMap<Point3>& drawn_;
};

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

// vertices: per point, the vertex it is to use or -1; on return, the vertex each point got.
void CommitPolyline(DrawState& draw, MQDocument doc, int objectIndex, MQObject object,
                    std::vector<int>& vertices, VertexMap<Point3>& drawn) {
  const int n = draw.strokeCount;
  // A null object (the current one went away) takes nothing and is never handed to the host.
  if (n < 2 || object == nullptr) {
    return;
  }
  const int material = host.MQDoc_GetCurrentMaterialIndex(doc);
  PassVertices pass(object, objectIndex, draw.placedPoints, vertices, drawn);
  if (pass.Of(0) < 0) {
    return;
  }
  for (int i = 1; i < n; ++i) {
    if (pass.Of(i) < 0) {
      return;
    }
    const int edge[2] = {i - 1, i};
    pass.AddFace(edge, 2, 1, material);
  }
}

// The strip bridges the outline p[0] -> ... -> p[n-1] -> p[0] from both ends towards the middle:
// (p[n-1], p[0], p[1], p[n-2]), then (p[n-2], p[1], p[2], p[n-3]), ..., closed by a triangle when n is
// odd. Each face lists its corners in the direction of the outline, which order chooses first.
void CommitFaces(DrawState& draw, MQDocument doc, int objectIndex, MQObject object, StripOrder order,
                 std::vector<int>& vertices, VertexMap<Point3>& drawn) {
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
    std::reverse(vertices.begin(), vertices.begin() + n);
  }
  PassVertices pass(object, objectIndex, p, vertices, drawn);
  if (pass.Of(0) < 0 || pass.Of(n - 1) < 0) {
    return;
  }
  for (int front = 1, back = n - 2; front <= back; ++front, --back) {
    if (pass.Of(front) < 0 || (front != back && pass.Of(back) < 0)) {
      return;
    }
    // (previous back, previous front, front, back), a triangle without the last when they meet
    const int corners[4] = {back + 1, front - 1, front, back};
    pass.AddFace(corners, front == back ? 3 : 4, 2, material);
  }
}

}  // namespace

// Commits placedPoints once, then asks the host for its edit options and, when symmetry is on, commits the
// mirror image: the points with x negated and, for faces, the strip just built read backwards. A mirror
// turns a face's corners the other way round, so the mirrored strip must not be turned again by its own
// look on the screen, which agrees with the mirror image only in views that look along the mirror plane.
// The mirror plane x = 0 is where the two meet: a point on it (either sign of zero) is one vertex for both,
// and a stroke wholly on it is its own mirror image and is committed once.
// Fewer than three points make no face: with faces asked for they are committed as edges, so that no
// point the user laid is lost.
// A stroke with a point that may not be written (its views went wrong) creates nothing at all.
void CommitWithSymmetry(DrawState& draw, MQDocument doc, int objectIndex, MQObject object, bool faces) {
  const size_t n = std::min<size_t>(draw.placedPoints.size(), std::max(draw.strokeCount, 0));
  const auto end = draw.placedPoints.begin() + n;
  if (!std::all_of(draw.placedPoints.begin(), end, IsWritable)) {
    return;
  }
  const bool strip = faces && n >= 3;
  std::vector<int> vertices(n, -1);
  VertexMap<Point3>& drawn = draw.handOver.emplace();
  auto commit = [&](StripOrder order) {
    if (strip) {
      CommitFaces(draw, doc, objectIndex, object, order, vertices, drawn);
    } else {
      CommitPolyline(draw, doc, objectIndex, object, vertices, drawn);
    }
  };
  commit(StripOrder::placementView);
  const bool inPlane = std::all_of(draw.placedPoints.begin(), end, [](Point3 p) { return p.x == 0.0f; });
  if (GetEditOptions().symmetry != 0 && !inPlane) {
    for (size_t i = 0; i < draw.placedPoints.size(); ++i) {
      draw.placedPoints[i] = MirrorX(draw.placedPoints[i]);
      if (i < n && draw.placedPoints[i].x != 0.0f) {
        vertices[i] = -1;
      }
    }
    commit(StripOrder::reversed);
  }
}
