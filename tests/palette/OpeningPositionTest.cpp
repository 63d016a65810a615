// Where the palette opens for a saved position, with any monitors and any numbers.

#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "palette/OpeningPosition.h"

namespace {

// Feeds OpeningPosition a saved corner, a window size and a list of work areas, and checks the
// corner it returns. The saved corner comes back unchanged when the window placed there shares a
// pixel with some area; otherwise (150, 100) does. Each row of the table is one independent call.
TEST(OpeningPosition, TheSavedPositionOnlyWhereTheWindowMeetsAWorkArea) {
  const ScreenRect primary{0, 0, 1280, 1024};
  const ScreenRect belowTaskBar{0, 0, 1280, 984};  // a task bar of 40 pixels at the bottom
  const ScreenRect right{1280, 0, 2560, 1024};
  const ScreenRect left{-1920, -200, 0, 880};
  struct Case {
    const char* what;
    PalettePosition saved;
    int width, height;
    std::vector<ScreenRect> areas;
    bool kept;
  };
  // Right and bottom edges are exclusive. At x = -68 a window 69 wide ends at 1 and covers column
  // 0; at -69 it ends at 0 and covers nothing. INT_MAX - 10 + 69 does not fit an int, so these
  // rows fail if the edge is computed in 32 bits.
  const Case cases[] = {
      {"inside", {300, 200}, 69, 112, {primary}, true},
      {"one pixel at the top left", {-68, -111}, 69, 112, {primary}, true},
      {"touching the left edge from outside", {-69, 0}, 69, 112, {primary}, false},
      {"touching the bottom edge from outside", {0, 1024}, 69, 112, {primary}, false},
      {"on the second monitor", {2000, 500}, 69, 112, {primary, right}, true},
      {"on a monitor left of the primary", {-1000, -150}, 69, 112, {primary, left}, true},
      {"where a monitor was unplugged", {2000, 500}, 69, 112, {primary}, false},
      {"only over the task bar", {100, 990}, 69, 20, {belowTaskBar}, false},
      {"partly over the task bar", {100, 980}, 69, 112, {belowTaskBar}, true},
      {"no monitor known", {300, 200}, 69, 112, {}, false},
      {"an empty window", {300, 200}, 0, 0, {primary}, false},
      {"right edge beyond INT_MAX", {INT_MAX - 10, 0}, 69, 112, {primary}, false},
      {"right edge beyond INT_MAX, area at the far right",
       {INT_MAX - 10, 0},
       69,
       112,
       {ScreenRect{INT_MAX - 5, 0, INT_MAX, 10}},
       true},
      {"the smallest numbers", {INT_MIN, INT_MIN}, 69, 112, {primary}, false},
      {"the largest numbers", {INT_MAX, INT_MAX}, INT_MAX, INT_MAX, {primary}, false},
  };
  for (const Case& c : cases) {
    const PalettePosition at = OpeningPosition(c.saved, c.width, c.height, c.areas);
    // A refused position is replaced as a whole: (100, 990) gives (150, 100), not (100, 100).
    EXPECT_EQ(at.x, c.kept ? c.saved.x : 150) << c.what;
    EXPECT_EQ(at.y, c.kept ? c.saved.y : 100) << c.what;
  }
}

}  // namespace
