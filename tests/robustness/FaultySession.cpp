// The faulty sessions (FaultySession.h): a random user, and the checks after every event.
//
// Index
//   - the user: the document, positions, drags, strokes, interruptions, views, edits, document switches
//   - events and the checks after each
//   - the entry

#include "tests/robustness/FaultySession.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "host/EventCodes.h"
#include "palette/Resource.h"
#include "platform/Windows.h"
#include "sim/Host.h"
#include "tests/plugin/ToolHost.h"

namespace {

// The constructor binds this key in shortcut.dat. Act presses it in half of its key events,
// because a code drawn from 256 would seldom hit it.
constexpr int kShortcutKey = 'K';
constexpr int kMaxVertices = 3000;  // beyond this the user opens a fresh document
constexpr int kPaletteClick = 0;    // no host event: a click on the palette (a window message)

// A folder of the session's own: sessions of other seeds may run at the same time in other processes.
std::string Folder(uint32_t seed) {
  // The seed in the name keeps parallel sessions apart. Clearing the folder first matters for
  // replays, since files left by an earlier run could change what the same seed does.
  const std::filesystem::path folder =
      std::filesystem::path(ORVINEL_TEST_TMP) / ("FaultySession." + std::to_string(seed));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder.generic_string() + "/";
}

using VertexPositions = std::vector<std::vector<std::pair<bool, Point3>>>;  // per object: live, position

// Act and its helpers choose what the user does, and whatever they send to the tool goes through
// Deliver, which counts it, runs it and checks the result. The first failure or the event limit
// makes Going false, and from then on Deliver refuses everything, so gestures need no clean-up of
// their own.
class Session {
 public:
  // The order matters: the settings and shortcut files exist before the module loads, and the
  // faults are switched on last, so that setting up happens before the plan takes effect.
  Session(uint32_t seed, double faultRate) : random_(seed) {
    host_ = std::make_unique<sim::Host>(Folder(seed));
    WriteFile(host_->settingsFile(),
              "[Screen]\r\nColorTemp=65535\r\nColorHighlight=255\r\n[Mouse]\r\nChangeCursor=1\r\n"
              "[Action]\r\nHighlightOver=1\r\nSnapSymmetryCenter=1\r\n");
    WriteFile(host_->shortcutFolder() + "/shortcut.dat", "K c p 5c07b3e4 2e9a4f71\r\n");
    loaded_ = host_->Load();
    host_->callLogEnabled = false;
    host_->editOptions.editVertex = host_->editOptions.editLine = host_->editOptions.editFace = 1;
    BuildDocument();
    // The faults get a number stream separate from random_, so a fault drawn inside the host does
    // not shift the user's choices. The product wraps at 32 bits: seed 1 gives 2654435762, seed 2
    // gives 1013904227.
    host_->faults.Seed(seed * 2654435761u + 1);
    host_->faults.plan = sim::FaultPlan::All(faultRate);
  }

  // The limit includes the initialise and first activate events, so a run of 1 event only
  // initialises. One pass of the loop may deliver several events or none; Deliver stops at the
  // exact limit even in the middle of a gesture, which is what makes a shorter run a prefix of a
  // longer one.
  std::optional<SessionFailure> Run(int64_t events, bool endSession) {
    if (!loaded_) {
      return SessionFailure{0, "the plug-in did not load"};
    }
    limit_ = events;
    Deliver(kEventInitialize, [&] { host_->Initialise(); });
    Deliver(kEventActivate, [&] { host_->Activate(true); });
    while (Going()) {
      Act();
    }
    if (endSession && !failure_) {
      // The session's end, as a user ends it: the tool is put away and the host exits.
      limit_ += 2;
      Deliver(kEventActivate, [&] { host_->Activate(false); });
      Deliver(kEventExit, [&] { host_->Exit(); });
    }
    return failure_;
  }

 private:
  bool Going() const { return !failure_ && events_ < limit_; }
  // Gives 0 to below - 1; below must not be 0, so callers rule out empty lists first. The standard
  // fixes the output of mt19937 but not that of its distributions, so the plain remainder keeps a
  // seed's choices the same on each platform.
  uint32_t Next(uint32_t below) { return static_cast<uint32_t>(random_() % below); }
  bool Chance(uint32_t percent) { return Next(100) < percent; }

