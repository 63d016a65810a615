#pragma once

// The lean mode's answers to the selection queries: a flag per vertex, per face and per line of each
// object, made from the document's selection sets and made again whenever a set's stamp shows that it
// changed. A query is then one look-up, as cheap as reading a position, where the ordered sets cost a
// tree search.

#include <cstdint>
#include <utility>
#include <vector>

#include "sim/Document.h"

namespace sim {

class SelectionIndex {
 public:
  // Whether the selection of doc holds the element; object must be an index of doc, vertex, face and
  // line not negative.
  bool Vertex(const Document& doc, int object, int vertex);
  bool Face(const Document& doc, int object, int face);
  bool Line(const Document& doc, int object, int face, int line);

 private:
  // Flags by object, then element; an element beyond a flag table is not selected.
  using Flags = std::vector<std::vector<std::uint8_t>>;
  static bool Flag(const Flags& flags, int object, int element);
  // Flag, with flags made again from set when its stamp is not the one they were made from.
  static bool Lookup(const SelectionSet<std::pair<int, int>>& set, Flags& flags, std::uint64_t& stamp,
                     int object, int element);

  Flags vertices_, faces_;
  Flags lines_;  // per face: bit k for line k < 8; longer faces' later lines are asked of the set
  std::uint64_t vertexStamp_ = 0, faceStamp_ = 0, lineStamp_ = 0;
};

}  // namespace sim
