// The frame: sections
//   - colours and the projection of many points
//   - topology, positions and selection
//   - a pane's picture

#include "web/Frame.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <type_traits>
#include <unordered_map>

#include "web/Views.h"

namespace web {

namespace {

// ---- colours and the projection of many points ----

// Past this many points a pane is drawn thin (DrawDocument), as a modeller's views thin out a dense mesh.
constexpr size_t kDotLimit = 40000;
// The sandbox pictures' colours; faces are shaded from their base colour by how squarely they face the
// camera, back faces darker and warmer so that they never pass for front faces.
constexpr uint32_t kBackground = Rgb(92, 92, 96);
constexpr uint32_t kEdge = Rgb(225, 225, 230);
constexpr uint32_t kVertex = Rgb(235, 235, 240);
constexpr uint32_t kSelection = Rgb(255, 150, 40);
constexpr uint32_t kAxes[3] = {Rgb(200, 80, 80), Rgb(80, 200, 80), Rgb(80, 80, 220)};
struct Shade {
  float r, g, b;       // the base colour
  float dark, bright;  // the share of it shown edge-on and facing the camera squarely
};
constexpr Shade kFront = {170, 172, 185, 0.45f, 1.0f};
constexpr Shade kBack = {150, 95, 90, 0.25f, 0.55f};
constexpr Shade kSelectedFront = {255, 165, 80, 0.5f, 1.0f};
constexpr Shade kSelectedBack = {190, 110, 50, 0.3f, 0.6f};
// Lines and dots show through faces up to this share of the pane's depth range behind them.
constexpr float kDepthAllowance = 0.004f;

uint32_t Shaded(const Shade& shade, float facing) {
  const float k = shade.dark + (shade.bright - shade.dark) * std::clamp(facing, 0.0f, 1.0f);
  return Rgb(static_cast<uint32_t>(shade.r * k), static_cast<uint32_t>(shade.g * k),
             static_cast<uint32_t>(shade.b * k));
}

// A view's projection for many points at once: the camera's distance and the screen offsets times the
// distance (perspective) or alone (orthographic) are linear in the point, so four projections by the host's
// own maths give their coefficients, and each point then costs a few multiplications.
class Projector {
 public:
  explicit Projector(const sim::Scene& scene)
      : orthographic_(scene.orthographic()),
        centreX_(scene.camera.width * 0.5),
        centreY_(scene.camera.height * 0.5),
        near_(scene.camera.nearPlane),
        base_(scene.camera.lookAt),
        eye_(scene.camera.position) {
    const double* at = Linear(scene.Project(base_));
    std::copy(at, at + 3, zero_);
    for (int axis = 0; axis < 3; ++axis) {
      Point3 moved = base_;
      (axis == 0 ? moved.x : axis == 1 ? moved.y : moved.z) += 1.0f;
      const double* q = Linear(scene.Project(moved));
      for (int k = 0; k < 3; ++k) slope_[k][axis] = q[k] - zero_[k];
    }
  }

  // The point in pane pixels with its nearness (web/Raster.h); behind: not in front of a perspective
  // camera's near plane.
  ScreenXyz operator()(Point3 p, bool& behind) const {
    return orthographic_ ? At<true>(p, behind) : At<false>(p, behind);
  }
  bool orthographic() const { return orthographic_; }
  // Where a pane's points fall, for the test whether its lines span a pixel or less: no nearer than
  // distance (perspective), no farther from the picture's centre than offsetX and offsetY pixels.
  struct Place {
    double distance, offsetX, offsetY;
  };

  // The same for a view known to be orthographic or not, for loops over many points.
  template <bool Orthographic>
  ScreenXyz At(Point3 p, bool& behind) const {
    const double d[3] = {p.x - static_cast<double>(base_.x), p.y - static_cast<double>(base_.y),
                         p.z - static_cast<double>(base_.z)};
    double q[3];
    for (int k = 0; k < 3; ++k)
      q[k] = zero_[k] + slope_[k][0] * d[0] + slope_[k][1] * d[1] + slope_[k][2] * d[2];
    if (Orthographic) {
      behind = false;
      return {static_cast<float>(centreX_ + q[1]), static_cast<float>(centreY_ + q[2]),
              static_cast<float>(-q[0])};
    }
    const double scale = std::fabs(q[0]) > 1e-12 ? 1.0 / q[0] : 0.0;
    behind = !(q[0] > near_);
    return {static_cast<float>(centreX_ + q[1] * scale), static_cast<float>(centreY_ + q[2] * scale),
            static_cast<float>(scale)};
  }

