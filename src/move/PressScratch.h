#pragma once

// Working storage of the MOVE press, filled afresh by every press and given back at its end: the drag
// that follows holds only what it uses (the storage of a million-vertex press is some 35 bytes a vertex,
// and making it anew costs the next press about 2 %). The storage of the positions and of the answers is
// lent by the drag's and goes back to it (PickAndSelect).

#include <map>
#include <vector>

#include "geometry/Point3.h"
#include "move/PartnerGrid.h"

// Bits of a vertex's mark in the gathering's walk over the faces.
constexpr unsigned char kVertexGathered = 1;     // in the list
constexpr unsigned char kVertexInFace = 2;       // a face uses it
constexpr unsigned char kVertexNotSelected = 4;  // the host said it is not selected itself

struct PressScratch {
  // Per gathered object: a mark per vertex index below the vertex count that the walk saw.
  std::map<int, std::vector<unsigned char>> marks;
  std::vector<Point3> positions;     // the partner search's read of one object
  int positionsObject = -1;          // that object's index, -1 until this press's search has read one
  std::vector<unsigned char> roles;  // per vertex, what it is to the search (kPartner... bits)
  std::vector<int> partners;         // per vertex, the search's answer
  PartnerGrid grid;

  // When this press's partner search has read vertex of object, its position, which nothing has moved
  // since within the press.
  bool ReadAtThisPress(int object, int vertex, Point3& position) const {
    if (object != positionsObject || vertex < 0 || static_cast<std::size_t>(vertex) >= roles.size() ||
        (roles[vertex] & (kPartnerItself | kPartnerAsked)) == 0) {
      return false;
    }
    position = positions[vertex];
    return true;
  }

  // Gives the storage back.
  void Release() { *this = PressScratch(); }
};
