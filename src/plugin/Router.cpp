/*
 * Turns one host event, given as a code and an untyped option, into one call on the plug-in
 * interface and turns the answer back into the int the host gets. RouteEvent picks the handler by
 * code; mouse, key, user-message and save events go through helpers that first unpack the host's
 * key-value list into plain arguments. Handlers that answer bool yield 1 or 0, while events whose
 * handlers answer nothing yield 1 once delivered. No state is kept between events, and exceptions
 * pass through to the caller.
 */
#include "plugin/Router.h"

#include "host/EventCodes.h"
#include "host/KeyValueList.h"

namespace {

MQScene ReadScene(const MQKeyValue* list) { return static_cast<MQScene>(ReadDirectKey(list, "scene")); }

// Each flag is tested by itself, so combinations survive: a word with the left and ctrl bits set
// gives left and ctrl true and the other four false. Position and wheel stay 0, which is what key
// events pass on.
MouseState ButtonFlags(int buttons) {
  MouseState state;
  state.left = (buttons & kButtonLeft) != 0;
  state.middle = (buttons & kButtonMiddle) != 0;
  state.right = (buttons & kButtonRight) != 0;
  state.shift = (buttons & kButtonShift) != 0;
  state.ctrl = (buttons & kButtonCtrl) != 0;
  state.alt = (buttons & kButtonAlt) != 0;
  return state;
}

MouseState ReadMouseState(const MQKeyValue* list) {
  MouseState state = ButtonFlags(ReadIntKey(list, "button_state", 0));
  state.x = ReadIntKey(list, "mouse_pos_x", 0);
  state.y = ReadIntKey(list, "mouse_pos_y", 0);
  state.wheel = ReadIntKey(list, "mouse_wheel", 0);
  return state;
}

// Scene and state are unpacked once, before the switch, so every mouse handler gets the same view
// of the event.
int RouteMouse(MQCommandPlugin& tool, MQDocument doc, int code, const MQKeyValue* list) {
  MQScene scene = ReadScene(list);
  MouseState state = ReadMouseState(list);
  switch (code) {
    case kEventLeftButtonDown:
      return tool.HandleLeftDown(doc, scene, state);
    case kEventLeftButtonMove:
      return tool.HandleLeftMove(doc, scene, state);
    case kEventLeftButtonUp:
      return tool.HandleLeftUp(doc, scene, state);
    case kEventMiddleButtonDown:
      return tool.HandleMiddleDown(doc, scene, state);
    case kEventMiddleButtonMove:
      return tool.HandleMiddleMove(doc, scene, state);
    case kEventMiddleButtonUp:
      return tool.HandleMiddleUp(doc, scene, state);
    case kEventRightButtonDown:
      return tool.HandleRightDown(doc, scene, state);
    case kEventRightButtonMove:
      return tool.HandleRightMove(doc, scene, state);
    case kEventRightButtonUp:
      return tool.HandleRightUp(doc, scene, state);
    case kEventMouseMove:
      return tool.HandleMouseMove(doc, scene, state);
    // This branch takes whatever code has no case above. It means the wheel only because
    // RouteEvent sends just its listed mouse codes here; a code added there needs its own case
    // here too.
    default:  // kEventMouseWheel
      return tool.HandleWheel(doc, scene, state);
  }
}

int RouteKey(MQCommandPlugin& tool, MQDocument doc, int code, const MQKeyValue* list) {
  MQScene scene = ReadScene(list);
  int key = ReadIntKey(list, "key", 0);
  MouseState state = ButtonFlags(ReadIntKey(list, "button_state", 0));
  // Any code other than key-down counts as key-up, so the caller must pass only these two.
  return code == kEventKeyDown ? tool.HandleKeyDown(doc, scene, key, state)
                               : tool.HandleKeyUp(doc, scene, key, state);
}

// The handler's answer goes back through the list's "result" entry, not through the return value,
// which is 1 even when the handler answers 0. If the handler throws, the entry is left unwritten.
int RouteUserMessage(MQCommandPlugin& tool, MQDocument doc, const MQKeyValue* list) {
  int sourceProduct = ReadIntKey(list, "src_product", 0);
  int sourceId = ReadIntKey(list, "src_id", 0);
  auto description = static_cast<const char*>(ReadDirectKey(list, "description"));
  void* message = ReadDirectKey(list, "message");
  const MQKeyValue* result = FindKey(list, "result");
  int answer = tool.HandleUserMessage(doc, sourceProduct, sourceId, description, message);
  if (result != nullptr && result->value != nullptr) {
    *static_cast<int*>(result->value) = answer;
  }
  return 1;
}

int RouteSaveDocument(MQCommandPlugin& tool, MQDocument doc, const MQKeyValue* list) {
  auto filename = static_cast<const char*>(ReadDirectKey(list, "filename"));
  SaveDocumentRecord record;
  record.xmlElement = ReadDirectKey(list, "xml_elem");
  const MQKeyValue* saveUid = FindKey(list, "save_uid");
  tool.HandleSaveDocument(doc, filename, record);
  // The host's flag is written only when the handler asked for unique IDs; otherwise it keeps the
  // value the host gave it.
  if (record.saveUniqueId && saveUid != nullptr && saveUid->value != nullptr) {
    *static_cast<int*>(saveUid->value) = 1;
  }
  return 1;
}

}  // namespace

