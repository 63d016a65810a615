// Host events in any order leave one consistent tool. A second initialise event (1) comes while the tool
// runs: started only, active, after an exit, after its palette went with the host's window, in the middle
// of a placement and in the middle of a drag. Then the user goes on as usual: "DRAW", "Face", a stroke
// placed and created, "MOVE". The palette's marks, the hint, the cursor, "Face" and the document must be
// what the user sees and expects throughout. The real module, under Wine the real palette window.

#include <string>
#include <vector>

#include "tests/support/Session.h"

namespace {
namespace {

constexpr const char kMoveHintText[] = "Ｌ：選択・移動　Shift＋Ｌ：選択の追加、削除";

// A stroke at whole pixels of the front and top panes.
const std::vector<Point3> kStroke = {{0.4f, 0.2f, 0.0f}, {1.0f, 0.6f, 0.2f}, {0.6f, -0.8f, 0.4f}};
// A quad of the second object across x = 0, for the drag: its vertices 0 and 1 are a mirror pair, and 0
// is dragged in the front pane.
const Point3 kPairRight = {1.4f, 1.2f, 0.0f};
const std::vector<Point3> kQuad = {kPairRight, MirrorX(kPairRight), {-1.4f, 1.6f, 0.0f}, {1.4f, 1.6f, 0.0f}};

// What the tool is doing when the second initialise event comes.
enum class Before {
  started,      // 1: started, never activated
  laying,       // 1, 100: active in DRAW mode, a stroke being laid
  exited,       // 1, 100, 2: active in DRAW mode, the palette moved, then deactivated and ended
  paletteGone,  // 1, 100, then the palette window destroyed with its owner
  placing,      // 1, 100: active in DRAW mode, a stroke ended and its first point placed
  dragging,     // 1, 100: active in MOVE mode, a vertex pressed and dragged, the button still down
};

struct Order {
  const char* events;  // the host's events, the last 1 being the one under test
  Before before;
  bool face;         // "Face" ticked before that event
  bool restart;      // the tool still had its palette object: the event re-enters MOVE mode at once
  bool activeAfter;  // the host still has the tool active after the event
};

const Order kOrders[] = {
    {"1,1", Before::started, false, true, false},
    {"1,100,1", Before::laying, true, true, true},
    {"1,100,2,1", Before::exited, true, false, false},
    {"1,100,palette destroyed,1", Before::paletteGone, true, true, false},
    {"1,100,placement,1", Before::placing, true, true, true},
    {"1,100,drag,1", Before::dragging, true, true, true},
};

class EventOrder : public DrawSession {
 public:
  void SetUp() override {
    WriteFile(host.settingsFile(), "[Mouse]\r\nChangeCursor=1\r\n");
    ASSERT_TRUE(host.Load());
    host.doc() = sim::Document();
    host.doc().AddObject("target");
    sim::Object& mesh = host.doc().AddObject("mesh");
    for (Point3 p : kQuad) {
      mesh.AddVertex(p);
    }
    mesh.AddFace({0, 1, 2, 3});
    host.doc().currentObject = 0;
    host.editOptions.editVertex = 1;
    SetSymmetry(true);
  }

  bool Checked(int control) {
    return SendMessageA(GetDlgItem(Palette(), control), BM_GETCHECK, 0, 0) == BST_CHECKED;
  }

  void StartInDraw(bool face) {
    ASSERT_EQ(host.Initialise(), 1);
    ASSERT_EQ(host.Activate(true), 1);
    Click(IDC_DRAW);
    SetFace(face);
  }

  void Prepare(const Order& order) {
    switch (order.before) {
      case Before::started:
        ASSERT_EQ(host.Initialise(), 1);
        break;
      case Before::laying:
        StartInDraw(order.face);
        LayStroke(kFront, {kStroke[0], kStroke[1]});
        break;
      case Before::exited: {
        StartInDraw(order.face);
        RECT rect;
        ASSERT_TRUE(GetWindowRect(Palette(), &rect));
        MoveWindow(Palette(), 400, 300, rect.right - rect.left, rect.bottom - rect.top, TRUE);
        host.Activate(false);
        host.Exit();
        ASSERT_EQ(Palette(), nullptr);
        break;
      }
      case Before::paletteGone:
        StartInDraw(order.face);
        ASSERT_TRUE(DestroyWindow(Palette()));
        EXPECT_EQ(host.Activate(true), 0) << "no activation without a palette window";
        EXPECT_EQ(host.Activate(false), 0);
        break;
      case Before::placing:
        StartInDraw(order.face);
        LayStroke(kFront, kStroke);
        EndStroke(kFront);
        Place(kTop, PixelOf(kTop, kStroke[0]));
        break;
      case Before::dragging: {
        StartInDraw(order.face);
        Click(IDC_MOVE);
        const Pixel from = PixelOf(kFront, kPairRight);
        LeftDown(kFront, from);
        LeftMove(kFront, {from.x + 20, from.y + 10});
        break;
      }
    }
  }

