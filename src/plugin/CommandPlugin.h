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
  virtual void HandleMinimise(MQDocument /*doc*/, bool /*flag*/) {}
  virtual int HandleUserMessage(MQDocument /*doc*/, int /*sourceProduct*/, int /*sourceId*/,
                                const char* /*description*/, void* /*message*/) {
    return 0;
  }
  virtual void HandleDraw(MQDocument /*doc*/, MQScene /*scene*/, int /*width*/, int /*height*/) {}
  virtual void HandleNewDocument(MQDocument /*doc*/, const char* /*filename*/,
                                 NewDocumentRecord& /*record*/) {}
  virtual void HandleEndDocument(MQDocument /*doc*/) {}
  virtual void HandleSaveDocument(MQDocument /*doc*/, const char* /*filename*/,
                                  SaveDocumentRecord& /*record*/) {}
  virtual bool HandleUndo(MQDocument /*doc*/, int /*state*/) { return false; }
  virtual bool HandleRedo(MQDocument /*doc*/, int /*state*/) { return false; }
  virtual void HandleUndoUpdated(MQDocument /*doc*/, int /*state*/, int /*size*/) {}
  virtual void HandleObjectSelected(MQDocument /*doc*/) {}
  virtual void HandleObjectListUpdated(MQDocument /*doc*/) {}
  virtual void HandleObjectModified(MQDocument /*doc*/) {}
  virtual void HandleMaterialListUpdated(MQDocument /*doc*/) {}
  virtual void HandleMaterialModified(MQDocument /*doc*/) {}
  virtual void HandleSceneUpdated(MQDocument /*doc*/, MQScene /*scene*/) {}
  virtual bool RunCallback(MQDocument /*doc*/, CallbackRecord* /*record*/) { return false; }
  virtual bool HandleLeftDown(MQDocument /*doc*/, MQScene /*scene*/, const MouseState& /*state*/) {
    return false;
  }
  virtual bool HandleLeftMove(MQDocument /*doc*/, MQScene /*scene*/, const MouseState& /*state*/) {
    return false;
  }
  virtual bool HandleLeftUp(MQDocument /*doc*/, MQScene /*scene*/, const MouseState& /*state*/) {
    return false;
  }
  virtual bool HandleMiddleDown(MQDocument /*doc*/, MQScene /*scene*/, const MouseState& /*state*/) {
    return false;
  }
  virtual bool HandleMiddleMove(MQDocument /*doc*/, MQScene /*scene*/, const MouseState& /*state*/) {
    return false;
  }
  virtual bool HandleMiddleUp(MQDocument /*doc*/, MQScene /*scene*/, const MouseState& /*state*/) {
    return false;
  }
  virtual bool HandleRightDown(MQDocument /*doc*/, MQScene /*scene*/, const MouseState& /*state*/) {
    return false;
  }
  virtual bool HandleRightMove(MQDocument /*doc*/, MQScene /*scene*/, const MouseState& /*state*/) {
    return false;
  }
  virtual bool HandleRightUp(MQDocument /*doc*/, MQScene /*scene*/, const MouseState& /*state*/) {
    return false;
  }
  virtual bool HandleMouseMove(MQDocument /*doc*/, MQScene /*scene*/, const MouseState& /*state*/) {
    return false;
  }
  virtual bool HandleWheel(MQDocument /*doc*/, MQScene /*scene*/, const MouseState& /*state*/) {
    return false;
  }
  virtual bool HandleKeyDown(MQDocument /*doc*/, MQScene /*scene*/, int /*key*/,
                             const MouseState& /*state*/) {
    return false;
  }
  virtual bool HandleKeyUp(MQDocument /*doc*/, MQScene /*scene*/, int /*key*/, const MouseState& /*state*/) {
    return false;
  }
};