  // ---- the user ----

  void BuildDocument() {
    sim::Document& doc = host_->doc();
    sim::Object& cube = doc.AddObject("cube");
    for (int k = 0; k < 8; ++k) {
      // The bits of k choose the signs of x, y and z: k = 5 gives (1, -1, 1). The four corners of
      // each quad below share one of these signs, as 0, 2, 3, 1 share z = -1.
      cube.AddVertex({(k & 1) ? 1.0f : -1.0f, (k & 2) ? 1.0f : -1.0f, (k & 4) ? 1.0f : -1.0f});
    }
    for (const auto& quad : {std::vector<int>{0, 2, 3, 1},
                             {4, 5, 7, 6},
                             {0, 1, 5, 4},
                             {2, 6, 7, 3},
                             {0, 4, 6, 2},
                             {1, 3, 7, 5}}) {
      cube.AddFace(quad);
    }
    sim::Object& strip = doc.AddObject("strip");
    for (int k = 0; k < 5; ++k) {
      strip.AddVertex({2.0f + 0.5f * static_cast<float>(k), 0.3f * static_cast<float>(k % 2), 0.5f});
    }
    // Two triangles that meet only in vertex 2, and then a face of two points, which is a line.
    // Together with the cube's quads this offers vertices, lines and faces to hit.
    strip.AddFace({0, 1, 2});
    strip.AddFace({2, 3, 4});
    strip.AddFace({0, 4});
  }

  // Somewhere in the pane, or (more often) at a vertex of the document, where things get hit.
  void Position(int scene, int& x, int& y) {
    // The fallback is set first: x from -50 to 449 and y from -50 to 349, so some positions fall
    // left of the pane or above it. The early returns below leave it in place.
    x = static_cast<int>(Next(500)) - 50;
    y = static_cast<int>(Next(400)) - 50;
    sim::Document& doc = host_->doc();
    if (doc.objectCount() == 0 || Chance(30)) {
      return;
    }
    const sim::Object* object = doc.object(static_cast<int>(Next(static_cast<uint32_t>(doc.objectCount()))));
    if (object == nullptr || object->vertices.empty()) {
      return;
    }
    const Point3 p = object->vertices[Next(static_cast<uint32_t>(object->vertices.size()))].position;
    const ScreenPoint s = host_->scene(scene).WorldToScreen(p);
    // A turned or degenerate camera can project a vertex to NaN, infinity or a huge value, and
    // converting such a float to int is undefined. Those cases keep the random position.
    if (std::isfinite(s.x) && std::isfinite(s.y) && std::fabs(s.x) < 1e6f && std::fabs(s.y) < 1e6f) {
      // Up to two pixels off the vertex either way, so that near hits are tried as well as exact
      // ones.
      x = static_cast<int>(s.x) + static_cast<int>(Next(5)) - 2;
      y = static_cast<int>(s.y) + static_cast<int>(Next(5)) - 2;
    }
  }

  int Modifiers() {
    // Out of ten: five times no key, twice Ctrl, and once each Alt, Shift and Ctrl with Alt.
    const uint32_t pick = Next(10);
    return pick < 5   ? 0
           : pick < 7 ? kButtonCtrl
           : pick < 8 ? kButtonAlt
           : pick < 9 ? kButtonShift
                      : kButtonCtrl | kButtonAlt;
  }

  void Act() {
    // The bounds are cumulative percentages: 30 drags, 12 strokes, 18 other mouse events, 4 keys,
    // 28 interruptions and 8 draws. Moving one bound changes the shares on both sides of it, and
    // changes what each seed does.
    const uint32_t kind = Next(100);
    if (kind < 30) {
      Drag();
    } else if (kind < 42) {
      Stroke();
    } else if (kind < 60) {
      const int scene = static_cast<int>(Next(4));
      int x = 0;
      int y = 0;
      Position(scene, x, y);
      // The left button's events come in gestures (a host never sends a left move without its press).
      const int code = kEventMiddleButtonDown + static_cast<int>(Next(8));
      Deliver(code, [&] { host_->Mouse(code, scene, x, y, static_cast<int>(Next(64))); });
    } else if (kind < 64) {
      const int key = Chance(50) ? kShortcutKey : static_cast<int>(Next(256));
      Deliver(kEventKeyDown, [&] { host_->Key(kEventKeyDown, static_cast<int>(Next(4)), key, Modifiers()); });
    } else if (kind < 92) {
      Interrupt();
    } else {
      const int scene = static_cast<int>(Next(4));
      Deliver(kEventDraw, [&] { host_->Draw(scene); });
    }
  }

