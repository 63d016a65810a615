// The MOVE press: pick the element under the cursor, change the host's selection, gather the selected
// vertices and prepare the drag that may follow.
//
// The press is also where the two-view memory turns over. newView is the view of the latest press and
// oldView the one before it; movedInCurrentView and movedInPreviousView say which vertices were grabbed
// in each, and grabOrigins where each vertex stood when it was first grabbed in newView. The drag slides
// the vertices along oldView's lines of sight from there.

#include <cstddef>
#include <utility>

#include "geometry/ViewSnapshot.h"
#include "host/DocumentAccess.h"
#include "host/HostFunctions.h"
#include "host/Station.h"
#include "move/Gathering.h"
#include "move/HitRequest.h"
#include "move/MirrorPartners.h"
#include "move/MoveEvents.h"
#include "plugin/Hints.h"

namespace {

constexpr int kSelectAllKinds = 7;  // vertices (1), lines (2) and faces (4)

// A plain click on an unselected element makes it the whole selection, a Shift click adds it. A Shift
// click on a selected element removes it; a plain one keeps the selection so that a drag moves all of it.
// is, add and remove are the host's select functions of the element's kind, which take (doc, element...).
template <typename Is, typename Add, typename Remove, typename... Element>
void ClickSelection(MQDocument doc, bool shift, Is is, Add add, Remove remove, Element... element) {
  if (is(doc, element...) == 0) {
    if (!shift) {
      host.MQDoc_ClearSelect(doc, kSelectAllKinds);
    }
    add(doc, element...);
  } else if (shift) {
    remove(doc, element...);
  }
}

// Whether the element the hit names is one the document has: the host's indices go back to it only then.
bool HitInDocument(MQDocument doc, const HitInfo& hit) {
  MQObject object = FindObject(doc, hit.hitObject);
  if (object == nullptr) {
    return false;
  }
  const bool faceThere = hit.hitFace >= 0 && hit.hitFace < host.MQObj_GetFaceCount(object);
  switch (hit.hitType) {
    case kHitVertex:
      return hit.hitVertex >= 0 && hit.hitVertex < host.MQObj_GetVertexCount(object);
    case kHitLine:
      return faceThere && hit.hitLine >= 0 && hit.hitLine < host.MQObj_GetFacePointCount(object, hit.hitFace);
    case kHitFace:
      return faceThere;
    default:
      return false;
  }
}

// An element the document does not have, or of an unknown kind, leaves the selection as it is.
void ChangeSelection(MQDocument doc, const HitInfo& hit, bool shift) {
  if (!HitInDocument(doc, hit)) {
    return;
  }
  const int o = hit.hitObject;
  switch (hit.hitType) {
    case kHitVertex:
      ClickSelection(doc, shift, host.MQDoc_IsSelectVertex, host.MQDoc_AddSelectVertex,
                     host.MQDoc_DeleteSelectVertex, o, hit.hitVertex);
      break;
    case kHitLine:
      ClickSelection(doc, shift, host.MQDoc_IsSelectLine, host.MQDoc_AddSelectLine,
                     host.MQDoc_DeleteSelectLine, o, hit.hitFace, hit.hitLine);
      break;
    case kHitFace:
      ClickSelection(doc, shift, host.MQDoc_IsSelectFace, host.MQDoc_AddSelectFace,
                     host.MQDoc_DeleteSelectFace, o, hit.hitFace);
      break;
    default:
      break;
  }
}

// A press in a view whose sight differs from newView's (a NaN counts as different) starts work in a new
// view: what was grabbed so far becomes the previous view's, and the current view's sets start empty.
// symmetryDrivers outlives the change.
void TurnViewsOver(const ViewSnapshot& pressed, MoveState& move, ViewPair& views) {
  if (pressed.sight == views.newView.sight) {
    return;
  }
  // The current view's set becomes the previous view's as it is, not copied. The current view's set and the
  // grab memory start empty in the storage they had, which this press fills again (PickAndSelect).
  std::swap(move.movedInPreviousView, move.movedInCurrentView);
  EmptyKeepingStorage(move.movedInCurrentView);
  EmptyKeepingStorage(move.grabOrigins);
  move.mirroredSight.clear();
  views.oldView = views.newView;
  views.newView = pressed;
}

// Marks the listed vertices as grabbed in this view, notes whether all of them were grabbed in the
// previous one, keeps their unique IDs (listedIds) and the position of each vertex first grabbed in this
// view. An entry whose unique ID is no longer that of the vertex at its index (a renumbering since) is
// another vertex's: it is made afresh, and the mirrored line of sight a commit gave it goes. The list is
// sorted, so each object's maps are looked up once for its run of entries.
void RecordGrab(MQDocument doc, MoveState& move) {
  move.selectionMovedInPreviousView = true;
  const std::vector<VertexRef>& list = move.selectedVertices;
  move.listedIds.resize(list.size());
  ForEachObjectRun(list, [&](std::size_t begin, std::size_t end) {
    const int objectIndex = list[begin].objectIndex;
    ObjectVertexSet& current = move.movedInCurrentView[objectIndex];
    const auto previousObject = move.movedInPreviousView.find(objectIndex);
    const ObjectVertexSet* previous =
        previousObject != move.movedInPreviousView.end() ? &previousObject->second : nullptr;
    ObjectVertexMap<GrabOrigin>& origins = move.grabOrigins[objectIndex];
    const auto mirrored = move.mirroredSight.find(objectIndex);
    current.Reserve(list[begin].vertexIndex, list[end - 1].vertexIndex);
    origins.Reserve(list[begin].vertexIndex, list[end - 1].vertexIndex);
    MQObject object = FindObject(doc, objectIndex);
    const int vertexCount = object != nullptr ? host.MQObj_GetVertexCount(object) : 0;
    for (std::size_t k = begin; k < end; ++k) {
      const int v = list[k].vertexIndex;
      current.insert(v);
      if (previous == nullptr || previous->count(v) == 0) {
        move.selectionMovedInPreviousView = false;
      }
      const int id = UniqueIdOf(object, vertexCount, v);
      move.listedIds[k] = id;
      if (origins.count(v) != 0 && origins.at(v).uniqueId == id) {
        continue;
      }
      if (mirrored != move.mirroredSight.end()) {
        mirrored->second.erase(v);
      }
      if (id == -1) {
        origins.erase(v);
        continue;
      }
      GrabOrigin& origin = origins[v];
      if (!move.scratch.ReadAtThisPress(objectIndex, v, origin.position)) {
        host.MQObj_GetVertex(object, v, &origin.position);
      }
      origin.uniqueId = id;
    }
  });
}

// grabOrigin: the hit position carried back by however far the reference vertex (the first listed) has
// moved since it was first grabbed in this view. lastGrabPoint: the hit position itself.
void SetAnchors(MQDocument doc, Point3 hitPosition, MoveState& move) {
  const VertexRef& reference = move.selectedVertices.front();
  move.grabSightMirrored = false;
  const auto origins = move.grabOrigins.find(reference.objectIndex);
  if (origins == move.grabOrigins.end() || origins->second.count(reference.vertexIndex) == 0) {
    return;
  }
  const auto mirrored = move.mirroredSight.find(reference.objectIndex);
  move.grabSightMirrored =
      mirrored != move.mirroredSight.end() && mirrored->second.count(reference.vertexIndex) != 0;
  MQObject object = FindObject(doc, reference.objectIndex);
  Point3 present;
  if (object == nullptr || !ReadVertex(object, reference.vertexIndex, present)) {
    return;
  }
  // A hit position that is no usable point stands for the reference vertex itself, which the hit touched.
  const Point3 grab = IsWritable(hitPosition) ? hitPosition : present;
  move.grabOrigin = origins->second.at(reference.vertexIndex).position + (grab - present);
  move.lastGrabPoint = grab;
}

// The partner search works in storage that the drag holds anyway and fills only after it: the list's
// unique IDs (listedIds, made by the grab) take its answers, the drag step's reads (stepStart, made by the
// first step) its read of the positions. Hands borrowed back to its owner, empty, when the list takes
// most of it (an entry a vertex each): a whole-mesh press then finds it in place next time instead of
// making it afresh, which on a system that takes freed pages back faults them in again at every press; a
// small list does not keep a big object's worth.
template <typename T>
void GiveBack(std::vector<T>& owner, std::vector<T>& borrowed, std::size_t listed) {
  if (borrowed.capacity() <= 2 * listed) {
    owner.swap(borrowed);
  }
  owner.clear();
}

}  // namespace

