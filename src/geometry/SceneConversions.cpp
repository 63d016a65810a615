#include "geometry/SceneConversions.h"

#include "host/HostFunctions.h"

namespace {

// One conversion through the scene: input in values[0..2], output in values[3..5]. A null scene is never
// handed to the host; it converts everything to the origin.
Point3 Convert(MQScene scene, int type, Point3 input) {
  float values[6] = {input.x, input.y, input.z, 0.0f, 0.0f, 0.0f};
  if (scene != nullptr) {
    host.MQScene_FloatValue(scene, type, values);
  }
  return {values[3], values[4], values[5]};
}

}  // namespace

Point3 ScreenToWorld(MQScene scene, float x, float y, float depth) {
  return Convert(scene, kSceneScreenToWorld, {x, y, depth});
}

ScreenPoint WorldToScreen(MQScene scene, Point3 point) {
  const Point3 screen = Convert(scene, kSceneWorldToScreen, point);
  return {screen.x, screen.y, screen.z};
}

Point3 PickPoint(MQScene scene, int x, int y) {
  return ScreenToWorld(scene, static_cast<float>(x), static_cast<float>(y), kPickDepth);
}