  // A left drag in one view, now and then cut short or disturbed in the middle.
  void Drag() {
    // The view and the modifier keys are drawn once and held for the whole gesture, while the
    // pointer wanders by up to 10 pixels a step on each axis.
    const int scene = static_cast<int>(Next(4));
    const int keys = Modifiers();
    int x = 0;
    int y = 0;
    Position(scene, x, y);
    Deliver(kEventLeftButtonDown,
            [&] { host_->Mouse(kEventLeftButtonDown, scene, x, y, kButtonLeft | keys); });
    const int steps = 1 + static_cast<int>(Next(4));
    for (int k = 0; k < steps && Going(); ++k) {
      x += static_cast<int>(Next(21)) - 10;
      y += static_cast<int>(Next(21)) - 10;
      Deliver(kEventLeftButtonMove,
              [&] { host_->Mouse(kEventLeftButtonMove, scene, x, y, kButtonLeft | keys); });
      // An interruption may edit or replace the document while the button is down. The drag then
      // goes on, but dragAllowed_ is empty and its remaining steps are not checked against the
      // selection.
      if (Chance(5)) {
        Interrupt();
      }
    }
    Deliver(kEventLeftButtonUp, [&] { host_->Mouse(kEventLeftButtonUp, scene, x, y, keys); });
  }

  // In DRAW mode: a stroke in one view, ended by a right click (with Ctrl, on the grid planes), then
  // placed point by point in another view.
  void Stroke() {
    // Nothing here selects the mode; that is left to the palette clicks in Interrupt. In another
    // mode the same events are simply presses and releases the tool must survive.
    const int scene = static_cast<int>(Next(4));
    const int points = 1 + static_cast<int>(Next(5));
    for (int k = 0; k < points && Going(); ++k) {
      const int x = static_cast<int>(Next(400));
      const int y = static_cast<int>(Next(300));
      Deliver(kEventLeftButtonDown, [&] { host_->Mouse(kEventLeftButtonDown, scene, x, y, kButtonLeft); });
      Deliver(kEventLeftButtonUp, [&] { host_->Mouse(kEventLeftButtonUp, scene, x, y, 0); });
    }
    const int end = Chance(30) ? kButtonCtrl : 0;
    Deliver(kEventRightButtonDown,
            [&] { host_->Mouse(kEventRightButtonDown, scene, 5, 5, kButtonRight | end); });
    Deliver(kEventRightButtonUp, [&] { host_->Mouse(kEventRightButtonUp, scene, 5, 5, end); });
    // Drawn independently, so one time in four the placement happens in the view the stroke was
    // drawn in. The loop presses once for each point of the stroke.
    const int placement = static_cast<int>(Next(4));
    for (int k = 0; k < points && Going(); ++k) {
      const int x = static_cast<int>(Next(400));
      const int y = static_cast<int>(Next(300));
      const int keys = Chance(40) ? kButtonCtrl : 0;
      Deliver(kEventMouseMove, [&] { host_->Mouse(kEventMouseMove, placement, x, y, keys); });
      Deliver(kEventLeftButtonDown,
              [&] { host_->Mouse(kEventLeftButtonDown, placement, x, y, kButtonLeft | keys); });
      // A move of two pixels between press and release, with the release at the same place, makes
      // each placement a tiny drag.
      Deliver(kEventLeftButtonMove,
              [&] { host_->Mouse(kEventLeftButtonMove, placement, x + 2, y, kButtonLeft | keys); });
      if (Chance(3)) {
        Interrupt();
      }
      Deliver(kEventLeftButtonUp, [&] { host_->Mouse(kEventLeftButtonUp, placement, x + 2, y, keys); });
    }
  }

