// The module's entry points: thin trampolines from the host's calls to the one tool object.
//
// An exception must never cross into the host, where it would end the modeller's process with the user's
// unsaved work: every entry answers its failure value instead. MQOnEvent also answers 0, and does nothing,
// until MQInit has bound the host functions; the identity entries need no host function and answer at
// any time, as the host may ask them before MQInit.

#include "host/HostFunctions.h"
#include "platform/HostModule.h"
#include "plugin/Identity.h"
#include "plugin/Orvinel.h"
#include "plugin/Router.h"

namespace {

// The one tool object, built on first use (the language guards concurrent first calls) and destroyed
// when the module is unloaded.
Orvinel& Tool() {
  static Orvinel tool;
  return tool;
}

// work(), or failure when it throws.
template <typename Result, typename Work>
Result Guarded(Result failure, Work work) noexcept {
  try {
    return work();
  } catch (...) {
    return failure;
  }
}

// Makes the tool object; always 0, the answer of the entries that do nothing else.
int BuildTool() noexcept {
  return Guarded(0, [] {
    Tool();
    return 0;
  });
}

}  // namespace

MQ_EXPORT void MQ_CALL MQGetPlugInID(unsigned int* productId, unsigned int* pluginId) {
  Guarded(0, [&] {
    Tool().ReportIds(productId, pluginId);
    return 0;
  });
}

MQ_EXPORT const char* MQ_CALL MQGetPlugInName() {
  return Guarded<const char*>(nullptr, [] { return Tool().DisplayName(); });
}

MQ_EXPORT int MQ_CALL MQGetPlugInType() {
  return Guarded(0, [] { return Tool().PluginKind(); });
}

MQ_EXPORT const char* MQ_CALL MQEnumString(int index) {
  return Guarded<const char*>(nullptr, [index] { return index == 0 ? Tool().CommandString() : nullptr; });
}

// A command plug-in has no file types and none of the other kinds' operations; these exist for the host's
// loader only. Like every entry, they make the tool object if it is not there yet.
MQ_EXPORT const char* MQ_CALL MQEnumFileType(int /*index*/) {
  BuildTool();
  return nullptr;
}
MQ_EXPORT const char* MQ_CALL MQEnumFileExt(int /*index*/) {
  BuildTool();
  return nullptr;
}
MQ_EXPORT int MQ_CALL MQImportFile(int /*index*/, const char* /*filename*/, MQDocument /*doc*/) {
  return BuildTool();
}
MQ_EXPORT int MQ_CALL MQExportFile(int /*index*/, const char* /*filename*/, MQDocument /*doc*/) {
  return BuildTool();
}
MQ_EXPORT int MQ_CALL MQCreate(int /*index*/, MQDocument /*doc*/) { return BuildTool(); }
MQ_EXPORT int MQ_CALL MQModifyObject(int /*index*/, MQDocument /*doc*/) { return BuildTool(); }
MQ_EXPORT int MQ_CALL MQModifySelect(int /*index*/, MQDocument /*doc*/) { return BuildTool(); }

// A handler that throws may have left a gesture half done: what it held of the document is dropped, so
// that the next event finds the tool in a state it knows.
MQ_EXPORT int MQ_CALL MQOnEvent(MQDocument doc, int eventCode, void* option) {
  if (!HostFunctionsBound()) {
    return 0;
  }
  return Guarded(0, [&] {
    Orvinel& tool = Tool();
    try {
      return RouteEvent(tool, doc, eventCode, option);
    } catch (...) {
      tool.Reset(ResetScope::document);
      return 0;
    }
  });
}

MQ_EXPORT unsigned int MQ_CALL MQCheckVersion(unsigned int hostVersion) {
  return hostVersion >= kMinimumHostVersion ? kInterfaceVersion : 0;
}

MQ_EXPORT int MQ_CALL MQInit(const char* exeName) {
  return Guarded(0, [exeName] { return BindHostFunctions(FindHostSymbol, OpenHostModule(exeName)) ? 1 : 0; });
}
