#pragma once

// The selection sets of the simulated document: an ordered set with a stamp that changes with every
// change of the contents, so that a look-up table built from the set can tell whether it is still valid.
// A stamp is never handed out twice; a copy carries the stamp of the contents it copied.

#include <cstdint>
#include <set>
#include <utility>

namespace sim {

template <typename Key>
class SelectionSet {
 public:
  using const_iterator = typename std::set<Key>::const_iterator;

  SelectionSet() = default;
  SelectionSet(std::set<Key> items) : items_(std::move(items)), stamp_(NextStamp()) {}  // NOLINT: as a set
  SelectionSet(const SelectionSet&) = default;
  SelectionSet& operator=(const SelectionSet&) = default;
  SelectionSet(SelectionSet&& other) noexcept : items_(std::move(other.items_)), stamp_(other.stamp_) {
    other.Changed();
  }
  SelectionSet& operator=(SelectionSet&& other) noexcept {
    items_ = std::move(other.items_);
    stamp_ = other.stamp_;
    other.Changed();
    return *this;
  }
  ~SelectionSet() = default;

  operator const std::set<Key>&() const { return items_; }  // NOLINT: read as a set
  const std::set<Key>& items() const { return items_; }
  std::uint64_t stamp() const { return stamp_; }

  const_iterator begin() const { return items_.begin(); }
  const_iterator end() const { return items_.end(); }
  std::size_t size() const { return items_.size(); }
  bool empty() const { return items_.empty(); }
  std::size_t count(const Key& key) const { return items_.count(key); }

  template <typename... Args>
  std::pair<const_iterator, bool> emplace(Args&&... args) {
    Changed();
    return items_.emplace(std::forward<Args>(args)...);
  }
  std::size_t erase(const Key& key) {
    Changed();
    return items_.erase(key);
  }
  const_iterator erase(const_iterator it) {
    Changed();
    return items_.erase(it);
  }
  void clear() {
    Changed();
    items_.clear();
  }
  void swap(std::set<Key>& other) {
    Changed();
    items_.swap(other);
  }

  friend bool operator==(const SelectionSet& a, const std::set<Key>& b) { return a.items_ == b; }
  friend bool operator==(const SelectionSet& a, const SelectionSet& b) { return a.items_ == b.items_; }

 private:
  static std::uint64_t NextStamp() {
    static std::uint64_t next = 0;
    return ++next;
  }
  void Changed() { stamp_ = NextStamp(); }

  std::set<Key> items_;
  std::uint64_t stamp_ = NextStamp();
};

}  // namespace sim