  // What comes between two events, or in the middle of a gesture: the host and the user doing their own
  // things.
  void Interrupt() {
    const uint32_t kind = Next(100);
    if (kind < 15) {
      // The second chance applies only when the first fails, so the shares are 40% move, 36% draw
      // (60% of the other 60%) and 24% face.
      const int id = Chance(40) ? IDC_MOVE : Chance(60) ? IDC_DRAW : IDC_FACE;
      Deliver(kPaletteClick, [&] {
        HWND palette = FindWindowA(nullptr, "Orvinel");
        // With no palette window there is nothing to click, but the event still counts and is
        // checked.
        if (palette != nullptr) {
          SendMessageA(GetDlgItem(palette, id), BM_CLICK, 0, 0);
        }
      });
    } else if (kind < 40) {
      TurnView(static_cast<int>(Next(4)));
    } else if (kind < 55) {
      // The options change without any event, so the tool can only notice when it next reads them,
      // possibly in the middle of a drag.
      host_->editOptions.symmetry = static_cast<int>(Next(2));
      host_->editOptions.curObjOnly = Chance(25) ? 1 : 0;
      host_->editOptions.editVertex = static_cast<int>(Next(2));
      host_->editOptions.editLine = static_cast<int>(Next(2));
      host_->editOptions.editFace = static_cast<int>(Next(2));
    } else if (kind < 85) {
      EditDocument();
    } else if (kind < 95) {
      Deliver(kEventActivate, [&] { host_->Activate(false); });
      Deliver(kEventActivate, [&] { host_->Activate(true); });
    } else {
      SwitchDocument();
    }
  }

  void TurnView(int scene) {
    // Starting from the default layout, not the current camera, keeps a degenerate view from
    // spoiling the turns after it.
    sim::Camera camera = sim::DefaultLayout()[static_cast<size_t>(scene)].camera;
    const float a = 0.2f * static_cast<float>(Next(31)) - 3.0f;
    const float dx = camera.position.x - camera.lookAt.x;
    const float dz = camera.position.z - camera.lookAt.z;
    // Turns the camera about the vertical axis through lookAt by a, which runs from -3 to 3
    // radians in steps of 0.2. Height and distance stay the same.
    camera.position.x = camera.lookAt.x + dx * std::cos(a) + dz * std::sin(a);
    camera.position.z = camera.lookAt.z - dx * std::sin(a) + dz * std::cos(a);
    // Three of the twelve draws spoil the view: a camera with no viewing direction, one with no
    // depth range, and one so far away that squaring a coordinate near 1e30 overflows a float.
    switch (Next(12)) {  // now and then a view no modeller should show, but might
      case 0:
        camera.position = camera.lookAt;
        break;
      case 1:
        camera.farPlane = camera.nearPlane;
        break;
      case 2:
        camera.position = 1e30f * camera.position;
        break;
      default:
        break;
    }
    host_->TurnCamera(scene, camera);
    Deliver(kEventSceneUpdated, [&] { host_->SceneUpdated(scene); });
  }

  // The user edits the document with the host's own tools: the tool's indices may go stale.
  void EditDocument() {
    sim::Document& doc = host_->doc();
    // The edit may change which vertex an index stands for, so the set taken at the last press no
    // longer applies. The drag check stays off until the next left press.
    dragAllowed_.reset();
    if (doc.objectCount() == 0) {
      BuildDocument();
      return;
    }
    const int objectIndex = static_cast<int>(Next(static_cast<uint32_t>(doc.objectCount())));
    sim::Object* object = doc.object(objectIndex);
    switch (Next(8)) {
      case 0:
      case 1:
        if (object != nullptr && !object->vertices.empty()) {
          object->DeleteVertex(static_cast<int>(Next(static_cast<uint32_t>(object->vertices.size()))));
        }
        break;
      case 2:
        if (object != nullptr) {
          object->Compact();
        }
        break;
      case 3:
        host_->Undo();
        break;
      case 4:
        // Each build adds two objects, so the bound keeps the document small: from five objects it
        // can reach seven, and then no more are added here.
        if (doc.objectCount() < 6) {
          BuildDocument();
        }
        break;
      case 5:
        doc.DeleteObject(objectIndex);
        break;
      case 6:
        if (object != nullptr) {
          object->locked = Chance(30);
          object->visible = !Chance(20);
        }
        break;
      default:
        // Ranges from -1, the index of no object, to the last one: with three objects, -1 to 2.
        doc.currentObject = static_cast<int>(Next(static_cast<uint32_t>(doc.objectCount()) + 1)) - 1;
        break;
    }
  }

