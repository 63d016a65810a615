#pragma once

#include <cmath>

#include "geometry/Point3.h"

// A position the document may take: no coordinate is infinite or NaN. Every point a stroke lays and
// every placed position is one, so that neither the preview nor a commit hands the host anything else.
inline bool IsFinite(Point3 p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

inline float Distance(Point3 a, Point3 b) {
  const Point3 d = a - b;
  return std::sqrt(Dot(d, d));
}
