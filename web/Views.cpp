#include "web/Views.h"

#include <algorithm>
#include <cmath>

namespace web {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr const char* kPaneNames[4] = {"top", "front", "side", "persp"};
// How near (pixels) a vertex must be to the pointer to set the depth it grabs.
constexpr double kGrabRadius = 12.0;
// Room left round a framed box, as a share of the pane.
constexpr double kMargin = 1.15;
// The default cameras' far plane; a farther view moves it out, so that depths stay within 0 to 1.
constexpr float kFarPlane = 1000.0f;
constexpr float kNearPlane = 0.1f;  // the default cameras' near plane

double Length(Point3 a) { return std::sqrt(static_cast<double>(Dot(a, a))); }

Point3 Direction(const sim::Camera& camera) {
  Point3 d = camera.lookAt - camera.position;
  double length = Length(d);
  return length > 0.0 ? static_cast<float>(1.0 / length) * d : Point3{0.0f, 0.0f, -1.0f};
}

// Moves both ends of the camera by the same offset.
void Shift(sim::Camera& camera, Point3 offset) {
  camera.position = camera.position + offset;
  camera.lookAt = camera.lookAt + offset;
}

void KeepFarPlane(sim::Camera& camera) {
  camera.farPlane = std::max(kFarPlane, static_cast<float>(4.0 * Length(camera.lookAt - camera.position)));
}

bool Finite(Point3 p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

template <typename Visit>
void ForEachLiveVertex(const sim::Document& doc, Visit visit) {
  for (int i = 0; i < doc.objectCount(); ++i) {
    const sim::Object* object = doc.object(i);
    if (object == nullptr || !object->visible) continue;
    for (const sim::Vertex& v : object->vertices) {
      if (!v.deleted) visit(v.position);
    }
  }
}

}  // namespace

void Bounds::Add(Point3 p) {
  if (empty) {
    low = high = p;
    empty = false;
    return;
  }
  low = {std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)};
  high = {std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z)};
}

Bounds DocumentBounds(const sim::Document& doc, bool selectedOnly) {
  Bounds bounds;
  if (!selectedOnly) {
    ForEachLiveVertex(doc, [&](Point3 p) { bounds.Add(p); });
    return bounds;
  }
  auto add = [&](int slot, int vertex) {
    const sim::Object* object = doc.object(slot);
    if (object == nullptr || !object->visible || vertex < 0 ||
        vertex >= static_cast<int>(object->vertices.size()) || object->vertices[vertex].deleted)
      return;
    bounds.Add(object->vertices[vertex].position);
  };
  auto face = [&](int slot, int f) -> const sim::Face* {
    const sim::Object* object = doc.object(slot);
    if (object == nullptr || f < 0 || f >= static_cast<int>(object->faces.size())) return nullptr;
    return object->faces[f].deleted ? nullptr : &object->faces[f];
  };
  for (const auto& [slot, vertex] : doc.selectedVertices) add(slot, vertex);
  for (const auto& [slot, f, line] : doc.selectedLines) {
    const sim::Face* lined = face(slot, f);
    if (lined == nullptr || line < 0 || line >= static_cast<int>(lined->points.size())) continue;
    add(slot, lined->points[line]);
    add(slot, lined->points[(line + 1) % lined->points.size()]);
  }
  for (const auto& [slot, f] : doc.selectedFaces) {
    const sim::Face* selected = face(slot, f);
    if (selected == nullptr) continue;
    for (int point : selected->points) add(slot, point);
  }
  return bounds;
}