  sim::Object& mesh() { return *host.doc().object(1); }
};

TEST_F(EventOrder, ASecondStartLeavesOneConsistentToolForWhatTheUserDoesNext) {
  for (const Order& order : kOrders) {
    SCOPED_TRACE(order.events);
    host.Unload();
    SetUp();
    Prepare(order);
    HWND before = Palette();
    RECT beforeRect{};
    if (before != nullptr) {
      ASSERT_TRUE(GetWindowRect(before, &beforeRect));
    }
    host.ResetCounters();

    // The event under test.
    ASSERT_EQ(host.Initialise(), 1) << "a palette window exists afterwards";
    HWND palette = Palette();
    ASSERT_NE(palette, nullptr);
    EXPECT_EQ(IsWindowVisible(palette) != FALSE, order.activeAfter);
    RECT rect;
    ASSERT_TRUE(GetWindowRect(palette, &rect));
    if (before != nullptr) {
      EXPECT_EQ(palette, before) << "no second palette";
      EXPECT_EQ(rect.left, beforeRect.left) << "the window keeps its place";
      EXPECT_EQ(rect.top, beforeRect.top);
    } else if (order.before == Before::exited) {
      EXPECT_EQ(rect.left, 400) << "where the exit saved it";
      EXPECT_EQ(rect.top, 300);
    }
    EXPECT_TRUE(Checked(IDC_MOVE));
    EXPECT_FALSE(Checked(IDC_DRAW));
    EXPECT_EQ(Checked(IDC_FACE), order.face) << "the box shows faceOption";
    if (order.restart) {
      EXPECT_EQ(host.statusCount, order.before == Before::dragging ? 2 : 1)
          << "a drag's release shows it too";
      EXPECT_EQ(Status(), kMoveHintText);
    } else {
      EXPECT_EQ(host.statusCount, 0);
    }
    if (order.restart && order.before != Before::started) {
      EXPECT_EQ(host.cursor, PluginModuleCursor(IDC_CURSOR_MOVE));
    }
    if (order.before == Before::laying || order.before == Before::placing) {
      EXPECT_EQ(host.redrawAllRequests, 1) << "the stroke is taken off the views";
      for (const sim::DrawPass& pass : host.drawPasses) {
        EXPECT_TRUE(pass.objects.empty()) << "view " << pass.scene << " still shows the stroke";
      }
    }
    if (order.before == Before::dragging) {
      EXPECT_NE(mesh().vertices[0].position, kPairRight) << "the drag moved the vertex";
      EXPECT_EQ(mesh().vertices[1].position, MirrorX(mesh().vertices[0].position)) << "and its partner";
      EXPECT_EQ(host.undoCount, 1) << "the drag is finished as one undo step";
    }
    EXPECT_TRUE(Vertices().empty()) << "nothing was created";

    // What the user does next.
    if (!order.activeAfter) {
      ASSERT_EQ(host.Activate(true), 1);
      EXPECT_EQ(Status(), kMoveHintText);
      EXPECT_TRUE(Checked(IDC_MOVE));
    }
    EXPECT_TRUE(IsWindowVisible(palette));
    Click(IDC_DRAW);
    EXPECT_TRUE(Checked(IDC_DRAW));
    EXPECT_FALSE(Checked(IDC_MOVE));
    EXPECT_EQ(Status(), kDrawHintText);
    EXPECT_EQ(host.cursor, PluginModuleCursor(IDC_CURSOR_DRAW));
    Click(IDC_FACE);
    const bool faces = !order.face;
    EXPECT_EQ(Checked(IDC_FACE), faces);

    LayStroke(kFront, kStroke);
    EndStroke(kFront);
    PlaceAll(kTop, kStroke);
    std::vector<Point3> expected = kStroke;
    for (Point3 p : kStroke) {
      expected.push_back(MirrorX(p));
    }
    ExpectSamePoints(Vertices(), expected, 0.001f, "the stroke and its mirror image, nothing older");
    const std::vector<std::vector<Point3>> created = FaceCorners();
    ASSERT_EQ(created.size(), faces ? 2u : 4u) << (faces ? "a triangle each" : "two edges each");
    for (const std::vector<Point3>& face : created) {
      EXPECT_EQ(face.size(), faces ? 3u : 2u);
    }
    EXPECT_EQ(Status(), kDrawHintText);

    Click(IDC_MOVE);
    EXPECT_TRUE(Checked(IDC_MOVE));
    EXPECT_FALSE(Checked(IDC_DRAW));
    EXPECT_EQ(Status(), kMoveHintText);
    EXPECT_EQ(Checked(IDC_FACE), faces);
    host.Exit();
    EXPECT_EQ(Palette(), nullptr);
  }
}

}  // namespace
}  // namespace
