#pragma once

#include <vector>

#include "platform/Desktop.h"

// The top-left corner of the palette window, in screen pixels.
struct PalettePosition {
  int x = 0;
  int y = 0;
};

// Where the palette opens, given its saved position and its size: the saved position when a window of
// width x height there shares at least one pixel with one of the work areas; otherwise the default
// position (150, 100), where the user can reach it (the palette has no system menu to bring it back).
// Any int is a valid saved position: the window's edges are computed without overflow.
PalettePosition OpeningPosition(PalettePosition saved, int width, int height,
                                const std::vector<ScreenRect>& workAreas);
