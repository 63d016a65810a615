// The tool's drawing objects in the page's frames: a line that starts behind a perspective camera shows
// the part of it in front.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "tests/support/Session.h"
#include "web/Frame.h"

namespace {

// The distance in pixels from (x, y) to the segment (x0, y0)-(x1, y1).
float DistanceToSegment(float x, float y, float x0, float y0, float x1, float y1) {
  const float dx = x1 - x0, dy = y1 - y0;
  const float length2 = dx * dx + dy * dy;
  const float t = length2 > 0 ? std::clamp(((x - x0) * dx + (y - y0) * dy) / length2, 0.0f, 1.0f) : 0.0f;
  return std::hypot(x - (x0 + t * dx), y - (y0 + t * dy));
}

// A stroke laid in the front view: in placement each point's old line of sight runs along z, from behind
// the perspective camera at (8, 6, 10) to far in front of it. The perspective pane shows each line through
// its point and through a point of the line nearer the camera's target.
TEST(WebFrameDrawing, ALineOfSightFromBehindTheCameraShowsWhereItRunsInFront) {
  Session session("", Session::Mode::draw);
  const std::vector<Point3> stroke = {{0.4f, 0.2f, 0.0f}, {-0.6f, -0.8f, 0.0f}};
  session.LayStroke(kFront, stroke);
  session.EndStroke(kFront);
  web::Frames frames;
  frames.Update(session.host.doc(), 1);
  frames.DrawPane(session.host, kPerspective);
  const std::vector<float>& drawing = frames.pane(kPerspective).drawing;  // x0, y0, x1, y1, r, g, b
  for (const Point3& point : stroke) {
    const Pixel at = session.PixelOf(kPerspective, point);
    const Pixel further = session.PixelOf(kPerspective, {point.x, point.y, point.z - 1.0f});
    bool shown = false;
    for (size_t k = 0; k + 7 <= drawing.size() && !shown; k += 7) {
      const float* s = &drawing[k];
      shown = DistanceToSegment(static_cast<float>(at.x), static_cast<float>(at.y), s[0], s[1], s[2], s[3]) <
                  1.5f &&
              DistanceToSegment(static_cast<float>(further.x), static_cast<float>(further.y), s[0], s[1],
                                s[2], s[3]) < 1.5f;
    }
    EXPECT_TRUE(shown) << "the line of sight through (" << point.x << ", " << point.y << ", " << point.z
                       << ")";
  }
  EXPECT_TRUE(session.host.misuseLog.empty());
}

}  // namespace
