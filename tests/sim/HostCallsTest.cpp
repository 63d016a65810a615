// The exported host functions of the simulated host, called directly: answers, the call log, and every
// kind of misuse the misuse log must catch.
//
// Index: answers of the document, object and selection calls, the call log, misuse, handles of an
// earlier host, system paths and the main window.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "sim/Host.h"
#include "sim/HostExports.h"

#if defined(_WIN32)
#include <windows.h>
#endif

namespace {

const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();

// A host whose document holds a quad (0 1 2 3), an edge (3 4) and a deleted triangle, in object 0, and a
// locked, hidden object 1.
class SimHostCalls : public ::testing::Test {
 protected:
  void SetUp() override {
    sim::Object& o = host.doc().AddObject("mesh");
    for (Point3 p : {Point3{0, 0, 0}, Point3{1, 0, 0}, Point3{1, 1, 0}, Point3{0, 1, 0}, Point3{2, 2, 0},
                     Point3{3, 3, 3}}) {
      o.AddVertex(p);
    }
    o.AddFace({0, 1, 2, 3}, 2);
    o.AddFace({3, 4}, 2);
    o.AddFace({0, 1, 5}, 2);
    o.DeleteVertex(5);
    sim::Object& hidden = host.doc().AddObject("hidden");
    hidden.visible = false;
    hidden.locked = true;
    hidden.AddVertex({0, 0, 0});
    doc = host.docHandle();
    obj = host.objectHandle(0);
  }

  sim::Object& mesh() { return *host.doc().object(0); }

