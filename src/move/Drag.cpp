// The MOVE drag and its release.
//
// Every drag step moves all listed vertices by one common vector: the grabbed point's way from
// lastGrabPoint to where this step puts it. Where that is (the first row that applies):
//
// | case                                         | grab point                                          |
// |----------------------------------------------|-----------------------------------------------------|
// | oldView and newView see from the same sight  | under the cursor at grabOrigin's screen depth (W)   |
// | Ctrl                                         | on oldView's line of sight through grabOrigin,      |
// |                                              | nearest the cursor's; grabOrigin when unacceptable  |
// | no Alt, every listed vertex grabbed in       | on the cursor's line of sight, nearest oldView's    |
// | the previous view                            | through grabOrigin; W when unacceptable             |
// | otherwise (Alt, or a vertex new to the drag) | W                                                   |
//
// The release places the listed vertices' mirror partners when the host's symmetry editing is on, shows
// the MOVE hint again and registers the drag's one undo step; a drag that left the listed vertices as its
// first step found them (every step undone in the host, or dragged back) releases nothing, like a press
// without a drag. Each listed vertex v, by the first row that
// applies:
//
// | v at the press                                | release                                             |
// |-----------------------------------------------|-----------------------------------------------------|
// | a centre vertex: on x = 0, or its own partner | onto x = 0 with "SnapSymmetryCenter", else stays    |
// | no partner at this press                      | stays where it was dropped                          |
// | partner w is listed too                       | stays (w follows its own row): both keep the drag   |
// | partner w, whose release last placed v        | both by the two-line construction, w = mirror of v  |
// | partner w                                     | w goes to v's mirror image                          |
//
// A partner lies across the plane from its vertex (FindMirrorPartners), so a release moves no vertex on
// the plane or on the dragged vertex's own side.
//
// A drag ended before its button-up (a switch to DRAW, activation or deactivation, start-up or exit while
// the button is held, or a press when the host lost the button-up) is finished the same way first, so
// that the edit always gets its partners and its undo step. Except at a press, which starts a gesture of
// its own, the gesture is over then: until the next press the pointer moves and the button-up that follow
// find nothing left to move or release.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "geometry/SceneConversions.h"
#include "geometry/SightLine.h"
#include "host/DocumentAccess.h"
#include "host/HostFunctions.h"
#include "host/Station.h"
#include "move/MoveEvents.h"

namespace {

// The grab point of this step, by the table above; cursor is W. A vertex that a commit's mirrored pass
// made has for old line of sight the mirror image of its stroke point's: oldView mirrored at x = 0.
Point3 ChooseGrabPoint(Point3 cursor, const MouseState& state, const MoveState& move,
                       const ViewSnapshot& stillOldView, const ViewSnapshot& newView) {
  if (stillOldView.sight == newView.sight) {
    return cursor;
  }
  const ViewSnapshot oldView = move.grabSightMirrored ? MirroredAtX(stillOldView) : stillOldView;
  if (state.ctrl) {
    return NearestPointOnSightLine(cursor, move.grabOrigin, kSnapMaxDistance, kSnapMinAngle, newView,
                                   oldView);
  }
  if (!state.alt && move.selectionMovedInPreviousView) {
    return NearestPointOnSightLine(move.grabOrigin, cursor, kSnapMaxDistance, kSnapMinAngle, oldView,
                                   newView);
  }
  return cursor;
}

// Calls visit(object, vertexCount, first, last) for each run of list entries of one object, with the
// object's handle (null when the document no longer has it) and its vertex count, both asked of the host
// once per run.
template <typename Visit>
void ForEachListedObject(MQDocument doc, const std::vector<VertexRef>& list, Visit visit) {
  ForEachObjectRun(list, [&](std::size_t first, std::size_t last) {
    MQObject object = FindObject(doc, list[first].objectIndex);
    const int vertexCount = object != nullptr ? host.MQObj_GetVertexCount(object) : 0;
    visit(object, vertexCount, first, last);
  });
}

// The inner map of an object, or null.
template <typename Map>
const typename Map::mapped_type* Find(const Map& maps, int objectIndex) {
  const auto found = maps.find(objectIndex);
  return found != maps.end() ? &found->second : nullptr;
}

// The listed vertices of one object run, found by the unique IDs that the press kept with their grab
// origins: a renumbering since the press (a deletion and compaction) leaves the drag on the vertices the
// user pressed. An entry the press found no vertex for, or whose vertex is gone, is -1.
class ListedVertices {
 public:
  ListedVertices(const MoveState& move, MQObject object, int vertexCount, int objectIndex)
      : object_(object), vertexCount_(vertexCount), origins_(Find(move.grabOrigins, objectIndex)) {}

