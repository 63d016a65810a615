#pragma once

// The four panes of a new simulated host, and a pixel of one, as the host hands mouse positions to the
// plug-in. The default views: top (+x right, +z down), front (+x right, +y up), side, and a perspective
// one from (8, 6, 10); 50 pixels per world unit in the orthographic ones, (200, 150) at the centre.

constexpr int kTop = 0;
constexpr int kFront = 1;
constexpr int kSide = 2;
constexpr int kPerspective = 3;

struct Pixel {
  int x = 0;
  int y = 0;
};
