#include "sim/Handles.h"

namespace sim {

namespace {

// Tokens look like aligned addresses far from anything real; one counter for every Host of the process.
constexpr uintptr_t kFirstToken = 0x5100000;
uintptr_t nextToken = kFirstToken;
constexpr uintptr_t kTokenStep = 0x10;

}  // namespace

void* HandleTable::Issue(HandleTarget target) {
  uintptr_t token = nextToken;
  nextToken += kTokenStep;
  live_[token] = target;
  return reinterpret_cast<void*>(token);  // NOLINT(performance-no-int-to-ptr): never dereferenced
}

const HandleTarget* HandleTable::Find(const void* token) const {
  auto it = live_.find(reinterpret_cast<uintptr_t>(token));
  return it == live_.end() ? nullptr : &it->second;
}

void HandleTable::Revoke(const void* token) { live_.erase(reinterpret_cast<uintptr_t>(token)); }

bool HandleTable::WasIssued(const void* token) {
  auto value = reinterpret_cast<uintptr_t>(token);
  return value >= kFirstToken && value < nextToken && (value - kFirstToken) % kTokenStep == 0;
}

}  // namespace sim