void Orbit(sim::Camera& camera, float yawDegrees, float pitchDegrees) {
  double yaw = yawDegrees * kPi / 180.0, pitch = pitchDegrees * kPi / 180.0;
  double dx = camera.position.x - camera.lookAt.x, dy = camera.position.y - camera.lookAt.y,
         dz = camera.position.z - camera.lookAt.z;
  double radius = std::sqrt(dx * dx + dy * dy + dz * dz);
  if (!(radius > 0.0)) return;
  double heading = std::atan2(dx, dz) + yaw;
  double elevation = std::asin(std::clamp(dy / radius, -1.0, 1.0)) + pitch;
  elevation = std::clamp(elevation, -1.55, 1.55);
  camera.position.x = static_cast<float>(camera.lookAt.x + radius * std::cos(elevation) * std::sin(heading));
  camera.position.y = static_cast<float>(camera.lookAt.y + radius * std::sin(elevation));
  camera.position.z = static_cast<float>(camera.lookAt.z + radius * std::cos(elevation) * std::cos(heading));
  camera.up = {0.0f, 1.0f, 0.0f};
}

double GrabDistance(const sim::Scene& scene, const sim::Document& doc, float x, float y) {
  const sim::Projector project(scene.camera);
  double best = kGrabRadius * kGrabRadius, distance = project(scene.camera.lookAt).distance;
  ForEachLiveVertex(doc, [&](Point3 p) {
    sim::Projection q = project(p);
    if (!scene.orthographic() && !(q.distance > scene.camera.nearPlane)) return;
    double d2 = (q.x - x) * (q.x - x) + (q.y - y) * (q.y - y);
    if (d2 < best) {
      best = d2;
      distance = q.distance;
    }
  });
  return distance;
}

void Pan(sim::Scene& scene, double distance, float fromX, float fromY, float toX, float toY) {
  Point3 offset = scene.Unproject(fromX, fromY, distance) - scene.Unproject(toX, toY, distance);
  if (Finite(offset)) Shift(scene.camera, offset);
}

bool Zoom(sim::Scene& scene, double& distance, float factor, float x, float y) {
  if (!(factor > 0.0f) || !std::isfinite(factor)) return false;
  sim::Camera& camera = scene.camera;
  Point3 grabbed = scene.Unproject(x, y, distance);
  if (scene.orthographic()) {
    float scale = camera.orthoScale * factor;
    if (!(scale >= 1e-6f && scale <= 1e5f)) return false;
    camera.orthoScale = scale;
    Point3 offset = grabbed - scene.Unproject(x, y, distance);
    if (Finite(offset)) Shift(camera, offset);
    return true;
  }
  // Scaling the camera about the grabbed point keeps that point on its line of sight.
  double reach = Length(camera.lookAt - camera.position) * factor;
  if (!(reach >= 1e-3 && reach <= 1e6) || !Finite(grabbed)) return false;
  camera.position = grabbed + factor * (camera.position - grabbed);
  camera.lookAt = grabbed + factor * (camera.lookAt - grabbed);
  distance *= factor;
  // Close in, the near plane moves in too, so that the grabbed point stays in front of it.
  camera.nearPlane = static_cast<float>(std::min(static_cast<double>(kNearPlane), 0.5 * distance));
  KeepFarPlane(camera);
  return true;
}