  sim::Host host;
  MQDocument doc = nullptr;
  MQObject obj = nullptr;
};

TEST_F(SimHostCalls, DocumentAndObjectQueriesAnswerTheDocument) {
  EXPECT_EQ(MQDoc_GetObjectCount(doc), 2);
  EXPECT_EQ(MQDoc_GetObject(doc, 0), obj);
  EXPECT_EQ(MQDoc_GetObject(doc, 0), MQDoc_GetObject(doc, 0)) << "one handle per object";
  EXPECT_NE(MQDoc_GetObject(doc, 1), obj);
  host.doc().currentObject = 1;
  host.doc().currentMaterial = 5;
  EXPECT_EQ(MQDoc_GetCurrentObjectIndex(doc), 1);
  EXPECT_EQ(MQDoc_GetCurrentMaterialIndex(doc), 5);
  EXPECT_EQ(MQDoc_GetScene(doc, 0), host.sceneHandle(0));
  EXPECT_EQ(MQDoc_GetScene(doc, 3), host.sceneHandle(3));

  MQObject hidden = MQDoc_GetObject(doc, 1);
  EXPECT_NE(MQObj_GetVisible(obj), 0);
  EXPECT_EQ(MQObj_GetVisible(hidden), 0);
  EXPECT_EQ(MQObj_GetIntValue(obj, kObjectValueLocked), 0);
  EXPECT_NE(MQObj_GetIntValue(hidden, kObjectValueLocked), 0);
  EXPECT_EQ(MQObj_GetIntValue(hidden, 1234), 0) << "unknown values answer 0";

  EXPECT_EQ(MQObj_GetVertexCount(obj), 6) << "deleted slots count";
  EXPECT_EQ(MQObj_GetFaceCount(obj), 3);
  Point3 p;
  MQObj_GetVertex(obj, 2, &p);
  EXPECT_EQ(p, (Point3{1, 1, 0}));
  EXPECT_EQ(MQObj_GetFacePointCount(obj, 0), 4);
  EXPECT_EQ(MQObj_GetFacePointCount(obj, 2), 0) << "deleted face";
  int points[4] = {-1, -1, -1, -1};
  MQObj_GetFacePointArray(obj, 0, points);
  EXPECT_EQ(std::vector<int>(points, points + 4), (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(MQObj_GetVertexRefCount(obj, 3), 2);
  EXPECT_EQ(MQObj_GetVertexRefCount(obj, 5), 0) << "deleted vertex";
  int related[2] = {-1, -1};
  EXPECT_EQ(MQObj_GetVertexRelatedFaces(obj, 3, nullptr), 2);
  EXPECT_EQ(MQObj_GetVertexRelatedFaces(obj, 3, related), 2);
  EXPECT_EQ(related[0], 0);
  EXPECT_EQ(related[1], 1);

  int id = MQObj_GetVertexUniqueID(obj, 4);
  EXPECT_EQ(id, mesh().vertices[4].uniqueId);
  EXPECT_EQ(MQObj_GetVertexIndexFromUniqueID(obj, id), 4);
  EXPECT_EQ(MQObj_GetVertexUniqueID(obj, 5), -1) << "deleted vertex";
  EXPECT_EQ(MQObj_GetVertexIndexFromUniqueID(obj, mesh().vertices[5].uniqueId), -1);
  EXPECT_EQ(MQObj_GetVertexIndexFromUniqueID(obj, 999), -1);
  EXPECT_TRUE(host.misuseLog.empty());
}

TEST_F(SimHostCalls, EditsChangeTheDocument) {
  Point3 q{4, 5, 6};
  MQObj_SetVertex(obj, 1, &q);
  EXPECT_EQ(mesh().vertices[1].position, q);
  int v = MQObj_AddVertex(obj, &q);
  EXPECT_EQ(v, 6);
  int corners[3] = {0, 1, v};
  int f = MQObj_AddFace(obj, 3, corners);
  EXPECT_EQ(f, 3);
  EXPECT_EQ(mesh().faces[f].points, (std::vector<int>{0, 1, 6}));
  EXPECT_EQ(mesh().faces[f].material, -1) << "no material until the plug-in sets one";
  MQObj_SetFaceMaterial(obj, f, 7);
  EXPECT_EQ(mesh().faces[f].material, 7);
  int big[6] = {0, 1, 2, 3, 4, v};
  EXPECT_EQ(MQObj_AddFace(obj, 6, big), 4) << "any number of points";
  MQObj_SetIntValue(obj, kObjectValueLocked, 1);
  EXPECT_TRUE(mesh().locked);
  EXPECT_TRUE(host.misuseLog.empty());
}

TEST_F(SimHostCalls, SelectionCallsAnswerWhetherTheyChangedIt) {
  EXPECT_EQ(MQDoc_AddSelectVertex(doc, 0, 2), 1);
  EXPECT_EQ(MQDoc_AddSelectVertex(doc, 0, 2), 0);
  EXPECT_NE(MQDoc_IsSelectVertex(doc, 0, 2), 0);
  EXPECT_EQ(MQDoc_IsSelectVertex(doc, 0, 1), 0);
  EXPECT_EQ(MQDoc_AddSelectLine(doc, 0, 1, 1), 1) << "an edge has line numbers 0 and 1";
  EXPECT_NE(MQDoc_IsSelectLine(doc, 0, 1, 1), 0);
  EXPECT_EQ(MQDoc_AddSelectFace(doc, 0, 0), 1);
  EXPECT_NE(MQDoc_IsSelectFace(doc, 0, 0), 0);
  EXPECT_EQ(MQDoc_IsSelectFace(doc, 0, 2), 0) << "deleted face, asked";
  EXPECT_EQ(MQDoc_DeleteSelectVertex(doc, 0, 2), 1);
  EXPECT_EQ(MQDoc_DeleteSelectVertex(doc, 0, 2), 0);

  // ClearSelect clears the kinds of its flags only.
  host.doc().SelectVertex(0, 0);
  MQDoc_ClearSelect(doc, 2 | 4);
  EXPECT_EQ(host.doc().selectedVertices.size(), 1u);
  EXPECT_TRUE(host.doc().selectedLines.empty());
  EXPECT_TRUE(host.doc().selectedFaces.empty());
  MQDoc_ClearSelect(doc, 7);
  EXPECT_TRUE(host.doc().selectedVertices.empty());
  EXPECT_TRUE(host.misuseLog.empty());
}

// The lean mode answers the selection queries from tables of its own: after every kind of change of the
// selection they must answer what the document's sets hold.
TEST_F(SimHostCalls, LeanSelectionQueriesFollowEveryChangeOfTheSelection) {
  host.lean = true;
  const sim::Document saved = host.doc();
  const std::vector<std::pair<const char*, std::function<void()>>> changes = {
      {"by hand",
       [&] { host.doc().SelectVertex(0, 3), host.doc().SelectLine(0, 0, 2), host.doc().SelectFace(0, 1); }},
      {"added", [&] { MQDoc_AddSelectVertex(doc, 0, 1), MQDoc_AddSelectLine(doc, 0, 1, 1); }},
      {"erased by hand",
       [&] {
         host.doc().selectedVertices.erase({0, 3}), host.doc().selectedLines.erase({0, 0, 2});
       }},
      {"deleted", [&] { MQDoc_DeleteSelectVertex(doc, 0, 1), MQDoc_DeleteSelectLine(doc, 0, 1, 1); }},
      {"again", [&] { MQDoc_AddSelectVertex(doc, 0, 4), MQDoc_AddSelectFace(doc, 0, 0); }},
      {"cleared", [&] { MQDoc_ClearSelect(doc, 7); }},
      {"undone", [&] { host.Undo(); }},
      {"restored copy", [&] { host.doc() = saved; }},
      {"cleared by hand", [&] { host.doc().ClearSelection(); }},
  };
  for (const auto& change : changes) {
    change.second();
    const sim::Document& d = host.doc();
    for (int v = 0; v < static_cast<int>(mesh().vertices.size()); ++v) {
      EXPECT_EQ(MQDoc_IsSelectVertex(doc, 0, v), static_cast<int>(d.selectedVertices.count({0, v})))
          << change.first;
    }
    for (int f = 0; f < static_cast<int>(mesh().faces.size()); ++f) {
      EXPECT_EQ(MQDoc_IsSelectFace(doc, 0, f), static_cast<int>(d.selectedFaces.count({0, f})))
          << change.first;
      for (int k = 0; k < static_cast<int>(mesh().faces[f].points.size()); ++k) {
        EXPECT_EQ(MQDoc_IsSelectLine(doc, 0, f, k), static_cast<int>(d.selectedLines.count({0, f, k})))
            << change.first << " face " << f << " line " << k;
      }
    }
  }
}

// The lean mode serves the object handle resolved last from the object it found then: after every change
// of the document's objects the handle must name what it names in the checked way (the object of its
// serial in the document now, or nothing: a stale handle, logged).
TEST_F(SimHostCalls, LeanObjectCallsFollowEveryChangeOfTheDocumentsObjects) {
  host.lean = true;
  const sim::Document saved = host.doc();
  struct Case {
    const char* change;
    std::function<void()> make;
    bool stale;  // the handle names no object of the document afterwards
  };
  const std::vector<Case> cases = {
      {"another object added",
       [&] {
         host.doc().AddObject("added").AddVertex({5, 5, 5});
       },
       false},
      {"restored copy", [&] { host.doc() = saved; }, false},
      {"moved in", [&] { host.doc() = sim::Document(saved); }, false},
      {"moved out", [&] { sim::Document away = std::move(host.doc()); }, true},
      {"restored after a move", [&] { host.doc() = saved; }, false},
      {"deleted", [&] { host.doc().DeleteObject(0); }, true},
      {"new document", [&] { host.doc() = sim::Document(); }, true},
  };
  for (const Case& c : cases) {
    host.doc() = saved;
    host.misuseLog.clear();
    EXPECT_EQ(MQObj_GetVertexCount(obj), 6) << c.change << ": the handle resolved before the change";
    c.make();
    const Point3 moved{7, 8, 9};
    MQObj_SetVertex(obj, 1, &moved);
    Point3 read{-1, -1, -1};
    MQObj_GetVertex(obj, 1, &read);
    if (c.stale) {
      EXPECT_EQ(MQObj_GetVertexUniqueID(obj, 1), -1) << c.change;
      EXPECT_EQ(read, (Point3{-1, -1, -1})) << c.change;
      EXPECT_EQ(host.misuseLog.size(), 3u) << c.change << ": each call logged as misuse";
    } else {
      EXPECT_EQ(read, moved) << c.change;
      EXPECT_EQ(mesh().vertices[1].position, moved) << c.change << ": written into the document's object";
      EXPECT_TRUE(host.misuseLog.empty()) << c.change;
    }
  }
}

TEST_F(SimHostCalls, CallLogNamesEveryCallAndCanBeSwitchedOff) {
  MQDoc_GetObjectCount(doc);
  MQObj_GetVertexCount(obj);
  MQDoc_GetObjectCount(nullptr);
  EXPECT_EQ(host.callLog, (std::vector<std::string>{"MQDoc_GetObjectCount", "MQObj_GetVertexCount",
                                                    "MQDoc_GetObjectCount"}));
  host.callLogEnabled = false;
  MQDoc_GetObjectCount(doc);
  EXPECT_EQ(host.callLog.size(), 3u);
  EXPECT_EQ(host.misuseLog.size(), 1u) << "misuse is logged all the same";
  host.ResetCounters();
  EXPECT_TRUE(host.callLog.empty());
  EXPECT_EQ(host.misuseLog.size(), 1u) << "a reset keeps the misuse";
}

// Each case makes one call that breaks the contract: it must be logged once, under the function's name,
// and answered with nothing.
TEST_F(SimHostCalls, MisuseIsLoggedOnceAndAnsweredWithNothing) {
  MQObject hidden = host.objectHandle(1);
  MQObject stale = host.objectHandle(1);
  Point3 p{7, 7, 7};
  Point3 nanPoint{kNaN, 0, 0};
  Point3 infPoint{0, 0, -kInf};
  int corners[2] = {0, 9};
  struct Case {
    const char* function;
    std::function<bool()> call;  // true: answered with nothing and changed nothing
  };
  const std::vector<Case> cases = {
      {"MQDoc_GetObjectCount", [&] { return MQDoc_GetObjectCount(nullptr) == 0; }},
      {"MQDoc_GetObjectCount", [&] { return MQDoc_GetObjectCount(reinterpret_cast<MQDocument>(obj)) == 0; }},
      {"MQDoc_GetObject", [&] { return MQDoc_GetObject(doc, 2) == nullptr; }},
      {"MQDoc_GetObject", [&] { return MQDoc_GetObject(doc, -1) == nullptr; }},
      {"MQDoc_GetScene", [&] { return MQDoc_GetScene(doc, 4) == nullptr; }},
      {"MQDoc_GetCurrentObjectIndex", [&] { return MQDoc_GetCurrentObjectIndex(nullptr) == -1; }},
      {"MQDoc_ClearSelect",
       [&] {
         host.doc().SelectVertex(0, 0);
         MQDoc_ClearSelect(nullptr, 7);
         return host.doc().selectedVertices.size() == 1;
       }},
      {"MQDoc_IsSelectVertex", [&] { return MQDoc_IsSelectVertex(doc, 2, 0) == 0; }},
      {"MQDoc_IsSelectVertex", [&] { return MQDoc_IsSelectVertex(doc, 0, 6) == 0; }},
      {"MQDoc_AddSelectVertex", [&] { return MQDoc_AddSelectVertex(doc, 0, 5) == 0; }},  // deleted
      {"MQDoc_IsSelectLine", [&] { return MQDoc_IsSelectLine(doc, 0, 0, 4) == 0; }},
      {"MQDoc_AddSelectLine", [&] { return MQDoc_AddSelectLine(doc, 0, 3, 0) == 0; }},
      {"MQDoc_AddSelectFace", [&] { return MQDoc_AddSelectFace(doc, 0, 2) == 0; }},  // deleted
      {"MQDoc_DeleteSelectFace", [&] { return MQDoc_DeleteSelectFace(doc, 0, -1) == 0; }},
      {"MQObj_GetVertexCount", [&] { return MQObj_GetVertexCount(nullptr) == 0; }},
      {"MQObj_GetVertexCount", [&] { return MQObj_GetVertexCount(reinterpret_cast<MQObject>(doc)) == 0; }},
      {"MQObj_GetVisible",
       [&] {
         host.doc().DeleteObject(1);
         return MQObj_GetVisible(stale) == 0 && hidden == stale;
       }},
      {"MQObj_GetVertex",
       [&] {
         Point3 out{1, 2, 3};
         MQObj_GetVertex(obj, 6, &out);
         return out == Point3{1, 2, 3};
       }},
      {"MQObj_GetVertex",
       [&] {
         Point3 out{1, 2, 3};
         MQObj_GetVertex(obj, 5, &out);  // deleted
         return out == Point3{1, 2, 3};
       }},
      {"MQObj_SetVertex",
       [&] {
         MQObj_SetVertex(obj, 0, &nanPoint);
         return mesh().vertices[0].position == Point3{0, 0, 0};
       }},
      {"MQObj_SetVertex",
       [&] {
         MQObj_SetVertex(obj, 0, &infPoint);
         return mesh().vertices[0].position == Point3{0, 0, 0};
       }},
      {"MQObj_SetVertex",
       [&] {
         MQObj_SetVertex(obj, -1, &p);
         return true;
       }},
      {"MQObj_AddVertex",
       [&] { return MQObj_AddVertex(obj, &nanPoint) == -1 && mesh().vertices.size() == 6; }},
      {"MQObj_AddVertex", [&] { return MQObj_AddVertex(obj, nullptr) == -1; }},
      {"MQObj_AddFace", [&] { return MQObj_AddFace(obj, 2, corners) == -1 && mesh().faces.size() == 3; }},
      {"MQObj_AddFace", [&] { return MQObj_AddFace(obj, 0, corners) == -1; }},
      {"MQObj_GetFacePointCount", [&] { return MQObj_GetFacePointCount(obj, 3) == 0; }},
      {"MQObj_GetFacePointArray",
       [&] {
         MQObj_GetFacePointArray(obj, 0, nullptr);
         return true;
       }},
      {"MQObj_GetVertexRefCount", [&] { return MQObj_GetVertexRefCount(obj, 6) == 0; }},
      {"MQObj_SetFaceMaterial",
       [&] {
         MQObj_SetFaceMaterial(obj, 2, 9);  // deleted
         return mesh().faces[2].material == 2;
       }},
      {"MQObj_GetVertexUniqueID", [&] { return MQObj_GetVertexUniqueID(obj, 6) == -1; }},
      {"MQObj_SetFloatArray",
       [&] {
         MQObj_SetFloatArray(obj, kObjectArrayColor, nullptr);
         return true;
       }},
      {"MQ_GetSystemPath", [&] { return MQ_GetSystemPath(nullptr, 3) == 0; }},
      {"MQ_StationCallback", [&] { return MQ_StationCallback(nullptr, nullptr) == 0; }},
  };
  for (const Case& c : cases) {
    host.misuseLog.clear();
    EXPECT_TRUE(c.call()) << c.function;
    ASSERT_EQ(host.misuseLog.size(), 1u) << c.function;
    EXPECT_EQ(host.misuseLog[0].rfind(c.function, 0), 0u) << host.misuseLog[0];
  }
}

TEST_F(SimHostCalls, RefusedHandlesAreToldApart) {
  struct Case {
    const char* name;
    MQObject handle;
    const char* problem;
  };
  MQObject doomed = host.objectHandle(1);
  host.doc().DeleteObject(1);
  int notAHandle = 0;
  const Case cases[] = {
      {"deleted object", doomed, "stale object handle"},
      {"a scene given as an object", reinterpret_cast<MQObject>(host.sceneHandle(0)),
       "wrong kind of object handle"},
      {"an address of the plug-in", reinterpret_cast<MQObject>(&notAHandle), "unknown object handle"},
  };
  for (const Case& c : cases) {
    host.misuseLog.clear();
    EXPECT_EQ(MQObj_GetFaceCount(c.handle), 0) << c.name;
    ASSERT_EQ(host.misuseLog.size(), 1u) << c.name;
    EXPECT_NE(host.misuseLog[0].find(c.problem), std::string::npos) << c.name << ": " << host.misuseLog[0];
  }
}

TEST_F(SimHostCalls, HandlesOfAnEarlierHostAreStale) {
  MQDocument oldDoc = doc;
  MQObject oldObj = obj;
  MQScene oldScene = host.sceneHandle(0);
  {
    sim::Host next;  // replaces the current host while it lives
    next.doc().AddObject("mesh").AddVertex({0, 0, 0});
    EXPECT_EQ(MQDoc_GetObjectCount(oldDoc), 0);
    EXPECT_EQ(MQObj_GetVertexCount(oldObj), 0);
    float values[3];
    MQScene_FloatValue(oldScene, 257, values);
    EXPECT_EQ(next.misuseLog.size(), 3u);
    EXPECT_NE(next.docHandle(), oldDoc);
    EXPECT_NE(next.objectHandle(0), oldObj);
  }
  // With no host the functions answer nothing.
  EXPECT_EQ(MQDoc_GetObjectCount(oldDoc), 0);
  EXPECT_EQ(MQObj_AddVertex(oldObj, nullptr), -1);
}

// ---- system paths and the main window ----

TEST(SimSystemPath, AnswersTheConfiguredPathsAndNeverOverrunsTheBuffer) {
  struct Case {
    const char* name;
    std::string settings, shortcuts;
    int kind;
    int answer;
    std::string expected;  // up to the first zero, or the whole buffer
    double overlongPath = 0.0;
  };
  const std::string fits(259, 'a');
  const std::string tooLong(260, 'b');
  const Case cases[] = {
      {"settings file", "/tmp/w/Metaseq.ini", "/tmp/w", 3, 1, "/tmp/w/Metaseq.ini"},
      {"shortcut folder", "/tmp/w/Metaseq.ini", "/tmp/w", 4, 1, "/tmp/w"},
      {"unset settings file", "", "/tmp/w", 3, 0, ""},
      {"unset shortcut folder", "/x.ini", "", 4, 0, ""},
      {"other kind", "/x.ini", "/tmp/w", 2, 0, ""},
      {"longest path that fits", fits, "", 3, 1, fits},
      {"path one byte too long", tooLong, "", 3, 0, ""},
      {"too long, the fault plan fills the buffer", tooLong, "", 3, 1, tooLong, 1.0},
      {"fits, the fault plan does not apply", fits, "", 3, 1, fits, 1.0},
  };
  for (const Case& c : cases) {
    sim::Host host;
    host.SetSettingsFile(c.settings);
    host.SetShortcutFolder(c.shortcuts);
    host.faults.plan.overlongPath = c.overlongPath;
    char buffer[400];
    std::memset(buffer, '#', sizeof(buffer));
    EXPECT_EQ(MQ_GetSystemPath(buffer, c.kind), c.answer) << c.name;
    EXPECT_EQ(std::string(buffer, strnlen(buffer, kHostPathSize)), c.expected) << c.name;
    for (size_t i = kHostPathSize; i < sizeof(buffer); ++i) {
      ASSERT_EQ(buffer[i], '#') << c.name << ": wrote byte " << i;
    }
    EXPECT_TRUE(host.misuseLog.empty()) << c.name;
  }
}

TEST(SimSystemPath, AWorkFolderGivesBothPaths) {
  sim::Host host("/tmp/work");
  EXPECT_EQ(host.settingsFile(), "/tmp/work/Metaseq.ini");
  EXPECT_EQ(host.shortcutFolder(), "/tmp/work");
  sim::Host none;
  EXPECT_EQ(none.settingsFile(), "");
}

TEST(SimMainWindow, IsOneLiveWindowPerHost) {
  sim::Host host;
  MQWindow window = MQ_GetWindowHandle();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(MQ_GetWindowHandle(), window);
  EXPECT_EQ(host.mainWindow(), window);
#if defined(_WIN32)
  HWND hwnd = static_cast<HWND>(window);
  EXPECT_TRUE(IsWindow(hwnd));
  EXPECT_FALSE(IsWindowVisible(hwnd));
  EXPECT_EQ(GetParent(hwnd), nullptr) << "top-level";
#endif
  EXPECT_TRUE(host.misuseLog.empty());
}

}  // namespace
