#include "geometry/SightLine.h"

#include <algorithm>
#include <cmath>

namespace {

// Crossings with a coordinate plane are kept only strictly inside this bound on the other two axes.
constexpr float kGridBound = 1000.0f;

// |u| |v|: zero when either direction is degenerate.
float LengthProduct(Point3 u, Point3 v) { return std::sqrt(Dot(u, u)) * std::sqrt(Dot(v, v)); }

// Angle in radians, from 0 to pi/2, between two lines with directions u and v, given their
// LengthProduct. Lines seen from opposite sides are as close as lines seen from the same side, so the
// cosine's sign plays no part. Rounding can push the cosine of a nearly parallel pair just past 1, where
// the arccos would give NaN instead of an angle near 0.
float LineAngle(Point3 u, Point3 v, float lengthProduct) {
  const float cosine = std::fabs(Dot(u, v)) / lengthProduct;
  return std::acos(std::min(cosine, 1.0f));
}

}  // namespace

Point3 SightDirection(const ViewSnapshot& view, Point3 point) {
  return view.orthographic ? Point3{-view.sight.x, -view.sight.y, -view.sight.z} : point - view.sight;
}

Point3 ProjectToGridPlane(const ViewSnapshot& view, Point3 point) {
  // The line of sight as base q and direction d, d pointing towards the camera.
  const Point3 base = view.orthographic ? point : view.sight;
  const Point3 direction = view.orthographic ? view.sight : view.sight - point;
  const float q[3] = {base.x, base.y, base.z};
  const float d[3] = {direction.x, direction.y, direction.z};
  for (int k : {0, 2, 1}) {
    // d_k q_k > 0 puts the crossing beyond q as seen along the view: in front of a perspective camera,
    // behind the point of an orthographic view.
    if (!(d[k] * q[k] > 0.0f)) {
      continue;
    }
    float crossing[3] = {0.0f, 0.0f, 0.0f};
    bool inside = true;
    for (int j = 0; j < 3; ++j) {
      if (j != k) {
        crossing[j] = q[j] - (d[j] / d[k]) * q[k];
        // Written so that NaN fails too.
        inside = inside && crossing[j] > -kGridBound && crossing[j] < kGridBound;
      }
    }
    if (inside) {
      return {crossing[0], crossing[1], crossing[2]};
    }
  }
  return point;
}

Point3 NearestPointOnSightLine(Point3 anchor, Point3 target, float maxDistance, float minAngle,
                               const ViewSnapshot& anchorView, const ViewSnapshot& targetView) {
  // Every guard is written so that a NaN, which any overflow on the way can produce, fails it.
  const Point3 a = SightDirection(anchorView, anchor);
  const Point3 t = SightDirection(targetView, anchor);
  const float at = LengthProduct(a, t);
  if (at == 0.0f || !(LineAngle(a, t, at) >= minAngle)) {
    return target;
  }

  const Point3 b0 = targetView.orthographic ? target : targetView.sight;
  const Point3 b = SightDirection(targetView, target);
  const float aa = Dot(a, a);
  const float ab = Dot(a, b);
  const float k = ab * ab - aa * Dot(b, b);
  if (k == 0.0f) {
    return target;  // parallel lines
  }
  const Point3 r = b0 - anchor;
  const float s = (Dot(r, b) * aa - Dot(r, a) * ab) / k;
  const Point3 x = b0 + s * b;  // the point of the target line nearest the anchor line

  const Point3 e = SightDirection(anchorView, x);
  const Point3 g = SightDirection(targetView, x);
  const float eg = LengthProduct(e, g);
  if (eg == 0.0f) {
    return target;
  }
  if (s < 0.0f && !targetView.orthographic) {
    return target;  // behind the target view's camera
  }
  if (!(Distance(x, target) <= maxDistance)) {
    return target;
  }
  if (!(LineAngle(e, g, eg) >= minAngle)) {
    return target;
  }
  return x;
}
