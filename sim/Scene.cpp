/*
 * Converts between world points and screen pixels for one camera, with the distance along the view
 * axis as the third coordinate. Both directions build on MakeFrame and PixelScale: Projector takes
 * dot products with the frame's axes, and Unproject adds the same axes up again from the camera
 * position. WorldToScreen and ScreenToWorld add the mapping between distance and depth. Scene
 * works everything out anew from its camera on each call, while a Projector keeps the camera
 * values it was built from.
 */
#include "sim/Scene.h"

#include <cmath>

namespace sim {

namespace {

struct Vec {
  double x, y, z;
};

Vec ToVec(Point3 p) { return {p.x, p.y, p.z}; }
Point3 ToPoint(Vec v) { return {static_cast<float>(v.x), static_cast<float>(v.y), static_cast<float>(v.z)}; }
Vec Sub(Vec a, Vec b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec Add(Vec a, Vec b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vec Scale(double s, Vec a) { return {s * a.x, s * a.y, s * a.z}; }
double DotV(Vec a, Vec b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec Cross(Vec a, Vec b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
double Length(Vec a) { return std::sqrt(DotV(a, a)); }
// A zero vector comes back as zero instead of dividing by zero; MakeFrame relies on this to detect
// a missing view direction.
Vec Normalised(Vec a) {
  double length = Length(a);
  return length > 0.0 ? Scale(1.0 / length, a) : Vec{0.0, 0.0, 0.0};
}

// The camera's orthonormal frame: forward along the view, right and up on the screen.
struct Frame {
  Vec origin, forward, right, up;
};

Frame MakeFrame(const Camera& camera) {
  Frame frame;
  frame.origin = ToVec(camera.position);
  frame.forward = Normalised(Sub(ToVec(camera.lookAt), frame.origin));
  if (Length(frame.forward) == 0.0) {
    frame.forward = {0.0, 0.0, -1.0};  // position on the look-at point: look along -z
  }
  Vec right = Cross(frame.forward, Normalised(ToVec(camera.up)));
  // Parallel vectors have a zero cross product, so the up hint gives no right axis here. Looking
  // down with forward (0, -1, 0), the replacement gives right = (1, 0, 0), and the cross product
  // below then gives up = (0, 0, -1).
  if (Length(right) < 1e-9) {
    right = Cross(frame.forward, Vec{0.0, 0.0, -1.0});
  }
  frame.right = Normalised(right);
  // Right and forward are perpendicular unit vectors, so their cross product already has length 1.
  frame.up = Cross(frame.right, frame.forward);
  return frame;
}

// Pixels per world unit at axis distance 1 (perspective) or at any distance (orthographic).
double PixelScale(const Camera& camera) {
  // The default orthoScale of 0.02 gives 50 pixels per unit. With height 300 and an angle of 0.8,
  // the perspective result is 150 / tan(0.4), about 355 pixels at distance 1.
  if (camera.fieldOfView == 0.0f) {
    return 1.0 / camera.orthoScale;
  }
  return camera.height * 0.5 / std::tan(camera.fieldOfView * 0.5);
}

}  // namespace

double Scene::DistanceOfDepth(double depth) const {
  // With planes at 0.1 and 1000, depth 0.5 is distance 0.1 + 0.5 * 999.9 = 500.05. The mapping is
  // not clamped, and DepthOfDistance needs the two planes to differ.
  return camera.nearPlane + depth * (static_cast<double>(camera.farPlane) - camera.nearPlane);
}

double Scene::DepthOfDistance(double distance) const {
  return (distance - camera.nearPlane) / (static_cast<double>(camera.farPlane) - camera.nearPlane);
}

Projector::Projector(const Camera& camera)
    : scale_(PixelScale(camera)),
      orthographic_(camera.fieldOfView == 0.0f),
      centreX_(camera.width * 0.5),
      centreY_(camera.height * 0.5) {
  const Frame frame = MakeFrame(camera);
  const Vec* from[4] = {&frame.origin, &frame.forward, &frame.right, &frame.up};
  double* to[4] = {origin_, forward_, right_, up_};
  for (int i = 0; i < 4; ++i) {
    to[i][0] = from[i]->x;
    to[i][1] = from[i]->y;
    to[i][2] = from[i]->z;
  }
}

Projection Projector::operator()(Point3 point) const {
  const Vec offset = Sub(ToVec(point), {origin_[0], origin_[1], origin_[2]});
  Projection result;
  result.distance = DotV(offset, {forward_[0], forward_[1], forward_[2]});
  double scale = scale_;
  if (!orthographic_) {
    // The distance is signed, so a point behind the camera gets a negative scale and lands
    // mirrored through the centre; callers must check distance to tell it apart.
    scale = std::fabs(result.distance) > 1e-12 ? scale / result.distance : 0.0;
  }
  result.x = centreX_ + scale * DotV(offset, {right_[0], right_[1], right_[2]});
  result.y = centreY_ - scale * DotV(offset, {up_[0], up_[1], up_[2]});
  return result;
}

Projection Scene::Project(Point3 point) const { return Projector(camera)(point); }

Point3 Scene::Unproject(double x, double y, double distance) const {
  Frame frame = MakeFrame(camera);
  double scale = PixelScale(camera);
  // World units per pixel, the reciprocal of the scale Projector applies, so both must change
  // together. In an orthographic view of width 400, x = 250 lies 50 pixels right of the centre,
  // which is 1 unit at orthoScale 0.02.
  double perPixel = orthographic() ? 1.0 / scale : distance / scale;
  double across = (x - camera.width * 0.5) * perPixel;
  double upwards = (camera.height * 0.5 - y) * perPixel;
  Vec world = Add(Add(frame.origin, Scale(distance, frame.forward)),
                  Add(Scale(across, frame.right), Scale(upwards, frame.up)));
  return ToPoint(world);
}

ScreenPoint Scene::WorldToScreen(Point3 point) const {
  Projection p = Project(point);
  return {static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(DepthOfDistance(p.distance))};
}

Point3 Scene::ScreenToWorld(float x, float y, float depth) const {
  return Unproject(x, y, DistanceOfDepth(depth));
}

Point3 Scene::SightDirection(Point3 point) const {
  // Orthographic sight lines are parallel, so the point plays no part; in perspective each one
  // starts at the camera position.
  if (orthographic()) {
    return camera.lookAt - camera.position;
  }
  return point - camera.position;
}

std::vector<Scene> DefaultLayout() {
  constexpr float kDistance = 100.0f;  // orthographic cameras stand this far out, in front of the scene
  auto orthographicCamera = [](Point3 position, Point3 angle) {
    Camera camera;
    camera.position = position;
    camera.angle = angle;
    return camera;
  };
  Camera perspective;
  perspective.position = {8.0f, 6.0f, 10.0f};
  perspective.angle = {38.66f, -24.15f, 0.0f};  // heading and pitch in degrees, as a modeller shows them
  perspective.fieldOfView = 0.8f;
  // The order fixes the pane indices. The orthographic cameras' distance does not affect their
  // scale, only the depth of what they see.
  return {
      Scene(orthographicCamera({0.0f, kDistance, 0.0f}, {0.0f, -90.0f, 0.0f})),  // top: looking down -y
      Scene(orthographicCamera({0.0f, 0.0f, kDistance}, {0.0f, 0.0f, 0.0f})),    // front: along -z
      Scene(orthographicCamera({kDistance, 0.0f, 0.0f}, {90.0f, 0.0f, 0.0f})),   // side: along -x
      Scene(perspective),
  };
}

}  // namespace sim
