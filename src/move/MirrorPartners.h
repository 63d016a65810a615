#pragma once

#include <cstddef>
#include <vector>

#include "geometry/Point3.h"
#include "host/HostCall.h"
#include "move/MoveState.h"

// Squared distance within which a vertex counts as the partner of a mirror point: one world unit.
constexpr float kMirrorRadiusSquared = 1.0f;

// A vertex that the partner search may choose.
struct MirrorCandidate {
  int vertex = 0;   // index in its object
  Point3 position;  // world
};

// Nearest-vertex queries around mirror points, over the candidate vertices of one object: built once
// (a k-d tree, O(n log n)), then asked once per mirror point (about O(log n) each).
//
// The answer is exactly that of comparing the point with every candidate in ascending vertex order,
// keeping a candidate whenever its squared distance d = dx*dx + dy*dy + dz*dz (single precision, in this
// order) is not greater than the best so far, which starts at kMirrorRadiusSquared: the smallest d wins,
// a tie goes to the higher vertex index, and d = kMirrorRadiusSquared is still accepted.
class MirrorIndex {
 public:
  // Candidates whose position is not finite are left out; they could never be within the radius.
  explicit MirrorIndex(std::vector<MirrorCandidate> candidates);

  // The vertex index of the partner of point, or -1 when no candidate lies within the radius or point is
  // not finite.
  int FindPartner(Point3 point) const;
  // The same among the candidates and one more, which is not in the index.
  int FindPartner(Point3 point, const MirrorCandidate& also) const;

 private:
  void Build(std::size_t begin, std::size_t end);
  void Search(std::size_t begin, std::size_t end, Point3 point, float& best, int& bestVertex) const;

  // The tree in place: a range of more than a leaf's entries is split at its middle entry, on the axis
  // stored at that entry's position in axes_; entries before the middle lie on or below its coordinate on
  // that axis, entries after it on or above.
  std::vector<MirrorCandidate> nodes_;
  std::vector<unsigned char> axes_;
};

// Whether a vertex at x = candidateX may be the mirror partner of one at x = listedX: it lies across the
// plane, neither on it (either zero), so that no vertex on the plane or on the listed vertex's own side is
// ever moved as another's partner.
inline bool AcrossThePlane(float listedX, float candidateX) {
  return (listedX > 0.0f && candidateX < 0.0f) || (listedX < 0.0f && candidateX > 0.0f);
}

// For each entry (i, v) of list, in list order, finds the vertex of object i nearest the mirror image
// (-x, y, z) of v's position among v itself and the vertices across the plane from v, of those that a face
// uses, by MirrorIndex's rule, and enters movedInCurrentView[i][partner], mirrorPartners[i][partner] = v
// and mirrorPartners[i][v] = partner; later entries overwrite earlier ones. Entries of a missing object and
// vertices at x = 0 (either zero) get no partner. The centre vertices, those at x = 0 and those that are
// their own partner, are entered in centreVertices. The caller empties centreVertices and mirrorPartners at
// each press.
//
// Each object's vertices are read once per call for a run of entries with the same object index (the
// list is normally sorted, so once per object); a null doc finds nothing.
void FindMirrorPartners(MQDocument doc, const std::vector<VertexRef>& list, MoveState& state);
