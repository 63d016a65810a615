// The faulty sessions (FaultySession.h): a random user, and the checks after every event.
//
// Index
//   - the user (RandomUser.h makes the choices): drags, strokes, interruptions, document switches
//   - events and the checks after each
//   - the entry

#include "tests/robustness/FaultySession.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "host/EventCodes.h"
#include "sim/Host.h"
#include "tests/robustness/RandomUser.h"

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

class Session {
 public:
  Session(uint32_t seed, double faultRate)
      : host_(std::make_unique<sim::Host>(Folder(seed))), user_(*host_, seed) {
    loaded_ = RandomUser::Prepare(*host_);
    user_.BuildDocument();
    resolvedPositions_ = Positions();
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
  uint32_t Next(uint32_t below) { return user_.Next(below); }
  bool Chance(uint32_t percent) { return user_.Chance(percent); }

  // ---- the user ----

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
    const uint32_t kind = Next(100);
    if (kind < 30) {
      Drag();
    } else if (kind < 42) {
      Stroke();
    } else if (kind < 60) {
      const int scene = static_cast<int>(Next(4));
      int x = 0;
      int y = 0;
      user_.Position(scene, x, y);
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
    const int scene = static_cast<int>(Next(4));
    const int keys = Modifiers();
    int x = 0;
    int y = 0;
    user_.Position(scene, x, y);
    Deliver(kEventLeftButtonDown,
            [&] { host_->Mouse(kEventLeftButtonDown, scene, x, y, kButtonLeft | keys); });
    const int steps = 1 + static_cast<int>(Next(4));
    for (int k = 0; k < steps && Going(); ++k) {
      x += static_cast<int>(Next(21)) - 10;
      y += static_cast<int>(Next(21)) - 10;
      Deliver(kEventLeftButtonMove,
              [&] { host_->Mouse(kEventLeftButtonMove, scene, x, y, kButtonLeft | keys); });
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
      const int id = user_.PaletteButton();
      Deliver(kPaletteClick, [&] { RandomUser::ClickPalette(id); });
    } else if (kind < 40) {
      const int scene = static_cast<int>(Next(4));
      user_.TurnCamera(scene);
      Deliver(kEventSceneUpdated, [&] { host_->SceneUpdated(scene); });
    } else if (kind < 55) {
      user_.FlipOptions();
    } else if (kind < 85) {
      dragAllowed_.reset();  // the selection may have changed
      // With the plug-in's edits resolved before the user's edit, or none left after it (an undo took
      // them back), the document now stands where the user put it; otherwise what the plug-in changed can
      // no longer be told from what the user did.
      const bool settled = !EditsUnresolved();
      user_.EditDocument();
      if (settled || Positions() == resolvedPositions_) {
        Resolve();
      } else {
        userEditPending_ = true;
      }
    } else if (kind < 95) {
      Deliver(kEventActivate, [&] { host_->Activate(false); });
      Deliver(kEventActivate, [&] { host_->Activate(true); });
    } else {
      SwitchDocument();
    }
  }

  // Another document replaces this one, whatever gesture is under way.
  void SwitchDocument() {
    Deliver(kEventEndDocument, [&] {
      host_->SwitchDocument();
      user_.BuildDocument();
    });
    Resolve();
    dragAllowed_.reset();
  }

  // The document as the last undo step left it.
  void Resolve() {
    resolvedEdits_ = host_->geometryEdits;
    resolvedPositions_ = Positions();
    userEditPending_ = false;
  }
  // Edits of the plug-in that changed the document since the last undo step. A gesture whose edits left
  // the document as it was needs no undo step.
  bool EditsUnresolved() {
    return host_->geometryEdits != resolvedEdits_ && (userEditPending_ || Positions() != resolvedPositions_);
  }

  // ---- events and the checks after each ----

  // Runs one event (or one palette click) and checks what must hold after it.
  template <typename Event>
  void Deliver(int code, Event event) {
    if (!Going()) {
      return;
    }
    if (code == kEventLeftButtonDown && EditsUnresolved()) {
      Fail("an edit of the plug-in has no undo step by the next press");
      return;
    }
    const int undoBefore = host_->undoCount;
    const int editsBefore = host_->geometryEdits;
    VertexPositions before;
    if (code == kEventLeftButtonMove && dragAllowed_) {
      before = Positions();
    }
    event();
    ++events_;
    if (trace_) {
      std::cerr << "event " << events_ << ": code " << code << ", edits " << host_->geometryEdits << ", undo "
                << host_->undoCount << "\n";
    }
    if (host_->undoCount != undoBefore) {
      Resolve();
    }
    // An activation (either way) and the exit finish whatever the tool had under way.
    if ((code == kEventActivate || code == kEventExit) && EditsUnresolved()) {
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
    if (code == kEventLeftButtonDown) {
      dragAllowed_ = SelectedVertices();
    }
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
  RandomUser user_;
  bool loaded_ = false;
  bool trace_ = std::getenv("ORVINEL_SESSION_TRACE") != nullptr;  // every event on the error stream
  int64_t events_ = 0;
  int64_t limit_ = 0;
  int resolvedEdits_ = 0;              // geometryEdits at the last undo step
  VertexPositions resolvedPositions_;  // the vertices at the last undo step
  bool userEditPending_ = false;  // the user edited the document while the plug-in's edits were unresolved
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
