#pragma once

#include <map>
#include <set>
#include <vector>

#include "geometry/Point3.h"
#include "geometry/ViewSnapshot.h"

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

// Per-object vertex maps, keyed by object index, then vertex index. A set holds the vertices present.
using VertexSet = std::map<int, std::set<int>>;
template <typename T>
using VertexMap = std::map<int, std::map<int, T>>;

// What MOVE mode carries from one mouse event to the next.
struct MoveState {
  std::vector<VertexRef> selectedVertices;  // gathered selection: no duplicates, ascending
  Point3 grabOrigin;       // world; where the grabbed point stood when this view's work began
  Point3 lastGrabPoint;    // world; where the grabbed point stood at the previous drag step
  bool dragMoved = false;  // a drag step moved the list since the press
  bool selectionMovedInPreviousView = false;  // every listed vertex was grabbed in the previous view
  VertexSet movedInPreviousView;              // grabbed in the previous view (with their mirror partners)
  VertexSet movedInCurrentView;               // grabbed in the current view (with their mirror partners)
  VertexSet symmetryDrivers;      // vertices whose partner a release last placed as their mirror image
  VertexMap<Point3> grabOrigins;  // world; position of each vertex when first grabbed in this view
  VertexMap<int> mirrorPartners;  // mirror partner of a vertex, entered both ways
  VertexSet centreVertices;       // listed vertices on x = 0 or their own mirror partner at this press
  ViewSnapshot mirroredView;      // scratch of the release: the current view mirrored at x = 0

  // Empties the maps and the list, giving back the list's storage (ClearMoveState). Anchors, flags and
  // views keep their values.
  void ClearMoveState();
};
