// A model far from the origin (a building modelled in millimetres) is edited as one at it: the panes are
// aimed at the model, and a drag, a one-pixel drag and a placed stroke do there what they do at 1500.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/Session.h"

namespace {

// The front and top panes moved along x by base, so that they show the model at x = base as the default
// panes show the origin.
void AimAt(Session& session, float base) {
  for (int scene : {kFront, kTop}) {
    sim::Camera& camera = session.host.scene(scene).camera;
    camera.position.x += base;
    camera.lookAt.x += base;
  }
}

// Single precision keeps 1/64 at 150 000: a one-pixel drag (0.02 units) still moves, by that step.
TEST(FarModels, ADragMovesAtAnyDistanceAsAtTheOrigin) {
  for (float base : {1500.0f, 150000.0f}) {
    const std::string what = "at x = " + std::to_string(base);
    Session session;
    AimAt(session, base);
    session.AddFaceOver({{base, 0, 0}, {base + 1, 0, 0}, {base, 1, 0}});
    const Pixel corner = session.PixelOf(kFront, {base + 1, 0, 0});
    session.Drag(kFront, corner, {corner.x, corner.y - 25});  // up by 0.5
    EXPECT_TRUE(Near(session.Vertex(1), {base + 1, 0.5f, 0}, 0.02f)) << what;
    EXPECT_EQ(session.host.undoCount, 1) << what;

    const Pixel apex = session.PixelOf(kFront, {base, 1, 0});
    session.Drag(kFront, apex, {apex.x + 1, apex.y});
    EXPECT_GT(session.Vertex(2).x, base) << what << ": a one-pixel drag";
    EXPECT_LE(session.Vertex(2).x, base + 0.04f) << what;
    EXPECT_EQ(session.host.undoCount, 2) << what;
    EXPECT_TRUE(session.host.misuseLog.empty()) << session.Misuse();
  }
}

TEST(FarModels, AStrokeIsPlacedAtAnyDistanceAsAtTheOrigin) {
  for (float base : {1500.0f, 150000.0f}) {
    const std::string what = "at x = " + std::to_string(base);
    Session session("", Session::Mode::draw);
    AimAt(session, base);
    const std::vector<Point3> stroke = {{base + 0.2f, 0.4f, 0.3f}, {base + 0.6f, 0.8f, -0.2f}};
    session.LayStroke(kFront, stroke);
    session.EndStroke(kFront);
    session.PlaceAll(kTop, stroke);
    ExpectPointsNear(session.Vertices(), stroke, 0.03f, what);
    EXPECT_EQ(session.target().LiveFaceCount(), 1) << what;
    EXPECT_EQ(session.host.undoCount, 1) << what;
    EXPECT_TRUE(session.host.misuseLog.empty()) << session.Misuse();
  }
}

}  // namespace
