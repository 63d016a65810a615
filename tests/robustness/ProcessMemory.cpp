#include "tests/robustness/ProcessMemory.h"

#if defined(_WIN32)
#include <windows.h>
// windows.h first: psapi.h needs its types.
#include <psapi.h>

namespace {

PROCESS_MEMORY_COUNTERS Counters() {
  PROCESS_MEMORY_COUNTERS counters = {};
  counters.cb = sizeof counters;
  GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
  return counters;
}

}  // namespace

// The working set: Wine gives the committed memory counters no meaning, but the working set is the
// process's resident set there, as on Windows.
uint64_t PeakProcessMemory() { return Counters().PeakWorkingSetSize; }
uint64_t CurrentProcessMemory() { return Counters().WorkingSetSize; }

#else
#include <sys/resource.h>
#include <unistd.h>

#include <fstream>

uint64_t PeakProcessMemory() {
  rusage usage = {};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<uint64_t>(usage.ru_maxrss) * 1024;  // kilobytes on Linux
}

uint64_t CurrentProcessMemory() {
  std::ifstream statm("/proc/self/statm");
  uint64_t size = 0;
  uint64_t resident = 0;
  statm >> size >> resident;
  return resident * static_cast<uint64_t>(sysconf(_SC_PAGESIZE));
}

#endif