  // Where the listed vertex that the press had at index is now.
  int Now(int index) const { return FindVertex(object_, vertexCount_, index, IdOf(index)); }
  // Its unique ID at the press, -1 for none.
  int IdOf(int index) const {
    return origins_ != nullptr && origins_->count(index) != 0 ? origins_->at(index).uniqueId : -1;
  }

 private:
  MQObject object_;
  int vertexCount_;
  const ObjectVertexMap<GrabOrigin>* origins_;
};

// A fingerprint of the listed vertices' positions, in list order (-1 for one that is gone), to tell
// whether a gesture left them as it found them.
class PositionPrint {
 public:
  void Add(const Point3* position) {
    if (position == nullptr) {
      Mix(0xFFFFFFFFu);
      return;
    }
    for (float c : {position->x, position->y, position->z}) {
      std::uint32_t bits;
      std::memcpy(&bits, &c, sizeof bits);
      Mix(bits);
    }
  }
  std::uint64_t value() const { return value_; }

 private:
  void Mix(std::uint32_t word) { value_ = (value_ ^ word) * 0x100000001B3ULL; }
  std::uint64_t value_ = 0xCBF29CE484222325ULL;
};

// Moves every listed vertex that the document still has by step. All or none, so that the selection keeps
// its shape: when a moved position would not be writable (a step that overflows or runs beyond the working
// range, from a host conversion that gave no number or an absurd one), nothing is written. Answers whether
// anything was written.
//
// Each position is read from the host at every step, so that a step moves the vertex from wherever the
// host has it: after an undo, a redo or an edit by anyone else in the middle of the drag, the drag goes
// on from there and never writes back a position it remembers. A step that meets a moved position that is
// not writable writes back what it read, which leaves the document as the host had it.
//
// The first step of a gesture notes the listed vertices' positions as it finds them (DragStart), so that
// the release can tell a gesture that left them where they were.
bool MoveListed(MQDocument doc, MoveState& move, Point3 step) {
  if (step == Point3{}) {
    return false;  // the cursor's point has not moved: nothing to write
  }
  const std::vector<VertexRef>& list = move.selectedVertices;
  std::vector<Point3>& read = move.stepStart;
  read.resize(list.size());
  const bool first = !move.dragMoved;
  PositionPrint print;
  bool any = false;
  bool writable = true;
  std::size_t stoppedAt = list.size();
  ForEachListedObject(doc, list, [&](MQObject object, int vertexCount, std::size_t from, std::size_t to) {
    const ListedVertices listed(move, object, vertexCount, list[from].objectIndex);
    for (std::size_t k = from; writable && k < to; ++k) {
      const int v = listed.Now(list[k].vertexIndex);
      if (v < 0) {
        if (first) {
          print.Add(nullptr);
        }
        continue;  // deleted since the press
      }
      host.MQObj_GetVertex(object, v, &read[k]);
      if (first) {
        print.Add(&read[k]);  // only the first step's is kept
      }
      if (first && !any) {
        move.dragStart.first = k;
        move.dragStart.firstPosition = read[k];
      }
      const Point3 moved = read[k] + step;
      writable = IsWritable(moved);
      if (!writable) {
        stoppedAt = k;
        break;
      }
      host.MQObj_SetVertex(object, v, &moved);
      any = true;
    }
  });
  if (writable) {
    if (any && first) {
      move.dragStart.print = print.value();
    }
    return any;
  }
  // Within one step the host changes nothing but what this step wrote, so the same vertices are there.
  ForEachListedObject(doc, list, [&](MQObject object, int vertexCount, std::size_t from, std::size_t to) {
    const ListedVertices listed(move, object, vertexCount, list[from].objectIndex);
    for (std::size_t k = from; k < to && k < stoppedAt; ++k) {
      const int v = listed.Now(list[k].vertexIndex);
      if (v >= 0) {
        host.MQObj_SetVertex(object, v, &read[k]);
      }
    }
  });
  return false;
}

// Whether the listed vertices stand where the gesture's first step found them: an undo in the host has
// taken back every step, or the drag came back to where it began. The first of them is asked alone first:
// a drag that moved the list moved it too.
bool ListedAsFound(MQDocument doc, const MoveState& move) {
  const DragStart& start = move.dragStart;
  const std::vector<VertexRef>& list = move.selectedVertices;
  if (start.first < list.size()) {
    const VertexRef& entry = list[start.first];
    MQObject object = FindObject(doc, entry.objectIndex);
    const int vertexCount = object != nullptr ? host.MQObj_GetVertexCount(object) : 0;
    const int v = ListedVertices(move, object, vertexCount, entry.objectIndex).Now(entry.vertexIndex);
    Point3 p;
    if (v < 0) {
      return false;
    }
    host.MQObj_GetVertex(object, v, &p);
    if (p != start.firstPosition) {
      return false;
    }
  }
  PositionPrint print;
  ForEachListedObject(doc, list, [&](MQObject object, int vertexCount, std::size_t from, std::size_t to) {
    const ListedVertices listed(move, object, vertexCount, list[from].objectIndex);
    for (std::size_t k = from; k < to; ++k) {
      const int v = listed.Now(list[k].vertexIndex);
      Point3 p;
      if (v >= 0) {
        host.MQObj_GetVertex(object, v, &p);
      }
      print.Add(v >= 0 ? &p : nullptr);
    }
  });
  return print.value() == start.print;
}

// A position beyond the working range (a vertex the user put there, mirrored) is left unwritten.
void WriteVertex(MQObject object, int vertex, Point3 position) {
  if (IsWritable(position)) {
    host.MQObj_SetVertex(object, vertex, &position);
  }
}

// Places the listed vertices by the release table above. A pair alternates: the first release mirrors w
// from the dragged v and remembers v as the driver; when w is dragged next, both are placed from this one
// view by the two-line construction: v stays under where it was dropped on the screen, and its mirror
// image, the new w, on w's own line of sight (the anchor line is w's seen from the mirrored camera). A
// vertex is never mirrored onto itself, and a listed vertex is never placed as another's partner; a
// partner that several listed vertices chose is placed by the one the press wrote its reverse entry for.
// The construction answers a point within kSnapMaxDistance of v's own position, or that position, so
// every written position is finite.
//
// The pairs are those of this press, by its indices; the vertices are found by the unique IDs the press
// kept, wherever a renumbering since has put them. A driver's record, which outlives presses, counts only
// while the unique IDs at its indices are still those of the pair it was made for: after a renumbering or
// a new pairing it names other vertices. The maps of an object are looked up once for its run of entries.
void PlaceMirrorPartners(MQDocument doc, MoveState& move, const ViewSnapshot& view, bool snapToCentre) {
  const std::vector<VertexRef>& list = move.selectedVertices;
  ForEachListedObject(doc, list, [&](MQObject object, int vertexCount, std::size_t first, std::size_t last) {
    const int objectIndex = list[first].objectIndex;
    const ObjectVertexMap<int>* partners = Find(move.mirrorPartners, objectIndex);
    const ObjectVertexMap<int>* partnerIds = Find(move.partnerIds, objectIndex);
    const ObjectVertexSet* centre = Find(move.centreVertices, objectIndex);
    // The press kept a unique ID for every partner that is not listed: with none, and no centre vertex to
    // snap, every row of the run stays (as for a whole symmetric mesh dragged at once).
    if ((partnerIds == nullptr || partnerIds->empty()) &&
        (!snapToCentre || centre == nullptr || centre->empty())) {
      return;
    }
    const ListedVertices listedNow(move, object, vertexCount, objectIndex);
    // The run's vertices as the press numbered them, marked over the window from the lowest to the highest.
    int lowest = std::numeric_limits<int>::max();
    int highest = -1;
    for (std::size_t k = first; k < last; ++k) {
      const int v = list[k].vertexIndex;
      if (v >= 0) {
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);
      }
    }
    std::vector<unsigned char>& listed = move.releaseMarks;
    listed.assign(highest >= lowest ? static_cast<std::size_t>(highest - lowest + 1) : 0, 0);
    for (std::size_t k = first; k < last; ++k) {
      const int v = list[k].vertexIndex;
      if (v >= lowest && v <= highest) {
        listed[static_cast<std::size_t>(v - lowest)] = 1;
      }
    }
    auto isListed = [&](int vertex) {
      return vertex >= lowest && vertex <= highest && listed[static_cast<std::size_t>(vertex - lowest)] != 0;
    };
    ObjectVertexMap<SymmetryDriver>* drivers = nullptr;
    for (std::size_t k = first; k < last; ++k) {
      const int v = list[k].vertexIndex;
      // What the vertex's row asks for, before asking the host anything about it.
      const bool isCentre = centre != nullptr && centre->count(v) != 0;
      const int w = partners != nullptr ? partners->Get(v, -1) : -1;
      if (isCentre ? !snapToCentre : (w < 0 || w == v || isListed(w) || partners->Get(w, -1) != v)) {
        continue;  // stays, or has no partner, or one that keeps the drag itself or another places
      }
      const int idV = listedNow.IdOf(v);
      const int vNow = FindVertex(object, vertexCount, v, idV);
      if (vNow < 0) {
        continue;
      }
      Point3 p;
      host.MQObj_GetVertex(object, vNow, &p);
      if (isCentre) {
        WriteVertex(object, vNow, {0.0f, p.y, p.z});
        continue;
      }
      const int idW = partnerIds != nullptr ? partnerIds->Get(w, -1) : -1;
      const int wNow = FindVertex(object, vertexCount, w, idW);
      if (wNow < 0) {
        continue;
      }
      Point3 q;
      host.MQObj_GetVertex(object, wNow, &q);
      if (drivers == nullptr) {
        drivers = &move.symmetryDrivers[objectIndex];
        drivers->Reserve(list[first].vertexIndex, list[last - 1].vertexIndex);
      }
      if (drivers->count(wNow) != 0 && drivers->at(wNow) == SymmetryDriver{idW, idV}) {
        move.mirroredView = MirroredAtX(view);
        const Point3 r =
            NearestPointOnSightLine(MirrorX(q), p, kSnapMaxDistance, kSnapMinAngle, move.mirroredView, view);
        WriteVertex(object, vNow, r);
        WriteVertex(object, wNow, MirrorX(r));
      } else {
        WriteVertex(object, wNow, MirrorX(p));
        (*drivers)[vNow] = {idV, idW};
      }
      drivers->erase(wNow);  // w no longer drives: it has just been placed
    }
  });
}

}  // namespace