int RouteEvent(MQCommandPlugin& tool, MQDocument doc, int code, void* option) {
  // The cast checks nothing. It holds only for events that carry a key-value list; activate and
  // minimise carry a plain int, so they read option directly and must not use list.
  const auto* list = static_cast<const MQKeyValue*>(option);
  switch (code) {
    case kEventInitialize:
      return tool.Startup();
    case kEventExit:
      tool.Shutdown();
      return 1;
    case kEventActivate:
      // Without its flag the request is unknown: neither activate nor deactivate on a guess.
      if (option == nullptr) {
        return 0;
      }
      // A 0 here does not by itself mean failure: Orvinel's SetActive answers false after a
      // completed deactivation as well as after a refused activation.
      return tool.SetActive(doc, *static_cast<const int*>(option) != 0);
    case kEventIsActivated:
      return tool.QueryActive(doc);
    case kEventMinimize:
      if (option != nullptr) {
        tool.HandleMinimise(doc, *static_cast<const int*>(option) != 0);
      }
      return 1;
    case kEventUserMessage:
      return RouteUserMessage(tool, doc, list);
    case kEventDraw:
      tool.HandleDraw(doc, ReadScene(list), ReadIntKey(list, "width", 1), ReadIntKey(list, "height", 1));
      return 1;
    case kEventLeftButtonDown:
    case kEventLeftButtonMove:
    case kEventLeftButtonUp:
    case kEventMiddleButtonDown:
    case kEventMiddleButtonMove:
    case kEventMiddleButtonUp:
    case kEventRightButtonDown:
    case kEventRightButtonMove:
    case kEventRightButtonUp:
    case kEventMouseMove:
    case kEventMouseWheel:
      return RouteMouse(tool, doc, code, list);
    case kEventKeyDown:
    case kEventKeyUp:
      return RouteKey(tool, doc, code, list);
    case kEventNewDocument: {
      auto filename = static_cast<const char*>(ReadDirectKey(list, "filename"));
      // The record lives only for this call and nothing is copied back from it, unlike the save
      // record.
      NewDocumentRecord record;
      record.xmlElement = ReadDirectKey(list, "xml_elem");
      tool.HandleNewDocument(doc, filename, record);
      return 1;
    }
    case kEventEndDocument:
      tool.HandleEndDocument(doc);
      return 1;
    case kEventSaveDocument:
      return RouteSaveDocument(tool, doc, list);
    case kEventUndo:
      return tool.HandleUndo(doc, ReadIntKey(list, "state", 0));
    case kEventRedo:
      return tool.HandleRedo(doc, ReadIntKey(list, "state", 0));
    case kEventUndoUpdated:
      tool.HandleUndoUpdated(doc, ReadIntKey(list, "state", 0), ReadIntKey(list, "size", 0));
      return 1;
    case kEventObjectModified:
      tool.HandleObjectModified(doc);
      return 1;
    case kEventObjectSelected:
      tool.HandleObjectSelected(doc);
      return 1;
    case kEventObjectListUpdated:
      tool.HandleObjectListUpdated(doc);
      return 1;
    case kEventMaterialModified:
      tool.HandleMaterialModified(doc);
      return 1;
    case kEventMaterialListUpdated:
      tool.HandleMaterialListUpdated(doc);
      return 1;
    case kEventSceneUpdated:
      tool.HandleSceneUpdated(doc, ReadScene(list));
      return 1;
    // Unknown codes answer 0 without reaching the tool.
    default:
      return 0;
  }
}
