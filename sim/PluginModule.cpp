#include "sim/PluginModule.h"

#include <cstring>

#if defined(_WIN32)
#include <windows.h>
#elif defined(__EMSCRIPTEN__)
#include <unistd.h>

#include "platform/LinkedSymbols.h"
#else
#include <dlfcn.h>
#include <unistd.h>
#endif

namespace sim {

namespace {

#if defined(_WIN32)
void* OpenModule(const std::string& path) { return reinterpret_cast<void*>(LoadLibraryA(path.c_str())); }
void CloseModule(void* module) { FreeLibrary(static_cast<HMODULE>(module)); }
void* FindSymbol(void* module, const char* name) {
  return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(module), name));
}
std::string LastError() { return "Windows error " + std::to_string(GetLastError()); }
#elif defined(__EMSCRIPTEN__)
}  // namespace
}  // namespace sim

// The linked-in plug-in's entry points.
#define SIM_DECLARE_ENTRY_POINT(result, name, params) extern "C" result MQ_CALL name params;
SIM_PLUGIN_ENTRY_POINTS(SIM_DECLARE_ENTRY_POINT)
#undef SIM_DECLARE_ENTRY_POINT

namespace sim {
namespace {

const LinkedSymbol kLinkedEntryPoints[] = {SIM_PLUGIN_ENTRY_POINTS(ORVINEL_LINKED_SYMBOL)};

// The module stays in the program; a fresh tool is a fresh instance of the whole program.
int linkedModule = 0;
void* OpenModule(const std::string& /*path*/) { return &linkedModule; }
void CloseModule(void* /*module*/) {}
void* FindSymbol(void* /*module*/, const char* name) { return FindLinkedSymbol(kLinkedEntryPoints, name); }
std::string LastError() { return "no module"; }
#else
// Local binding, as the modeller keeps each plug-in to itself.
void* OpenModule(const std::string& path) { return dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL); }
void CloseModule(void* module) { dlclose(module); }
void* FindSymbol(void* module, const char* name) { return dlsym(module, name); }
std::string LastError() {
  const char* text = dlerror();
  return text != nullptr ? text : "unknown error";
}
#endif

// Looks name up and stores it in the typed slot; false when the module does not export it.
template <typename Function>
bool Resolve(void* module, const char* name, Function& slot, std::string& missing) {
  void* symbol = FindSymbol(module, name);
  if (symbol == nullptr) {
    missing += missing.empty() ? name : std::string(", ") + name;
    return false;
  }
  // Function and object pointers have the same size on every platform we build.
  std::memcpy(&slot, &symbol, sizeof(slot));
  return true;
}

}  // namespace

bool PluginModule::Open(const std::string& path, std::string& error) {
  Close();
  module_ = OpenModule(path);
  if (module_ == nullptr) {
    error = "cannot load " + path + ": " + LastError();
    return false;
  }
  std::string missing;
  bool complete = true;
#define SIM_RESOLVE(result, name, params) \
  complete = Resolve(module_, #name, exports_.name, missing) && complete;
  SIM_PLUGIN_ENTRY_POINTS(SIM_RESOLVE)
#undef SIM_RESOLVE
  if (!complete) {
    error = path + " does not export " + missing;
    Close();
    return false;
  }
  return true;
}

void PluginModule::Close() {
  if (module_ != nullptr) {
    CloseModule(module_);
    module_ = nullptr;
  }
  exports_ = PluginExports{};
}

bool IsModuleResident(const std::string& path) {
#if defined(_WIN32)
  return GetModuleHandleA(path.c_str()) != nullptr;
#elif defined(__EMSCRIPTEN__)
  (void)path;
  return true;
#else
  void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
  if (module != nullptr) {
    dlclose(module);  // drops the reference the question took
  }
  return module != nullptr;
#endif
}

std::string ExecutablePath() {
#if defined(_WIN32)
  char path[MAX_PATH] = {};
  DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
  return std::string(path, length < MAX_PATH ? length : 0);
#else
  char path[4096] = {};
  ssize_t length = readlink("/proc/self/exe", path, sizeof(path) - 1);
  return length > 0 ? std::string(path, static_cast<size_t>(length)) : std::string();
#endif
}

}  // namespace sim
