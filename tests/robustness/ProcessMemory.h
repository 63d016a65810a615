#pragma once

#include <cstdint>

// The most memory this process has held so far, in bytes: the peak resident set natively, the peak of
// committed private memory on Windows. It only ever grows, so a step's cost is the growth across it.
uint64_t PeakProcessMemory();
