#pragma once

// Opaque handles of the simulated host. A handle is a token that names one thing of the host; tokens
// come from one process-wide counter and are never reused, so a handle kept past the life of what it
// named (or of the whole Host) is recognised as stale.

#include <cstdint>
#include <unordered_map>

namespace sim {

enum class HandleKind { Document, Scene, Object, DrawingObject, Window };

struct HandleTarget {
  HandleKind kind = HandleKind::Document;
  int index = 0;   // scene index, object slot
  int serial = 0;  // objects: Object::serial() of the object the handle was made for
};

class HandleTable {
 public:
  // A fresh token for target.
  void* Issue(HandleTarget target);
  // What token names, or null when it is null, revoked or was never issued by this table.
  const HandleTarget* Find(const void* token) const;
  void Revoke(const void* token);
  // Whether token was ever issued, by any table of this process: a handle that Find does not know is then
  // stale, else not a handle of the host at all.
  static bool WasIssued(const void* token);

 private:
  std::unordered_map<uintptr_t, HandleTarget> live_;
};

}  // namespace sim
