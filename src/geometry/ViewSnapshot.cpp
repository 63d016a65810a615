#include "geometry/ViewSnapshot.h"

#include <cmath>

#include "host/HostFunctions.h"

namespace {

// Scene values through MQScene_FloatValue. A null scene is never handed to the host: it reads as zeros
// and takes no writes.
void SceneValue(MQScene scene, int type, float* values) {
  if (scene != nullptr) {
    host.MQScene_FloatValue(scene, type, values);
  }
}

Point3 ReadPoint(MQScene scene, int type) {
  float values[3] = {0.0f, 0.0f, 0.0f};
  SceneValue(scene, type, values);
  return {values[0], values[1], values[2]};
}

float ReadFloat(MQScene scene, int type) {
  float value = 0.0f;
  SceneValue(scene, type, &value);
  return value;
}

void WritePoint(MQScene scene, int type, Point3 point) {
  float values[3] = {point.x, point.y, point.z};
  SceneValue(scene, type, values);
}

}  // namespace

ViewSnapshot CaptureViewSnapshot(MQScene scene) {
  ViewSnapshot view;
  // Only an exact 0.0 means orthographic; any other value, of any sign or size, is a perspective view.
  view.orthographic = ReadFloat(scene, kSceneFieldOfView) == 0.0f;
  if (view.orthographic) {
    const Point3 lookAt = ReadPoint(scene, kSceneLookAt);
    view.sight = ReadPoint(scene, kSceneCameraPosition) - lookAt;
  } else {
    view.sight = ReadPoint(scene, kSceneCameraPosition);
  }
  return view;
}

CameraPose CaptureCameraPose(MQScene scene) {
  CameraPose pose;
  pose.position = ReadPoint(scene, kSceneCameraPosition);
  pose.lookAt = ReadPoint(scene, kSceneLookAt);
  pose.angle = ReadPoint(scene, kSceneCameraAngle);
  pose.fieldOfView = ReadFloat(scene, kSceneFieldOfView);
  return pose;
}

void RestoreCameraPose(MQScene scene, const CameraPose& pose) {
  // A camera that was read as no number is never handed back: the view is then not held.
  if (!IsFinite(pose.position) || !IsFinite(pose.angle) || !IsFinite(pose.lookAt) ||
      !std::isfinite(pose.fieldOfView)) {
    return;
  }
  WritePoint(scene, kSceneSetCameraPosition, pose.position);
  // The view lock always puts the camera upright, whatever the view's up vector was.
  float lookAtAndUp[6] = {pose.lookAt.x, pose.lookAt.y, pose.lookAt.z, 0.0f, 1.0f, 0.0f};
  SceneValue(scene, kSceneSetLookAt, lookAtAndUp);
  WritePoint(scene, kSceneSetCameraAngle, pose.angle);
  float fieldOfView = pose.fieldOfView;
  SceneValue(scene, kSceneSetFieldOfView, &fieldOfView);
}
