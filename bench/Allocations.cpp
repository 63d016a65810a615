// The plug-in's own heap, counted where this program can see it: a module that shares this program's
// C++ runtime (the native build) allocates through the operators below, which note for every block
// whether the plug-in's code asked for it. A Windows DLL brings its own runtime, so there it is not seen.

#include <cstdint>
#include <cstdlib>
#include <new>

#include "bench/Bench.h"

#ifndef _WIN32

namespace {

long long pluginBytes = 0;
long long pluginAllocations = 0;

// In front of every block: its size and whether the plug-in allocated it, padded to keep the alignment.
struct alignas(std::max_align_t) Header {
  std::size_t size;
  bool plugin;
};

void* Allocate(std::size_t size) {
  auto* header = static_cast<Header*>(std::malloc(sizeof(Header) + size));
  if (header == nullptr) {
    return nullptr;
  }
  header->size = size;
  header->plugin = sim::CodeOwner::PluginRunning();
  if (header->plugin) {
    pluginBytes += static_cast<long long>(size);
    ++pluginAllocations;
  }
  return header + 1;
}

void Free(void* block) {
  if (block == nullptr) {
    return;
  }
  Header* header = static_cast<Header*>(block) - 1;
  if (header->plugin) {
    pluginBytes -= static_cast<long long>(header->size);
  }
  std::free(header);
}

}  // namespace

void* operator new(std::size_t size) {
  void* block = Allocate(size);
  if (block == nullptr) {
    throw std::bad_alloc();
  }
  return block;
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void operator delete(void* block) noexcept { Free(block); }
void operator delete[](void* block) noexcept { Free(block); }
void operator delete(void* block, std::size_t) noexcept { Free(block); }
void operator delete[](void* block, std::size_t) noexcept { Free(block); }

long long bench::PluginHeapBytes() { return pluginBytes; }
long long bench::PluginAllocations() { return pluginAllocations; }

#else

long long bench::PluginHeapBytes() { return -1; }
long long bench::PluginAllocations() { return -1; }

#endif
