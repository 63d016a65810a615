#pragma once

#include <cstddef>
#include <vector>

#include "geometry/Point3.h"
#include "geometry/ViewSnapshot.h"
#include "host/HostCall.h"
#include "move/ObjectVertexMap.h"
#include "move/PressScratch.h"

// One vertex of the document: (object index, vertex index), ordered by object, then vertex.
struct VertexRef {
  int objectIndex = 0;
  int vertexIndex = 0;
};

inline bool operator<(const VertexRef& a, const VertexRef& b) {
  return a.objectIndex != b.objectIndex ? a.objectIndex < b.objectIndex : a.vertexIndex < b.vertexIndex;
}
inline bool operator==(const VertexRef& a, const VertexRef& b) {
  return a.objectIndex == b.objectIndex && a.vertexIndex == b.vertexIndex;
}

// Calls visit(first, last) for each run [first, last) of consecutive entries of one object in list; a
// sorted list has one run per object.
template <typename Visit>
void ForEachObjectRun(const std::vector<VertexRef>& list, Visit visit) {
  for (std::size_t first = 0; first < list.size();) {
    std::size_t last = first + 1;
    while (last < list.size() && list[last].objectIndex == list[first].objectIndex) {
      ++last;
    }
    visit(first, last);
    first = last;
  }
}

// The record of a release that placed a vertex's mirror partner at its mirror image: the unique IDs of
// the vertex that drove (the key of its entry) and of the partner it placed, so that the record serves only
// that pair while both are still the vertices at their indices.
struct SymmetryDriver {
  int driverId = -1;
  int placedId = -1;
};
inline bool operator==(const SymmetryDriver& a, const SymmetryDriver& b) {
  return a.driverId == b.driverId && a.placedId == b.placedId;
}

// The grab memory of one vertex: where it stood when first grabbed in the current view, and its unique ID
// then, so that the entry counts only while the vertex at its index is still that one (a renumbering by a
// deletion and compaction, or of the objects, puts other vertices there).
struct GrabOrigin {
  Point3 position;  // world
  int uniqueId = -1;
};
inline bool operator==(const GrabOrigin& a, const GrabOrigin& b) {
  return a.position == b.position && a.uniqueId == b.uniqueId;
}

// What a commit hands over to MOVE: the vertices it made, and those of them that its mirrored pass made,
// whose old line of sight is the mirror image of their stroke point's.
struct DrawnVertices {
  VertexMap<GrabOrigin> origins;
  VertexSet mirroredSight;
};

// What MOVE mode carries from one mouse event to the next. Only MOVE's functions (move/, feedback/Hover.cpp)
// change it, the tool's reset path, and DRAW through its one hand-over (TakeDrawnVertices).
struct MoveState {
  std::vector<VertexRef> selectedVertices;  // gathered selection: no duplicates, ascending
  // the unique ID of each entry's vertex at the press (-1: none), by which the drag and the release find
  // it again after a renumbering
  std::vector<int> listedIds;
  Point3 grabOrigin;       // world; where the grabbed point stood when this view's work began
  Point3 lastGrabPoint;    // world; where the grabbed point stood at the previous drag step
  bool dragMoved = false;  // a drag step moved the list since the press
  bool selectionMovedInPreviousView = false;  // every listed vertex was grabbed in the previous view
  VertexSet movedInPreviousView;              // grabbed in the previous view (with their mirror partners)
  VertexSet movedInCurrentView;               // grabbed in the current view (with their mirror partners)
  // vertices whose partner a release last placed as their mirror image; survives presses and views
  VertexMap<SymmetryDriver> symmetryDrivers;
  VertexMap<GrabOrigin> grabOrigins;  // each vertex when first grabbed in this view
  // grabOrigins entries made by a commit's mirrored pass: their old line of sight is the mirror image of
  // oldView's through the grab origin
  VertexSet mirroredSight;
  bool grabSightMirrored = false;  // the reference vertex of this press is one of mirroredSight
  // mirror partners found at this press: each listed vertex's own answer, and the reverse entry of a
  // partner that is not listed, made by the listed vertex that places it
  VertexMap<int> mirrorPartners;
  VertexMap<int> partnerIds;  // unique IDs of the partners that are not listed, at the press
  VertexSet centreVertices;   // listed vertices on x = 0 or their own mirror partner at this press
  ViewSnapshot mirroredView;  // scratch of the release: the current view mirrored at x = 0

  // Scratch of a drag step, one per entry of selectedVertices: the positions the step read, to take the
  // step back whole, and for the release to tell whether the host took the steps back.
  std::vector<Point3> stepStart;
  Point3 lastStep;  // world; what the last drag step added to each of them (zero: refused)
  // Scratch of the release: a mark per vertex of an object's window, whether it is listed.
  std::vector<unsigned char> releaseMarks;

  PressScratch scratch;  // the press's working storage

  // Empties the maps and the list, giving back the list's storage and the press's (ClearMoveState).
  // Anchors, flags and views keep their values.
  void ClearMoveState();
};

// DRAW's one hand-over to MOVE: the vertices a stroke made, with the positions it made them at, become the
// reference positions (grabOrigins) of MOVE's current view, so that a drag can slide them along the
// stroke's lines of sight (the mirrored pass's along their mirror images). A new stroke hands over none.
void TakeDrawnVertices(MoveState& move, DrawnVertices drawn);

// The index of the vertex with uniqueId in object: index itself while the vertex there still has that ID,
// else where the host has it now; -1 when it is gone (or uniqueId is -1, or object null).
int FindVertex(MQObject object, int vertexCount, int index, int uniqueId);
