// A finished stroke becomes geometry of an object: a polyline of edges (two-point faces) or a strip of
// faces that fills the stroke read as a closed outline. Both read placedPoints[0 .. strokeCount), give
// every face the current material and record every new vertex in the commit's drawn vertices, which
// become DRAW's hand-over to MOVE. Neither merges with existing vertices nor selects anything; only the
// mirrored pass of a commit with symmetry reuses the vertices its first pass made where a mirrored point
// falls on a point of the first pass. A vertex the host refuses stops the commit there.
//
// Call order: each vertex is added before the face that uses it; a face's material is set right after
// the face is added.

#include <algorithm>
#include <array>
#include <vector>

#include "draw/DrawEvents.h"
#include "geometry/SceneConversions.h"
#include "host/HostFunctions.h"
#include "host/Station.h"

namespace {

// Fills faces with the faces of vertex, as many as the host reports, or none when the count is out of
// range. The caller's storage is reused from face to face: a commit allocates per stroke, not per point.
void RelatedFaces(MQObject object, int vertex, std::vector<int>& faces) {
  const int count = host.MQObj_GetVertexRelatedFaces(object, vertex, nullptr);
  if (count <= 0 || count > host.MQObj_GetFaceCount(object)) {
    faces.clear();
    return;
  }
  faces.resize(static_cast<size_t>(count));
  host.MQObj_GetVertexRelatedFaces(object, vertex, faces.data());
}

// Whether object has a face over exactly the corners (any order), among the faces of the first; faces
// is scratch.
bool FaceExists(MQObject object, const int* corners, int count, std::vector<int>& faces) {
  std::array<int, 4> wanted{};
  std::copy(corners, corners + count, wanted.begin());
  std::sort(wanted.begin(), wanted.begin() + count);
  RelatedFaces(object, corners[0], faces);
  for (int face : faces) {
    if (host.MQObj_GetFacePointCount(object, face) != count) {
      continue;
    }
    std::array<int, 4> points{};
    host.MQObj_GetFacePointArray(object, face, points.data());
    std::sort(points.begin(), points.begin() + count);
    if (std::equal(points.begin(), points.begin() + count, wanted.begin())) {
      return true;
    }
  }
  return false;
}

// The vertices of one pass of a commit, one per entry of placedPoints. A point can come with the vertex
// it is to use (a mirrored point that falls on a point of the first pass uses that point's vertex); every
// other point gets a vertex of its own, added and recorded in drawn when the pass first needs it.
class PassVertices {
 public:
  // vertices: per point, the vertex it is to use or -1; on return, the vertex each point got (-1: not
  // reached). mirrored: the mirrored pass, whose new vertices keep mirrored lines of sight.
  PassVertices(MQObject object, int objectIndex, const std::vector<Point3>& points,
               std::vector<int>& vertices, DrawnVertices& drawn, bool mirrored)
      : object_(object),
        objectIndex_(objectIndex),
        points_(points),
        vertices_(vertices),
        given_(vertices),
        drawn_(drawn),
        mirrored_(mirrored) {}

  // The vertex of point i; -1 when the host refuses it.
  int Of(int i) {
    if (vertices_[i] < 0) {
      const Point3 point = points_[i];
      const int vertex = host.MQObj_AddVertex(object_, &point);
      vertices_[i] = vertex;
      if (vertex >= 0) {
        drawn_.origins[objectIndex_][vertex] = {point, host.MQObj_GetVertexUniqueID(object_, vertex)};
        if (mirrored_) {
          drawn_.mirroredSight[objectIndex_].insert(vertex);
        }
      }
    }
    return vertices_[i];
  }

