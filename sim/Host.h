#pragma once

// sim::Host: a stand-in for the modeller that loads the real plug-in module, hands it one document with
// four views, delivers its events and serves every host function and station message it uses, recording
// what the plug-in asked for and every way it broke the host's contract.
//
// One Host at a time: the exported host functions (sim/HostFunctions.cpp) act on the Host that was
// constructed last and is still alive.
//
// An event, as the host delivers it:
//   1. Event(code, option) calls MQOnEvent with the document; the plug-in calls host functions and sends
//      station messages, which run at once (a station callback too) and are logged.
//   2. When MQOnEvent returns, drawing objects made outside a draw event end their pass.
//   3. The redraws asked for during the event are served: one draw event (110) per view, in view order,
//      each one a drawing pass; instant drawing objects are discarded when their pass ends.
// Redraws asked for during a draw event stay queued for the next event.

#include <map>
#include <string>
#include <vector>

#include "geometry/Point3.h"
#include "host/HostCall.h"
#include "host/Messages.h"
#include "sim/Document.h"
#include "sim/Faults.h"
#include "sim/Handles.h"
#include "sim/PluginModule.h"
#include "sim/Scene.h"
#include "sim/SelectionIndex.h"
#include "sim/Undo.h"

namespace sim {

class MessageKeys;  // a message's checked key list (sim/Messages.cpp)

// A drawing object as the plug-in left it at the end of its drawing pass.
struct DrawingObject {
  std::vector<Point3> vertices;
  std::vector<std::vector<int>> faces;
  float color[3] = {0.0f, 0.0f, 0.0f};
  int colorOn = 0;
  int visibility = -1;
  bool instant = true;
};

// One drawing pass: a draw event of one view (scene -1: drawing objects made outside a draw event).
struct DrawPass {
  int scene = -1;
  std::vector<DrawingObject> objects;
};

// Whose code runs now: the plug-in's (during an event or a station callback, outside the host functions
// and messages it calls) or the host's. A scope object sets it and puts the earlier value back; the
// benchmarks read it to tell the plug-in's own allocations from the host's.
class CodeOwner {
 public:
  explicit CodeOwner(bool plugin) : saved_(pluginRunning_) { pluginRunning_ = plugin; }
  ~CodeOwner() { pluginRunning_ = saved_; }
  CodeOwner(const CodeOwner&) = delete;
  CodeOwner& operator=(const CodeOwner&) = delete;
  static bool PluginRunning() { return pluginRunning_; }

 private:
  bool saved_;
  static inline bool pluginRunning_ = false;
};

class Host {
 public:
  // workFolder: where the settings file (Metaseq.ini) and the shortcut folder are; empty: none.
  explicit Host(const std::string& workFolder = "");
  ~Host();
  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;

  // The Host the exported host functions act on, or null.
  static Host* Current() { return current_; }

  // ---- document and views ----
  Document& doc() { return doc_; }
  Scene& scene(int i) { return scenes_.at(i); }
  int sceneCount() const { return static_cast<int>(scenes_.size()); }
  void TurnCamera(int sceneIndex, const Camera& camera) { scene(sceneIndex).camera = camera; }
  MQDocument docHandle() const { return docHandle_; }
  MQScene sceneHandle(int i) const { return sceneHandles_.at(i); }
  // The handle of the object in slot i (the same one each time), or null for an empty slot.
  MQObject objectHandle(int i);
  // The user closes the document and opens another, as a host with one window does: the end-document
  // event (201) for this one, then a new empty document with four new views, whose handles are new (the
  // old document's handles are stale from here on), and the new-document event (200).
  void SwitchDocument();

  // ---- system paths (MQ_GetSystemPath kinds 3 and 4; empty: the call answers 0) ----
  void SetSettingsFile(std::string path) { settingsFile_ = std::move(path); }
  void SetShortcutFolder(std::string path) { shortcutFolder_ = std::move(path); }
  const std::string& settingsFile() const { return settingsFile_; }
  const std::string& shortcutFolder() const { return shortcutFolder_; }

