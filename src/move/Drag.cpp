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
// the MOVE hint again and registers the drag's one undo step. Each listed vertex v, by the first row that
// applies:
//
// | v at the press                                | release                                             |
// |-----------------------------------------------|-----------------------------------------------------|
// | a centre vertex: on x = 0, or its own partner | onto x = 0 with "SnapSymmetryCenter", else stays    |
// | no partner, or a stale entry naming itself    | stays where it was dropped                          |
// | partner w is a listed centre vertex           | stays (w follows its own row)                       |
// | partner w, whose release last placed v        | both by the two-line construction, w = mirror of v  |
// | partner w                                     | w goes to v's mirror image                          |
//
// A drag ended before its button-up (a switch to DRAW, activation or deactivation, start-up or exit while
// the button is held) is finished the same way first, so that the edit always gets its partners and its
// undo step, and the button-up finds nothing left to release.

#include <cmath>
#include <cstddef>
#include <vector>

#include "geometry/SceneConversions.h"
#include "geometry/SightLine.h"
#include "host/DocumentAccess.h"
#include "host/HostFunctions.h"
#include "host/Station.h"
#include "plugin/Orvinel.h"

namespace {

// The grab point of this step, by the table above; cursor is W.
Point3 ChooseGrabPoint(Point3 cursor, const MouseState& state, const MoveState& move,
                       const ViewSnapshot& oldView, const ViewSnapshot& newView) {
  if (oldView.sight == newView.sight) {
    return cursor;
  }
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

// Moves every listed vertex that the document still has by step. All or none, so that the selection keeps
// its shape: when a moved position would not be writable (a step that overflows or runs beyond the working
// range, from a host conversion that gave no number or an absurd one), nothing is written. Answers whether
// anything was written.
//
// A position is read from the host once and kept: each step adds step to what it wrote last, the very
// float additions that reading it back would repeat. It is read again when the index names another
// vertex than at the last step (its unique ID differs: the object was renumbered). A step that meets a
// moved position that is not writable writes the earlier positions back, which leaves the document as
// if nothing had been written.
bool MoveListed(MQDocument doc, MoveState& move, Point3 step) {
  const std::vector<VertexRef>& list = move.selectedVertices;
  std::vector<DraggedVertex>& kept = move.draggedVertices;
  if (kept.size() != list.size()) {
    kept.assign(list.size(), DraggedVertex{});
  }
  struct Run {
    MQObject object;
    std::size_t first, last;
  };
  std::vector<Run> runs;
  std::vector<bool> written(list.size(), false);
  bool any = false;
  bool writable = true;
  ForEachListedObject(doc, list, [&](MQObject object, int vertexCount, std::size_t first, std::size_t last) {
    runs.push_back({object, first, last});
    for (std::size_t k = first; writable && k < last; ++k) {
      const int v = list[k].vertexIndex;
      if (object == nullptr || v < 0 || v >= vertexCount) {
        continue;
      }
      const int id = host.MQObj_GetVertexUniqueID(object, v);
      if (id == -1) {
        continue;  // deleted since the press
      }
      if (id != kept[k].uniqueId) {
        host.MQObj_GetVertex(object, v, &kept[k].position);
        kept[k].uniqueId = id;
      }
      const Point3 moved = kept[k].position + step;
      writable = IsWritable(moved);
      if (writable) {
        host.MQObj_SetVertex(object, v, &moved);
        written[k] = true;
        any = true;
      }
    }
  });
  for (const Run& run : runs) {
    for (std::size_t k = run.first; k < run.last; ++k) {
      if (!written[k]) {
        continue;
      }
      if (writable) {
        kept[k].position = kept[k].position + step;
      } else {
        host.MQObj_SetVertex(run.object, list[k].vertexIndex, &kept[k].position);
      }
    }
  }
  return writable && any;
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
// vertex is never mirrored onto itself. The construction answers a point within kSnapMaxDistance of the
// origin or v's own position, so every written position is finite.
//
// Positions are read afresh: an earlier entry's partner may be a later entry, written by this loop. The
// maps of an object are looked up once for its run of entries.
void PlaceMirrorPartners(MQDocument doc, MoveState& move, const ViewSnapshot& view, bool snapToCentre) {
  const std::vector<VertexRef>& list = move.selectedVertices;
  ForEachListedObject(doc, list, [&](MQObject object, int vertexCount, std::size_t first, std::size_t last) {
    const int objectIndex = list[first].objectIndex;
    const ObjectVertexMap<int>* partners = Find(move.mirrorPartners, objectIndex);
    const ObjectVertexSet* centre = Find(move.centreVertices, objectIndex);
    auto isCentre = [centre](int vertex) { return centre != nullptr && centre->count(vertex) != 0; };
    ObjectVertexSet* drivers = nullptr;
    for (std::size_t k = first; k < last; ++k) {
      const int v = list[k].vertexIndex;
      Point3 p;
      if (!HasVertex(object, vertexCount, v)) {
        continue;
      }
      host.MQObj_GetVertex(object, v, &p);
      if (isCentre(v)) {
        if (snapToCentre) {
          WriteVertex(object, v, {0.0f, p.y, p.z});
        }
        continue;
      }
      const int w = partners != nullptr ? partners->Get(v, -1) : -1;
      Point3 q;
      if (w < 0 || w == v || isCentre(w) || !HasVertex(object, vertexCount, w)) {
        continue;
      }
      host.MQObj_GetVertex(object, w, &q);
      if (drivers == nullptr) {
        drivers = &move.symmetryDrivers[objectIndex];
        drivers->Reserve(list[first].vertexIndex, list[last - 1].vertexIndex);
      }
      if (drivers->count(w) != 0) {
        move.mirroredView = view;
        move.mirroredView.sight.x = -view.sight.x;
        const Point3 r =
            NearestPointOnSightLine(MirrorX(q), p, kSnapMaxDistance, kSnapMinAngle, move.mirroredView, view);
        WriteVertex(object, v, r);
        WriteVertex(object, w, MirrorX(r));
        drivers->erase(w);
      } else {
        WriteVertex(object, w, MirrorX(p));
        drivers->insert(v);
      }
    }
  });
}

}  // namespace

bool Orvinel::DragStep(MQDocument doc, MQScene scene, const MouseState& state) {
  if (move.selectedVertices.empty()) {
    return false;
  }
  if (scene == nullptr) {
    return true;  // no view, no cursor to follow
  }
  const float depth = WorldToScreen(scene, move.grabOrigin).depth;
  const Point3 cursor = ScreenToWorld(scene, static_cast<float>(state.x), static_cast<float>(state.y), depth);
  const Point3 grab = ChooseGrabPoint(cursor, state, move, oldView, newView);
  // A refused step leaves lastGrabPoint, so the next step measures from the last point that was placed.
  if (MoveListed(doc, move, grab - move.lastGrabPoint)) {
    move.lastGrabPoint = grab;
    move.dragMoved = true;
    RedrawAllViews();
  }
  return true;
}

bool Orvinel::FinishPendingDrag(MQDocument doc) {
  if (!move.dragMoved) {
    return true;  // a press and release without a drag step leave the hint and the undo history alone
  }
  editOptions = GetEditOptions();
  if (editOptions.symmetry != 0) {
    PlaceMirrorPartners(doc, move, newView, hostOptions["SnapSymmetryCenter"] != 0);
    RedrawAllViews();
  }
  SetStatusString(moveHint);
  move.dragMoved = false;
  move.draggedVertices.clear();  // the release wrote some of them; a later drag step reads them anew
  UpdateUndo();
  return true;
}

void Orvinel::FinishPendingDragInCurrentDocument() {
  if (move.dragMoved) {
    RunWithCurrentDocument(&Orvinel::FinishPendingDrag);
  }
}
