// The commit of a placed stroke, seen from inside: a tool object in the test program, bound to the
// simulated host, driven through its handlers. Shows what host events alone cannot: a host that refuses
// a vertex halfway, and the reference positions the commit leaves for MOVE mode.

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <vector>

#include "host/HostFunctions.h"
#include "plugin/Orvinel.h"
#include "sim/Host.h"
#include "tests/sim/ScriptedPlugin.h"
#include "tests/support/Panes.h"

namespace {

// Refuses the vertex of one call of MQObj_AddVertex (counted from 1) and passes every other one on.
struct Refusal {
  int call = 0;
  int calls = 0;
  int(MQ_CALL* pass)(MQObject, const Point3*) = nullptr;
};
Refusal refusal;

int MQ_CALL RefusingAddVertex(MQObject object, const Point3* position) {
  return ++refusal.calls == refusal.call ? -1 : refusal.pass(object, position);
}

// Throws instead, as a failing host call inside a handler does.
int MQ_CALL ThrowingAddVertex(MQObject object, const Point3* position) {
  if (++refusal.calls == refusal.call) {
    throw std::runtime_error("host failure");
  }
  return refusal.pass(object, position);
}

class CommitInside : public ::testing::Test {
 public:
  void SetUp() override {
    saved_ = host;
    // A linked stand-in module carries the tool's IDs for the host and binds the host table.
    simtest::CurrentScript() = simtest::Script{};
    ASSERT_TRUE(simHost.LoadLinked(simtest::ScriptedExports()));
    simHost.doc().AddObject("other");
    simHost.doc().AddObject("target");
    simHost.doc().currentObject = 1;
  }
  void TearDown() override {
    host = saved_;
    EXPECT_TRUE(simHost.misuseLog.empty()) << simHost.misuseLog.front();
  }

  // Refuses the n-th vertex added from now on.
  void RefuseVertex(int n) {
    refusal = Refusal{n, 0, host.MQObj_AddVertex};
    host.MQObj_AddVertex = RefusingAddVertex;
  }
  // Throws at the n-th vertex added from now on.
  void ThrowAtVertex(int n) {
    refusal = Refusal{n, 0, host.MQObj_AddVertex};
    host.MQObj_AddVertex = ThrowingAddVertex;
  }

  MouseState At(int scene, Point3 point) {
    const ScreenPoint s = simHost.scene(scene).WorldToScreen(point);
    MouseState state;
    state.x = static_cast<int>(std::lround(s.x));
    state.y = static_cast<int>(std::lround(s.y));
    state.left = true;
    return state;
  }

  // Laid in the front pane, placed from the top pane.
  void DrawAndPlace(const std::vector<Point3>& points) {
    MQDocument doc = simHost.docHandle();
    for (Point3 p : points) {
      tool.HandleLeftDown(doc, simHost.sceneHandle(kFront), At(kFront, p));
      tool.HandleLeftUp(doc, simHost.sceneHandle(kFront), At(kFront, p));
    }
    MouseState right;
    right.right = true;
    tool.HandleRightDown(doc, simHost.sceneHandle(kFront), right);
    tool.HandleRightUp(doc, simHost.sceneHandle(kFront), MouseState());
    for (Point3 p : points) {
      tool.HandleLeftDown(doc, simHost.sceneHandle(kTop), At(kTop, p));
      tool.HandleLeftUp(doc, simHost.sceneHandle(kTop), At(kTop, p));
    }
  }

  sim::Object& target() { return *simHost.doc().object(1); }

  sim::Host simHost;
  Orvinel tool;

