#pragma once

#include "geometry/Point3.h"
#include "host/HostCall.h"

// From where a view looked.
struct ViewSnapshot {
  // Perspective: the camera position. Orthographic: camera position minus look-at point (a direction from
  // the look-at point towards the camera, not normalised).
  Point3 sight;
  bool orthographic = false;  // the field of view read exactly 0.0
};

// view reflected at the plane x = 0: its sight's x negated.
inline ViewSnapshot MirroredAtX(const ViewSnapshot& view) { return {MirrorX(view.sight), view.orthographic}; }

// A view's camera as the view lock holds it and writes it back.
struct CameraPose {
  Point3 position;
  Point3 angle;  // the host's camera angle triple, passed through unchanged
  Point3 lookAt;
  float fieldOfView = 0.0f;
};

// Scene values are read and written through MQScene_FloatValue, never for a null scene: it reads as all
// zeros (an orthographic snapshot with a zero sight) and takes no writes.

// The snapshot of scene (reads field of view, then look-at and position, or position).
ViewSnapshot CaptureViewSnapshot(MQScene scene);

// Reads position, look-at point, angle and field of view of scene, in this order.
CameraPose CaptureCameraPose(MQScene scene);

// Writes pose back to scene: position, look-at point with the up vector (0, 1, 0), angle, field of view.
void RestoreCameraPose(MQScene scene, const CameraPose& pose);