  // Where the points of the box [low, high] certainly fall when they are all in front of the camera: no
  // nearer than distance (perspective), no farther from the centre of a picture width x height than
  // offsetX and offsetY pixels, or, for those with a cell there (Raster::Cell), than the picture's edges;
  // those inside the picture in a box of pixels of no more than area. The box's corners bound the points'
  // pictures (a perspective view maps a box wholly in front into the hull of its corners' pictures); the
  // margins cover the rounding of the projection. False when the box is not certainly in front.
  bool InFront(Point3 low, Point3 high, int width, int height, Place& where, double& area) const {
    const double from[3] = {static_cast<double>(low.x) - base_.x, static_cast<double>(low.y) - base_.y,
                            static_cast<double>(low.z) - base_.z};
    const double to[3] = {static_cast<double>(high.x) - base_.x, static_cast<double>(high.y) - base_.y,
                          static_cast<double>(high.z) - base_.z};
    double size[3];  // of each term of the projection over the box, for the margins
    for (int k = 0; k < 3; ++k) {
      size[k] = std::fabs(zero_[k]);
      for (int j = 0; j < 3; ++j)
        size[k] += std::fabs(slope_[k][j]) * std::max(std::fabs(from[j]), std::fabs(to[j]));
    }
    if (!std::isfinite(size[0] + size[1] + size[2])) return false;
    const double front = std::max(near_, 1e-12);
    double distance = std::numeric_limits<double>::infinity(), offsetX = 0, offsetY = 0;
    double left = distance, right = -distance, top = distance, bottom = -distance;
    for (int corner = 0; corner < 8; ++corner) {
      const double d[3] = {(corner & 1) != 0 ? to[0] : from[0], (corner & 2) != 0 ? to[1] : from[1],
                           (corner & 4) != 0 ? to[2] : from[2]};
      double q[3];
      for (int k = 0; k < 3; ++k)
        q[k] = zero_[k] + slope_[k][0] * d[0] + slope_[k][1] * d[1] + slope_[k][2] * d[2];
      if (!orthographic_ && !(q[0] - front > kRounding * (front + size[0]))) return false;
      distance = std::min(distance, q[0]);
      const double scale = orthographic_ ? 1.0 : 1.0 / q[0];
      const double x = q[1] * scale, y = q[2] * scale;  // from the centre
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
      offsetX = std::max(offsetX, std::fabs(x));
      offsetY = std::max(offsetY, std::fabs(y));
    }
    if (!std::isfinite(offsetX + offsetY)) return false;
    const Place cells = Cells(width, height, 1.0f);
    where = {distance, std::min(offsetX, cells.offsetX), std::min(offsetY, cells.offsetY)};
    const double margin =
        kPixelMargin + kRounding * std::max(size[1], size[2]) / (orthographic_ ? 1.0 : distance);
    const double wide = std::min(centreX_ + right + margin, static_cast<double>(width)) -
                        std::max(centreX_ + left - margin, 0.0);
    const double tall = std::min(centreY_ + bottom + margin, static_cast<double>(height)) -
                        std::max(centreY_ + top - margin, 0.0);
    area = std::max(wide, 1.0) * std::max(tall, 1.0);
    return true;
  }

  // Whether every line that spans no more than reach along each axis, between points where says, spans
  // a pixel or less in x and in y as the projection rounds it.
  bool Short(const double reach[3], const Place& where) const {
    if (!orthographic_ && !(where.distance > 0.0)) return false;
    double change[3];  // of each term of the projection along such a line, at most
    for (int k = 0; k < 3; ++k) {
      change[k] = std::fabs(slope_[k][0]) * reach[0] + std::fabs(slope_[k][1]) * reach[1] +
                  std::fabs(slope_[k][2]) * reach[2];
    }
    // From a to b: x_b - x_a = (change in q[1] - (x_a - centre) * change in q[0]) / distance of b.
    const double spanX = orthographic_ ? change[1] : (change[1] + where.offsetX * change[0]) / where.distance;
    const double spanY = orthographic_ ? change[2] : (change[2] + where.offsetY * change[0]) / where.distance;
    return spanX <= 1.0 - kLineMargin && spanY <= 1.0 - kLineMargin;
  }

  // Where the points with a cell in a picture width x height fall when the nearest point in front has
  // nearness nearest (web/Raster.h).
  Place Cells(int width, int height, float nearest) const {
    return {(1.0 - kRounding) / nearest, std::max(centreX_, width - 2 - centreX_),
            std::max(centreY_, height - 2 - centreY_)};
  }

  // How squarely a face of unit normal n with corner p faces the camera, 0 (edge-on) to 1; back: the
  // camera sees the side its normal points away from (the normal follows the corners' right-hand turn).
  float Facing(Point3 n, Point3 p, bool& back) const {
    const double square = n.x * slope_[0][0] + n.y * slope_[0][1] + n.z * slope_[0][2];  // view direction
    const double side = orthographic_ ? square
                                      : n.x * (static_cast<double>(p.x) - eye_.x) +
                                            n.y * (static_cast<double>(p.y) - eye_.y) +
                                            n.z * (static_cast<double>(p.z) - eye_.z);
    back = side > 0;
    return static_cast<float>(std::fabs(square));
  }

 private:
  static constexpr double kPixelMargin = 0.01, kLineMargin = 1e-3, kRounding = 1e-6;

  // Distance, and the offsets from the centre (times the distance in perspective).
  const double* Linear(const sim::Projection& p) {
    double factor = orthographic_ ? 1.0 : p.distance;
    linear_[0] = p.distance;
    linear_[1] = (p.x - centreX_) * factor;
    linear_[2] = (p.y - centreY_) * factor;
    return linear_;
  }

