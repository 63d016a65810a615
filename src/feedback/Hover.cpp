// The hover record: on every MOVE-mode pointer move, the element under the pointer, kept by its vertices'
// unique IDs so that the outline stays on the same vertices when indices shift before the next redraw.
// Each move asks for one redraw; a move onto another element asks for a second one once the record has
// changed. The record of every hit is built, unique IDs included, before it is compared with the one kept.

#include <utility>
#include <vector>

#include "feedback/HoverHighlight.h"
#include "host/DocumentAccess.h"
#include "host/HostFunctions.h"
#include "host/Station.h"
#include "move/HitRequest.h"

namespace {

// Whether two records name the same element: the same kind, object, the indices the kind uses, and the
// same vertices by unique ID (indices that the host has renumbered since may name another element).
bool SameElement(const HoverHighlight& a, const HoverHighlight& b) {
  if (a.hitType != b.hitType) {
    return false;
  }
  if (a.hitType == kHitNothing) {
    return true;
  }
  if (a.objectIndex != b.objectIndex || a.vertexIds != b.vertexIds) {
    return false;
  }
  switch (a.hitType) {
    case kHitVertex:
      return a.vertexIndex == b.vertexIndex;
    case kHitLine:
      return a.lineIndex == b.lineIndex && a.faceIndex == b.faceIndex;
    case kHitFace:
      return a.faceIndex == b.faceIndex;
    default:
      return true;
  }
}

// Every corner of the face, in its own order; none for a face the object does not have.
std::vector<int> FaceCorners(MQObject object, int face) {
  std::vector<int> corners;
  if (face < 0 || face >= host.MQObj_GetFaceCount(object)) {
    return corners;
  }
  const int count = host.MQObj_GetFacePointCount(object, face);
  if (count > 0) {
    corners.resize(static_cast<size_t>(count));
    host.MQObj_GetFacePointArray(object, face, corners.data());
  }
  return corners;
}

// The record of hit, with vertex indices still in vertexIds. An element that cannot be outlined (its
// object gone, a face without corners, a line number outside its face) is recorded as nothing.
HoverHighlight RecordOf(MQObject object, const HitInfo& hit) {
  HoverHighlight record;
  record.objectIndex = hit.hitObject;
  if (object == nullptr) {
    return record;
  }
  switch (hit.hitType) {
    case kHitVertex:
      record.vertexIndex = hit.hitVertex;
      record.vertexIds = {hit.hitVertex};
      record.visibility = kVisibilityPoints;
      break;
    case kHitLine: {
      const std::vector<int> corners = FaceCorners(object, hit.hitFace);
      const int count = static_cast<int>(corners.size());
      if (hit.hitLine < 0 || hit.hitLine >= count) {
        return record;
      }
      record.lineIndex = hit.hitLine;
      record.faceIndex = hit.hitFace;
      // Line k joins corners k and k + 1; the last line closes back to corner 0.
      record.vertexIds = {corners[hit.hitLine], corners[(hit.hitLine + 1) % count]};
      record.visibility = kVisibilityLines;
      break;
    }
    case kHitFace:
      record.faceIndex = hit.hitFace;
      record.vertexIds = FaceCorners(object, hit.hitFace);
      if (record.vertexIds.empty()) {
        return record;
      }
      record.visibility = kVisibilityLines;
      break;
    default:
      break;  // an unknown kind is remembered with nothing to outline
  }
  record.hitType = hit.hitType;
  return record;
}

// Vertex indices to unique IDs; -1 (which resolves to nothing at the draw) for an index the object does
// not have.
void ToUniqueIds(MQObject object, std::vector<int>& vertices) {
  const int vertexCount = host.MQObj_GetVertexCount(object);
  for (int& vertex : vertices) {
    vertex = vertex >= 0 && vertex < vertexCount ? host.MQObj_GetVertexUniqueID(object, vertex) : -1;
  }
}

}  // namespace

bool TrackHover(HoverHighlight& hover, PointerRecord& pointer, MQDocument doc, MQScene scene,
                const MouseState& state) {
  pointer = {state.x, state.y, scene};
  RedrawAllViews();
  HitInfo hit = HitRequestFor(GetEditOptions());
  HitTest(scene, state.x, state.y, hit);
  MQObject object = hit.hitType != kHitNothing ? FindObject(doc, hit.hitObject) : nullptr;
  HoverHighlight record = RecordOf(object, hit);
  if (record.hitType != kHitNothing) {
    ToUniqueIds(object, record.vertexIds);
  }
  if (SameElement(hover, record)) {
    return false;
  }
  hover = std::move(record);
  RedrawAllViews();
  return false;
}
