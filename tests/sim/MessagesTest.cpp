// Station messages of the simulated host, sent the way the plug-in sends them (host/Station.h) from a
// scripted plug-in: drawing passes, the redraw queue, undo, the station callback, hit test, edit options,
// cursor and status, and the checks of malformed messages.
//
// Index: drawing objects, redraws, undo, station callback, hit test / edit options / cursor / status,
// malformed messages.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "host/EventCodes.h"
#include "host/KeyValueList.h"
#include "host/Station.h"
#include "sim/HostExports.h"
#include "tests/sim/ScriptedPlugin.h"

namespace {

using simtest::ScriptedHost;

// Plays the plug-in's side against the simulated host and checks what the host recorded. A test
// installs a handler with OnMouse, starts an event with Click or Draw, and the handler calls back
// into the host through the station helpers or the host function table. When the event returns,
// the test reads the host's records: draw passes, redrawn scenes, counters and misuseLog. Redraws
// are served only after the handler has returned, so the order of event, service and check
// matters. The malformed messages go straight to MQ_SendMessage without an event.
constexpr int kNoButtons = 0;

// A drawing-pass record of one draw event, as the scripted plug-in saw it.
struct SeenDraw {
  MQScene scene;
  int width, height;
};

class SimMessages : public ScriptedHost {
 protected:
  // Runs body on every mouse event.
  void OnMouse(std::function<void(MQDocument)> body) {
    // Replaces the handler of an earlier OnMouse call. The body is copied, but what it captures by
    // reference must live until the events are over. Draw events are recorded in draws and do not
    // reach body.
    script().onEvent = [this, body](MQDocument doc, int code, void* option) {
      if (code == kEventDraw) {
        auto* list = static_cast<MQKeyValue*>(option);
        draws.push_back({static_cast<MQScene>(ReadDirectKey(list, "scene")), ReadIntKey(list, "width", -1),
                         ReadIntKey(list, "height", -1)});
        // Looked up when the event runs, so a test may set or clear onDraw after calling OnMouse.
        if (onDraw) {
          onDraw(doc);
        }
      } else if (code >= kEventLeftButtonDown && code <= kEventMouseWheel) {
        body(doc);
      }
      return 1;
    };
  }
  int Click() { return simHost.Mouse(kEventLeftButtonDown, 0, 10, 10, kButtonLeft); }

