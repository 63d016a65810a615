#pragma once

#include "host/HostCall.h"

// The interface through which host events reach a command plug-in: one virtual operation per event, in
// the order the host's command-plug-in base class declares them. The router (plugin/Router.h) calls them;
// Orvinel implements them.

// The record a mouse or key event is turned into. Key events carry x, y and wheel 0.
struct MouseState {
  int x = 0;  // cursor position in the view, pixels from the left
  int y = 0;  // pixels from the top
  int wheel = 0;
  bool left = false;
  bool middle = false;
  bool right = false;
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
};

// Arguments of the document events; the tool does not use them.
struct NewDocumentRecord {
  void* xmlElement = nullptr;
};
struct SaveDocumentRecord {
  void* xmlElement = nullptr;
  bool saveUniqueId = false;  // set by the handler to ask the host to save vertex unique IDs
};

// The record handed to RunCallback by the station callback; defined by the plug-in.
struct CallbackRecord;

class MQCommandPlugin {
 public:
  virtual ~MQCommandPlugin() = default;

  virtual void ReportIds(unsigned int* productId, unsigned int* pluginId) = 0;
  virtual const char* DisplayName() = 0;
  virtual int PluginKind() = 0;
  virtual const char* CommandString() = 0;
  virtual bool Startup() = 0;
  virtual void Shutdown() = 0;
  virtual bool SetActive(MQDocument doc, bool flag) = 0;
  virtual bool QueryActive(MQDocument doc) = 0;
  virtual void HandleMinimise(MQDocument doc, bool flag) = 0;
  virtual int HandleUserMessage(MQDocument doc, int sourceProduct, int sourceId, const char* description,
                                void* message) = 0;
  virtual void HandleDraw(MQDocument doc, MQScene scene, int width, int height) = 0;
  virtual void HandleNewDocument(MQDocument doc, const char* filename, NewDocumentRecord& record) = 0;
  virtual void HandleEndDocument(MQDocument doc) = 0;
  virtual void HandleSaveDocument(MQDocument doc, const char* filename, SaveDocumentRecord& record) = 0;
  virtual bool HandleUndo(MQDocument doc, int state) = 0;
  virtual bool HandleRedo(MQDocument doc, int state) = 0;
  virtual void HandleUndoUpdated(MQDocument doc, int state, int size) = 0;
  virtual void HandleObjectSelected(MQDocument doc) = 0;
  virtual void HandleObjectListUpdated(MQDocument doc) = 0;
  virtual void HandleObjectModified(MQDocument doc) = 0;
  virtual void HandleMaterialListUpdated(MQDocument doc) = 0;
  virtual void HandleMaterialModified(MQDocument doc) = 0;
  virtual void HandleSceneUpdated(MQDocument doc, MQScene scene) = 0;
  virtual bool RunCallback(MQDocument doc, CallbackRecord* record) = 0;
  virtual bool HandleLeftDown(MQDocument doc, MQScene scene, const MouseState& state) = 0;
  virtual bool HandleLeftMove(MQDocument doc, MQScene scene, const MouseState& state) = 0;
  virtual bool HandleLeftUp(MQDocument doc, MQScene scene, const MouseState& state) = 0;
  virtual bool HandleMiddleDown(MQDocument doc, MQScene scene, const MouseState& state) = 0;
  virtual bool HandleMiddleMove(MQDocument doc, MQScene scene, const MouseState& state) = 0;
  virtual bool HandleMiddleUp(MQDocument doc, MQScene scene, const MouseState& state) = 0;
  virtual bool HandleRightDown(MQDocument doc, MQScene scene, const MouseState& state) = 0;
  virtual bool HandleRightMove(MQDocument doc, MQScene scene, const MouseState& state) = 0;
  virtual bool HandleRightUp(MQDocument doc, MQScene scene, const MouseState& state) = 0;
  virtual bool HandleMouseMove(MQDocument doc, MQScene scene, const MouseState& state) = 0;
  virtual bool HandleWheel(MQDocument doc, MQScene scene, const MouseState& state) = 0;
  virtual bool HandleKeyDown(MQDocument doc, MQScene scene, int key, const MouseState& state) = 0;
  virtual bool HandleKeyUp(MQDocument doc, MQScene scene, int key, const MouseState& state) = 0;
};
