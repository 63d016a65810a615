/*
 * Answers selection queries from flag tables derived from the document's ordered sets. Each query
 * first compares the set's stamp with the one its table was built from, and rebuilds the whole
 * table if they differ. The three kinds have separate tables and stamps, so a change to one set
 * leaves the others' tables valid.
 */
#include "sim/SelectionIndex.h"

#include <cstddef>
#include <tuple>

namespace sim {

namespace {

constexpr int kLineBits = 8;

// Grows the table as needed; indices must not be negative, and the reference holds only until the
// table next grows.
std::uint8_t& Slot(std::vector<std::vector<std::uint8_t>>& flags, int object, int element) {
  if (flags.size() <= static_cast<std::size_t>(object)) {
    flags.resize(static_cast<std::size_t>(object) + 1);
  }
  std::vector<std::uint8_t>& row = flags[object];
  if (row.size() <= static_cast<std::size_t>(element)) {
    row.resize(static_cast<std::size_t>(element) + 1, 0);
  }
  return row[element];
}

}  // namespace

bool SelectionIndex::Flag(const Flags& flags, int object, int element) {
  return static_cast<std::size_t>(object) < flags.size() &&
         static_cast<std::size_t>(element) < flags[object].size() && flags[object][element] != 0;
}

bool SelectionIndex::Lookup(const SelectionSet<std::pair<int, int>>& set, Flags& flags, std::uint64_t& stamp,
                            int object, int element) {
  // Set stamps start at 1 and the stored stamp at 0, so the first query builds the table. Stamps
  // are not reused, so passing another document also rebuilds it unless its set is an unchanged
  // copy.
  if (stamp != set.stamp()) {
    flags.clear();
    for (const auto& entry : set) {
      if (entry.first >= 0 && entry.second >= 0) {
        Slot(flags, entry.first, entry.second) = 1;
      }
    }
    stamp = set.stamp();
  }
  return Flag(flags, object, element);
}

bool SelectionIndex::Vertex(const Document& doc, int object, int vertex) {
  return Lookup(doc.selectedVertices, vertices_, vertexStamp_, object, vertex);
}

bool SelectionIndex::Face(const Document& doc, int object, int face) {
  return Lookup(doc.selectedFaces, faces_, faceStamp_, object, face);
}

bool SelectionIndex::Line(const Document& doc, int object, int face, int line) {
  if (line >= kLineBits) {
    return doc.selectedLines.count({object, face, line}) != 0;
  }
  if (lineStamp_ != doc.selectedLines.stamp()) {
    lines_.clear();
    for (const auto& entry : doc.selectedLines) {
      const int o = std::get<0>(entry);
      const int f = std::get<1>(entry);
      const int k = std::get<2>(entry);
      if (o >= 0 && f >= 0 && k >= 0 && k < kLineBits) {
        Slot(lines_, o, f) |= static_cast<std::uint8_t>(1u << k);
      }
    }
    lineStamp_ = doc.selectedLines.stamp();
  }
  return static_cast<std::size_t>(object) < lines_.size() &&
         static_cast<std::size_t>(face) < lines_[object].size() && (lines_[object][face] & (1u << line)) != 0;
}

}  // namespace sim