  // Adds the face over the vertices of points[0 .. count), all of them reached, and gives it material.
  // A face whose corners all came given and which the object has already (a part of the stroke that is
  // its own mirror image, made by the first pass) is left out. The new face is found among the faces of
  // the corner points[lookup]: a vertex just added belongs to the new face alone, so that face is its
  // first; a given vertex belongs to faces of the other pass as well, listed before the face is added to
  // tell it apart.
  void AddFace(const int* points, int count, int lookup, int material) {
    int corners[4] = {-1, -1, -1, -1};
    bool allGiven = true;
    for (int k = 0; k < count; ++k) {
      corners[k] = vertices_[points[k]];
      allGiven = allGiven && given_[points[k]] >= 0;
    }
    if (allGiven && FaceExists(object_, corners, count, before_)) {
      return;
    }
    const int vertex = corners[lookup];
    before_.clear();
    if (given_[points[lookup]] >= 0) {
      RelatedFaces(object_, vertex, before_);
    }
    host.MQObj_AddFace(object_, count, corners);
    RelatedFaces(object_, vertex, after_);
    for (int face : after_) {
      if (std::find(before_.begin(), before_.end(), face) == before_.end()) {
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
  DrawnVertices& drawn_;
  bool mirrored_;
  std::vector<int> before_, after_;  // the lookup corner's faces before and after a face is added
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
void CommitPolyline(DrawState& draw, MQDocument doc, int objectIndex, MQObject object, StripOrder order,
                    std::vector<int>& vertices, DrawnVertices& drawn) {
  const int n = draw.strokeCount;
  // A null object (the current one went away) takes nothing and is never handed to the host.
  if (n < 2 || object == nullptr) {
    return;
  }
  const int material = host.MQDoc_GetCurrentMaterialIndex(doc);
  PassVertices pass(object, objectIndex, draw.placedPoints, vertices, drawn, order == StripOrder::reversed);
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
                 std::vector<int>& vertices, DrawnVertices& drawn) {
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
  PassVertices pass(object, objectIndex, p, vertices, drawn, order == StripOrder::reversed);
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

// For each point of the first n of points, the vertex of a point of the same list at its mirror image
// (either sign of zero alike): its own when it lies on the mirror plane, else the first such point's; -1
// when none. vertices holds the vertex each point got.
std::vector<int> VerticesAtMirrorImages(const std::vector<Point3>& points, size_t n,
                                        const std::vector<int>& vertices) {
  // +0.0f turns a -0 into +0, so that the order and the search treat both zeros as one.
  const auto key = [](Point3 p) { return std::array<float, 3>{p.x + 0.0f, p.y + 0.0f, p.z + 0.0f}; };
  std::vector<size_t> order;
  for (size_t j = 0; j < n; ++j) {
    if (vertices[j] >= 0) {
      order.push_back(j);
    }
  }
  const auto before = [&](size_t a, size_t b) { return key(points[a]) < key(points[b]); };
  std::stable_sort(order.begin(), order.end(), before);
  std::vector<int> found(n, -1);
  for (size_t i = 0; i < n; ++i) {
    const Point3 m = MirrorX(points[i]);
    if (m == points[i]) {
      found[i] = vertices[i];
      continue;
    }
    const auto at =
        std::lower_bound(order.begin(), order.end(), key(m),
                         [&](size_t j, const std::array<float, 3>& k) { return key(points[j]) < k; });
    if (at != order.end() && points[*at] == m) {
      found[i] = vertices[*at];
    }
  }
  return found;
}

}  // namespace

// Commits placedPoints once, then asks the host for its edit options and, when symmetry is on, commits the
// mirror image: the points with x negated and, for faces, the strip just built read backwards. A mirror
// turns a face's corners the other way round, so the mirrored strip must not be turned again by its own
// look on the screen, which agrees with the mirror image only in views that look along the mirror plane.
// Where a mirrored point falls on a point of the first pass (a point on the mirror plane, or a stroke
// that is its own mirror image), the two are one vertex, and a mirrored edge or face over such vertices
// alone that the first pass has made already is left out: a stroke that is its own mirror image is made
// once. Fewer than three points make no face: with faces asked for they are committed as edges, so that
// no point the user laid is lost.
// A stroke with a point that may not be written (its views went wrong) creates nothing at all.
bool CommitWithSymmetry(DrawState& draw, MQDocument doc, int objectIndex, MQObject object, bool faces) {
  const size_t n = std::min<size_t>(draw.placedPoints.size(), std::max(draw.strokeCount, 0));
  const auto end = draw.placedPoints.begin() + n;
  if (!std::all_of(draw.placedPoints.begin(), end, IsWritable)) {
    return false;
  }
  DrawnVertices& drawn = draw.handOver.emplace();
  const bool strip = faces && n >= 3;
  std::vector<int> vertices(n, -1);
  auto commit = [&](StripOrder order) {
    if (strip) {
      CommitFaces(draw, doc, objectIndex, object, order, vertices, drawn);
    } else {
      CommitPolyline(draw, doc, objectIndex, object, order, vertices, drawn);
    }
  };
  commit(StripOrder::placementView);
  if (GetEditOptions().symmetry != 0) {
    vertices = VerticesAtMirrorImages(draw.placedPoints, n, vertices);
    for (Point3& p : draw.placedPoints) {
      p = MirrorX(p);
    }
    commit(StripOrder::reversed);
  }
  return !drawn.origins.empty();
}