bool PickAndSelect(MoveState& move, ViewPair& views, MQDocument doc, MQScene scene, const MouseState& state,
                   const DragRelease& release) {
  FinishDrag(move, views, doc, release);  // the host lost the button-up of the last drag
  if (doc == nullptr) {
    return true;
  }
  EditOptions editOptions = GetEditOptions();
  HitInfo hit = HitRequestFor(editOptions);
  if (!HitTest(scene, state.x, state.y, hit)) {
    host.MQDoc_ClearSelect(doc, kSelectAllKinds);
    move.selectedVertices.clear();
    RedrawAllViews();
    return true;
  }
  ChangeSelection(doc, hit, state.shift);
  move.selectedVertices.clear();
  GatherSelectedVertices(doc, editOptions, move.selectedVertices, move.scratch);
  TurnViewsOver(CaptureViewSnapshot(scene), move, views);
  // The partners and centre vertices are those of this press: an earlier press's may name vertices that
  // have moved, or been renumbered, since. They come first, so that the grab takes the positions that the
  // partner search has read.
  move.centreVertices.clear();
  EmptyKeepingStorage(move.mirrorPartners);
  move.partnerIds.clear();
  move.scratch.positionsObject = -1;
  move.scratch.positions.swap(move.stepStart);  // lent until the end of the press (GiveBack)
  move.scratch.partners.swap(move.listedIds);
  if (editOptions.symmetry != 0) {
    FindMirrorPartners(doc, move.selectedVertices, move);
  }
  GiveBack(move.listedIds, move.scratch.partners, move.selectedVertices.size());
  RecordGrab(doc, move);
  if (!move.selectedVertices.empty()) {
    SetAnchors(doc, hit.hitPos, move);
  }
  GiveBack(move.stepStart, move.scratch.positions, move.selectedVertices.size());
  move.scratch.Release();  // the drag needs none of the rest
  // The maps emptied in their storage keep only the objects that this press entered vertices of.
  DropEmptyObjects(move.movedInCurrentView);
  DropEmptyObjects(move.grabOrigins);
  DropEmptyObjects(move.mirrorPartners);
  SetStatusString(kDragHint);
  RedrawAllViews();
  return true;
}
