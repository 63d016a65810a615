#pragma once

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <map>
#include <type_traits>
#include <vector>

// The value of a vertex set's entries: presence alone.
struct Present {};

// The vertices of one object that a MOVE map holds, each with a value (none for Present). Dense over the
// window of vertex indices entered since the last clear: a look-up is one index, an entry costs a byte
// plus its value, and the window grows geometrically at either end, so that entering n vertices in any
// order costs O(n + window).
template <typename T>
class ObjectVertexMap {
 public:
  bool empty() const { return count_ == 0; }
  std::size_t size() const { return count_; }
  std::size_t count(int vertex) const {
    const std::size_t slot = Slot(vertex);
    return slot < present_.size() && present_[slot] != 0 ? 1 : 0;
  }

  // Enters vertex (with a value-initialised value) unless present.
  void insert(int vertex) { Enter(vertex); }
  // Widens the window to take the vertices low ... high at once, with no room to spare: for a caller
  // that knows the range it is about to enter.
  void Reserve(int low, int high) {
    if (low > high) {
      return;
    }
    if (present_.empty()) {
      Rewindow(low, static_cast<std::size_t>(static_cast<long long>(high) - low + 1));
      return;
    }
    const long long end = std::max<long long>(static_cast<long long>(base_) + present_.size(), 1LL + high);
    const int newBase = std::min(base_, low);
    Rewindow(newBase, static_cast<std::size_t>(end - newBase));
  }
  // The value of vertex, entered first when absent.
  template <typename U = T, typename = std::enable_if_t<!std::is_empty<U>::value>>
  U& operator[](int vertex) {
    return values_[Enter(vertex)];
  }
  // The value of a present vertex.
  template <typename U = T, typename = std::enable_if_t<!std::is_empty<U>::value>>
  const U& at(int vertex) const {
    return values_[Slot(vertex)];
  }
  // The value of vertex, or fallback when absent.
  template <typename U = T, typename = std::enable_if_t<!std::is_empty<U>::value>>
  U Get(int vertex, U fallback) const {
    return count(vertex) != 0 ? values_[Slot(vertex)] : fallback;
  }
  std::size_t erase(int vertex) {
    if (count(vertex) == 0) {
      return 0;
    }
    present_[Slot(vertex)] = 0;
    --count_;
    return 1;
  }
  // Empties the map but keeps its storage: entering a window of the same length again (Reserve) then
  // makes none afresh, which on a system that takes freed pages back would fault them in again. The
  // values stay as they are: a slot's value is only read while the slot is entered, and entering it sets
  // the value, so that the window made again writes only the marks.
  void Empty() {
    present_.clear();
    base_ = 0;
    count_ = 0;
  }
  // Empties the map and gives back its storage.
  void clear() {
    std::vector<unsigned char>().swap(present_);
    std::vector<T>().swap(values_);
    base_ = 0;
    count_ = 0;
  }

  // Calls visit(vertex) or visit(vertex, value) for every entry, in ascending vertex order.
  template <typename Visit>
  void ForEach(Visit visit) const {
    ForEachSlot([&](int vertex, std::size_t slot) {
      if constexpr (std::is_empty<T>::value) {
        visit(vertex);
      } else {
        visit(vertex, values_[slot]);
      }
    });
  }

  // Equal entries (and values), whatever the windows.
  bool operator==(const ObjectVertexMap& other) const {
    if (count_ != other.count_) {
      return false;
    }
    bool equal = true;
    ForEachSlot([&](int vertex, std::size_t slot) {
      if (other.count(vertex) == 0) {
        equal = false;
      } else if constexpr (!std::is_empty<T>::value) {
        equal = equal && values_[slot] == other.values_[other.Slot(vertex)];
      }
    });
    return equal;
  }
  bool operator!=(const ObjectVertexMap& other) const { return !(*this == other); }

 private:
  // The slot of vertex; out of range (a huge value) below the window.
  std::size_t Slot(int vertex) const {
    return static_cast<std::size_t>(static_cast<long long>(vertex) - base_);
  }
  template <typename Visit>
  void ForEachSlot(Visit visit) const {
    for (std::size_t slot = 0; slot < present_.size(); ++slot) {
      if (present_[slot] != 0) {
        visit(base_ + static_cast<int>(slot), slot);
      }
    }
  }
  // The window [newBase, newBase + size), which must hold the present one, in storage of that size.
  void Rewindow(int newBase, std::size_t size) {
    const std::size_t front = present_.empty() ? 0 : static_cast<std::size_t>(base_ - newBase);
    if (front + present_.size() > size || (!present_.empty() && front == 0 && size == present_.size())) {
      return;
    }
    present_.insert(present_.begin(), front, 0);
    present_.resize(size, 0);
    present_.shrink_to_fit();
    if constexpr (!std::is_empty<T>::value) {
      values_.insert(values_.begin(), front, T{});
      values_.resize(size);
      values_.shrink_to_fit();
    }
    base_ = newBase;
  }

  // Makes vertex present and answers its slot.
  std::size_t Enter(int vertex) {
    if (present_.empty()) {
      base_ = vertex;
    } else if (vertex < base_) {
      // Grow in front by at least the window's length, never below index 0 unless vertex is.
      const long long wanted = static_cast<long long>(base_) - static_cast<long long>(present_.size());
      const long long floor = vertex < 0 ? vertex : 0;
      const int newBase = static_cast<int>(std::min<long long>(vertex, std::max(wanted, floor)));
      Rewindow(newBase, present_.size() + static_cast<std::size_t>(base_ - newBase));
    }
    const std::size_t slot = Slot(vertex);
    if (slot >= present_.size()) {
      present_.resize(slot + 1, 0);
      if constexpr (!std::is_empty<T>::value) {
        values_.resize(slot + 1);
      }
    }
    if (present_[slot] == 0) {
      present_[slot] = 1;
      ++count_;
      if constexpr (!std::is_empty<T>::value) {
        values_[slot] = T{};
      }
    }
    return slot;
  }

  int base_ = 0;                        // vertex index of slot 0
  std::vector<unsigned char> present_;  // per slot: entered
  std::vector<T> values_;               // per slot; empty for Present
  std::size_t count_ = 0;
};

using ObjectVertexSet = ObjectVertexMap<Present>;

// Per-object vertex maps, keyed by object index, then vertex index. A set holds the vertices present.
using VertexSet = std::map<int, ObjectVertexSet>;
template <typename T>
using VertexMap = std::map<int, ObjectVertexMap<T>>;

// Empties every object's map, keeping its storage (ObjectVertexMap::Empty).
template <typename T>
void EmptyKeepingStorage(std::map<int, ObjectVertexMap<T>>& maps) {
  for (auto& object : maps) {
    object.second.Empty();
  }
}

// Drops the objects whose maps are empty, with their storage.
template <typename T>
void DropEmptyObjects(std::map<int, ObjectVertexMap<T>>& maps) {
  for (auto object = maps.begin(); object != maps.end();) {
    object = object->second.empty() ? maps.erase(object) : std::next(object);
  }
}
