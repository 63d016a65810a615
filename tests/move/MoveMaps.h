/*
 * Lets a test compare the dense vertex sets and maps with a plain std::set or std::map, and lets
 * gtest print their entries when the two differ. Both the comparisons and the printers read the
 * containers through ForEach.
 */
#pragma once

// The MOVE maps of one object against ordered containers written in a test, and printed readably.

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <set>
#include <vector>

#include "move/ObjectVertexMap.h"

inline bool operator==(const ObjectVertexSet& a, const std::set<int>& b) {
  std::set<int> entries;
  a.ForEach([&entries](int v) { entries.insert(v); });
  return entries == b;
}

template <typename T>
bool operator==(const ObjectVertexMap<T>& a, const std::map<int, T>& b) {
  std::map<int, T> entries;
  // Copying into an ordered map first makes the result independent of ForEach's visiting order.
  a.ForEach([&entries](int v, const T& value) { entries[v] = value; });
  return entries == b;
}

inline void PrintTo(const ObjectVertexSet& a, std::ostream* out) {
  *out << "{";
  a.ForEach([out](int v) { *out << " " << v; });
  *out << " }";
}

template <typename T>
void PrintTo(const ObjectVertexMap<T>& a, std::ostream* out) {
  *out << "{";
  a.ForEach([out](int v, const T& value) { *out << " " << v << ": " << ::testing::PrintToString(value); });
  *out << " }";
}
