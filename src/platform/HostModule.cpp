#include "platform/HostModule.h"

#if defined(_WIN32)
#include <windows.h>

void* OpenHostModule(const char* exeName) {
  HMODULE module = exeName != nullptr ? GetModuleHandleA(exeName) : nullptr;
  // The host may report a name that does not match its loaded module (a relative path, another case);
  // the process's own executable is the host all the same.
  if (module == nullptr) {
    module = GetModuleHandleA(nullptr);
  }
  return reinterpret_cast<void*>(module);
}

void* FindHostSymbol(const char* name, void* module) {
  if (module == nullptr) {
    return nullptr;
  }
  return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(module), name));
}

#else
#include <dlfcn.h>

void* OpenHostModule(const char* /*exeName*/) {
  // The host functions are exported by the program that loaded us, found in the global scope.
  return dlopen(nullptr, RTLD_NOW);
}

void* FindHostSymbol(const char* name, void* module) {
  if (module == nullptr) {
    return nullptr;
  }
  return dlsym(module, name);
}

#endif