 private:
  HostFunctions saved_;
};

// A clockwise hexagon on the top pane's screen, at whole pixels.
const std::vector<Point3> kOutline = {{-0.4f, 0.2f, -0.6f}, {0.4f, 0.4f, -0.6f}, {0.8f, 0.6f, 0.0f},
                                      {0.4f, 0.8f, 0.6f},   {-0.4f, 1.0f, 0.6f}, {-0.8f, 1.2f, 0.0f}};

TEST_F(CommitInside, EveryNewVertexIsAReferencePositionOfItsObject) {
  for (int face : {0, 1}) {
    tool.move.grabOrigins[1][99] = {{9.0f, 9.0f, 9.0f}, 99};  // left from an earlier view: dropped
    tool.draw.faceOption = face;
    const size_t before = target().vertices.size();
    DrawAndPlace(kOutline);
    ASSERT_EQ(target().vertices.size(), before + kOutline.size()) << face;
    ASSERT_EQ(tool.move.grabOrigins.size(), 1u) << face;
    const auto& origins = tool.move.grabOrigins.at(1);
    ASSERT_EQ(origins.size(), kOutline.size()) << face;
    for (size_t v = before; v < target().vertices.size(); ++v) {
      ASSERT_EQ(origins.count(static_cast<int>(v)), 1u) << face << ": vertex " << v;
      EXPECT_EQ(origins.at(static_cast<int>(v)).position, target().vertices[v].position)
          << face << ": vertex " << v;
      EXPECT_EQ(origins.at(static_cast<int>(v)).uniqueId, target().vertices[v].uniqueId)
          << face << ": vertex " << v;
    }
  }
}

// A commit that fails half way hands MOVE nothing of it, not even at a later event: the reset that the
// entry point runs after the failure drops what the commit had made so far.
TEST_F(CommitInside, ACommitThatFailedHalfWayHandsNothingToMove) {
  ThrowAtVertex(3);
  EXPECT_THROW(DrawAndPlace({kOutline.begin(), kOutline.begin() + 3}), std::runtime_error);
  ASSERT_EQ(target().vertices.size(), 2u);
  tool.Reset(ResetScope::document);
  MouseState right;
  right.right = true;
  tool.HandleRightDown(simHost.docHandle(), simHost.sceneHandle(kFront), right);  // no stroke: does nothing
  EXPECT_TRUE(tool.move.grabOrigins.empty());
}

TEST_F(CommitInside, RefusedVertexStopsThePolylineThere) {
  RefuseVertex(4);
  DrawAndPlace({kOutline.begin(), kOutline.begin() + 5});
  EXPECT_EQ(target().vertices.size(), 3u);
  ASSERT_EQ(target().faces.size(), 2u);
  EXPECT_EQ(target().faces[1].points, (std::vector<int>{1, 2}));
  EXPECT_EQ(simHost.undoCount, 1) << "the stroke ends as any other";
  EXPECT_FALSE(tool.draw.placing);
}

TEST_F(CommitInside, RefusedVertexStopsTheFacesThere) {
  tool.draw.faceOption = 1;
  // Vertices come as p0, p5, p1, p4 (the first quad), then p2: refused before the second quad.
  RefuseVertex(5);
  DrawAndPlace(kOutline);
  EXPECT_EQ(target().vertices.size(), 4u);
  ASSERT_EQ(target().faces.size(), 1u);
  EXPECT_EQ(target().faces[0].points.size(), 4u);
  EXPECT_EQ(simHost.undoCount, 1);
  EXPECT_FALSE(tool.draw.placing);
}

// Symmetry on, with the placed points set just before the release that commits them: a point on the plane
// x = 0 is on it with either sign of zero. A stroke wholly on the plane is committed once; a point on it
// is one vertex for the stroke and its mirror image.
TEST_F(CommitInside, EitherSignOfZeroIsOnTheMirrorPlane) {
  constexpr float kMinusZero = -0.0f;
  struct Case {
    const char* what;
    int face;
    std::vector<Point3> placed;
    size_t vertices;
    size_t faces;
  };
  const Case cases[] = {
      {"edges at +0", 0, {{0.0f, 0.2f, 0.0f}, {0.0f, 0.6f, 0.2f}, {0.0f, 1.0f, 0.0f}}, 3, 2},
      {"edges at -0",
       0,
       {{kMinusZero, 0.2f, 0.0f}, {kMinusZero, 0.6f, 0.2f}, {kMinusZero, 1.0f, 0.0f}},
       3,
       2},
      {"face at either zero",
       1,
       {{kMinusZero, 0.2f, 0.0f}, {0.0f, 0.6f, 0.2f}, {kMinusZero, 1.0f, 0.0f}},
       3,
       1},
      {"edges, one end at -0", 0, {{kMinusZero, 0.2f, 0.0f}, {0.4f, 0.6f, 0.2f}, {0.8f, 1.0f, 0.0f}}, 5, 4},
      {"face, one corner at -0", 1, {{kMinusZero, 0.2f, 0.0f}, {0.4f, 0.6f, 0.2f}, {0.8f, 1.0f, 0.0f}}, 5, 2},
  };
  simHost.editOptions.symmetry = 1;
  for (const Case& c : cases) {
    simHost.doc().object(1)->vertices.clear();
    simHost.doc().object(1)->faces.clear();
    tool.draw.faceOption = c.face;
    const std::vector<Point3> laid = {kOutline.begin(), kOutline.begin() + 3};
    MQDocument doc = simHost.docHandle();
    MQScene front = simHost.sceneHandle(kFront);
    MQScene top = simHost.sceneHandle(kTop);
    for (Point3 p : laid) {
      tool.HandleLeftDown(doc, front, At(kFront, p));
      tool.HandleLeftUp(doc, front, At(kFront, p));
    }
    MouseState right;
    right.right = true;
    tool.HandleRightDown(doc, front, right);
    tool.HandleRightUp(doc, front, MouseState());
    for (Point3 p : laid) {
      tool.HandleLeftDown(doc, top, At(kTop, p));
      if (tool.draw.placeIndex == 2) {
        tool.draw.placedPoints = c.placed;
      }
      tool.HandleLeftUp(doc, top, At(kTop, p));
    }
    ASSERT_FALSE(tool.draw.placing) << c.what;
    EXPECT_EQ(target().vertices.size(), c.vertices) << c.what;
    EXPECT_EQ(target().faces.size(), c.faces) << c.what;
  }
}

}  // namespace