  // Another document replaces this one, whatever gesture is under way.
  void SwitchDocument() {
    // The new document is filled within the event, so the tool's next event finds something to
    // work on.
    Deliver(kEventEndDocument, [&] {
      host_->SwitchDocument();
      BuildDocument();
    });
    // Edits still waiting for an undo step went with the old document. Without this line the next
    // left press would report them as a failure.
    resolvedEdits_ = host_->geometryEdits;
    dragAllowed_.reset();
  }

  // ---- events and the checks after each ----

  // Runs one event (or one palette click) and checks what must hold after it.
  template <typename Event>
  void Deliver(int code, Event event) {
    // Callers may therefore deliver without asking Going first; their own tests of it only save
    // needless steps.
    if (!Going()) {
      return;
    }
    // Checked before the press runs, because its own edits would blur which gesture left the debt.
    // The failure carries the number of the event before, as this one is not counted.
    if (code == kEventLeftButtonDown && host_->geometryEdits != resolvedEdits_) {
      Fail("an edit of the plug-in has no undo step by the next press");
      return;
    }
    const int undoBefore = host_->undoCount;
    const int editsBefore = host_->geometryEdits;
    VertexPositions before;
    // Copying all positions is costly, so it is done only for moves that will be compared. The
    // condition must match the one that calls CheckDragMovedOnlySelection.
    if (code == kEventLeftButtonMove && dragAllowed_) {
      before = Positions();
    }
    event();
    // Counted before the checks, so a failure names the event that caused it, with 1 for the
    // first.
    ++events_;
    if (trace_) {
      std::cerr << "event " << events_ << ": code " << code << ", edits " << host_->geometryEdits << ", undo "
                << host_->undoCount << "\n";
    }
    // A new undo step settles all edits so far: with 5 settled and 7 made, the count moves to 7.
    // This must come before the activation check, since a step taken during that same event
    // counts.
    if (host_->undoCount != undoBefore) {
      resolvedEdits_ = host_->geometryEdits;
    }
    // An activation (either way) and the exit finish whatever the tool had under way.
    if ((code == kEventActivate || code == kEventExit) && host_->geometryEdits != resolvedEdits_) {
      Fail("an edit of the plug-in has no undo step by the end of this " +
           std::string(code == kEventExit ? "exit" : "activation"));
      return;
    }
    if (!host_->misuseLog.empty()) {
      Fail("misuse: " + host_->misuseLog.front());
      return;
    }
    if (host_->geometryEdits != editsBefore) {
      CheckDocument();
    }
    if (code == kEventLeftButtonMove && dragAllowed_) {
      CheckDragMovedOnlySelection(before);
    }
    // Taken after the press has run, because the press itself may change the selection.
    if (code == kEventLeftButtonDown) {
      dragAllowed_ = SelectedVertices();
    }
    // This delivers another event from within this one. The nesting ends because the fresh
    // document has only 13 vertices.
    if (LiveVertexCount() > kMaxVertices) {
      SwitchDocument();
    }
  }

  void Fail(const std::string& what) {
    // Only the first failure is kept, since later ones may merely follow from it. Setting it also
    // ends the session through Going.
    if (!failure_) {
      failure_ = SessionFailure{events_, what};
    }
  }

  int LiveVertexCount() {
    int count = 0;
    sim::Document& doc = host_->doc();
    for (int i = 0; i < doc.objectCount(); ++i) {
      if (const sim::Object* object = doc.object(i)) {
        // Counts array entries, including those marked deleted, so the limit bounds the work of
        // Positions and CheckDocument.
        count += static_cast<int>(object->vertices.size());
      }
    }
    return count;
  }

