#pragma once

#include <cmath>

// A position or direction in the document's world coordinates, in single precision like the host's own.
struct Point3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
};

inline Point3 operator+(Point3 a, Point3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Point3 operator-(Point3 a, Point3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Point3 operator*(float s, Point3 a) { return {s * a.x, s * a.y, s * a.z}; }
inline bool operator==(Point3 a, Point3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
inline bool operator!=(Point3 a, Point3 b) { return !(a == b); }
inline float Dot(Point3 a, Point3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline Point3 MirrorX(Point3 a) { return {-a.x, a.y, a.z}; }

// A position the document may take: no coordinate is infinite or NaN.
inline bool IsFinite(Point3 p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

inline float Distance(Point3 a, Point3 b) {
  const Point3 d = a - b;
  return std::sqrt(Dot(d, d));
}
