// What a MOVE press asks the hit test for, and what it keeps from one press to the next: the tool object
// is built in the test program so its maps can be read after each press.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

#include "plugin/Orvinel.h"
#include "tests/SimulatedHostTest.h"
#include "tests/move/MoveMaps.h"
#include "tests/support/Panes.h"

namespace {

class PressMemory : public SimulatedHostTest {
 protected:
  void SetUp() override {
    SimulatedHostTest::SetUp();
    sim::Object& mesh = doc().AddObject("mesh");
    for (Point3 p : {Point3{-1, -1, 0}, Point3{1, -1, 0}, Point3{1, 1, 0}, Point3{-1, 1, 0}}) {
      mesh.AddVertex(p);
    }
    mesh.AddFace({0, 1, 2, 3});
    sim_.editOptions.editVertex = sim_.editOptions.editLine = sim_.editOptions.editFace = 1;
    tool.moveMode = true;
  }

  bool PressAt(int scene, Point3 world, bool shift = false) {
    const ScreenPoint screen = sim_.scene(scene).WorldToScreen(world);
    MouseState state;
    state.x = static_cast<int>(std::lround(screen.x));
    state.y = static_cast<int>(std::lround(screen.y));
    state.left = true;
    state.shift = shift;
    return tool.HandleLeftDown(docHandle(), sim_.sceneHandle(scene), state);
  }

