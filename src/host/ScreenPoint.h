#pragma once

// What the host's world-to-screen conversion answers, on both sides of the boundary: pixels from the view's
// top-left corner, depth from 0 (near) to 1 (far).
struct ScreenPoint {
  float x = 0.0f;
  float y = 0.0f;
  float depth = 0.0f;
};
