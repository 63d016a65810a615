#pragma once

#include "geometry/Point3.h"
#include "host/HostCall.h"
#include "host/ScreenPoint.h"

// The conversions are one scene value call each. A null scene is never handed to the host; it converts
// every point to the origin.

// The world point at screen (x, y, depth) of scene; it lies on that pixel's line of sight.
Point3 ScreenToWorld(MQScene scene, float x, float y, float depth);

// Where world point lands on the screen of scene.
ScreenPoint WorldToScreen(MQScene scene, Point3 point);

// Screen depth at which the tool picks a mouse position.
constexpr float kPickDepth = 0.001f;

// The world point under mouse pixel (x, y) at the pick depth.
Point3 PickPoint(MQScene scene, int x, int y);
