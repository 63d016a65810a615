#pragma once

#include "geometry/Point3.h"
#include "geometry/ViewSnapshot.h"

// Bounds every caller of NearestPointOnSightLine passes.
constexpr float kSnapMaxDistance = 2000.0f;  // from the target
constexpr float kSnapMinAngle = 0.06f;       // radians

// Direction of view's line of sight through point, pointing away from the camera:
// point - sight for a perspective view, -sight for an orthographic one.
Point3 SightDirection(const ViewSnapshot& view, Point3 point);

// point slid along its line of sight in view onto the first accepted coordinate plane, tried in the order
// x = 0, z = 0, y = 0; point itself when none is accepted. A plane is accepted when the crossing lies
// beyond the line's base as seen along the view (the camera, or point in an orthographic view) and both
// of its other coordinates lie strictly between -1000 and 1000 (NaN rejects).
Point3 ProjectToGridPlane(const ViewSnapshot& view, Point3 point);

// The point of target's line of sight in targetView that passes nearest anchor's line of sight in
// anchorView; target itself when the two views' lines of sight through anchor, or through that point,
// lie within minAngle (radians) of parallel, whether the views look from the same side or from opposite
// sides, when the lines are parallel, when the point lies behind a perspective target
// camera or farther than maxDistance from target (a model far from the origin snaps as one at it), and
// when any of these tests meets a NaN.
// An angle of exactly minAngle and a distance of exactly maxDistance pass.
Point3 NearestPointOnSightLine(Point3 anchor, Point3 target, float maxDistance, float minAngle,
                               const ViewSnapshot& anchorView, const ViewSnapshot& targetView);
