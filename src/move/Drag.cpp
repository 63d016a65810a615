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

// Moves every listed vertex that the document still has by step. All or none, so that the selection keeps
// its shape: when a moved position would not be writable (a step that overflows or runs beyond the working
// range, from a host conversion that gave no number or an absurd one), nothing is written. Answers whether
// anything was written.
bool MoveListed(MQDocument doc, const std::vector<VertexRef>& list, Point3 step) {
  struct Placement {
    MQObject object;
    int vertex;
    Point3 position;
  };
  std::vector<Placement> placements;
  placements.reserve(list.size());
  int objectIndex = -1;
  MQObject object = nullptr;
  for (const VertexRef& ref : list) {
    if (ref.objectIndex != objectIndex) {
      objectIndex = ref.objectIndex;
      object = FindObject(doc, objectIndex);
    }
    Point3 position;
    if (object == nullptr || !ReadVertex(object, ref.vertexIndex, position)) {
      continue;  // deleted since the press
    }
    const Point3 moved = position + step;
    if (!IsWritable(moved)) {
      return false;
    }
    placements.push_back({object, ref.vertexIndex, moved});
  }
  for (const Placement& placement : placements) {
    host.MQObj_SetVertex(placement.object, placement.vertex, &placement.position);
  }
  return !placements.empty();
}

// The partner of v in its object, or -1.
int PartnerOf(const VertexMap<int>& partners, const VertexRef& v) {
  const auto object = partners.find(v.objectIndex);
  if (object == partners.end()) {
    return -1;
  }
  const auto partner = object->second.find(v.vertexIndex);
  return partner != object->second.end() ? partner->second : -1;
}

// A position beyond the working range (a vertex the user put there, mirrored) is left unwritten.
void WriteVertex(MQObject object, int vertex, Point3 position) {
  if (IsWritable(position)) {
    host.MQObj_SetVertex(object, vertex, &position);
  }
}

bool IsListedCentre(const MoveState& move, int objectIndex, int vertex) {
  const auto object = move.centreVertices.find(objectIndex);
  return object != move.centreVertices.end() && object->second.count(vertex) != 0;
}

// Places the listed vertices by the release table above. A pair alternates: the first release mirrors w
// from the dragged v and remembers v as the driver; when w is dragged next, both are placed from this one
// view by the two-line construction: v stays under where it was dropped on the screen, and its mirror
// image, the new w, on w's own line of sight (the anchor line is w's seen from the mirrored camera). A
// vertex is never mirrored onto itself. The construction answers a point within kSnapMaxDistance of the
// origin or v's own position, so every written position is finite.
void PlaceMirrorPartners(MQDocument doc, MoveState& move, const ViewSnapshot& view, bool snapToCentre) {
  for (const VertexRef& ref : move.selectedVertices) {
    MQObject object = FindObject(doc, ref.objectIndex);
    Point3 p;
    if (object == nullptr || !ReadVertex(object, ref.vertexIndex, p)) {
      continue;
    }
    if (IsListedCentre(move, ref.objectIndex, ref.vertexIndex)) {
      if (snapToCentre) {
        WriteVertex(object, ref.vertexIndex, {0.0f, p.y, p.z});
      }
      continue;
    }
    const int w = PartnerOf(move.mirrorPartners, ref);
    Point3 q;
    if (w < 0 || w == ref.vertexIndex || IsListedCentre(move, ref.objectIndex, w) ||
        !ReadVertex(object, w, q)) {
      continue;
    }
    std::set<int>& drivers = move.symmetryDrivers[ref.objectIndex];
    if (drivers.count(w) != 0) {
      move.mirroredView = view;
      move.mirroredView.sight.x = -view.sight.x;
      const Point3 r =
          NearestPointOnSightLine(MirrorX(q), p, kSnapMaxDistance, kSnapMinAngle, move.mirroredView, view);
      WriteVertex(object, ref.vertexIndex, r);
      WriteVertex(object, w, MirrorX(r));
      drivers.erase(w);
    } else {
      WriteVertex(object, w, MirrorX(p));
      drivers.insert(ref.vertexIndex);
    }
  }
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
  if (MoveListed(doc, move.selectedVertices, grab - move.lastGrabPoint)) {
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
  UpdateUndo();
  return true;
}

void Orvinel::FinishPendingDragInCurrentDocument() {
  if (move.dragMoved) {
    RunWithCurrentDocument(&Orvinel::FinishPendingDrag);
  }
}
