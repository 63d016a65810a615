#pragma once

// Random sessions against the real plug-in module in a simulated host that misbehaves on purpose (every
// fault of sim/Faults.h at one rate), with a user who turns views, switches documents mid-gesture and
// deletes things between events. After every event the session checks what must hold whatever happens:
//
// - the host's misuse log is empty (no null or stale handle, no index out of range, nothing non-finite);
// - every vertex of the document lies within the working range (IsWritable);
// - no face repeats a vertex;
// - a drag step moves only vertices of the selection that its press left;
// - every edit of the plug-in has been followed by an undo step by the next press, activation or exit.
//
// A session is a pure function of its seed: the same seed gives the same events and the same faults, so
// the first check that fails marks the shortest prefix of the session that fails.

#include <cstdint>
#include <optional>
#include <string>

struct SessionFailure {
  int64_t event = 0;  // index of the event after which (or before which) the check failed
  std::string what;
};

// Runs the first events events of the session of seed with every fault at faultRate, then (with
// endSession) deactivates the tool and exits; the first failure, or none.
std::optional<SessionFailure> RunFaultySession(uint32_t seed, int64_t events, double faultRate,
                                               bool endSession = true);
