#pragma once

#include <cstdint>

// The most memory this process has held so far, in bytes: the peak resident set natively, the peak
// working set on Windows. It only ever grows, so a step's cost is the growth across it.
uint64_t PeakProcessMemory();

// Memory this process holds now, in bytes: the working set on Windows, the resident set natively (noisy
// under AddressSanitizer, which keeps freed memory in quarantine).
uint64_t CurrentProcessMemory();