  std::vector<SeenDraw> draws;
  std::function<void(MQDocument)> onDraw;
};

// ---- drawing objects ----

TEST_F(SimMessages, DrawingObjectsLiveForTheirDrawingPassOnly) {
  MQObject made = nullptr;
  OnMouse([](MQDocument) {});
  onDraw = [&](MQDocument doc) {
    made = CreateDrawingObject(doc, kVisibilityLines);
    // Inside a lambda, ASSERT leaves only the lambda; the test itself runs on.
    ASSERT_NE(made, nullptr);
    Point3 a{1, 2, 3}, b{4, 5, 6};
    // A braced list is evaluated left to right, so a becomes vertex 0 and b vertex 1, the order
    // the face {0, 1} is checked for below.
    int edge[2] = {host.MQObj_AddVertex(made, &a), host.MQObj_AddVertex(made, &b)};
    host.MQObj_AddFace(made, 2, edge);
    const float red[3] = {1.0f, 0.5f, 0.25f};
    host.MQObj_SetFloatArray(made, kObjectArrayColor, red);
    host.MQObj_SetIntValue(made, kObjectValueColorOn, 1);
    EXPECT_EQ(host.MQObj_GetIntValue(made, kObjectValueColorOn), 1);
  };
  simHost.Draw(2);
  ASSERT_EQ(simHost.drawPasses.size(), 1u);
  const sim::DrawPass& pass = simHost.drawPasses[0];
  EXPECT_EQ(pass.scene, 2);
  ASSERT_EQ(pass.objects.size(), 1u);
  const sim::DrawingObject& object = pass.objects[0];
  EXPECT_EQ(object.vertices, (std::vector<Point3>{{1, 2, 3}, {4, 5, 6}}));
  EXPECT_EQ(object.faces, (std::vector<std::vector<int>>{{0, 1}}));
  EXPECT_EQ(object.color[0], 1.0f);
  EXPECT_EQ(object.color[1], 0.5f);
  EXPECT_EQ(object.color[2], 0.25f);
  EXPECT_EQ(object.colorOn, 1);
  EXPECT_EQ(object.visibility, kVisibilityLines);
  EXPECT_TRUE(object.instant);
  EXPECT_TRUE(simHost.misuseLog.empty());
  EXPECT_EQ(simHost.doc().objectCount(), 0) << "drawing objects are not document objects";

  // After its pass the handle is stale.
  Point3 c{0, 0, 0};
  EXPECT_EQ(MQObj_AddVertex(made, &c), -1);
  EXPECT_EQ(simHost.misuseLog.size(), 1u);

  // The next pass starts from nothing: a fresh object, a fresh handle.
  MQObject first = made;
  simHost.misuseLog.clear();
  simHost.Draw(2);
  // onDraw ran again and overwrote made, so this compares the new handle with the old one: the
  // stale value must not come back for the next object.
  EXPECT_NE(made, first);
  ASSERT_EQ(simHost.drawPasses.size(), 1u);
  EXPECT_EQ(simHost.drawPasses[0].objects.size(), 1u);
  EXPECT_TRUE(simHost.misuseLog.empty());
}

TEST_F(SimMessages, DrawingObjectsMadeOutsideADrawEventEndWithTheEvent) {
  MQObject made = nullptr;
  OnMouse([&](MQDocument doc) {
    made = CreateDrawingObject(doc, kVisibilityPoints);
    Point3 p{1, 1, 1};
    EXPECT_EQ(host.MQObj_AddVertex(made, &p), 0);
    // The NaN vertex is turned down with -1 and leaves no trace, so the pass holds one vertex and
    // misuseLog stays empty.
    Point3 bad{0, 0, std::numeric_limits<float>::quiet_NaN()};
    EXPECT_EQ(host.MQObj_AddVertex(made, &bad), -1) << "refused, but not the document's misuse";
  });
  Click();
  ASSERT_EQ(simHost.drawPasses.size(), 1u);
  EXPECT_EQ(simHost.drawPasses[0].scene, -1);
  EXPECT_EQ(simHost.drawPasses[0].objects.at(0).vertices.size(), 1u);
  EXPECT_TRUE(simHost.misuseLog.empty());
  EXPECT_EQ(MQObj_GetVertexCount(made), 0);
  EXPECT_EQ(simHost.misuseLog.size(), 1u) << "stale after the event";
}

TEST_F(SimMessages, NonInstantDrawingObjectsStay) {
  MQObject kept = nullptr;
  OnMouse([&](MQDocument doc) {
    int visibility = kVisibilityAll, instant = 0;
    KeyValueList list;
    list.AddDirect("document", doc)
        .Add("visibility", &visibility)
        .Add("instant", &instant)
        .Add("result", &kept);
    // Sent by hand with instant 0; CreateDrawingObject makes instant objects, as the first test
    // shows. The host writes the handle through the result pointer into kept. The header only
    // points at the pairs, so list must live until the send returns.
    MessageHeader header{kProductId, kPluginId, 0, list.Pairs()};
    host.MQ_SendMessage(kMsgCreateDrawingObject, &header);
  });
  Click();
  simHost.Draw(1);
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(MQObj_GetVertexCount(kept), 0);
  EXPECT_TRUE(simHost.misuseLog.empty());
  ASSERT_EQ(simHost.drawPasses.size(), 1u);
  EXPECT_FALSE(simHost.drawPasses[0].objects.at(0).instant) << "shown in every pass";
}

// ---- redraws ----

TEST_F(SimMessages, RedrawsAreServedAfterTheEventOncePerView) {
  size_t drawsDuringHandler = 0;
  OnMouse([&](MQDocument doc) {
    // Three requests for two views: scene 0 once, scene 2 twice. The host counts 3 requests but
    // redraws {0, 2}.
    RedrawScene(host.MQDoc_GetScene(doc, 0));
    RedrawScene(simHost.sceneHandle(2));
    RedrawScene(simHost.sceneHandle(2));
    drawsDuringHandler = draws.size();
  });
  // Differs from the default size, so the draw event's width and height are seen to come from this
  // view's camera.
  simHost.scene(2).camera.width = 640;
  simHost.scene(2).camera.height = 480;
  EXPECT_EQ(Click(), 1);
  EXPECT_EQ(drawsDuringHandler, 0u) << "nothing is drawn while the event runs";
  EXPECT_EQ(simHost.redrawnScenes, (std::vector<int>{0, 2}));
  ASSERT_EQ(draws.size(), 2u);
  EXPECT_EQ(draws[0].scene, simHost.sceneHandle(0));
  EXPECT_EQ(draws[1].scene, simHost.sceneHandle(2));
  EXPECT_EQ(draws[1].width, 640);
  EXPECT_EQ(draws[1].height, 480);
  EXPECT_EQ(simHost.redrawSceneRequests, 3);
  EXPECT_EQ(simHost.redrawAllRequests, 0);
  EXPECT_EQ(simHost.drawPasses.size(), 2u);

  draws.clear();
  OnMouse([](MQDocument) {
    RedrawAllViews();
    RedrawAllViews();
  });
  Click();
  EXPECT_EQ(simHost.redrawnScenes, (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(draws.size(), 4u);
  EXPECT_EQ(simHost.redrawAllRequests, 2);

  OnMouse([](MQDocument) {});
  Click();
  EXPECT_TRUE(simHost.redrawnScenes.empty()) << "served requests are gone";
  EXPECT_TRUE(simHost.misuseLog.empty());
}

TEST_F(SimMessages, ARedrawAskedDuringADrawEventWaitsForTheNextEvent) {
  OnMouse([](MQDocument) {});
  onDraw = [](MQDocument) { RedrawScene(sim::Host::Current()->sceneHandle(1)); };
  simHost.Draw(3);
  EXPECT_TRUE(simHost.redrawnScenes.empty());
  // Without this the redraw served by the click would ask for scene 1 again.
  onDraw = nullptr;
  Click();
  EXPECT_EQ(simHost.redrawnScenes, (std::vector<int>{1}));
}

// ---- undo ----

TEST_F(SimMessages, EachUndoStepSnapshotsTheDocumentAndUndoRestoresThePreviousOne) {
  sim::Object& mesh = simHost.doc().AddObject("mesh");
  mesh.AddVertex({0, 0, 0});
  // Vertex 0 moves from x = 0 to 1 in the first click and to 2 in the second. The first click also
  // adds vertex 1, the second selects it. Undo therefore goes back to x = 1 with two vertices and
  // no selection, then to x = 0 with one vertex, and a third call finds no earlier state.
  OnMouse([](MQDocument doc) {
    MQObject o = host.MQDoc_GetObject(doc, 0);
    Point3 moved{1, 0, 0};
    host.MQObj_SetVertex(o, 0, &moved);
    host.MQObj_AddVertex(o, &moved);
    UpdateUndo();
  });
  Click();
  OnMouse([](MQDocument doc) {
    MQObject o = host.MQDoc_GetObject(doc, 0);
    Point3 moved{2, 0, 0};
    host.MQObj_SetVertex(o, 0, &moved);
    host.MQDoc_AddSelectVertex(doc, 0, 1);
    UpdateUndo();
  });
  Click();
  EXPECT_EQ(simHost.undoCount, 2);
  // Noted before undoing, which in the end takes vertex 1 away: its ID must not be given to a
  // later vertex.
  int highest = simHost.doc().object(0)->vertices[1].uniqueId;

  ASSERT_TRUE(simHost.Undo());
  const sim::Object* o = simHost.doc().object(0);
  EXPECT_EQ(o->vertices[0].position, (Point3{1, 0, 0}));
  EXPECT_EQ(o->vertices.size(), 2u);
  EXPECT_TRUE(simHost.doc().selectedVertices.empty());
  ASSERT_TRUE(simHost.Undo());
  // Fetched afresh, since Undo may have replaced the object the old pointer referred to.
  o = simHost.doc().object(0);
  EXPECT_EQ(o->vertices[0].position, (Point3{0, 0, 0}));
  EXPECT_EQ(o->vertices.size(), 1u);
  EXPECT_FALSE(simHost.Undo()) << "nothing before the first edit";

  // The object's handle still works and new vertices get new IDs.
  Point3 p{5, 5, 5};
  int v = MQObj_AddVertex(simHost.objectHandle(0), &p);
  EXPECT_GT(simHost.doc().object(0)->vertices[v].uniqueId, highest);
  EXPECT_TRUE(simHost.misuseLog.empty());
}

// The face table the host keeps while an event runs follows the plug-in's edits.
TEST_F(SimMessages, VertexReferencesFollowEditsWithinAnEvent) {
  simHost.doc().AddObject("mesh").AddVertex({0, 0, 0});
  std::vector<int> counts;
  // counts gathers 0 for vertex 0 without faces, 0 for the new vertex 1, 1 for it once the edge
  // {0, 1} is added, and 1 face related to vertex 0. A null array asks for the number alone.
  OnMouse([&](MQDocument doc) {
    MQObject o = host.MQDoc_GetObject(doc, 0);
    counts.push_back(host.MQObj_GetVertexRefCount(o, 0));
    Point3 p{1, 0, 0};
    int v = host.MQObj_AddVertex(o, &p);
    counts.push_back(host.MQObj_GetVertexRefCount(o, v));
    int edge[2] = {0, v};
    host.MQObj_AddFace(o, 2, edge);
    counts.push_back(host.MQObj_GetVertexRefCount(o, v));
    counts.push_back(host.MQObj_GetVertexRelatedFaces(o, 0, nullptr));
  });
  Click();
  EXPECT_EQ(counts, (std::vector<int>{0, 0, 1, 1}));
  EXPECT_TRUE(simHost.misuseLog.empty());
}

// ---- station callback ----

struct CallbackRecord {
  MQDocument seenDoc = nullptr;
  void* seenOption = nullptr;
};

int MQ_CALL RecordCallback(MQDocument doc, void* option) {
  auto* record = static_cast<CallbackRecord*>(option);
  record->seenDoc = doc;
  record->seenOption = option;
  return 5;
}

TEST_F(SimMessages, StationCallbackRunsAtOnceWithTheCurrentDocument) {
  CallbackRecord record;
  int answer = 0;
  bool ranBeforeReturn = false;
  OnMouse([&](MQDocument) {
    answer = host.MQ_StationCallback(RecordCallback, &record);
    // Looked at inside the handler: a callback put off until after the event would leave seenDoc
    // null here.
    ranBeforeReturn = record.seenDoc != nullptr;
  });
  Click();
  EXPECT_TRUE(ranBeforeReturn);
  EXPECT_EQ(answer, 5);
  EXPECT_EQ(record.seenDoc, simHost.docHandle());
  EXPECT_EQ(record.seenOption, &record);
  EXPECT_TRUE(simHost.misuseLog.empty());
}

// ---- hit test, edit options, cursor, status ----

TEST_F(SimMessages, HitTestFillsTheRecord) {
  sim::Object& mesh = simHost.doc().AddObject("mesh");
  mesh.AddVertex({0, 0, 0});
  mesh.AddVertex({2, 0, 0});
  mesh.AddFace({0, 1});
  const sim::Scene& front = simHost.scene(1);
  ScreenPoint onVertex = front.WorldToScreen({2, 0, 0});
  // The front pane shows 0.02 units per pixel, so this point lies 25 pixels from vertex 0 and 75
  // from vertex 1, and only the line is near enough to be hit.
  ScreenPoint onLine = front.WorldToScreen({0.5f, 0, 0});
  struct Case {
    const char* name;
    ScreenPoint at;
    bool vertex, line;
    int hitType, object, vertexIndex, face, lineIndex;
    Point3 position;
  };
  const Case cases[] = {
      {"vertex", onVertex, true, true, kHitVertex, 0, 1, -1, -1, {2, 0, 0}},
      {"line when vertices are not tested", onVertex, false, true, kHitLine, 0, -1, 0, 0, {2, 0, 0}},
      {"line", onLine, true, true, kHitLine, 0, -1, 0, 0, {0.5f, 0, 0}},
      {"nothing tested", onLine, false, false, kHitNothing, -1, -1, -1, -1, {}},
      {"empty space", {5, 5, 0}, true, true, kHitNothing, -1, -1, -1, -1, {}},
  };
  for (const Case& c : cases) {
    HitInfo info;
    bool hit = false;
    OnMouse([&](MQDocument) {
      info.testVertex = c.vertex;
      info.testLine = c.line;
      info.testFace = true;
      // The casts drop the fraction of a pixel, but hitPos is checked to 0.001 units, a twentieth
      // of a pixel, so it has to be close to the element's own point.
      hit = HitTest(simHost.sceneHandle(1), static_cast<int>(c.at.x), static_cast<int>(c.at.y), info);
    });
    Click();
    EXPECT_EQ(hit, c.hitType != kHitNothing) << c.name;
    EXPECT_EQ(info.hitType, c.hitType) << c.name;
    EXPECT_EQ(info.hitObject, c.object) << c.name;
    EXPECT_EQ(info.hitVertex, c.vertexIndex) << c.name;
    EXPECT_EQ(info.hitFace, c.face) << c.name;
    EXPECT_EQ(info.hitLine, c.lineIndex) << c.name;
    EXPECT_NEAR(info.hitPos.x, c.position.x, 1e-3) << c.name;
  }
  EXPECT_TRUE(simHost.misuseLog.empty());
}

TEST_F(SimMessages, EditOptionsCursorAndStatusString) {
  EditOptions set;
  int* slots = &set.editVertex;
  for (int i = 0; i < 13; ++i) {
    slots[i] = 100 + i;  // the struct is thirteen ints in order
  }
  simHost.editOptions = set;
  EditOptions got;
  // Two literals, because C is a hexadecimal digit: written in one piece, \x46 would run on into
  // Ctrl and swallow its first letter.
  const char hint[] =
      "\x82\x6b\x81\x46"
      "Ctrl+\x82\x71";  // cp932 bytes, passed on untouched
  int marker = 0;
  OnMouse([&](MQDocument) {
    got = GetEditOptions();
    SetCursor(&marker);
    SetStatusString(hint);
  });
  Click();
  // The slots hold 100 to 112, all different, so two fields exchanged on the way would show.
  EXPECT_EQ(std::memcmp(&got, &set, sizeof(EditOptions)), 0);
  EXPECT_EQ(simHost.cursor, &marker);
  EXPECT_EQ(simHost.statusBytes, std::string(hint));
  EXPECT_EQ(simHost.statusCount, 1);
  EXPECT_TRUE(simHost.misuseLog.empty());
  EXPECT_EQ(std::count(simHost.callLog.begin(), simHost.callLog.end(), "MQ_SendMessage(604)"), 1);
}

// ---- malformed messages ----

TEST_F(SimMessages, MalformedMessagesAreLoggedAndNotServed) {
  int value = 1;
  MQObject result = nullptr;
  float position[3];
  struct Case {
    const char* name;
    int code;
    std::vector<MQKeyValue> pairs;  // the null pair is added
    bool nullList;
    uint32_t productId;
    int index;
  };
  void* scene = simHost.sceneHandle(0);
  void* doc = simHost.docHandle();
  // Each row breaks one rule and is otherwise well formed, so exactly one log entry is expected.
  // For the stale handles &value serves as an address the host never gave out.
  const Case cases[] = {
      {"unknown key",
       kMsgSetStatusString,
       {{"string", (void*)"a"}, {"colour", &value}},
       false,
       kProductId,
       0},
      {"key twice", kMsgRedrawScene, {{"scene", scene}, {"scene", scene}}, false, kProductId, 0},
      {"missing result",
       kMsgCreateDrawingObject,
       {{"document", doc}, {"visibility", &value}},
       false,
       kProductId,
       0},
      {"null int pointer",
       kMsgHitTest,
       {{"scene", scene},
        {"x", nullptr},
        {"y", &value},
        {"test_type", &value},
        {"hit_type", &value},
        {"hit_pos", position}},
       false,
       kProductId,
       0},
      {"null string", kMsgSetStatusString, {{"string", nullptr}}, false, kProductId, 0},
      {"null scene", kMsgRedrawScene, {{"scene", nullptr}}, false, kProductId, 0},
      {"stale scene", kMsgRedrawScene, {{"scene", &value}}, false, kProductId, 0},
      {"stale document",
       kMsgCreateDrawingObject,
       {{"document", &value}, {"result", &result}},
       false,
       kProductId,
       0},
      {"no list", kMsgSetCursor, {}, true, kProductId, 0},
      {"keys for a message without keys", kMsgUpdateUndo, {{"scene", scene}}, false, kProductId, 0},
      {"unknown message", 999, {}, false, kProductId, 0},
      {"not the plug-in's IDs", kMsgRedrawAllViews, {}, false, 0x12345678u, 0},
      {"index not 0", kMsgRedrawAllViews, {}, false, kProductId, 1},
  };
  for (const Case& c : cases) {
    std::vector<MQKeyValue> pairs = c.pairs;
    pairs.push_back({nullptr, nullptr});
    // pairs.data() is taken after the null pair is appended, since push_back may move the vector's
    // storage.
    MessageHeader header{c.productId, kPluginId, c.index, c.nullList ? nullptr : pairs.data()};
    // Counters start from zero for every row; otherwise a status or undo served for one row would
    // be blamed on the next.
    simHost.ResetCounters();
    simHost.misuseLog.clear();
    MQ_SendMessage(c.code, &header);
    EXPECT_EQ(simHost.misuseLog.size(), 1u) << c.name;
    EXPECT_EQ(simHost.statusCount, 0) << c.name;
    EXPECT_EQ(simHost.undoCount, 0) << c.name;
  }
  simHost.misuseLog.clear();
  EXPECT_EQ(MQ_SendMessage(kMsgRedrawAllViews, nullptr), 0);
  EXPECT_EQ(simHost.misuseLog.size(), 1u) << "null header";
}

}  // namespace
