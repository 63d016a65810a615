#pragma once

// The hit test of the simulated host, in screen space: vertices first, then lines, then faces.
//
// - A vertex is hit when its projection lies within radius pixels of (x, y); the nearest one wins, then
//   the one nearer the camera.
// - A line is hit when the segment's projection passes within radius pixels; nearest wins, as for vertices.
//   An edge (two-point face) has one line, number 0.
// - A face of three or more points is hit when (x, y) lies inside its projected polygon; the face whose
//   plane the pixel's line of sight meets nearest the camera wins.
// Only live elements of visible objects count (locked objects are hit like any other); in a perspective
// view only elements in front of the camera. Nothing hides anything else. Ties go to the lower object,
// then element, index. The position is a world point on the hit element: the vertex itself, the point of
// the segment under the pixel's nearest screen point, the point where the line of sight meets the face.

#include "geometry/Point3.h"
#include "sim/Document.h"
#include "sim/Scene.h"

namespace sim {

// Kinds, as the bits of the hit test's test type.
constexpr int kHitTestVertex = 1;
constexpr int kHitTestLine = 2;
constexpr int kHitTestFace = 4;

struct HitResult {
  int type = 0;  // kHitTest... of what was hit, 0 for nothing
  Point3 position;
  int object = -1;
  int vertex = -1;  // vertex hits
  int face = -1;    // line and face hits
  int line = -1;    // line hits: line number within face
};

HitResult HitTestScene(const Document& doc, const Scene& scene, float x, float y, int testType, float radius);

}  // namespace sim
