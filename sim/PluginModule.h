#pragma once

// Loading a plug-in module the way the modeller does: open it, find its fourteen entry points by name.

#include <string>

#include "host/HostCall.h"

namespace sim {

// The plug-in's entry points, typed as the host calls them.
struct PluginExports {
  void(MQ_CALL* MQGetPlugInID)(unsigned int* productId, unsigned int* pluginId) = nullptr;
  const char*(MQ_CALL* MQGetPlugInName)() = nullptr;
  int(MQ_CALL* MQGetPlugInType)() = nullptr;
  const char*(MQ_CALL* MQEnumString)(int index) = nullptr;
  const char*(MQ_CALL* MQEnumFileType)(int index) = nullptr;
  const char*(MQ_CALL* MQEnumFileExt)(int index) = nullptr;
  int(MQ_CALL* MQImportFile)(int index, const char* filename, MQDocument doc) = nullptr;
  int(MQ_CALL* MQExportFile)(int index, const char* filename, MQDocument doc) = nullptr;
  int(MQ_CALL* MQCreate)(int index, MQDocument doc) = nullptr;
  int(MQ_CALL* MQModifyObject)(int index, MQDocument doc) = nullptr;
  int(MQ_CALL* MQModifySelect)(int index, MQDocument doc) = nullptr;
  int(MQ_CALL* MQOnEvent)(MQDocument doc, int eventCode, void* option) = nullptr;
  unsigned int(MQ_CALL* MQCheckVersion)(unsigned int hostVersion) = nullptr;
  int(MQ_CALL* MQInit)(const char* exeName) = nullptr;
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