bool DragStep(MoveState& move, const ViewPair& views, MQDocument doc, MQScene scene,
              const MouseState& state) {
  if (move.selectedVertices.empty()) {
    return false;
  }
  if (scene == nullptr) {
    return true;  // no view, no cursor to follow
  }
  const float depth = WorldToScreen(scene, move.grabOrigin).depth;
  const Point3 cursor = ScreenToWorld(scene, static_cast<float>(state.x), static_cast<float>(state.y), depth);
  const Point3 grab = ChooseGrabPoint(cursor, state, move, views.oldView, views.newView);
  // A refused step leaves lastGrabPoint, so the next step measures from the last point that was placed.
  if (MoveListed(doc, move, grab - move.lastGrabPoint)) {
    move.lastGrabPoint = grab;
    move.dragMoved = true;
    RedrawAllViews();
  }
  return true;
}

bool FinishDrag(MoveState& move, const ViewPair& views, MQDocument doc, const DragRelease& release) {
  if (!move.dragMoved) {
    return true;  // a press and release without a drag step leave the hint and the undo history alone
  }
  move.dragMoved = false;
  if (ListedAsFound(doc, move)) {
    return true;  // nor does a drag whose steps were all taken back: the document is as it was
  }
  if (GetEditOptions().symmetry != 0) {
    PlaceMirrorPartners(doc, move, views.newView, release.snapToCentre);
    RedrawAllViews();
  }
  SetStatusString(release.hint);
  UpdateUndo();
  return true;
}

// The list goes with the gesture: later steps with the button held and the button-up find nothing to
// move or release, so that one gesture makes one undo step.
void EndGesture(MoveState& move) {
  move.selectedVertices.clear();
  move.stepStart.clear();
}
