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

#elif defined(__EMSCRIPTEN__)
#include "host/HostFunctions.h"
#include "platform/LinkedSymbols.h"

// Without dynamic loading the host is linked into the same program: its functions come from a table
// made from the one list of host functions.
#define ORVINEL_DECLARE_HOST(result, name, params) extern "C" result MQ_CALL name params;
ORVINEL_HOST_FUNCTIONS(ORVINEL_DECLARE_HOST)
#undef ORVINEL_DECLARE_HOST

namespace {

const LinkedSymbol kHostSymbols[] = {ORVINEL_HOST_FUNCTIONS(ORVINEL_LINKED_SYMBOL)};
int linkedHost = 0;

}  // namespace

void* OpenHostModule(const char* /*exeName*/) { return &linkedHost; }

void* FindHostSymbol(const char* name, void* module) {
  if (module == nullptr) {
    return nullptr;
  }
  return FindLinkedSymbol(kHostSymbols, name);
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