  VertexPositions Positions() {
    VertexPositions positions;
    sim::Document& doc = host_->doc();
    for (int i = 0; i < doc.objectCount(); ++i) {
      // A missing object still gets an empty entry, so that the outer index stays equal to the
      // object index.
      positions.emplace_back();
      if (const sim::Object* object = doc.object(i)) {
        for (const sim::Vertex& v : object->vertices) {
          positions.back().emplace_back(!v.deleted, v.position);
        }
      }
    }
    return positions;
  }

  // The vertices of the host's selection: selected vertices and the corners of selected lines and faces.
  std::set<std::pair<int, int>> SelectedVertices() {
    sim::Document& doc = host_->doc();
    std::set<std::pair<int, int>> selected = doc.selectedVertices;
    auto corners = [&](int objectIndex, int face, std::set<std::pair<int, int>>& into) {
      const sim::Object* object = doc.object(objectIndex);
      // The selection can name a face the document no longer has; such an entry adds nothing.
      if (object != nullptr && face >= 0 && face < static_cast<int>(object->faces.size())) {
        for (int v : object->faces[face].points) {
          into.emplace(objectIndex, v);
        }
      }
    };
    for (const auto& line : doc.selectedLines) {
      // Only the object and face of a line are used, so a selected edge of triangle 0, 1, 2 admits
      // all three corners.
      corners(std::get<0>(line), std::get<1>(line), selected);
    }
    for (const auto& face : doc.selectedFaces) {
      corners(face.first, face.second, selected);
    }
    return selected;
  }

  void CheckDragMovedOnlySelection(const VertexPositions& before) {
    const VertexPositions after = Positions();
    // Stopping at the shorter list leaves out vertices the step created: they have no earlier
    // position to compare.
    for (size_t i = 0; i < before.size() && i < after.size(); ++i) {
      for (size_t v = 0; v < before[i].size() && v < after[i].size(); ++v) {
        const bool moved = before[i][v].second != after[i][v].second;
        if (moved && dragAllowed_->count({static_cast<int>(i), static_cast<int>(v)}) == 0) {
          Fail("a drag step moved vertex " + std::to_string(v) + " of object " + std::to_string(i) +
               ", which its press did not select");
          return;
        }
      }
    }
  }

  void CheckDocument() {
    sim::Document& doc = host_->doc();
    for (int i = 0; i < doc.objectCount(); ++i) {
      const sim::Object* object = doc.object(i);
      if (object == nullptr) {
        continue;
      }
      for (size_t v = 0; v < object->vertices.size(); ++v) {
        const Point3 p = object->vertices[v].position;
        if (!IsWritable(p)) {
          Fail("object " + std::to_string(i) + " vertex " + std::to_string(v) + " at (" +
               std::to_string(p.x) + ", " + std::to_string(p.y) + ", " + std::to_string(p.z) + ")");
          return;
        }
      }
      for (size_t f = 0; f < object->faces.size(); ++f) {
        const std::vector<int>& points = object->faces[f].points;
        // A set drops duplicates, so a face 0, 1, 1 gives 2 against 3 and fails. An empty face
        // passes.
        if (std::set<int>(points.begin(), points.end()).size() != points.size()) {
          Fail("face " + std::to_string(f) + " of object " + std::to_string(i) + " repeats a vertex");
          return;
        }
      }
    }
  }

  std::unique_ptr<sim::Host> host_;
  bool loaded_ = false;
  bool trace_ = std::getenv("ORVINEL_SESSION_TRACE") != nullptr;  // every event on the error stream
  // Serves the user's choices alone. An added or removed draw shifts all later ones, so known
  // failing seeds then play out differently.
  std::mt19937 random_;
  int64_t events_ = 0;
  int64_t limit_ = 0;
  int resolvedEdits_ = 0;                                     // geometryEdits at the last undo step
  std::optional<std::set<std::pair<int, int>>> dragAllowed_;  // the selection its press left; none: unknown
  std::optional<SessionFailure> failure_;
};

}  // namespace

// ---- the entry ----

std::optional<SessionFailure> RunFaultySession(uint32_t seed, int64_t events, double faultRate,
                                               bool endSession) {
  // Each call builds a new host in an emptied folder, so running a seed again starts from the same
  // state.
  Session session(seed, faultRate);
  return session.Run(events, endSession);
}
