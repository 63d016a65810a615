// Random sessions in a host that misbehaves on purpose, checked after every event (FaultySession.h).
// The test command runs a short smoke of them; longer runs take their size from the environment:
//
//   ORVINEL_SESSION_SEEDS   seeds to run, "1,2,3" or "1-8" (default 1-4)
//   ORVINEL_SESSION_EVENTS  events per session (default 3000)
//   ORVINEL_SESSION_FAULTS  the rate of every fault (default 0.05)

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "tests/robustness/FaultySession.h"

namespace {

std::string Setting(const char* name, const char* fallback) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0' ? value : fallback;
}

std::vector<uint32_t> Seeds(const std::string& text) {
  std::vector<uint32_t> seeds;
  std::stringstream list(text);
  std::string item;
  while (std::getline(list, item, ',')) {
    const size_t dash = item.find('-');
    const uint32_t first = static_cast<uint32_t>(std::stoul(item.substr(0, dash)));
    const uint32_t last =
        dash == std::string::npos ? first : static_cast<uint32_t>(std::stoul(item.substr(dash + 1)));
    for (uint32_t seed = first; seed <= last; ++seed) {
      seeds.push_back(seed);
    }
  }
  return seeds;
}

// A failure names its seed and the shortest prefix that fails: the session is a function of its seed and
// every event is checked, so the events up to the failing one are that prefix (the run without the last of
// them is replayed to show that it passes).
void RunSessions(const std::vector<uint32_t>& seeds, int64_t events, double rate) {
  for (uint32_t seed : seeds) {
    const std::optional<SessionFailure> failure = RunFaultySession(seed, events, rate);
    if (!failure) {
      continue;
    }
    const bool shorterPasses = !RunFaultySession(seed, failure->event - 1, rate, false).has_value();
    ADD_FAILURE() << "seed " << seed << ", fault rate " << rate << ": " << failure->what
                  << "\n  shortest failing prefix: the first " << failure->event << " events"
                  << (shorterPasses ? " (one fewer passes)" : " (one fewer fails too: not reproducible?)")
                  << "\n  replay: ORVINEL_SESSION_SEEDS=" << seed
                  << " ORVINEL_SESSION_EVENTS=" << failure->event << " ORVINEL_SESSION_FAULTS=" << rate;
  }
}

TEST(FaultySessions, EveryCheckHoldsAfterEveryEvent) {
  RunSessions(Seeds(Setting("ORVINEL_SESSION_SEEDS", "1-4")),
              std::stoll(Setting("ORVINEL_SESSION_EVENTS", "3000")),
              std::stod(Setting("ORVINEL_SESSION_FAULTS", "0.05")));
}

// Every answer of the host wrong half of the time.
TEST(FaultySessions, HoldInAHostThatIsWrongHalfTheTime) { RunSessions({101, 102}, 1000, 0.5); }

}  // namespace
