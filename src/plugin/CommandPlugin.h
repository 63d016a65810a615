#pragma once

#include "host/HostCall.h"

// The interface through which host events reach a command plug-in: one virtual operation per event, in
// the order the host's command-plug-in base class declares them. The router (plugin/Router.h) calls them.
// A plug-in must answer who it is, its start-up, shutdown and activation; every other event has a body
// that does nothing and answers "not handled" (false, or 0), so a plug-in overrides only what it handles.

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
  // The defaults, arguments unnamed: what each one is, the router shows (plugin/Router.cpp).
  virtual void HandleMinimise(MQDocument, bool) {}
  virtual int HandleUserMessage(MQDocument, int, int, const char*, void*) { return 0; }
  virtual void HandleDraw(MQDocument, MQScene, int, int) {}
  virtual void HandleNewDocument(MQDocument, const char*, NewDocumentRecord&) {}
  virtual void HandleEndDocument(MQDocument) {}
  virtual void HandleSaveDocument(MQDocument, const char*, SaveDocumentRecord&) {}
  virtual bool HandleUndo(MQDocument, int) { return false; }
  virtual bool HandleRedo(MQDocument, int) { return false; }
  virtual void HandleUndoUpdated(MQDocument, int, int) {}
  virtual void HandleObjectSelected(MQDocument) {}
  virtual void HandleObjectListUpdated(MQDocument) {}
  virtual void HandleObjectModified(MQDocument) {}
  virtual void HandleMaterialListUpdated(MQDocument) {}
  virtual void HandleMaterialModified(MQDocument) {}
  virtual void HandleSceneUpdated(MQDocument, MQScene) {}
  virtual bool RunCallback(MQDocument, CallbackRecord*) { return false; }
  virtual bool HandleLeftDown(MQDocument, MQScene, const MouseState&) { return false; }
  virtual bool HandleLeftMove(MQDocument, MQScene, const MouseState&) { return false; }
  virtual bool HandleLeftUp(MQDocument, MQScene, const MouseState&) { return false; }
  virtual bool HandleMiddleDown(MQDocument, MQScene, const MouseState&) { return false; }
  virtual bool HandleMiddleMove(MQDocument, MQScene, const MouseState&) { return false; }
  virtual bool HandleMiddleUp(MQDocument, MQScene, const MouseState&) { return false; }
  virtual bool HandleRightDown(MQDocument, MQScene, const MouseState&) { return false; }
  virtual bool HandleRightMove(MQDocument, MQScene, const MouseState&) { return false; }
  virtual bool HandleRightUp(MQDocument, MQScene, const MouseState&) { return false; }
  virtual bool HandleMouseMove(MQDocument, MQScene, const MouseState&) { return false; }
  virtual bool HandleWheel(MQDocument, MQScene, const MouseState&) { return false; }
  virtual bool HandleKeyDown(MQDocument, MQScene, int, const MouseState&) { return false; }
  virtual bool HandleKeyUp(MQDocument, MQScene, int, const MouseState&) { return false; }
};