  bool orthographic_;
  double centreX_, centreY_, near_;
  Point3 base_, eye_;
  double linear_[3] = {};
  double zero_[3] = {};
  double slope_[3][3] = {};
};

// What projecting a pane's points found: the nearness of the nearest and the farthest point in front, and
// the points inside the pane and their box.
struct Projected {
  float nearest = -std::numeric_limits<float>::infinity();
  float farthest = std::numeric_limits<float>::infinity();
  float left = 0.0f, right = 0.0f, top = 0.0f, bottom = 0.0f;
  size_t inside = 0;
  bool behind = false;  // some point is behind the camera
};

// The axes, ten units each way, over every part of the document.
void DrawAxes(const Projector& project, Raster& raster) {
  const float kAxis = 10.0f;
  const Point3 ends[3][2] = {
      {{-kAxis, 0, 0}, {kAxis, 0, 0}}, {{0, -kAxis, 0}, {0, kAxis, 0}}, {{0, 0, -kAxis}, {0, 0, kAxis}}};
  for (int a = 0; a < 3; ++a) {
    bool behind0 = false, behind1 = false;
    const ScreenXyz p = project(ends[a][0], behind0), q = project(ends[a][1], behind1);
    if (!behind0 && !behind1) raster.Line(p, q, kAxes[a], false, Raster::kOnTop);
  }
}

// Every point into pane.screen, pane.cells (for the picture as pane.raster is sized) and pane.flags (1
// selected, 2 behind the camera); one loop per kind of view keeps the view's test out of the loop.
template <bool Orthographic>
Projected ProjectPoints(const Projector& project, const std::vector<Point3>& positions,
                        const std::vector<uint8_t>& selected, const sim::Camera& camera, PaneFrame& pane) {
  const float width = static_cast<float>(camera.width), height = static_cast<float>(camera.height);
  const int pictureWidth = pane.raster.width(), pictureHeight = pane.raster.height();
  Projected in;
  in.left = width;
  in.top = height;
  ScreenXyz* screen = pane.screen.data();
  int32_t* cells = pane.cells.data();
  uint8_t* flags = pane.flags.data();
  for (size_t p = 0; p < positions.size(); ++p) {
    bool behind = false;
    const ScreenXyz at = project.At<Orthographic>(positions[p], behind);
    screen[p] = at;
    cells[p] = Raster::Cell(at, pictureWidth, pictureHeight);
    flags[p] = static_cast<uint8_t>(selected[p] | (behind ? 2 : 0));
    if (behind) {
      in.behind = true;
      continue;
    }
    in.nearest = std::max(in.nearest, at.z);
    in.farthest = std::min(in.farthest, at.z);
    if (at.x >= 0.0f && at.x < width && at.y >= 0.0f && at.y < height) {
      ++in.inside;
      in.left = std::min(in.left, at.x);
      in.right = std::max(in.right, at.x);
      in.top = std::min(in.top, at.y);
      in.bottom = std::max(in.bottom, at.y);
    }
  }
  return in;
}

bool SameCamera(const sim::Camera& a, const sim::Camera& b) {
  auto same = [](Point3 p, Point3 q) { return p.x == q.x && p.y == q.y && p.z == q.z; };
  return same(a.position, b.position) && same(a.lookAt, b.lookAt) && same(a.up, b.up) &&
         a.fieldOfView == b.fieldOfView && a.orthoScale == b.orthoScale && a.width == b.width &&
         a.height == b.height && a.nearPlane == b.nearPlane && a.farPlane == b.farPlane;
}

constexpr uint32_t kNone = UINT32_MAX;
// Marks kept for cutting the topology back: as many undo steps as the host keeps.
constexpr size_t kTopologyMarks = 100;

std::vector<ObjectShape> ShapesOf(const sim::Document& doc) {
  std::vector<ObjectShape> shapes(static_cast<size_t>(doc.objectCount()));
  for (int i = 0; i < doc.objectCount(); ++i) {
    const sim::Object* object = doc.object(i);
    if (object != nullptr) {
      shapes[static_cast<size_t>(i)] = {object->serial(), object->layout(), object->vertices.size(),
                                        object->faces.size(), object->visible};
    }
  }
  return shapes;
}

template <typename T>
std::pair<const void*, int> View(const std::vector<T>& array) {
  return {array.data(), static_cast<int>(array.size())};
}

}  // namespace

// ---- topology, positions and selection ----

void Frames::Update(const sim::Document& doc, uint64_t geometry) {
  const bool changed = UpdateTopology(doc);
  if (changed || geometry != geometry_) {
    GatherPositions(doc, changed);
    geometry_ = geometry;
    ++positionsVersion_;
    ++version_;
  }
  const std::array<uint64_t, 3> stamps = {doc.selectedVertices.stamp(), doc.selectedLines.stamp(),
                                          doc.selectedFaces.stamp()};
  if (stamps != selection_.stamps || selection_.topology != topology_.serial) {
    MarkSelection(doc);
    selection_.stamps = stamps;
    ++version_;
  }
}

bool Frames::UpdateTopology(const sim::Document& doc) {
  std::vector<ObjectShape> shapes = ShapesOf(doc);
  if (topology_.renewals == renewals_ && shapes == topology_.shapes) return false;
  const auto mark =
      std::find_if(marks_.begin(), marks_.end(), [&](const TopologyMark& m) { return m.shapes == shapes; });
  // Made for no document until the change is complete: a failure half-way leaves it to be made again.
  const bool current = topology_.renewals == renewals_;
  topology_.renewals = -1;
  if (current && mark != marks_.end()) {
    CutTopology(*mark);
    marks_.erase(mark, marks_.end());
  } else if (!current || !ExtendTopology(doc, shapes)) {
    marks_.clear();
    BuildTopology(doc, std::move(shapes));
  }
  topology_.renewals = renewals_;
  topology_.serial = ++topologySerial_;
  return true;
}

template <typename FindLine>
void Frames::AddFace(const sim::Object& object, int slot, int f, FindLine line) {
  Topology& t = topology_;
  const sim::Face& face = object.faces[static_cast<size_t>(f)];
  const std::vector<int>& pointOf = t.pointOf[static_cast<size_t>(slot)];
  std::vector<uint32_t>& faceLine = t.faceLine[static_cast<size_t>(slot)];
  std::vector<uint32_t>& faceTriangle = t.faceTriangle[static_cast<size_t>(slot)];
  faceLine.resize(static_cast<size_t>(f) + 1, kNone);
  faceTriangle.resize(static_cast<size_t>(f) + 1, kNone);
  if (!object.visible || face.deleted || face.points.size() < 2) return;
  const size_t n = face.points.size();
  const size_t lines = n == 2 ? 1 : n;
  const uint32_t firstLine = static_cast<uint32_t>(t.lineOf.size());
  faceTriangle[static_cast<size_t>(f)] = static_cast<uint32_t>(t.faces.size() / 3);
  for (size_t k = 0; k < lines; ++k) {
    const uint32_t a = static_cast<uint32_t>(pointOf[face.points[k]]);
    const uint32_t b = static_cast<uint32_t>(pointOf[face.points[(k + 1) % n]]);
    long known = line(face.points[k], face.points[(k + 1) % n], a, b);
    if (known < 0) {
      known = static_cast<long>(t.lines.size() / 2);
      t.lines.insert(t.lines.end(), {a, b});
      t.inLine[a] = t.inLine[b] = 1;
    }
    t.lineOf.push_back(static_cast<uint32_t>(known));
  }
  faceLine[static_cast<size_t>(f)] = firstLine;  // numbered only now: line never finds the face itself
  for (size_t k = 2; k < n; ++k) {
    t.faces.push_back(static_cast<uint32_t>(pointOf[face.points[0]]));
    t.faces.push_back(static_cast<uint32_t>(pointOf[face.points[k - 1]]));
    t.faces.push_back(static_cast<uint32_t>(pointOf[face.points[k]]));
  }
}

void Frames::BuildTopology(const sim::Document& doc, std::vector<ObjectShape> shapes) {
  topology_ = Topology();  // the one before goes first: the memory is the new one's
  selection_ = SelectionMarks();
  Topology& t = topology_;
  const size_t slots = static_cast<size_t>(doc.objectCount());
  t.pointOf.assign(slots, {});
  t.faceLine.assign(slots, {});
  t.faceTriangle.assign(slots, {});
  for (int i = 0; i < doc.objectCount(); ++i) {
    const sim::Object* object = doc.object(i);
    if (object == nullptr || !object->visible) continue;
    std::vector<int>& pointOf = t.pointOf[static_cast<size_t>(i)];
    pointOf.assign(object->vertices.size(), -1);
    for (size_t v = 0; v < object->vertices.size(); ++v) {
      if (!object->vertices[v].deleted) pointOf[v] = t.points++;
    }
  }
  t.inLine.assign(static_cast<size_t>(t.points), 0);
  std::unordered_map<uint64_t, uint32_t> known;  // (lower, higher point) of every line made so far
  auto line = [&](int, int, uint32_t a, uint32_t b) -> long {
    const uint64_t key = (static_cast<uint64_t>(std::min(a, b)) << 32) | std::max(a, b);
    const auto [at, added] = known.emplace(key, static_cast<uint32_t>(t.lines.size() / 2));
    return added ? -1 : static_cast<long>(at->second);
  };
  for (int i = 0; i < doc.objectCount(); ++i) {
    const sim::Object* object = doc.object(i);
    if (object == nullptr) continue;
    t.counts[0] += object->LiveVertexCount();
    for (size_t f = 0; f < object->faces.size(); ++f) {
      const sim::Face& face = object->faces[f];
      if (!face.deleted) t.counts[face.points.size() == 2 ? 2 : 1] += 1;
      AddFace(*object, i, static_cast<int>(f), line);
    }
  }
  t.shapes = std::move(shapes);
}

// Vertices and faces added at the ends of the objects, nothing else: the new ones join the topology, each
// new line found among the lines of the faces around its first vertex. False (nothing changed) otherwise.
bool Frames::ExtendTopology(const sim::Document& doc, const std::vector<ObjectShape>& shapes) {
  Topology& t = topology_;
  if (shapes.size() != t.shapes.size()) return false;
  for (size_t i = 0; i < shapes.size(); ++i) {
    const ObjectShape &now = shapes[i], &then = t.shapes[i];
    if (now.serial != then.serial || now.layout != then.layout || now.visible != then.visible ||
        now.vertices < then.vertices || now.faces < then.faces) {
      return false;
    }
  }
  marks_.push_back({t.shapes, t.points, t.lines.size(), t.lineOf.size(), t.faces.size(), t.counts});
  if (marks_.size() > kTopologyMarks) marks_.erase(marks_.begin());
  for (size_t i = 0; i < shapes.size(); ++i) {
    const sim::Object* object = doc.object(static_cast<int>(i));
    if (object == nullptr) continue;
    const int slot = static_cast<int>(i);
    std::vector<int>& pointOf = t.pointOf[i];
    for (size_t v = t.shapes[i].vertices; v < shapes[i].vertices; ++v) {
      const bool live = !object->vertices[v].deleted;
      t.counts[0] += live ? 1 : 0;
      if (object->visible) pointOf.push_back(live ? t.points++ : -1);
    }
    t.inLine.resize(static_cast<size_t>(t.points), 0);
    // An existing line of the object's vertices u and v: a face already numbered around u with v beside it.
    auto line = [&](int u, int v, uint32_t, uint32_t) -> long {
      for (int g : object->RelatedFaces(u)) {
        const std::vector<uint32_t>& firsts = t.faceLine[i];
        if (static_cast<size_t>(g) >= firsts.size() || firsts[static_cast<size_t>(g)] == kNone) continue;
        const std::vector<int>& points = object->faces[static_cast<size_t>(g)].points;
        const size_t n = points.size(), lines = n == 2 ? 1 : n;
        for (size_t k = 0; k < lines; ++k) {
          const int p = points[k], q = points[(k + 1) % n];
          if ((p == u && q == v) || (p == v && q == u)) return t.lineOf[firsts[static_cast<size_t>(g)] + k];
        }
      }
      return -1;
    };
    for (size_t f = t.shapes[i].faces; f < shapes[i].faces; ++f) {
      const sim::Face& face = object->faces[f];
      if (!face.deleted) t.counts[face.points.size() == 2 ? 2 : 1] += 1;
      AddFace(*object, slot, static_cast<int>(f), line);
    }
  }
  t.shapes = shapes;
  return true;
}

// Back to the sizes before an extension: what it added was at the ends.
void Frames::CutTopology(const TopologyMark& mark) {
  Topology& t = topology_;
  for (size_t i = 0; i < mark.shapes.size() && i < t.pointOf.size(); ++i) {
    if (t.pointOf[i].size() > mark.shapes[i].vertices) t.pointOf[i].resize(mark.shapes[i].vertices);
    t.faceLine[i].resize(std::min(t.faceLine[i].size(), mark.shapes[i].faces));
    t.faceTriangle[i].resize(std::min(t.faceTriangle[i].size(), mark.shapes[i].faces));
  }
  t.points = mark.points;
  t.lines.resize(mark.lines);
  t.lineOf.resize(mark.lineOf);
  t.faces.resize(mark.faces);
  t.counts = mark.counts;
  t.inLine.assign(static_cast<size_t>(t.points), 0);
  for (uint32_t point : t.lines) t.inLine[point] = 1;
  t.shapes = mark.shapes;
}

// The positions with their box; the lines' reach (spread_) follows them: when the same points moved, no
// line grew along an axis by more than the spread of the points' moves along it (a drag moves them all
// alike).
void Frames::GatherPositions(const sim::Document& doc, bool renumbered) {
  const Topology& t = topology_;
  const bool moved = spread_.bounded && !renumbered && positions_.size() == static_cast<size_t>(t.points);
  positions_.resize(static_cast<size_t>(t.points));
  const float inf = std::numeric_limits<float>::infinity();
  Point3 low = {inf, inf, inf}, high = {-inf, -inf, -inf};
  float unfinite = 0.0f;  // x - x is 0 but for an infinite or undefined x, which the minima would hide
  Point3 least = low, most = high;  // of the moves
  for (int i = 0; i < doc.objectCount() && i < static_cast<int>(t.pointOf.size()); ++i) {
    const sim::Object* object = doc.object(i);
    if (object == nullptr) continue;
    const std::vector<int>& pointOf = t.pointOf[i];
    for (size_t v = 0; v < pointOf.size() && v < object->vertices.size(); ++v) {
      if (pointOf[v] < 0) continue;
      const Point3 now = object->vertices[v].position;
      Point3& kept = positions_[static_cast<size_t>(pointOf[v])];
      const Point3 move = {now.x - kept.x, now.y - kept.y, now.z - kept.z};
      least = {std::min(least.x, move.x), std::min(least.y, move.y), std::min(least.z, move.z)};
      most = {std::max(most.x, move.x), std::max(most.y, move.y), std::max(most.z, move.z)};
      unfinite += (now.x - now.x) + (now.y - now.y) + (now.z - now.z);
      low = {std::min(low.x, now.x), std::min(low.y, now.y), std::min(low.z, now.z)};
      high = {std::max(high.x, now.x), std::max(high.y, now.y), std::max(high.z, now.z)};
      kept = now;
    }
  }
  const bool finite = unfinite == 0.0f && !positions_.empty();
  if (moved && finite) {
    // A move as a float is off by no more than a unit in its last place (2^-24 of it); the sums in double by
    // less than the last term.
    const float lows[3] = {least.x, least.y, least.z}, highs[3] = {most.x, most.y, most.z};
    for (int k = 0; k < 3; ++k) {
      const double spread = static_cast<double>(highs[k]) - lows[k];
      const double widening =
          spread + 0x1p-22 * std::max(std::fabs(lows[k]), std::fabs(highs[k])) + 1e-15 * spread_.reach[k];
      spread_.reach[k] += widening;
      spread_.floor[k] = std::max(0.0, spread_.floor[k] - widening);
    }
    spread_.exact = false;
  } else {
    spread_.bounded = false;
  }
  spread_.low = low;
  spread_.high = high;
  spread_.finite = finite;
}

void Frames::MakeNormals() {
  if (normalsVersion_ == positionsVersion_) return;
  const Topology& t = topology_;
  normals_.resize(t.faces.size() / 3);
  for (size_t k = 0; k < normals_.size(); ++k) {
    const Point3 a = positions_[t.faces[3 * k]], b = positions_[t.faces[3 * k + 1]],
                 c = positions_[t.faces[3 * k + 2]];
    const float u[3] = {b.x - a.x, b.y - a.y, b.z - a.z}, v[3] = {c.x - a.x, c.y - a.y, c.z - a.z};
    const Point3 n = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
    const float length = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
    normals_[k] = length > 0.0f && std::isfinite(length) ? Point3{n.x / length, n.y / length, n.z / length}
                                                         : Point3{0.0f, 0.0f, 0.0f};
  }
  normalsVersion_ = positionsVersion_;
}

void Frames::MarkSelection(const sim::Document& doc) {
  const Topology& t = topology_;
  SelectionMarks& s = selection_;
  s.topology = t.serial;
  s.points.assign(static_cast<size_t>(t.points), 0);
  s.lines.assign(t.lines.size() / 2, 0);
  s.faces.assign(t.faces.size() / 3, 0);
  s.loose = 0;
  for (const auto& [slot, vertex] : doc.selectedVertices) {
    const sim::Object* object = doc.object(slot);
    if (object != nullptr && object->IsLiveVertex(vertex) && object->RelatedFaces(vertex).empty()) ++s.loose;
    if (slot < 0 || slot >= static_cast<int>(t.pointOf.size())) continue;
    const std::vector<int>& pointOf = t.pointOf[static_cast<size_t>(slot)];
    if (vertex >= 0 && vertex < static_cast<int>(pointOf.size()) && pointOf[vertex] >= 0) {
      s.points[static_cast<size_t>(pointOf[vertex])] = 1;
    }
  }
  // A face line is marked through the distinct line it is (lineOf), as faces share their edges.
  auto first = [&](const std::vector<std::vector<uint32_t>>& table, int slot, int face) {
    if (slot < 0 || static_cast<size_t>(slot) >= table.size()) return kNone;
    const std::vector<uint32_t>& firsts = table[static_cast<size_t>(slot)];
    return face >= 0 && static_cast<size_t>(face) < firsts.size() ? firsts[static_cast<size_t>(face)] : kNone;
  };
  for (const auto& [slot, face, k] : doc.selectedLines.items()) {
    const uint32_t at = first(t.faceLine, slot, face);
    if (at == kNone || k < 0 ||
        k >= sim::Object::LineCount(doc.object(slot)->faces[static_cast<size_t>(face)])) {
      continue;
    }
    if (at + static_cast<size_t>(k) < t.lineOf.size()) s.lines[t.lineOf[at + static_cast<size_t>(k)]] = 1;
  }
  for (const auto& [slot, face] : doc.selectedFaces.items()) {
    const uint32_t at = first(t.faceTriangle, slot, face);
    if (at == kNone) continue;
    const size_t triangles = doc.object(slot)->faces[static_cast<size_t>(face)].points.size() - 2;
    for (size_t k = 0; k < triangles && at + k < s.faces.size(); ++k) s.faces[at + k] = 1;
  }
  // A line is drawn as selected when it is or both its ends are.
  s.ends.assign(static_cast<size_t>(t.points), 0);
  for (std::vector<uint32_t>& pairs : s.drawn) pairs.clear();
  for (size_t line = 0; line < s.lines.size(); ++line) {
    const uint32_t a = t.lines[2 * line], b = t.lines[2 * line + 1];
    const int selected = (s.lines[line] | (s.points[a] & s.points[b])) != 0 ? 1 : 0;
    s.drawn[static_cast<size_t>(selected)].insert(s.drawn[static_cast<size_t>(selected)].end(), {a, b});
    s.ends[a] |= static_cast<uint8_t>(1 << selected);
    s.ends[b] |= static_cast<uint8_t>(1 << selected);
  }
}

// Whether holds(reach), the test that lines of that reach span a pixel or less, holds for the lines; the
// reach made again exactly when it has not been, or when the bound kept through the points' moves fails
// and the floor does not show that the exact reach would fail too.
template <typename Short>
bool Frames::LinesWithin(Short holds) {
  if (!spread_.finite) return false;
  if (!spread_.bounded) MakeReach();
  if (holds(spread_.reach)) return true;
  if (spread_.exact || !holds(spread_.floor)) return false;
  MakeReach();
  return holds(spread_.reach);
}

// How far a line reaches along each axis, for the panes' test whether their lines span a pixel or less
// (LinesWithin); the positions finite (an undefined extent would go unseen).
void Frames::MakeReach() {
  Point3 reach = {0.0f, 0.0f, 0.0f};
  const std::vector<uint32_t>& lines = topology_.lines;
  for (size_t k = 0; k + 1 < lines.size(); k += 2) {
    const Point3 a = positions_[lines[k]], b = positions_[lines[k + 1]];
    reach = {std::max(reach.x, std::fabs(b.x - a.x)), std::max(reach.y, std::fabs(b.y - a.y)),
             std::max(reach.z, std::fabs(b.z - a.z))};
  }
  spread_.reach[0] = spread_.floor[0] = reach.x;
  spread_.reach[1] = spread_.floor[1] = reach.y;
  spread_.reach[2] = spread_.floor[2] = reach.z;
  spread_.bounded = spread_.exact = true;
}

// ---- a pane's picture ----

void Frames::DrawPane(sim::Host& host, int paneIndex) {
  PaneFrame& pane = panes_[static_cast<size_t>(paneIndex)];
  host.Draw(paneIndex);
  const sim::Scene& scene = host.scene(paneIndex);
  Projector project(scene);
  // The tool's drawing objects, each of its faces as its lines (one point: a dot).
  pane.drawing.clear();
  for (const sim::DrawPass& pass : host.drawPasses) {
    if (pass.scene != paneIndex) continue;
    for (const sim::DrawingObject& drawing : pass.objects) {
      if (drawing.visibility == 0) continue;
      float rgb[3] = {1.0f, 1.0f, 1.0f};
      if (drawing.colorOn != 0) std::copy(drawing.color, drawing.color + 3, rgb);
      auto segment = [&](Point3 a, Point3 b, bool point) {
        if (!CutToFront(scene, a, b)) return;
        bool behindA = false, behindB = false;
        const ScreenXyz p = project(a, behindA), q = project(b, behindB);
        if (behindA || behindB) return;
        pane.drawing.insert(pane.drawing.end(),
                            {p.x, p.y, q.x, q.y, point ? -1.0f - rgb[0] : rgb[0], rgb[1], rgb[2]});
      };
      for (const std::vector<int>& face : drawing.faces) {
        const size_t n = face.size();
        const bool valid = std::all_of(face.begin(), face.end(), [&](int v) {
          return v >= 0 && v < static_cast<int>(drawing.vertices.size());
        });
        if (!valid || n == 0) continue;
        if (n == 1) {
          segment(drawing.vertices[face[0]], drawing.vertices[face[0]], true);
          continue;
        }
        const size_t lines = n == 2 ? 1 : n;
        for (size_t k = 0; k < lines; ++k)
          segment(drawing.vertices[face[k]], drawing.vertices[face[(k + 1) % n]], false);
      }
    }
  }
  if (pane.version == version_ && SameCamera(pane.camera, scene.camera)) return;
  // The document's layer: the axes, then the document over them. A dense mesh (more than kDotLimit
  // points) is drawn thin: its lines one pixel wide, dots only for selected points that no line shows.
  auto begin = [&] {
    pane.raster.Clear(scene.camera.width, scene.camera.height, kBackground);
    DrawAxes(project, pane.raster);
  };
  begin();
  const bool dense = positions_.size() > kDotLimit;
  if (!dense || !DrawLineEnds(scene, pane)) {
    if (dense) begin();
    Project(scene, pane);
    DrawDocument(scene, pane);
  }
  if (dense) DrawLineless(scene, pane);
  pane.camera = scene.camera;
  pane.version = version_;
}

// Every point projected into the pane's screen, cells and flags.
void Frames::Project(const sim::Scene& scene, PaneFrame& pane) {
  const Projector project(scene);
  pane.screen.resize(positions_.size());
  pane.cells.resize(positions_.size());
  pane.flags.resize(positions_.size());
  const Projected in = project.orthographic()
                           ? ProjectPoints<true>(project, positions_, selection_.points, scene.camera, pane)
                           : ProjectPoints<false>(project, positions_, selection_.points, scene.camera, pane);
  pane.projected = true;
  pane.nearest = in.nearest;
  pane.farthest = in.farthest;
  pane.behind = in.behind;
  // The triangles in the pane, as many as its share of the points, against the pixels they spread over.
  const size_t points = positions_.size();
  const double shown = points > 0 ? static_cast<double>(topology_.faces.size() / 3) *
                                        static_cast<double>(in.inside) / static_cast<double>(points)
                                  : 0.0;
  pane.facesBelowPixels =
      in.inside > 0 && shown > static_cast<double>(std::max(in.right - in.left, 1.0f)) *
                                   static_cast<double>(std::max(in.bottom - in.top, 1.0f));
}

// A dense pane whose points are all in front of the camera, whose lines all certainly span a pixel or
// less, and whose triangles outnumber the pixels under them (no face pass, DrawDocument): each point a
// pixel or more inside the picture is projected and written once as its lines' ends (Raster::LineEnds),
// and only the lines at the picture's edge are drawn as lines (Raster::LinesAtEdge): the same pixels as
// the line passes give, at a fraction of their cost. False when that is not certain, the picture then
// holding some of it.
bool Frames::DrawLineEnds(const sim::Scene& scene, PaneFrame& pane) {
  static_assert(
      kSelection != kBackground && kSelection != kAxes[0] && kSelection != kAxes[1] && kSelection != kAxes[2],
      "the selection's colour tells the selected lines' pixels from what is drawn before them");
  Raster& raster = pane.raster;  // the axes drawn, no triangle
  const Projector project(scene);
  const int width = raster.width(), height = raster.height();
  Projector::Place where;
  double area = 0.0;
  if (!spread_.finite || !project.InFront(spread_.low, spread_.high, width, height, where, area) ||
      !LinesWithin([&](const double* reach) { return project.Short(reach, where); })) {
    return false;
  }
  // A point a pixel or more inside the cells' room: the other ends of its lines have cells too.
  const float right = static_cast<float>(width - 3), bottom = static_cast<float>(height - 3);
  edge_.resize(positions_.size());  // room for every point, so that the loop below only writes
  uint32_t* edge = edge_.data();
  size_t edges = 0;
  const Point3* positions = positions_.data();
  // A block of points is projected into cells by a loop of its own, which stores nothing but the cells and
  // so is run several points at a time by the browser's vector instructions, then written.
  constexpr size_t kBlock = 512;
  int32_t cells[kBlock];
  auto draw = [&](auto orthographic) {
    for (size_t first = 0; first < positions_.size(); first += kBlock) {
      const size_t count = std::min(kBlock, positions_.size() - first);
      const Point3* block = positions + first;
      for (size_t k = 0; k < count; ++k) {
        bool behind = false;
        const ScreenXyz at = project.At<decltype(orthographic)::value>(block[k], behind);
        const bool inside = at.x >= 1.0f && at.x <= right && at.y >= 1.0f && at.y <= bottom;
        cells[k] = inside ? Raster::CellInside(at, width) : -1;
      }
      raster.LineEnds(
          selection_.ends.data() + first, count,
          [&](size_t k) {
            if (cells[k] < 0) edge[edges++] = static_cast<uint32_t>(first + k);
            return cells[k];
          },
          kEdge, kSelection);
    }
  };
  if (project.orthographic()) {
    draw(std::true_type());
  } else {
    draw(std::false_type());
  }
  // No face pass (DrawDocument) for certain: the inner points are inside the pane, within area.
  const size_t points = positions_.size(), triangles = topology_.faces.size() / 3, inner = points - edges;
  if (!(inner > 0 &&
        static_cast<double>(triangles) * static_cast<double>(inner) / static_cast<double>(points) > area)) {
    return false;
  }
  if (edges > 0) {
    atEdge_.resize(points, 0);
    for (size_t k = 0; k < edges; ++k) atEdge_[edge[k]] = 1;
    for (size_t selected = 0; selected <= 1; ++selected) {
      const std::vector<uint32_t>& pairs = selection_.drawn[selected];
      raster.LinesAtEdge(
          pairs.data(), pairs.size() / 2, atEdge_.data(),
          [&](uint32_t p) {
            bool behind = false;
            return project(positions[p], behind);
          },
          selected != 0 ? kSelection : kEdge, kSelection);
    }
    for (size_t k = 0; k < edges; ++k) atEdge_[edge[k]] = 0;
  }
  pane.projected = false;
  pane.facesBelowPixels = true;
  return true;
}

// The faces shaded, the lines and the vertices over them, the selection above all.
void Frames::DrawDocument(const sim::Scene& scene, PaneFrame& pane) {
  const Topology& t = topology_;
  const SelectionMarks& s = selection_;
  const bool dense = pane.flags.size() > kDotLimit;
  Raster& raster = pane.raster;  // cleared by DrawPane
  Projector project(scene);
  const std::vector<ScreenXyz>& at = pane.screen;
  auto visible = [&](uint32_t point) { return (pane.flags[point] & 2) == 0; };
  const float bias = pane.nearest > pane.farthest ? (pane.nearest - pane.farthest) * kDepthAllowance : 0.0f;
  if (!pane.facesBelowPixels) MakeNormals();
  for (size_t k = 0; !pane.facesBelowPixels && k < normals_.size(); ++k) {
    const uint32_t a = t.faces[3 * k], b = t.faces[3 * k + 1], c = t.faces[3 * k + 2];
    if (!visible(a) || !visible(b) || !visible(c)) continue;
    raster.Triangle(at[a], at[b], at[c], [&] {
      bool back = false;
      const float facing = project.Facing(normals_[k], positions_[a], back);
      const bool selected = s.faces[k] != 0;
      return Shaded(back ? (selected ? kSelectedBack : kBack) : (selected ? kSelectedFront : kFront), facing);
    });
  }
  // The lines, the selected ones over the others; those with an end behind the camera left out. A dense
  // pane's lines known to span a pixel or less leave that test out of the line pass.
  const uint8_t* flags = pane.flags.data();
  const bool withinPixel =
      dense && LinesWithin([&](const double* reach) {
        return project.Short(reach, project.Cells(raster.width(), raster.height(), pane.nearest));
      });
  for (size_t selected = 0; selected <= 1; ++selected) {
    const std::vector<uint32_t>& pairs = s.drawn[selected];
    const uint32_t colour = selected != 0 ? kSelection : kEdge;
    const bool thick = selected != 0 && !dense;
    const float allowance = selected != 0 ? Raster::kOnTop : bias;
    if (pane.behind) {
      raster.Lines(
          pairs.data(), pairs.size() / 2, at.data(), pane.cells.data(),
          [&](uint32_t a, uint32_t b) { return ((flags[a] | flags[b]) & 2) == 0; }, colour, thick, allowance,
          withinPixel);
    } else {
      raster.Lines(
          pairs.data(), pairs.size() / 2, at.data(), pane.cells.data(),
          [](uint32_t, uint32_t) { return true; }, colour, thick, allowance, withinPixel);
    }
  }
  if (dense) return;  // its dots: DrawLineless
  for (uint8_t selected = 0; selected <= 1; ++selected) {
    for (size_t p = 0; p < pane.flags.size(); ++p) {
      const uint32_t point = static_cast<uint32_t>(p);
      if ((pane.flags[p] & 1) != selected || !visible(point)) continue;
      raster.Dot(at[point], 2, selected ? kSelection : kVertex, selected ? Raster::kOnTop : bias);
    }
  }
}

// A dense pane's dots: the selected points that no line ends at, few or none in a mesh.
void Frames::DrawLineless(const sim::Scene& scene, PaneFrame& pane) {
  const Topology& t = topology_;
  if (lineless_.serial != t.serial) {
    lineless_.points.clear();
    for (size_t p = 0; p < t.inLine.size(); ++p) {
      if (t.inLine[p] == 0) lineless_.points.push_back(static_cast<uint32_t>(p));
    }
    lineless_.serial = t.serial;
  }
  const Projector project(scene);
  for (uint32_t point : lineless_.points) {
    if (selection_.points[point] == 0) continue;
    bool behind = false;
    const ScreenXyz at = project(positions_[point], behind);
    if (!behind) pane.raster.Dot(at, 1, kSelection, Raster::kOnTop);
  }
}

std::pair<const void*, int> Frames::Array(int paneIndex, int which) {
  if (paneIndex < 0 || paneIndex >= static_cast<int>(panes_.size())) return {nullptr, 0};
  PaneFrame& pane = panes_[static_cast<size_t>(paneIndex)];
  if ((which == 0 || which == 1) && !pane.projected && pane.version != 0)
    Project(sim::Scene(pane.camera), pane);
  switch (which) {
    case 0:
      // Made when asked: the page's drawing reads the picture, not the points.
      pane.points.resize(2 * pane.screen.size());
      for (size_t p = 0; p < pane.screen.size(); ++p) {
        pane.points[2 * p] = pane.screen[p].x;
        pane.points[2 * p + 1] = pane.screen[p].y;
      }
      return View(pane.points);
    case 1:
      return View(pane.flags);
    case 2:
      return View(topology_.faces);
    case 3:
      return View(selection_.faces);
    case 4:
      return View(pane.drawing);
  }
  return {nullptr, 0};
}

}  // namespace web