  Orvinel tool;
};

TEST_F(PressMemory, TheEditOptionsChooseWhatThePressCanPick) {
  const Point3 corner{-1, -1, 0};
  const Point3 inside{-0.9f, -0.9f, 0};  // 5 pixels from the corner and from both edges: only the face
  struct Case {
    int vertex, line, face;
    Point3 at;
    size_t vertices, lines, faces;  // selected afterwards
  };
  const Case cases[] = {
      {1, 1, 1, corner, 1, 0, 0},  // vertices first
      {1, 0, 0, corner, 1, 0, 0}, {0, 1, 0, corner, 0, 1, 0}, {0, 1, 1, corner, 0, 1, 0},
      {0, 0, 1, inside, 0, 0, 1}, {1, 1, 1, inside, 0, 0, 1}, {1, 1, 0, inside, 0, 0, 0},
      {0, 0, 0, corner, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.vertex << c.line << c.face << " at " << c.at.x);
    doc().ClearSelection();
    sim_.editOptions.editVertex = c.vertex;
    sim_.editOptions.editLine = c.line;
    sim_.editOptions.editFace = c.face;
    EXPECT_TRUE(PressAt(kFront, c.at));
    EXPECT_EQ(doc().selectedVertices.size(), c.vertices);
    EXPECT_EQ(doc().selectedLines.size(), c.lines);
    EXPECT_EQ(doc().selectedFaces.size(), c.faces);
  }
}

TEST_F(PressMemory, ASecondPressInTheSameViewKeepsTheFirstGrabPositionAndAnewViewForgetsIt) {
  ASSERT_TRUE(PressAt(kFront, {-1, -1, 0}));
  ASSERT_EQ(tool.move.grabOrigins[0].count(0), 1u);
  EXPECT_EQ(tool.move.grabOrigins[0][0].position, (Point3{-1, -1, 0}));

  // The vertex has moved since (as a drag would have moved it); pressed again in the same view, its first
  // position stays, and the grab origin is the hit position carried back by what the vertex travelled.
  doc().object(0)->vertices[0].position = Point3{-0.5f, -0.5f, 0};
  ASSERT_TRUE(PressAt(kFront, {-0.5f, -0.5f, 0}));
  EXPECT_EQ(tool.move.grabOrigins[0][0].position, (Point3{-1, -1, 0}));
  const Point3 travelled = Point3{-0.5f, -0.5f, 0} - Point3{-1, -1, 0};
  const Point3 expectedOrigin = tool.move.lastGrabPoint - travelled;
  EXPECT_NEAR(tool.move.grabOrigin.x, expectedOrigin.x, 1e-5f);
  EXPECT_NEAR(tool.move.grabOrigin.y, expectedOrigin.y, 1e-5f);

  // A press in another view starts that view's record from the present position; the vertex counts as
  // grabbed in the previous view.
  ASSERT_TRUE(PressAt(kSide, {-0.5f, -0.5f, 0}));
  EXPECT_EQ(tool.move.grabOrigins[0][0].position, (Point3{-0.5f, -0.5f, 0}));
  EXPECT_EQ(tool.move.movedInPreviousView[0].count(0), 1u);
  EXPECT_TRUE(tool.move.selectionMovedInPreviousView);
}

// The first drag step measures from the press's hit position; when that lies at another screen depth than
// grabOrigin, the step also moves the vertex in depth, even without moving the mouse.
TEST_F(PressMemory, TheFirstDragStepMovesFromTheHitPositionToTheGrabOriginsDepth) {
  ASSERT_TRUE(PressAt(kFront, {-1, -1, 0}));
  doc().object(0)->vertices[0].position = Point3{-1, -1, 0.5f};  // moved along the front view's sight
  ASSERT_TRUE(PressAt(kFront, {-1, -1, 0.5f}));
  EXPECT_EQ(tool.move.lastGrabPoint, (Point3{-1, -1, 0.5f}));

  const ScreenPoint pixel = sim_.scene(kFront).WorldToScreen({-1, -1, 0.5f});
  MouseState state;
  state.x = static_cast<int>(std::lround(pixel.x));
  state.y = static_cast<int>(std::lround(pixel.y));
  state.left = true;
  ASSERT_TRUE(tool.HandleLeftMove(docHandle(), sim_.sceneHandle(kFront), state));
  const Point3 moved = doc().object(0)->vertices[0].position;
  EXPECT_NEAR(moved.z, 0.0f, 1e-3f) << "back at the depth where this view's work began";
  EXPECT_NEAR(moved.x, -1.0f, 1e-3f);
  EXPECT_NEAR(moved.y, -1.0f, 1e-3f);
}

// The maps that a press empties and fills again hold only what this press entered: an object grabbed
// before and not now is no longer named, with symmetry on or off.
TEST_F(PressMemory, ThePressMapsNameOnlyTheObjectsOfThisPress) {
  sim::Object& other = doc().AddObject("other");
  for (Point3 p : {Point3{-1, 2, 0}, Point3{1, 2, 0}, Point3{1, 3, 0}, Point3{-1, 3, 0}}) {
    other.AddVertex(p);
  }
  other.AddFace({0, 1, 2, 3});
  for (int symmetry : {0, 1}) {
    SCOPED_TRACE(symmetry);
    sim_.editOptions.symmetry = symmetry;
    doc().ClearSelection();
    ASSERT_TRUE(PressAt(kFront, {1, -1, 0}));  // object 0
    ASSERT_EQ(tool.move.grabOrigins.count(0), 1u);
    EXPECT_EQ(tool.move.mirrorPartners.count(0), static_cast<size_t>(symmetry));
    doc().ClearSelection();
    ASSERT_TRUE(PressAt(kPerspective, {1, 2, 0}));  // object 1, in a new view
    ASSERT_TRUE(PressAt(kFront, {1, 2, 0}));        // and again in another
    EXPECT_EQ(tool.move.grabOrigins.count(0), 0u);
    EXPECT_EQ(tool.move.movedInCurrentView.count(0), 0u);
    EXPECT_EQ(tool.move.movedInPreviousView.count(0), 0u);
    EXPECT_EQ(tool.move.mirrorPartners.count(0), 0u);
    const GrabOrigin pressed{{1, 2, 0}, doc().object(1)->vertices[1].uniqueId};
    EXPECT_TRUE(tool.move.grabOrigins[1] == (std::map<int, GrabOrigin>{{1, pressed}}))
        << ::testing::PrintToString(tool.move.grabOrigins[1]);
    EXPECT_TRUE(tool.move.movedInCurrentView[1] == (std::set<int>{1}) || symmetry == 1);
    EXPECT_TRUE(tool.move.movedInCurrentView[1] == (std::set<int>{0, 1}) || symmetry == 0);
  }
}

TEST_F(PressMemory, MirrorPartnersCountAsGrabbedAndAfterAViewChangeAsGrabbedBefore) {
  sim_.editOptions.symmetry = 1;
  ASSERT_TRUE(PressAt(kFront, {1, -1, 0}));  // vertex 1, whose partner across x = 0 is vertex 0
  EXPECT_EQ(tool.move.mirrorPartners[0][1], 0);
  EXPECT_EQ(tool.move.mirrorPartners[0][0], 1);
  EXPECT_EQ(tool.move.movedInCurrentView[0].count(0), 1u);

  ASSERT_TRUE(PressAt(kSide, {-1, -1, 0}));  // the partner itself, now in another view
  EXPECT_EQ(tool.move.movedInPreviousView[0].count(0), 1u);
  EXPECT_TRUE(tool.move.selectionMovedInPreviousView);
}

}  // namespace
