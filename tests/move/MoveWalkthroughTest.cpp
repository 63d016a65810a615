// One MOVE session from start to end, as a user goes through it: the outline under the pointer, a pick, a
// drag in the view of activation, a turn to the perspective view where the default snap lifts the vertex
// along its old line of sight, the mirror partner following each release, and undo taking it all back.

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/Session.h"

namespace {

TEST(MoveWalkthrough, HoverPickDragTurnSnapMirrorAndUndo) {
  Session session("[Screen]\r\nColorHighlight=255\r\n[Action]\r\nHighlightOver=1\r\n");
  session.host.editOptions.symmetry = 1;
  // A flat quad across x = 0: vertices 0 and 1, 3 and 2 are mirror pairs.
  for (Point3 p : {Point3{1, 0, 0}, Point3{-1, 0, 0}, Point3{-1, 0, 1}, Point3{1, 0, 1}}) {
    session.target().AddVertex(p);
  }
  session.target().AddFace({0, 1, 2, 3});

  // The pointer over vertex 0 in the top view: every view outlines it in the highlight colour.
  const Pixel start = session.PixelOf(kTop, {1, 0, 0});
  EXPECT_EQ(session.MouseMove(kTop, start), 0);
  ASSERT_FALSE(session.host.drawPasses.empty());
  for (const sim::DrawPass& pass : session.host.drawPasses) {
    ASSERT_EQ(pass.objects.size(), 1u);
    EXPECT_EQ(pass.objects[0].vertices, (std::vector<Point3>{{1, 0, 0}}));
    EXPECT_EQ(pass.objects[0].color[0], 1.0f);
  }

  // Pick it and drag half a unit along +x in the same view; the release mirrors its partner.
  EXPECT_EQ(session.LeftDown(kTop, start), 1);
  EXPECT_EQ(session.host.doc().selectedVertices, (std::set<std::pair<int, int>>{{0, 0}}));
  EXPECT_EQ(StatusText(session.host), "Ctrl＋Ｌ：旧視線スナップ　Alt＋Ｌ：スクリーン移動");
  EXPECT_EQ(session.LeftMove(kTop, {start.x + 25, start.y}), 1);
  EXPECT_EQ(session.LeftUp(kTop, {start.x + 25, start.y}), 1);
  EXPECT_TRUE(Near(session.Vertex(0), {1.5f, 0, 0}));
  EXPECT_EQ(session.Vertex(1), MirrorX(session.Vertex(0)));
  EXPECT_EQ(StatusText(session.host), "Ｌ：選択・移動　Shift＋Ｌ：選択の追加、削除");
  EXPECT_EQ(session.host.undoCount, 1);

  // In the perspective view, the cursor on the point one unit above: the vertex was grabbed in the top
  // view, so it rises along the top view's line of sight through it instead of staying at its depth.
  const Point3 above = {1.5f, 1, 0};
  const Pixel from = session.PixelOf(kPerspective, session.Vertex(0));
  const Pixel to = session.PixelOf(kPerspective, above);
  session.LeftDown(kPerspective, from);
  session.LeftMove(kPerspective, to);
  session.LeftUp(kPerspective, to);
  EXPECT_TRUE(Near(session.Vertex(0), above, 0.03f));
  EXPECT_EQ(session.Vertex(1), MirrorX(session.Vertex(0)));
  EXPECT_EQ(session.host.undoCount, 2);

  // The outline follows the vertex to where it went.
  session.MouseMove(kPerspective, {0, 0});
  session.MouseMove(kPerspective, to);
  ASSERT_FALSE(session.host.drawPasses.empty());
  ASSERT_EQ(session.host.drawPasses[0].objects.size(), 1u);
  EXPECT_EQ(session.host.drawPasses[0].objects[0].vertices, (std::vector<Point3>{session.Vertex(0)}));

  // Two undo steps bring back the quad as it was.
  ASSERT_TRUE(session.host.Undo());
  EXPECT_TRUE(Near(session.Vertex(0), {1.5f, 0, 0}));
  ASSERT_TRUE(session.host.Undo());
  EXPECT_EQ(session.Vertex(0), (Point3{1, 0, 0}));
  EXPECT_EQ(session.Vertex(1), (Point3{-1, 0, 0}));
  EXPECT_TRUE(session.host.misuseLog.empty()) << session.Misuse();
}

}  // namespace
