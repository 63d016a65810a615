#pragma once

// A view of the simulated host: a camera and the conversions between world and screen.
//
// The camera looks from position towards lookAt. Screen x grows to the right and y downwards, in pixels
// from the view's top-left corner; the screen's up is the camera's up hint (world +y unless a scene write
// says otherwise) made square to the view direction. A camera looking along its up hint uses world -z as
// the screen's up instead, so a top view shows +x to the right and +z downwards.
//
// Screen depth is linear in the distance along the view axis from the camera: 0 at nearPlane, 1 at
// farPlane (values outside 0..1 extend the line). Perspective views (fieldOfView != 0, the full vertical
// angle in radians) map a point at axis distance d to focal * offset / d pixels from the centre, with
// focal = height / 2 / tan(fieldOfView / 2); orthographic views (fieldOfView == 0) to offset / orthoScale.
// The maths runs in double, so the two conversions are inverse to float accuracy.

#include <vector>

#include "geometry/Point3.h"
#include "host/ScreenPoint.h"

namespace sim {

struct Camera {
  Point3 position;
  Point3 lookAt;
  Point3 angle;              // stored and answered as given; the view direction comes from the points
  float fieldOfView = 0.0f;  // radians; 0 = orthographic
  float orthoScale = 0.02f;  // world units per pixel for orthographic views
  int width = 400;
  int height = 300;
  Point3 up = {0.0f, 1.0f, 0.0f};  // up hint, as last written with the look-at point
  float nearPlane = 0.1f;          // axis distance of screen depth 0
  float farPlane = 1000.0f;        // axis distance of screen depth 1
};

// A world point relative to a camera, in double: screen pixels and the axis distance from the camera.
struct Projection {
  double x = 0.0;
  double y = 0.0;
  double distance = 0.0;
};

// Scene::Project for many points seen by one camera: the camera's frame is worked out once, the maths per
// point is the same.
class Projector {
 public:
  explicit Projector(const Camera& camera);
  Projection operator()(Point3 point) const;

 private:
  double origin_[3], forward_[3], right_[3], up_[3];
  double scale_;
  bool orthographic_;
  double centreX_, centreY_;
};

class Scene {
 public:
  Scene() = default;
  explicit Scene(const Camera& c) : camera(c) {}

  Camera camera;

  bool orthographic() const { return camera.fieldOfView == 0.0f; }
  ScreenPoint WorldToScreen(Point3 point) const;
  Point3 ScreenToWorld(float x, float y, float depth) const;

  // The same maths without rounding to float; a point on the camera plane of a perspective view maps to
  // the screen centre.
  Projection Project(Point3 point) const;
  Point3 Unproject(double x, double y, double distance) const;
  // Direction of the line of sight through world point, away from the camera (not normalised).
  Point3 SightDirection(Point3 point) const;
  // Axis distance of a screen depth, and back.
  double DistanceOfDepth(double depth) const;
  double DepthOfDistance(double distance) const;
};

// The four panes of a new host: 0 top, 1 front, 2 side (orthographic), 3 perspective.
std::vector<Scene> DefaultLayout();

}  // namespace sim
