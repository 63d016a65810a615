// The page's four views as the user moves them: turned about the look-at point, panned and zoomed with
// the point under the pointer kept under it, framed on what is selected or on everything, and reset.
#pragma once

#include <string>
#include <vector>

#include "sim/Document.h"
#include "sim/Scene.h"

namespace web {

// An axis-aligned box of world points; empty until a point is added.
struct Bounds {
  Point3 low, high;
  bool empty = true;
  void Add(Point3 p);
};

// The selected vertices with the vertices of the selected lines and faces, or every live vertex of the
// visible objects when selectedOnly is false.
Bounds DocumentBounds(const sim::Document& doc, bool selectedOnly);

// Turns a camera about its look-at point: yaw about world y, pitch about the camera's own side axis.
void Orbit(sim::Camera& camera, float yawDegrees, float pitchDegrees);

// The axis distance at which a pointer grabs the scene: that of the nearest vertex within a few pixels of
// the pointer, else that of the look-at point.
double GrabDistance(const sim::Scene& scene, const sim::Document& doc, float x, float y);

// Moves the camera sideways so that the point at axis distance under pixel (fromX, fromY) comes to
// (toX, toY).
void Pan(sim::Scene& scene, double distance, float fromX, float fromY, float toX, float toY);

// Zooms by factor (below 1 closer) about the point at axis distance under pixel (x, y), which stays there;
// distance becomes that point's distance in the zoomed view, for the pans and zooms that follow. False
// (nothing changed) for a factor that is not a finite positive number or a view that would be too near or
// too far.
bool Zoom(sim::Scene& scene, double& distance, float factor, float x, float y);

// Points the camera at the box's centre, its direction kept, near enough that the whole box fills most of
// the pane. False (nothing changed) for an empty box.
bool Frame(sim::Scene& scene, const Bounds& bounds);

// Cuts the segment from-to to its part in front of a perspective camera's near plane (a line that starts
// behind the camera still shows where it runs in front); false when no part is in front.
bool CutToFront(const sim::Scene& scene, Point3& from, Point3& to);

// Appends the segment as the view shows it (x0, y0, x1, y1 in pixels), the part behind a perspective
// camera cut off; false (nothing appended) when all of it is behind.
bool ProjectSegment(const sim::Scene& scene, Point3 from, Point3 to, std::vector<float>& out);

// The camera of the pane in a new host's layout, at the pane's present size.
void Reset(sim::Scene& scene, int pane);

// "front", or "front, turned 35 degrees" once the pane looks along another direction than at the start.
std::string PaneLabel(const sim::Scene& scene, int pane);

}  // namespace web
