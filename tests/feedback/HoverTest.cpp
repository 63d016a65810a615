// The hover record and its outline through host events: redraw requests per pointer move, the outline's
// drawing object for each kind of element, and an outline whose vertices or object are gone.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "host/EventCodes.h"
#include "host/HostFunctions.h"
#include "plugin/Orvinel.h"
#include "plugin/Router.h"
#include "tests/sim/ScriptedPlugin.h"
#include "tests/support/Session.h"

namespace {

const char* const kHighlightRed = "[Screen]\r\nColorHighlight=255\r\n[Action]\r\nHighlightOver=1\r\n";

// In the front view: a triangle (face 0: vertices 0-2), a quad (face 1: 3-6), a five-corner face (face 2:
// 7-11) and an edge (face 3: 12-13), apart from each other.
void BuildShapes(sim::Object& mesh) {
  for (Point3 p : {Point3{-1, -1, 0}, Point3{1, -1, 0}, Point3{0, 1, 0},                  // triangle
                   Point3{2, -1, 0}, Point3{3, -1, 0}, Point3{3, 1, 0}, Point3{2, 1, 0},  // quad
                   Point3{-3, 1, 0}, Point3{-2, 0.3f, 0}, Point3{-2.4f, -1, 0}, Point3{-3.6f, -1, 0},  //
                   Point3{-4, 0.3f, 0},                                                                // five
                   Point3{-1, -2.5f, 0}, Point3{1, -2.5f, 0}}) {                                       // edge
    mesh.AddVertex(p);
  }
  mesh.AddFace({0, 1, 2});
  mesh.AddFace({3, 4, 5, 6});
  mesh.AddFace({7, 8, 9, 10, 11});
  mesh.AddFace({12, 13});
}

// The one-object outlines of the last event's drawing passes; empty when a pass drew anything else.
std::vector<sim::DrawingObject> Outlines(const sim::Host& host) {
  std::vector<sim::DrawingObject> outlines;
  for (const sim::DrawPass& pass : host.drawPasses) {
    if (pass.objects.size() != 1) {
      return {};
    }
    outlines.push_back(pass.objects.front());
  }
  return outlines;
}

TEST(MoveHover, OneRedrawPerMoveOnTheSameElementTwoWhenItChanges) {
  Session session;
  BuildShapes(session.target());
  const Pixel vertex = session.PixelOf(kFront, {1, -1, 0});
  struct Step {
    Pixel at;
    int redraws;
  };
  const Step steps[] = {
      {vertex, 2},                    // from nothing onto vertex 1
      {{vertex.x + 1, vertex.y}, 1},  // still vertex 1
      {{20, 20}, 2},                  // onto empty space
      {{22, 20}, 1},                  // still nothing
  };
  for (const Step& step : steps) {
    session.host.ResetCounters();
    EXPECT_EQ(session.MouseMove(kFront, step.at), 0);
    EXPECT_EQ(session.host.redrawAllRequests, step.redraws) << step.at.x << ", " << step.at.y;
  }
  EXPECT_TRUE(session.host.misuseLog.empty()) << session.Misuse();
}

TEST(MoveHover, TheOutlineOfEachKindOfElement) {
  Session session(kHighlightRed);
  BuildShapes(session.target());
  struct Case {
    const char* what;
    Point3 under;               // where the pointer goes
    std::vector<int> vertices;  // of the outline, in order
    int visibility;
  };
  const Case cases[] = {
      {"vertex 1", {1, -1, 0}, {1}, 1},
      {"line 2 of the triangle", {-0.5f, 0, 0}, {2, 0}, 2},
      {"the edge", {0, -2.5f, 0}, {12, 13}, 2},
      {"the triangle", {0, -0.5f, 0}, {0, 1, 2, 0}, 2},
      {"the quad", {2.5f, 0, 0}, {3, 4, 5, 6, 3}, 2},
      {"the five-corner face", {-3, 0, 0}, {7, 8, 9, 10, 11, 7}, 2},
      {"line 4 of the five-corner face", {-3.5f, 0.65f, 0}, {11, 7}, 2},
  };
  for (const Case& c : cases) {
    session.MouseMove(kFront, session.PixelOf(kFront, c.under));
    const std::vector<sim::DrawingObject> outlines = Outlines(session.host);
    ASSERT_EQ(outlines.size(), 4u) << c.what << ": one outline in each view";
    const sim::DrawingObject& outline = outlines.front();
    std::vector<Point3> expected;
    for (int v : c.vertices) {
      expected.push_back(session.Vertex(v));
    }
    std::vector<std::vector<int>> faces;
    for (int k = 1; k < static_cast<int>(expected.size()); ++k) {
      faces.push_back({k - 1, k});
    }
    if (expected.size() == 1) {
      faces.push_back({0});
    }
    EXPECT_EQ(outline.vertices.size(), expected.size()) << c.what;
    for (size_t i = 0; i < expected.size() && i < outline.vertices.size(); ++i) {
      EXPECT_EQ(outline.vertices[i], expected[i]) << c.what << " vertex " << i;
    }
    EXPECT_EQ(outline.faces, faces) << c.what;
    EXPECT_EQ(outline.visibility, c.visibility) << c.what;
    EXPECT_EQ(outline.colorOn, 1) << c.what;
    EXPECT_EQ(std::vector<float>(outline.color, outline.color + 3), (std::vector<float>{1, 0, 0})) << c.what;
  }
  EXPECT_TRUE(session.host.misuseLog.empty()) << session.Misuse();
}

TEST(MoveHover, NoOutlineWhileHighlightOverIsOff) {
  Session session("[Screen]\r\nColorHighlight=255\r\n");
  BuildShapes(session.target());
  session.MouseMove(kFront, session.PixelOf(kFront, {2.5f, 0, 0}));
  ASSERT_FALSE(session.host.drawPasses.empty());
  for (const sim::DrawPass& pass : session.host.drawPasses) {
    EXPECT_TRUE(pass.objects.empty());
  }
  EXPECT_TRUE(session.host.misuseLog.empty()) << session.Misuse();
}

TEST(MoveHover, TheOutlineStaysOnItsVertexWhenIndicesShift) {
  Session session(kHighlightRed);
  BuildShapes(session.target());
  session.MouseMove(kFront, session.PixelOf(kFront, {0, 1, 0}));  // vertex 2
  session.target().DeleteVertex(0);
  session.target().Compact();  // vertex 2 is now vertex 1
  session.host.Draw(kFront);
  const std::vector<sim::DrawingObject> outlines = Outlines(session.host);
  ASSERT_EQ(outlines.size(), 1u);
  EXPECT_EQ(outlines.front().vertices, (std::vector<Point3>{{0, 1, 0}}));
  EXPECT_TRUE(session.host.misuseLog.empty()) << session.Misuse();
}

// The host deletes the outlined triangle (face 0) and renumbers the faces, so that the quad is face 0 now.
// Over the quad, the hit names the same object and face index as the record: the unique IDs tell the two
// apart, and the quad is outlined.
TEST(MoveHover, AFaceRenumberedBehindTheToolIsAnotherElement) {
  Session session(kHighlightRed);
  BuildShapes(session.target());
  session.MouseMove(kFront, session.PixelOf(kFront, {0, -0.5f, 0}));  // the triangle
  session.target().DeleteFace(0);
  session.target().Compact();
  session.host.ResetCounters();
  session.MouseMove(kFront, session.PixelOf(kFront, {2.5f, 0, 0}));  // the quad, face 0 now
  EXPECT_EQ(session.host.redrawAllRequests, 2) << "the record changed";
  const std::vector<sim::DrawingObject> outlines = Outlines(session.host);
  ASSERT_EQ(outlines.size(), 4u);
  EXPECT_EQ(outlines.front().vertices,
            (std::vector<Point3>{{2, -1, 0}, {3, -1, 0}, {3, 1, 0}, {2, 1, 0}, {2, -1, 0}}));
  EXPECT_TRUE(session.host.misuseLog.empty()) << session.Misuse();
}

// The outlined element loses a corner, or its object, or the document is replaced by an empty one, before
// the next draw: nothing is drawn and nothing is asked of what is gone.
TEST(MoveHover, AnOutlineWhoseVertexOrObjectIsGoneIsNotDrawn) {
  enum class Gone { corner, object, document };
  for (Gone gone : {Gone::corner, Gone::object, Gone::document}) {
    Session session(kHighlightRed);
    BuildShapes(session.target());
    session.MouseMove(kFront, session.PixelOf(kFront, {2.5f, 0, 0}));  // the quad
    ASSERT_EQ(Outlines(session.host).size(), 4u);
    switch (gone) {
      case Gone::corner:
        session.target().DeleteVertex(5);
        break;
      case Gone::object:
        session.host.doc().DeleteObject(0);
        break;
      case Gone::document:
        session.host.doc() = sim::Document();
        break;
    }
    session.host.Draw(kFront);
    ASSERT_EQ(session.host.drawPasses.size(), 1u);
    EXPECT_TRUE(session.host.drawPasses.front().objects.empty()) << static_cast<int>(gone);
    EXPECT_TRUE(session.host.misuseLog.empty()) << session.Misuse();
  }
}

// A host whose hit test names a line number that its face does not have: the simulated host, with a tool
// linked into this program behind it, and the hit test's "hit_line" rewritten.
int(MQ_CALL* simulatedSend)(int, MessageHeader*) = nullptr;
int reportedLine = 0;

int MQ_CALL SendWithReportedLine(int code, MessageHeader* header) {
  const int answer = simulatedSend(code, header);
  if (code == kMsgHitTest) {
    for (MQKeyValue* pair = header->list; pair->key != nullptr; ++pair) {
      if (std::strcmp(pair->key, "hit_line") == 0) {
        *static_cast<int*>(pair->value) = reportedLine;
      }
    }
  }
  return answer;
}

class MoveHoverOfALinkedTool : public simtest::ScriptedHost {};

TEST_F(MoveHoverOfALinkedTool, ALineNumberOutsideItsFaceIsNotRemembered) {
  Orvinel tool;
  tool.moveMode = true;
  script().onEvent = [&tool](MQDocument doc, int code, void* option) {
    return RouteEvent(tool, doc, code, option);
  };
  simulatedSend = host.MQ_SendMessage;
  host.MQ_SendMessage = SendWithReportedLine;
  sim::Object& mesh = simHost.doc().AddObject("mesh");
  BuildShapes(mesh);
  simHost.editOptions.editLine = 1;
  const ScreenPoint line = simHost.scene(kFront).WorldToScreen({-0.5f, 0, 0});  // a line of the triangle
  struct Case {
    int line;
    int hitType;
    std::vector<int> ids;
  };
  const Case cases[] = {
      {2, kHitLine, {mesh.vertices[2].uniqueId, mesh.vertices[0].uniqueId}},
      {3, kHitNothing, {}},
      {-1, kHitNothing, {}},
  };
  for (const Case& c : cases) {
    reportedLine = c.line;
    tool.hoverHighlight = HoverHighlight();
    simHost.Mouse(kEventMouseMove, kFront, static_cast<int>(line.x), static_cast<int>(line.y), 0);
    EXPECT_EQ(tool.hoverHighlight.hitType, c.hitType) << c.line;
    EXPECT_EQ(tool.hoverHighlight.vertexIds, c.ids) << c.line;
  }
  EXPECT_TRUE(simHost.misuseLog.empty()) << simHost.misuseLog.front();
}

}  // namespace
