// One undo step for every gesture that changed the document, none for one that left it as it was.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/support/Session.h"

namespace {

TEST(UndoSteps, OneForAGestureThatChangesSomethingNoneOtherwise) {
  struct Case {
    const char* what;
    Session::Mode mode;
    std::function<void(Session&)> gesture;
    int undoSteps;
  };
  const Point3 corner = {1, 0, 0};
  // Two steps to the right; with undoBeforeUp the host then takes them back (with the first drag, which
  // gave the host a step to go back to), and a third step of thenBy pixels follows (none for 0).
  const auto drag = [corner](Session& s, bool undoBeforeUp, int thenBy) {
    if (undoBeforeUp) {
      const Pixel apex = s.PixelOf(kFront, {0, 1, 0});
      s.Drag(kFront, apex, {apex.x, apex.y - 5});
      s.host.ResetCounters();
    }
    const Pixel from = s.PixelOf(kFront, corner);
    s.LeftDown(kFront, from);
    s.LeftMove(kFront, {from.x + 10, from.y});
    s.LeftMove(kFront, {from.x + 20, from.y});
    if (undoBeforeUp) {
      ASSERT_TRUE(s.host.Undo());  // back to before the first drag: this one has registered nothing yet
    }
    if (thenBy != 0) {
      s.LeftMove(kFront, {from.x + 20 + thenBy, from.y});
    }
    s.LeftUp(kFront, {from.x + 20 + thenBy, from.y});
  };
  const auto stroke = [](Session& s) {
    const std::vector<Point3> points = {{0.2f, 0.4f, 0.3f}, {0.6f, 0.8f, -0.2f}};
    s.LayStroke(kFront, points);
    s.EndStroke(kFront);
    s.PlaceAll(kTop, points);
  };
  const Case cases[] = {
      {"a drag", Session::Mode::move, [&](Session& s) { drag(s, false, 0); }, 1},
      {"a drag with symmetry, its partner placed too", Session::Mode::move,
       [&](Session& s) {
         s.SetSymmetry(true);
         drag(s, false, 0);
       },
       1},
      {"a drag whose steps were undone before its button-up", Session::Mode::move,
       [&](Session& s) { drag(s, true, 0); }, 0},
      {"a drag undone, then moved on", Session::Mode::move, [&](Session& s) { drag(s, true, 10); }, 1},
      {"a drag after a click that selected the vertex", Session::Mode::move,
       [&](Session& s) {
         s.LeftClick(kFront, s.PixelOf(kFront, corner));
         drag(s, false, 0);
       },
       1},
      {"a stroke", Session::Mode::draw, stroke, 1},
      {"a stroke whose every vertex the host refused", Session::Mode::draw,
       [&](Session& s) {
         s.host.faults.plan.refuseVertex = 1.0;
         stroke(s);
       },
       0},
  };
  for (const Case& c : cases) {
    Session session("", c.mode);
    session.AddFaceOver({corner, {-1, 0, 0}, {0, 1, 0}});
    session.host.ResetCounters();
    c.gesture(session);
    EXPECT_EQ(session.host.undoCount, c.undoSteps) << c.what;
    EXPECT_TRUE(session.host.misuseLog.empty()) << c.what << ": " << session.Misuse();
  }
}

}  // namespace
