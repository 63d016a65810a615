// The module's entry points: thin trampolines from the host's calls to the one tool object.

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

}  // namespace

MQ_EXPORT void MQ_CALL MQGetPlugInID(unsigned int* productId, unsigned int* pluginId) {
  Tool().ReportIds(productId, pluginId);
}

MQ_EXPORT const char* MQ_CALL MQGetPlugInName() { return Tool().DisplayName(); }

MQ_EXPORT int MQ_CALL MQGetPlugInType() { return Tool().PluginKind(); }

MQ_EXPORT const char* MQ_CALL MQEnumString(int index) {
  return index == 0 ? Tool().CommandString() : nullptr;
}

// A command plug-in has no file types and none of the other kinds' operations; these exist for the host's
// loader only.
MQ_EXPORT const char* MQ_CALL MQEnumFileType(int /*index*/) {
  Tool();
  return nullptr;
}
MQ_EXPORT const char* MQ_CALL MQEnumFileExt(int /*index*/) {
  Tool();
  return nullptr;
}
MQ_EXPORT int MQ_CALL MQImportFile(int /*index*/, const char* /*filename*/, MQDocument /*doc*/) {
  Tool();
  return 0;
}
MQ_EXPORT int MQ_CALL MQExportFile(int /*index*/, const char* /*filename*/, MQDocument /*doc*/) {
  Tool();
  return 0;
}
MQ_EXPORT int MQ_CALL MQCreate(int /*index*/, MQDocument /*doc*/) {
  Tool();
  return 0;
}
MQ_EXPORT int MQ_CALL MQModifyObject(int /*index*/, MQDocument /*doc*/) {
  Tool();
  return 0;
}
MQ_EXPORT int MQ_CALL MQModifySelect(int /*index*/, MQDocument /*doc*/) {
  Tool();
  return 0;
}

MQ_EXPORT int MQ_CALL MQOnEvent(MQDocument doc, int eventCode, void* option) {
  return RouteEvent(Tool(), doc, eventCode, option);
}

MQ_EXPORT unsigned int MQ_CALL MQCheckVersion(unsigned int hostVersion) {
  return hostVersion >= kMinimumHostVersion ? kInterfaceVersion : 0;
}

MQ_EXPORT int MQ_CALL MQInit(const char* exeName) {
  return BindHostFunctions(FindHostSymbol, OpenHostModule(exeName)) ? 1 : 0;
}
