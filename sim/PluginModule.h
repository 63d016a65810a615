#pragma once

// Loading a plug-in module the way the modeller does: open it, find its fourteen entry points by name.
// A build without dynamic loading (WebAssembly) links the plug-in in: its one module stands for every
// path, and the entry points come from a table instead of the module's symbols.

#include <string>

#include "host/HostCall.h"

namespace sim {

// The plug-in's fourteen entry points: X(result, name, parameters).
#define SIM_PLUGIN_ENTRY_POINTS(X)                                          \
  X(void, MQGetPlugInID, (unsigned int* productId, unsigned int* pluginId)) \
  X(const char*, MQGetPlugInName, ())                                       \
  X(int, MQGetPlugInType, ())                                               \
  X(const char*, MQEnumString, (int index))                                 \
  X(const char*, MQEnumFileType, (int index))                               \
  X(const char*, MQEnumFileExt, (int index))                                \
  X(int, MQImportFile, (int index, const char* filename, MQDocument doc))   \
  X(int, MQExportFile, (int index, const char* filename, MQDocument doc))   \
  X(int, MQCreate, (int index, MQDocument doc))                             \
  X(int, MQModifyObject, (int index, MQDocument doc))                       \
  X(int, MQModifySelect, (int index, MQDocument doc))                       \
  X(int, MQOnEvent, (MQDocument doc, int eventCode, void* option))          \
  X(unsigned int, MQCheckVersion, (unsigned int hostVersion))               \
  X(int, MQInit, (const char* exeName))

// The plug-in's entry points, typed as the host calls them.
struct PluginExports {
// NOLINTNEXTLINE(bugprone-macro-parentheses): the arguments are a type, a name and a parameter list.
#define SIM_ENTRY_POINTER(result, name, params) result(MQ_CALL* name) params = nullptr;
  SIM_PLUGIN_ENTRY_POINTS(SIM_ENTRY_POINTER)
#undef SIM_ENTRY_POINTER
};

// One opened module. Closing it (or destroying this) unloads the module.
class PluginModule {
 public:
  PluginModule() = default;
  ~PluginModule() { Close(); }
  PluginModule(const PluginModule&) = delete;
  PluginModule& operator=(const PluginModule&) = delete;

  // Opens the module and resolves every entry point; on failure nothing stays open and error says why.
  bool Open(const std::string& path, std::string& error);
  void Close();
  bool open() const { return module_ != nullptr; }
  const PluginExports& exports() const { return exports_; }

 private:
  void* module_ = nullptr;
  PluginExports exports_;
};

// Whether the module at path is mapped into this process now (asked without loading it).
bool IsModuleResident(const std::string& path);

// Full path of the running program, as MQInit is told it.
std::string ExecutablePath();

}  // namespace sim
