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
// the MOVE hint again and registers the drag's one undo step; a drag whose steps the host took back
// before the button-up (an undo) releases nothing, like a press without a drag. Each listed vertex v, by the
// first row that applies:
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

// Where the listed vertex of entry k is now, found by the unique ID that the press kept for it: a
// renumbering since the press (a deletion and compaction) leaves the drag on the vertices the user
// pressed. -1 when the press found no vertex there, or the vertex is gone.
int ListedNow(const MoveState& move, MQObject object, int vertexCount, std::size_t k) {
  const int id = k < move.listedIds.size() ? move.listedIds[k] : -1;
  return FindVertex(object, vertexCount, move.selectedVertices[k].vertexIndex, id);
}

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
// The step is kept (lastStep), so that the release can tell whether the host has taken the steps back.
bool MoveListed(MQDocument doc, MoveState& move, Point3 step) {
  if (step == Point3{}) {
    return false;  // the cursor's point has not moved: nothing to write
  }
  const std::vector<VertexRef>& list = move.selectedVertices;
  std::vector<Point3>& read = move.stepStart;
  read.resize(list.size());
  bool any = false;
  bool writable = true;
  std::size_t stoppedAt = list.size();
  ForEachListedObject(doc, list, [&](MQObject object, int vertexCount, std::size_t from, std::size_t to) {
    if (!writable) {
      return;
    }
    // The host calls change none of the drag's state: what the loop reads of it is kept in locals rather
    // than read again through the captures after every call.
    Point3* const readAt = read.data();
    const Point3 by = step;
    bool moved = false;
    std::size_t k = from;
    for (; k < to; ++k) {
      const int v = ListedNow(move, object, vertexCount, k);
      if (v < 0) {
        continue;  // deleted since the press
      }
      host.MQObj_GetVertex(object, v, &readAt[k]);
      const Point3 position = readAt[k] + by;
      if (!IsWritable(position)) {
        break;
      }
      host.MQObj_SetVertex(object, v, &position);
      moved = true;
    }
    any = any || moved;
    if (k < to) {
      writable = false;
      stoppedAt = k;
    }
  });
  move.lastStep = writable ? step : Point3{};
  if (writable) {
    return any;
  }
  // Within one step the host changes nothing but what this step wrote, so the same vertices are there.
  ForEachListedObject(doc, list, [&](MQObject object, int vertexCount, std::size_t from, std::size_t to) {
    for (std::size_t k = from; k < to && k < stoppedAt; ++k) {
      const int v = ListedNow(move, object, vertexCount, k);
      if (v >= 0) {
        host.MQObj_SetVertex(object, v, &read[k]);
      }
    }
  });
  return false;
}

// Whether the host has taken back the gesture's steps since the last one (an undo in the middle of the
// drag): no listed vertex stands where that step left it. The first listed vertex is asked alone first,
// so that a drag whose steps stand costs one read.
bool StepsTakenBack(MQDocument doc, const MoveState& move) {
  const std::vector<VertexRef>& list = move.selectedVertices;
  if (list.empty() || move.stepStart.size() != list.size()) {
    return false;
  }
  const auto stands = [&](MQObject object, int vertexCount, std::size_t k) {
    const int v = ListedNow(move, object, vertexCount, k);
    Point3 p;
    if (v >= 0) {
      host.MQObj_GetVertex(object, v, &p);
    }
    return v >= 0 && p == move.stepStart[k] + move.lastStep;
  };
  MQObject first = FindObject(doc, list.front().objectIndex);
  if (first != nullptr && stands(first, host.MQObj_GetVertexCount(first), 0)) {
    return false;
  }
  bool standing = false;
  ForEachListedObject(doc, list, [&](MQObject object, int vertexCount, std::size_t from, std::size_t to) {
    for (std::size_t k = from; !standing && k < to; ++k) {
      standing = stands(object, vertexCount, k);
    }
  });
  return !standing;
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
      const int idV = k < move.listedIds.size() ? move.listedIds[k] : -1;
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
  if (StepsTakenBack(doc, move)) {
    return true;  // nor does a drag whose steps the host took back: its edit is gone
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
  move.listedIds.clear();
  move.stepStart.clear();
}
