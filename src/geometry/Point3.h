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

// No coordinate is infinite or NaN.
inline bool IsFinite(Point3 p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

// How far from the origin, on any axis, the tool writes a vertex. Modellers model buildings and terrain
// in millimetres, far from the origin; single precision keeps vertices 1/64 apart distinct at 150 000 and
// 1 apart at 1e7. Beyond it lie only the answers of views and conversions gone wrong (a camera at 1e30, a
// conversion answering 3e38).
constexpr float kMaxWrittenCoordinate = 1e7f;

// A position the tool may write into the document: finite and within kMaxWrittenCoordinate on every axis.
inline bool IsWritable(Point3 p) {
  return std::fabs(p.x) <= kMaxWrittenCoordinate && std::fabs(p.y) <= kMaxWrittenCoordinate &&
         std::fabs(p.z) <= kMaxWrittenCoordinate;  // false for NaN
}

inline float Distance(Point3 a, Point3 b) {
  const Point3 d = a - b;
  return std::sqrt(Dot(d, d));
}