bool Frame(sim::Scene& scene, const Bounds& bounds) {
  if (bounds.empty || !Finite(bounds.low) || !Finite(bounds.high)) return false;
  sim::Camera& camera = scene.camera;
  const Point3 forward = Direction(camera);
  const Point3 centre = 0.5f * (bounds.low + bounds.high);
  // A single point is framed as a box of one unit.
  const double diagonal = Length(bounds.high - bounds.low);
  const double radius = diagonal > 0.0 ? 0.5 * diagonal : 0.5;
  if (scene.orthographic()) {
    // The camera stands in front of the box; the scale fits the box's corners as this camera sees them.
    double away = std::max(100.0, 2.0 * radius);
    camera.lookAt = centre;
    camera.position = centre - static_cast<float>(away) * forward;
    camera.orthoScale = 1.0f;
    const sim::Projector project(camera);
    double scale = 0.0;
    for (int corner = 0; corner < 8; ++corner) {
      Point3 p{(corner & 1) != 0 ? bounds.high.x : bounds.low.x,
               (corner & 2) != 0 ? bounds.high.y : bounds.low.y,
               (corner & 4) != 0 ? bounds.high.z : bounds.low.z};
      sim::Projection q = project(p);
      scale = std::max({scale, std::fabs(q.x - camera.width * 0.5) / (camera.width * 0.5),
                        std::fabs(q.y - camera.height * 0.5) / (camera.height * 0.5)});
    }
    camera.orthoScale = static_cast<float>(std::clamp(scale * kMargin, 1e-5, 1e5));
    if (scale == 0.0) camera.orthoScale = static_cast<float>(2.0 * radius * kMargin / camera.height);
    KeepFarPlane(camera);
  } else {
    // The bounding sphere within the narrower of the two fields of view.
    double halfY = camera.fieldOfView * 0.5;
    double halfX = std::atan(std::tan(halfY) * camera.width / camera.height);
    double away = radius * kMargin / std::sin(std::min(halfX, halfY));
    camera.lookAt = centre;
    camera.position = centre - static_cast<float>(away) * forward;
    // A small model comes nearer than the near plane: the plane moves in to keep all of it in front.
    camera.nearPlane = static_cast<float>(std::min(static_cast<double>(kNearPlane), 0.5 * (away - radius)));
    KeepFarPlane(camera);
  }
  camera.up = {0.0f, 1.0f, 0.0f};
  return true;
}

bool CutToFront(const sim::Scene& scene, Point3& from, Point3& to) {
  if (scene.orthographic()) return true;
  const sim::Projector project(scene.camera);
  // A little past the near plane, so that a cut end, rounded to floats, still projects in front.
  const double front = scene.camera.nearPlane * 1.01 + 1e-3;
  const double d0 = project(from).distance, d1 = project(to).distance;
  if (!(d0 > front) && !(d1 > front)) return false;
  // The point the share t of the way from a to b, worked out in double.
  const auto between = [](Point3 a, Point3 b, double t) {
    return Point3{static_cast<float>(a.x + (b.x - static_cast<double>(a.x)) * t),
                  static_cast<float>(a.y + (b.y - static_cast<double>(a.y)) * t),
                  static_cast<float>(a.z + (b.z - static_cast<double>(a.z)) * t)};
  };
  if (!(d0 > front)) from = between(to, from, (d1 - front) / (d1 - d0));
  if (!(d1 > front)) to = between(from, to, (d0 - front) / (d0 - d1));
  return true;
}

bool ProjectSegment(const sim::Scene& scene, Point3 from, Point3 to, std::vector<float>& out) {
  if (!CutToFront(scene, from, to)) return false;
  const sim::Projector project(scene.camera);
  sim::Projection a = project(from), b = project(to);
  out.insert(out.end(), {static_cast<float>(a.x), static_cast<float>(a.y), static_cast<float>(b.x),
                         static_cast<float>(b.y)});
  return true;
}

void Reset(sim::Scene& scene, int pane) {
  std::vector<sim::Scene> layout = sim::DefaultLayout();
  if (pane < 0 || pane >= static_cast<int>(layout.size())) return;
  sim::Camera camera = layout[pane].camera;
  camera.width = scene.camera.width;
  camera.height = scene.camera.height;
  scene.camera = camera;
}

std::string PaneLabel(const sim::Scene& scene, int pane) {
  std::vector<sim::Scene> layout = sim::DefaultLayout();
  if (pane < 0 || pane >= static_cast<int>(layout.size())) return "";
  double cosine = std::clamp(
      static_cast<double>(Dot(Direction(scene.camera), Direction(layout[pane].camera))), -1.0, 1.0);
  long degrees = std::lround(std::acos(cosine) * 180.0 / kPi);
  std::string name = kPaneNames[pane];
  return degrees == 0 ? name : name + ", turned " + std::to_string(degrees) + " degrees";
}

}  // namespace web