  // ---- the plug-in ----
  // Opens the module, checks that it exports all fourteen entry points, calls MQCheckVersion(0x3101) and
  // MQInit(this program's path) and reads its IDs; false (nothing loaded) on any failure.
#ifdef ORVINEL_PLUGIN_PATH
  bool Load(const std::string& path = ORVINEL_PLUGIN_PATH);
#else
  bool Load(const std::string& path);
#endif
  // Takes a plug-in linked into this program (tests of the host itself) through the same steps.
  bool LoadLinked(const PluginExports& exports);
  // Unloads the module (no exit event is sent: call Exit first for an orderly shutdown).
  void Unload();
  bool loaded() const { return plugin_.MQOnEvent != nullptr; }
  const PluginExports& plugin() const { return plugin_; }

  // ---- events; each answers what MQOnEvent answered, after the queued redraws were served ----
  int Event(int code, void* option);
  int Initialise();
  int Exit();
  int Activate(bool on);
  int IsActivated();
  int Mouse(int code, int sceneIndex, int x, int y, int buttonState, int wheel = 0);
  int Key(int code, int sceneIndex, int key, int buttonState);
  int SceneUpdated(int sceneIndex);
  // One draw event of one view.
  int Draw(int sceneIndex);

  // ---- what the plug-in asked of the host ----
  // Host functions by name ("MQObj_AddVertex"); station messages as "MQ_SendMessage(<code>)".
  std::vector<std::string> callLog;
  std::size_t callCount = 0;   // host functions and messages called, counted in every mode
  bool callLogEnabled = true;  // switch off for big meshes
  // For benchmarks: no call log, and object handles resolved without the handle table's checks (a
  // handle of the plug-in is trusted), so that a host function costs a few nanoseconds. Tests keep both.
  bool lean = false;
  std::size_t undoLimit = 100;         // undo steps kept, the state before the first edit included
  std::vector<std::string> misuseLog;  // "<function or message>: <what was wrong>"
  int undoCount = 0;
  int geometryEdits = 0;  // vertices and faces the plug-in added, moved or gave a material, in documents
  int redrawAllRequests = 0;
  int redrawSceneRequests = 0;
  std::vector<int> redrawnScenes;  // the views drawn after the last event, in order
  std::string statusBytes;         // last status string, raw bytes
  int statusCount = 0;
  MQCursor cursor = nullptr;  // the last one set
  int cursorCount = 0;
  EditOptions editOptions;           // what message 500 answers
  std::vector<DrawPass> drawPasses;  // the passes of the last event
  float hitRadius = 4.0f;            // pixels
  FaultInjector faults;              // the host's deliberate misbehaviour; off until a plan is set
  // Zeroes the counters above (undoCount, redraw requests, statusCount, cursorCount) and empties the call
  // log. The misuse log is kept: whatever went wrong earlier in a test still counts at its end.
  void ResetCounters();

  // Undo steps: each message 301 ends one, and the state before the plug-in's first edit through a host
  // function is the step before the first (at most undoLimit steps are kept). Takes back the plug-in's
  // edits since the step before the last one; false when there is none. Edits a test made by hand stay.
  bool Undo();
  // Puts back what the last Undo took back, as a step of its own; false when there is nothing to redo.
  // A new step of the plug-in's (message 301) forgets what could be redone.
  bool Redo() { return undo_.Redo(doc_, undoLimit); }
  // Forgets every undo step (a benchmark's fresh start).
  void ForgetUndo() { undo_ = UndoJournal(); }

  // What MQ_GetWindowHandle answers: a hidden top-level window on Windows, an opaque token elsewhere.
  MQWindow mainWindow();

