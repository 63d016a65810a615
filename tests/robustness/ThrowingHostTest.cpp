// A host function that throws (std::bad_alloc, as a host out of memory may) in the middle of a handler:
// the entry point answers its failure value instead of letting the exception into the host, the tool
// forgets the gesture it had under way, and the next gesture works as if nothing had happened.

#include <gtest/gtest.h>

#include <vector>

#include "sim/Host.h"
#include "tests/support/Session.h"

namespace {

// Natively the simulated host and the plug-in share one unwinder. Each MinGW module (the test program, the
// DLL) links its own static one, which knows only its own frames: a throw in the program cannot unwind
// through the DLL and ends in std::terminate, so under Wine these tests cannot run.
#ifdef _WIN32
#define SKIP_WITHOUT_SHARED_UNWINDER() \
  GTEST_SKIP() << "a throw cannot unwind from the program through the DLL"
#else
#define SKIP_WITHOUT_SHARED_UNWINDER()
#endif

struct ThrowInDrag {
  const char* where;     // the step of the drag that meets the throw
  int step;              // 0 the press, 1 the drag step, 2 the release
  const char* function;  // a host function that step calls
};

// Each step of a MOVE drag (each answers 1 normally) answers 0 when a host function it calls throws; a
// drag of the other vertex afterwards moves it, with its undo step, and the host was never misused.
TEST(ThrowingHost, EachStepOfADragAnswersZeroAndTheNextDragWorks) {
  SKIP_WITHOUT_SHARED_UNWINDER();
  const ThrowInDrag cases[] = {
      {"the press", 0, "MQDoc_AddSelectVertex"},
      {"a drag step", 1, "MQObj_SetVertex"},
      {"the release", 2, "MQ_SendMessage"},
  };
  for (const ThrowInDrag& c : cases) {
    SCOPED_TRACE(c.where);
    Session session;
    session.target().AddVertex({0, 0, 0});
    session.target().AddVertex({1, 0, 0});
    session.target().AddFace({0, 1});
    const Pixel at = session.PixelOf(kFront, {0, 0, 0});
    const Pixel to = {at.x + 10, at.y};
    for (int step = 0; step < 3; ++step) {
      if (step == c.step) {
        session.host.faults.throwIn = c.function;
      }
      const int answer = step == 0   ? session.LeftDown(kFront, at)
                         : step == 1 ? session.LeftMove(kFront, to)
                                     : session.LeftUp(kFront, to);
      if (step <= c.step) {  // the steps after it find the drag dropped
        EXPECT_EQ(answer, step == c.step ? 0 : 1) << "step " << step;
      }
    }
    EXPECT_TRUE(session.host.faults.throwIn.empty()) << c.function << " was never called";

    session.host.ResetCounters();
    const Pixel other = session.PixelOf(kFront, {1, 0, 0});
    session.Drag(kFront, other, {other.x + 10, other.y});
    EXPECT_TRUE(Near(session.Vertex(1), {1.2f, 0, 0}));
    EXPECT_EQ(session.host.undoCount, 1);
    EXPECT_TRUE(session.host.misuseLog.empty()) << session.Misuse();
  }
}

class ThrowingHostInDraw : public DrawSession {};

// A stroke point whose click meets a throw: the stroke under way is dropped with it, so a fresh stroke
// afterwards is placed and created as in a document where nothing went wrong, and holds none of the old
// points.
TEST_F(ThrowingHostInDraw, TheStrokeIsDroppedAndTheNextOneIsCreatedAsLaid) {
  SKIP_WITHOUT_SHARED_UNWINDER();
  const std::vector<Point3> stroke = {{-1, 0, 0}, {0, -1, 0}, {1, 0, 0}};
  LayStroke(kFront, stroke);
  EndStroke(kFront);
  PlaceAll(kTop, stroke);
  const std::vector<Point3> created = Vertices();
  const size_t faces = FaceCorners().size();
  ASSERT_EQ(created.size(), stroke.size());

  NewDocument();
  LayStroke(kFront, {{-1, 1, 0}, {1, 1, 0}});
  host.faults.throwIn = "MQObj_GetVisible";
  EXPECT_EQ(LeftDown(kFront, PixelOf(kFront, {1, -1, 0})), 0);
  LeftUp(kFront, PixelOf(kFront, {1, -1, 0}));
  EXPECT_TRUE(host.faults.throwIn.empty()) << "the click's handler never asked";

  LayStroke(kFront, stroke);
  EndStroke(kFront);
  PlaceAll(kTop, stroke);
  EXPECT_EQ(Vertices(), created);
  EXPECT_EQ(FaceCorners().size(), faces);
}

}  // namespace
