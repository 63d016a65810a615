/*
 * Compares the window's rectangle with each work area in turn and stops at the first overlap.
 */
#include "palette/OpeningPosition.h"

#include <cstdint>

#include "settings/HostSettings.h"

PalettePosition OpeningPosition(PalettePosition saved, int width, int height,
                                const std::vector<ScreenRect>& workAreas) {
  // 64 bits hold the far edges of any int position and size.
  const int64_t left = saved.x;
  const int64_t top = saved.y;
  const int64_t right = left + width;
  const int64_t bottom = top + height;
  for (const ScreenRect& area : workAreas) {
    // Strict comparisons: a saved x of 1920 beside an area ending at 1920 shares no pixel. A zero
    // or negative size never matches.
    if (left < right && top < bottom && left < area.right && right > area.left && top < area.bottom &&
        bottom > area.top) {
      return saved;
    }
  }
  return PalettePosition{kDefaultPaletteX, kDefaultPaletteY};
}
