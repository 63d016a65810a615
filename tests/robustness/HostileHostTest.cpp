// A host that answers badly, and what the tool must do about it: never hand back a handle of a document
// that has ended, never write a position beyond the working range or a camera value that is no number,
// never pass on an index the document does not have, and do nothing before MQInit has bound the host.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "host/EventCodes.h"
#include "palette/Resource.h"
#include "sim/Host.h"
#include "tests/support/Session.h"

namespace {

// Every vertex of every object of the document lies within the working range.
::testing::AssertionResult AllWritable(sim::Document& doc) {
  for (int i = 0; i < doc.objectCount(); ++i) {
    const sim::Object* object = doc.object(i);
    for (size_t v = 0; object != nullptr && v < object->vertices.size(); ++v) {
      const Point3 p = object->vertices[v].position;
      if (!IsWritable(p)) {
        return ::testing::AssertionFailure()
               << "object " << i << " vertex " << v << " at (" << p.x << ", " << p.y << ", " << p.z << ")";
      }
    }
  }
  return ::testing::AssertionSuccess();
}

class DocumentSwitch : public DrawSession {};

// The views of a document that has ended are gone with it: neither the stroke being placed nor the view of
// the last pointer position reaches the host from the next document.
TEST_F(DocumentSwitch, ForgetsTheViewsOfTheDocumentThatEnded) {
  const std::vector<Point3> stroke = {{-1, 1, 0}, {1, 1, 0}, {1, -1, 0}};
  LayStroke(kFront, stroke);
  EndStroke(kFront);
  MouseMove(kTop, PixelOf(kTop, stroke[0]));
  host.SwitchDocument();
  host.doc().AddObject("target");
  host.Draw(kTop);
  EXPECT_TRUE(DrawnIn(kTop).empty()) << "the stroke ended with its document";

  Click(IDC_MOVE);
  host.Mouse(kEventMouseMove, kPerspective, 200, 150, 0);  // the hover keeps the pointer's view
  Click(IDC_DRAW);
  host.SwitchDocument();
  host.doc().AddObject("target");
  LayStroke(kFront, stroke);
  EndStroke(kFront);
  host.Draw(kFront);  // the preview starts from the pointer's view, if it knows one
  ASSERT_EQ(PreviewIn(kFront).size(), 1u);
  PlaceAll(kTop, stroke);
  EXPECT_EQ(Vertices().size(), stroke.size());
}

// A stroke begun in the document that ended does not go on in the next one.
TEST_F(DocumentSwitch, MidStrokeLeavesTheNewDocumentUntouched) {
  LayStroke(kFront, {{-1, 1, 0}, {1, 1, 0}});
  host.SwitchDocument();
  host.doc().AddObject("target");
  host.ResetCounters();
  EXPECT_EQ(RightDown(kFront, kButtonCtrl), 0);
  RightUp(kFront, kButtonCtrl);
  EXPECT_TRUE(Vertices().empty());
  EXPECT_EQ(host.undoCount, 0);
}

class WildAnswers : public DrawSession {};

// A camera angle read as no number is never written back by the view lock (the host would take it).
TEST_F(WildAnswers, ViewLockWritesNoCameraThatIsNoNumber) {
  host.scene(kFront).camera.angle = {std::numeric_limits<float>::quiet_NaN(), 0, 0};
  LayStroke(kFront, {{-1, 1, 0}});
  host.ResetCounters();
  host.SceneUpdated(kFront);
  for (const std::string& call : host.callLog) {
    EXPECT_EQ(call.find("MQScene_FloatValue"), std::string::npos) << "nothing read or written back";
  }
}

// Placement through views and conversions that answer NaN, infinities and huge values: whatever is
// created lies within the working range.
TEST_F(WildAnswers, PlacementCreatesNothingBeyondTheWorkingRange) {
  for (uint32_t seed = 1; seed <= 20; ++seed) {
    NewDocument();
    const std::vector<Point3> stroke = {{-1, 1, 0}, {1, 1, 0}, {1, -1, 0}};
    LayStroke(kFront, stroke);
    EndStroke(kFront);
    host.faults.Seed(seed);
    host.faults.plan.wildConversion = 0.5;
    host.faults.plan.wildCameraRead = 0.5;
    PlaceAll(kTop, stroke);
    host.faults.plan = sim::FaultPlan();
    DropStroke();
    EXPECT_TRUE(AllWritable(host.doc())) << "seed " << seed;
  }
}

// The drags of the report: a view whose camera went to 1e30, conversions that answer 3e38 and the like,
// and hit positions of 1e30 or NaN. None of them may move a vertex beyond the working range or merge two.
TEST(WildDrag, MovesNothingBeyondTheWorkingRange) {
  Session session;
  session.target().AddVertex({0, 0, 0});
  session.target().AddVertex({1, 0, 0});
  session.target().AddFace({0, 1});
  session.host.doc().SelectLine(0, 0, 0);
  const Pixel at = session.PixelOf(kFront, {0, 0, 0});

  session.LeftDown(kFront, at);
  sim::Camera& camera = session.host.scene(kFront).camera;
  const sim::Camera before = camera;
  camera.position = 1e30f * camera.position;
  session.LeftMove(kFront, {at.x + 3, at.y});
  EXPECT_EQ(session.Vertex(0), (Point3{0, 0, 0}));
  EXPECT_EQ(session.Vertex(1), (Point3{1, 0, 0}));
  camera = before;
  session.LeftUp(kFront, {at.x + 3, at.y});

  for (uint32_t seed = 1; seed <= 20; ++seed) {
    session.host.faults.Seed(seed);
    session.host.faults.plan.wildConversion = 1.0;
    session.LeftDown(kFront, at);
    session.LeftMove(kFront, {at.x + 3, at.y});
    session.LeftUp(kFront, {at.x + 3, at.y});
    session.host.faults.plan = sim::FaultPlan();
    EXPECT_EQ(session.Vertex(0), (Point3{0, 0, 0})) << "seed " << seed;
  }

  // A hit position that is no point: the drag measures from the grabbed vertex instead.
  session.host.faults.plan.wildHitPosition = 1.0;
  session.LeftDown(kFront, at);
  session.host.faults.plan = sim::FaultPlan();
  session.LeftMove(kFront, {at.x + 10, at.y});
  session.LeftUp(kFront, {at.x + 10, at.y});
  EXPECT_TRUE(Near(session.Vertex(0), {0.2f, 0, 0}));
  EXPECT_EQ(session.Vertex(1), (Point3{1, 0, 0})) << "the plain press selected vertex 0 alone";
  EXPECT_TRUE(session.host.misuseLog.empty()) << session.Misuse();
}

// Hit indices outside the document (an object, vertex, face or line number the host does not have) are
// never handed back to the selection functions.
TEST(WildHits, IndicesOutsideTheDocumentSelectNothing) {
  Session session;
  session.target().AddVertex({0, 0, 0});
  session.target().AddVertex({1, 0, 0});
  session.target().AddVertex({0, 1, 0});
  session.target().AddFace({0, 1, 2});
  session.host.faults.plan.wildHitIndex = 1.0;
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    session.host.faults.Seed(seed);
    for (Point3 p : {Point3{0, 0, 0}, Point3{0.5f, 0, 0}, Point3{0.3f, 0.3f, 0}}) {
      session.LeftDown(kFront, session.PixelOf(kFront, p), seed % 2 == 0 ? kButtonShift : 0);
      session.LeftUp(kFront, session.PixelOf(kFront, p));
    }
  }
  EXPECT_TRUE(session.host.misuseLog.empty()) << session.Misuse();
}

// Before MQInit has bound the host functions (or after it failed to), no event reaches the tool: each
// answers 0 and nothing is called. The identity entries need no host and answer all the same.
TEST(BeforeInit, EventsDoNothing) {
  sim::PluginModule module;
  std::string error;
  ASSERT_TRUE(module.Open(ORVINEL_PLUGIN_PATH, error)) << error;
  const sim::PluginExports& plugin = module.exports();
  EXPECT_STREQ(plugin.MQGetPlugInName(), "Orvinel Ver0.97");
  int flag = 1;
  int value = 0;
  MQKeyValue pairs[] = {{"scene", nullptr}, {"button_state", &value}, {nullptr, nullptr}};
  for (int code : {kEventInitialize, kEventActivate, kEventIsActivated, kEventDraw, kEventLeftButtonDown,
                   kEventLeftButtonMove, kEventLeftButtonUp, kEventRightButtonDown, kEventMouseMove,
                   kEventKeyDown, kEventNewDocument, kEventSceneUpdated, kEventExit}) {
    void* option = code == kEventActivate ? static_cast<void*>(&flag) : static_cast<void*>(pairs);
    EXPECT_EQ(plugin.MQOnEvent(nullptr, code, option), 0) << code;
  }
}

}  // namespace