  // ---- for the host functions and messages (sim/HostFunctions.cpp, sim/Messages.cpp) ----
  void LogCall(const char* name) {
    ++callCount;
    if (callLogEnabled && !lean) {
      callLog.emplace_back(name);
    }
  }
  void LogCall(const std::string& name) { LogCall(name.c_str()); }
  void Misuse(const std::string& what) { misuseLog.push_back(what); }
  // Checks a document handle; logs misuse for a null or foreign one.
  bool CheckDoc(MQDocument doc, const char* function);
  // The scene a handle names, or null (misuse logged).
  Scene* ResolveScene(MQScene scene, const char* function);
  // The document object or drawing object a handle names, or null (misuse logged). drawing tells which.
  Object* ResolveObject(MQObject handle, const char* function, bool* drawing = nullptr);
  // Colour, visibility and kind of a live drawing object (the handle resolved as one).
  DrawingObject& DrawingAttributes(MQObject handle) { return drawings_.at(handle).attributes; }
  // The document object in slot index, or null (misuse logged: out of range or empty slot).
  Object* DocObject(int index, const char* function);
  // Lean mode: the document object that handle names when it is the object handle resolved last, else
  // null (the caller takes the checked way).
  Object* LeanObject(MQObject handle) {
    return lean && handle == lastHandle_ && handle != nullptr && doc_.slotsStamp() == lastSlotsStamp_
               ? lastObject_
               : nullptr;
  }
  // Lean mode: the selection queries' look-up tables.
  SelectionIndex& leanSelection() { return leanSelection_; }
  // Lean mode: whether doc is this host's document.
  bool LeanDoc(MQDocument doc) const { return lean && doc == docHandle_ && doc != nullptr; }

  // Told of every change the plug-in makes to the document, before it is made.
  UndoJournal& undoJournal() { return undo_; }
  // Station messages and the station callback.
  int ServeMessage(int code, MessageHeader* header);
  int RunStationCallback(MQStationCallbackProc proc, void* option);

 private:
  struct LiveDrawing {
    Object object;
    DrawingObject attributes;  // colour, visibility, instant; the geometry is taken from object
  };

  int RunEvent(int code, void* option);
  int RunDrawPass(int sceneIndex);
  void EndPass();
  void AskRedraw(int sceneIndex);  // a redraw of the view when the event is over (ServeRedraws)
  void ServeRedraws();
  int SceneIndex(MQScene scene) const;
  // Why a handle that names nothing of the expected kind is refused: "stale", "unknown", "wrong kind of".
  std::string HandleProblem(const void* handle) const;
  void DestroyMainWindow();
  // Message handlers (sim/Messages.cpp).
  int CreateDrawingObject(const MessageKeys& keys, const char* name);
  int HitTest(const MessageKeys& keys, const char* name);
  int GetEditOptions(const MessageKeys& keys);
  int RedrawScene(const MessageKeys& keys, const char* name);

  Document doc_;
  std::vector<Scene> scenes_;
  HandleTable handles_;
  MQDocument docHandle_ = nullptr;
  std::vector<MQScene> sceneHandles_;
  std::map<int, MQObject> objectHandles_;  // by object serial
  std::map<const void*, LiveDrawing> drawings_;
  int passScene_ = -1;  // view of the draw event running, -1 outside one

  bool Start(const std::string& name);  // version check, MQInit, IDs
  PluginModule module_;
  PluginExports plugin_;
  unsigned int productId_ = 0;
  unsigned int pluginId_ = 0;

  std::string settingsFile_;
  std::string shortcutFolder_;
  MQWindow mainWindow_ = nullptr;

  UndoJournal undo_;
  SelectionIndex leanSelection_;
  // Per view index, whether a redraw is asked for (in flags, not a set: an event allocates nothing), and
  // ServeRedraws' copy of them, kept from event to event.
  std::vector<char> pendingRedraws_;
  std::vector<char> servedRedraws_;
  // The object handle resolved last (lean mode), with the object it names and the document's slots stamp
  // then: the handle names that object while the stamp stays (an object keeps its serial for its life).
  MQObject lastHandle_ = nullptr;
  Object* lastObject_ = nullptr;
  uint64_t lastSlotsStamp_ = 0;
  int eventDepth_ = 0;
  static inline Host* current_ = nullptr;
};

}  // namespace sim
