#pragma once

// A plug-in linked into the test program, for tests of the simulated host itself: it binds the host
// functions and reports the tool's IDs as the real module does, and its MQOnEvent runs the test's script.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "host/HostFunctions.h"
#include "platform/HostModule.h"
#include "plugin/Identity.h"
#include "sim/Host.h"

namespace simtest {

struct Script {
  std::function<int(MQDocument doc, int code, void* option)> onEvent;
  unsigned int versionAnswer = kInterfaceVersion;  // what MQCheckVersion answers
  bool initSucceeds = true;
  unsigned int askedVersion = 0;  // what the host passed
  std::string initName;
  std::vector<int> events;  // every event code received, in order
};

inline Script& CurrentScript() {
  static Script script;
  return script;
}

// The entry points: named functions, since a lambda does not convert to the host's calling convention.
inline void MQ_CALL ScriptGetPlugInId(unsigned int* product, unsigned int* plugin) {
  *product = kProductId;
  *plugin = kPluginId;
}
inline const char* MQ_CALL ScriptName() { return "scripted"; }
inline int MQ_CALL ScriptType() { return kPluginKindCommand; }
inline const char* MQ_CALL ScriptEnum(int) { return nullptr; }
inline int MQ_CALL ScriptFile(int, const char*, MQDocument) { return 0; }
inline int MQ_CALL ScriptModify(int, MQDocument) { return 0; }
inline int MQ_CALL ScriptOnEvent(MQDocument doc, int code, void* option) {
  Script& script = CurrentScript();
  script.events.push_back(code);
  return script.onEvent ? script.onEvent(doc, code, option) : 0;
}
inline unsigned int MQ_CALL ScriptCheckVersion(unsigned int version) {
  CurrentScript().askedVersion = version;
  return CurrentScript().versionAnswer;
}
inline int MQ_CALL ScriptInit(const char* exeName) {
  CurrentScript().initName = exeName;
  return CurrentScript().initSucceeds && BindHostFunctions(FindHostSymbol, OpenHostModule(exeName)) ? 1 : 0;
}

inline sim::PluginExports ScriptedExports() {
  sim::PluginExports e;
  e.MQGetPlugInID = ScriptGetPlugInId;
  e.MQGetPlugInName = ScriptName;
  e.MQGetPlugInType = ScriptType;
  e.MQEnumString = ScriptEnum;
  e.MQEnumFileType = ScriptEnum;
  e.MQEnumFileExt = ScriptEnum;
  e.MQImportFile = ScriptFile;
  e.MQExportFile = ScriptFile;
  e.MQCreate = ScriptModify;
  e.MQModifyObject = ScriptModify;
  e.MQModifySelect = ScriptModify;
  e.MQOnEvent = ScriptOnEvent;
  e.MQCheckVersion = ScriptCheckVersion;
  e.MQInit = ScriptInit;
  return e;
}

// A Host with the scripted plug-in loaded, a fresh script, and the host's bound table saved and put back.
class ScriptedHost : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = host;
    CurrentScript() = Script{};
    ASSERT_TRUE(simHost.LoadLinked(ScriptedExports()));
  }
  void TearDown() override { host = saved_; }

  Script& script() { return CurrentScript(); }

  sim::Host simHost;

 private:
  HostFunctions saved_;
};

}  // namespace simtest
