#pragma once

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
