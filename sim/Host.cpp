// sim::Host: the host's life, the plug-in's loading, events and drawing passes, undo, and the checks of
// handles that every host function and message uses.
//
// Index
//   - construction
//   - the plug-in
//   - events
//   - drawing passes and redraws
//   - logs, counters, undo
//   - handles

#include "sim/Host.h"

#include <algorithm>
#include <iostream>

#include "host/EventCodes.h"

namespace sim {

namespace {

constexpr unsigned int kHostVersion = 0x3101;

// An argument list for an event: pairs pointing at the caller's values, ended by the null pair. On the
// stack, so that an event costs the host no allocation (a heap block is dear under Wine).
class EventArgs {
 public:
  EventArgs& Add(const char* key, void* value) {
    if (count_ == kMostPairs) {
      std::cerr << "sim::EventArgs: more than " << kMostPairs << " keys; \"" << key << "\" left out\n";
      return *this;
    }
    pairs_[count_++] = MQKeyValue{key, value};
    return *this;
  }
  MQKeyValue* Pairs() { return pairs_; }  // ended by the null pair that follows the last one added

 private:
  static constexpr int kMostPairs = 8;  // the longest event (a mouse event) has 5 keys
  MQKeyValue pairs_[kMostPairs + 1] = {};
  int count_ = 0;
};

}  // namespace

// ---- construction ----

Host::Host(const std::string& workFolder) : scenes_(DefaultLayout()) {
  if (current_ != nullptr) {
    std::cerr << "sim::Host: a second Host replaces the current one as the target of the host functions\n";
  }
  current_ = this;
  docHandle_ = static_cast<MQDocument>(handles_.Issue({HandleKind::Document, 0, 0}));
  for (int i = 0; i < sceneCount(); ++i) {
    sceneHandles_.push_back(static_cast<MQScene>(handles_.Issue({HandleKind::Scene, i, 0})));
  }
  if (!workFolder.empty()) {
    settingsFile_ = workFolder + "/Metaseq.ini";
    shortcutFolder_ = workFolder;
  }
}

Host::~Host() {
  Unload();
  DestroyMainWindow();
  if (current_ == this) {
    current_ = nullptr;
  }
}

MQObject Host::objectHandle(int i) {
  const Object* object = doc_.object(i);
  if (object == nullptr) {
    return nullptr;
  }
  auto it = objectHandles_.find(object->serial());
  if (it == objectHandles_.end()) {
    void* token = handles_.Issue({HandleKind::Object, i, object->serial()});
    it = objectHandles_.emplace(object->serial(), static_cast<MQObject>(token)).first;
  }
  return it->second;
}

void Host::SwitchDocument() {
  Event(kEventEndDocument, nullptr);
  handles_.Revoke(docHandle_);
  for (MQScene scene : sceneHandles_) {
    handles_.Revoke(scene);
  }
  for (const auto& entry : objectHandles_) {
    handles_.Revoke(entry.second);
  }
  objectHandles_.clear();
  lastHandle_ = nullptr;
  sceneHandles_.clear();
  undo_ = UndoJournal();
  pendingRedraws_.clear();
  doc_ = Document();
  scenes_ = DefaultLayout();
  docHandle_ = static_cast<MQDocument>(handles_.Issue({HandleKind::Document, 0, 0}));
  for (int i = 0; i < sceneCount(); ++i) {
    sceneHandles_.push_back(static_cast<MQScene>(handles_.Issue({HandleKind::Scene, i, 0})));
  }
  EventArgs args;
  Event(kEventNewDocument, args.Pairs());
}

// ---- the plug-in ----

bool Host::Load(const std::string& path) {
  Unload();
  std::string error;
  if (!module_.Open(path, error)) {
    std::cerr << "sim::Host::Load: " << error << "\n";
    return false;
  }
  plugin_ = module_.exports();
  return Start(path);
}

bool Host::LoadLinked(const PluginExports& exports) {
  Unload();
  plugin_ = exports;
  return Start("linked plug-in");
}

bool Host::Start(const std::string& name) {
  if (plugin_.MQCheckVersion(kHostVersion) == 0) {
    std::cerr << "sim::Host::Load: " << name << " refuses host version 0x3101\n";
    Unload();
    return false;
  }
  if (plugin_.MQInit(ExecutablePath().c_str()) == 0) {
    std::cerr << "sim::Host::Load: MQInit of " << name << " failed\n";
    Unload();
    return false;
  }
  plugin_.MQGetPlugInID(&productId_, &pluginId_);
  return true;
}

void Host::Unload() {
  // Drawing objects outlive no plug-in: they were made for it.
  for (const auto& entry : drawings_) {
    handles_.Revoke(entry.first);
  }
  drawings_.clear();
  plugin_ = PluginExports{};
  module_.Close();
  productId_ = pluginId_ = 0;
}

// ---- events ----

int Host::Event(int code, void* option) {
  if (!loaded()) {
    std::cerr << "sim::Host::Event(" << code << "): no plug-in loaded\n";
    return 0;
  }
  if (eventDepth_ == 0) {
    drawPasses.clear();
    redrawnScenes.clear();
  }
  int answer = RunEvent(code, option);
  if (eventDepth_ == 0) {
    EndPass();
    ServeRedraws();
  }
  return answer;
}

int Host::RunEvent(int code, void* option) {
  ++eventDepth_;
  const CodeOwner plugin(true);
  int answer = plugin_.MQOnEvent(docHandle_, code, option);
  --eventDepth_;
  return answer;
}

int Host::Initialise() { return Event(kEventInitialize, nullptr); }
int Host::Exit() { return Event(kEventExit, nullptr); }
int Host::IsActivated() { return Event(kEventIsActivated, nullptr); }

int Host::Activate(bool on) {
  int flag = on ? 1 : 0;
  return Event(kEventActivate, &flag);
}

int Host::Mouse(int code, int sceneIndex, int x, int y, int buttonState, int wheel) {
  EventArgs args;
  args.Add("scene", sceneHandle(sceneIndex))
      .Add("button_state", &buttonState)
      .Add("mouse_pos_x", &x)
      .Add("mouse_pos_y", &y)
      .Add("mouse_wheel", &wheel);
  return Event(code, args.Pairs());
}

int Host::Key(int code, int sceneIndex, int key, int buttonState) {
  EventArgs args;
  args.Add("scene", sceneHandle(sceneIndex)).Add("key", &key).Add("button_state", &buttonState);
  return Event(code, args.Pairs());
}

int Host::SceneUpdated(int sceneIndex) {
  EventArgs args;
  args.Add("scene", sceneHandle(sceneIndex));
  return Event(kEventSceneUpdated, args.Pairs());
}

int Host::Draw(int sceneIndex) {
  if (!loaded()) {
    std::cerr << "sim::Host::Draw: no plug-in loaded\n";
    return 0;
  }
  drawPasses.clear();
  redrawnScenes.clear();
  return RunDrawPass(sceneIndex);  // what it asks to redraw waits for the next event
}

// ---- drawing passes and redraws ----

int Host::RunDrawPass(int sceneIndex) {
  passScene_ = sceneIndex;
  const Camera& camera = scene(sceneIndex).camera;
  int width = camera.width;
  int height = camera.height;
  EventArgs args;
  args.Add("scene", sceneHandle(sceneIndex)).Add("width", &width).Add("height", &height);
  int answer = RunEvent(kEventDraw, args.Pairs());
  EndPass();
  return answer;
}

void Host::EndPass() {
  DrawPass pass;
  pass.scene = passScene_;
  passScene_ = -1;
  for (auto it = drawings_.begin(); it != drawings_.end();) {
    LiveDrawing& drawing = it->second;
    if (pass.scene < 0 && !drawing.attributes.instant) {
      ++it;  // kept objects belong to the views' passes
      continue;
    }
    DrawingObject record = drawing.attributes;
    for (const Vertex& vertex : drawing.object.vertices) {
      record.vertices.push_back(vertex.position);
    }
    for (const Face& face : drawing.object.faces) {
      record.faces.push_back(face.points);
    }
    pass.objects.push_back(std::move(record));
    if (drawing.attributes.instant) {
      handles_.Revoke(it->first);
      it = drawings_.erase(it);
    } else {
      ++it;
    }
  }
  if (pass.scene >= 0 || !pass.objects.empty()) {
    drawPasses.push_back(std::move(pass));
  }
}

void Host::AskRedraw(int sceneIndex) {
  if (static_cast<size_t>(sceneIndex) >= pendingRedraws_.size()) {
    pendingRedraws_.resize(static_cast<size_t>(sceneIndex) + 1, 0);
  }
  pendingRedraws_[sceneIndex] = 1;
}

void Host::ServeRedraws() {
  // What the passes ask for waits for the next event: they see the flags emptied.
  servedRedraws_.swap(pendingRedraws_);
  pendingRedraws_.assign(servedRedraws_.size(), 0);
  for (size_t sceneIndex = 0; sceneIndex < servedRedraws_.size(); ++sceneIndex) {
    if (servedRedraws_[sceneIndex] != 0) {
      redrawnScenes.push_back(static_cast<int>(sceneIndex));
      RunDrawPass(static_cast<int>(sceneIndex));
    }
  }
}

// ---- logs, counters, undo ----

void Host::ResetCounters() {
  callLog.clear();
  undoCount = 0;
  redrawAllRequests = 0;
  redrawSceneRequests = 0;
  statusCount = 0;
  cursorCount = 0;
}

bool Host::Undo() { return undo_.Undo(doc_); }

// ---- handles ----

std::string Host::HandleProblem(const void* handle) const {
  if (handles_.Find(handle) != nullptr) {
    return "wrong kind of";
  }
  return HandleTable::WasIssued(handle) ? "stale" : "unknown";
}

bool Host::CheckDoc(MQDocument doc, const char* function) {
  if (doc == nullptr) {
    Misuse(std::string(function) + ": null document");
    return false;
  }
  if (doc != docHandle_) {
    Misuse(std::string(function) + ": " + HandleProblem(doc) + " document handle");
    return false;
  }
  return true;
}

int Host::SceneIndex(MQScene scene) const {
  const HandleTarget* target = handles_.Find(scene);
  return target != nullptr && target->kind == HandleKind::Scene ? target->index : -1;
}

Scene* Host::ResolveScene(MQScene scene, const char* function) {
  if (scene == nullptr) {
    Misuse(std::string(function) + ": null scene");
    return nullptr;
  }
  int index = SceneIndex(scene);
  if (index < 0) {
    Misuse(std::string(function) + ": " + HandleProblem(scene) + " scene handle");
    return nullptr;
  }
  return &scenes_[index];
}

Object* Host::ResolveObject(MQObject handle, const char* function, bool* drawing) {
  if (drawing != nullptr) {
    *drawing = false;
  }
  if (handle == nullptr) {
    Misuse(std::string(function) + ": null object");
    return nullptr;
  }
  if (Object* object = LeanObject(handle)) {
    return object;
  }
  const HandleTarget* target = handles_.Find(handle);
  if (target != nullptr && target->kind == HandleKind::DrawingObject) {
    if (drawing != nullptr) {
      *drawing = true;
    }
    return &drawings_.at(handle).object;
  }
  if (target != nullptr && target->kind == HandleKind::Object) {
    Object* object = doc_.object(target->index);
    if (object != nullptr && object->serial() == target->serial) {
      lastHandle_ = handle;
      lastObject_ = object;
      lastSlotsStamp_ = doc_.slotsStamp();
      return object;
    }
    Misuse(std::string(function) + ": stale object handle (the object was deleted)");
    return nullptr;
  }
  Misuse(std::string(function) + ": " + HandleProblem(handle) + " object handle");
  return nullptr;
}

Object* Host::DocObject(int index, const char* function) {
  Object* object = doc_.object(index);
  if (object == nullptr) {
    Misuse(std::string(function) + ": object index " + std::to_string(index) +
           (index >= 0 && index < doc_.objectCount() ? " names an empty slot" : " out of range"));
  }
  return object;
}

}  // namespace sim
