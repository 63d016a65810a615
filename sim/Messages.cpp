// The station services of the simulated host: MQ_SendMessage's messages and the station callback.
//
// Every message's key list is checked against the keys that message knows. A list is malformed (logged
// as misuse, and the message is not served) when it is missing, holds an unknown or repeated key, gives a
// null value pointer for a key that is read or written, or lacks a required key; a direct handle key
// with a null value is a null handle.
//
// Index
//   - key lists: the checked reader and the keys of each message
//   - the message switch
//   - drawing objects, redraw of one view, hit test, edit options
//   - the station callback

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "sim/HitTest.h"
#include "sim/Host.h"

namespace sim {

// ---- key lists: the checked reader and the keys of each message ----

enum class KeyKind {
  In,      // points to an int the host reads
  Out,     // points to storage the host writes
  Direct,  // the value is the handle or text itself
};

struct KeySpec {
  const char* name;
  KeyKind kind;
  bool required;
};

// Longest list walked: a list that is not ended by then is taken as unterminated.
constexpr int kMaxPairs = 64;
// Most keys one message knows.
constexpr std::size_t kMostKeys = 16;

// The values of a checked list, one per expected key (null: absent).
class MessageKeys {
 public:
  MessageKeys(Host& host, const char* message, const MQKeyValue* list, const std::vector<KeySpec>& specs)
      : specs_(specs) {
    auto fail = [&](const std::string& why) {
      host.Misuse(std::string(message) + ": malformed key list: " + why);
      ok_ = false;
    };
    if (specs.size() > kMostKeys) {
      fail("more keys known than the reader holds");
      return;
    }
    if (list == nullptr) {
      if (!specs.empty()) {
        fail("no list");
      }
      return;
    }
    int count = 0;
    for (const MQKeyValue* pair = list; pair->key != nullptr; ++pair) {
      if (++count > kMaxPairs) {
        fail("not ended by a null key");
        return;
      }
      auto spec = std::find_if(specs.begin(), specs.end(),
                               [pair](const KeySpec& s) { return std::strcmp(s.name, pair->key) == 0; });
      if (spec == specs.end()) {
        fail(std::string("unknown key \"") + pair->key + "\"");
        continue;
      }
      size_t index = static_cast<size_t>(spec - specs.begin());
      if (present_[index]) {
        fail(std::string("key \"") + pair->key + "\" given twice");
      }
      if (pair->value == nullptr) {
        fail(std::string(spec->kind == KeyKind::Direct ? "null handle for \"" : "null value pointer for \"") +
             pair->key + "\"");
      }
      present_[index] = true;
      values_[index] = pair->value;
    }
    for (size_t i = 0; i < specs.size(); ++i) {
      if (specs[i].required && !present_[i]) {
        fail(std::string("missing key \"") + specs[i].name + "\"");
      }
    }
  }

  bool ok() const { return ok_; }
  void* value(const char* name) const {
    for (size_t i = 0; i < specs_.size() && i < kMostKeys; ++i) {
      if (std::strcmp(specs_[i].name, name) == 0) {
        return values_[i];
      }
    }
    return nullptr;
  }
  int Int(const char* name, int fallback) const {
    const int* p = static_cast<const int*>(value(name));
    return p != nullptr ? *p : fallback;
  }
  template <typename T>
  void Write(const char* name, T what) const {
    if (T* p = static_cast<T*>(value(name))) {
      *p = what;
    }
  }

 private:
  const std::vector<KeySpec>& specs_;
  // In place, so that serving a message allocates nothing.
  std::array<void*, kMostKeys> values_{};
  std::array<bool, kMostKeys> present_{};
  bool ok_ = true;
};

namespace {

const std::vector<KeySpec> kNoKeys;
const std::vector<KeySpec> kDrawingObjectKeys = {
    {"document", KeyKind::Direct, true},
    {"visibility", KeyKind::In, false},
    {"instant", KeyKind::In, false},
    {"result", KeyKind::Out, true},
};
const std::vector<KeySpec> kSceneKeys = {{"scene", KeyKind::Direct, true}};
const std::vector<KeySpec> kHitTestKeys = {
    {"scene", KeyKind::Direct, true},
    {"x", KeyKind::In, true},
    {"y", KeyKind::In, true},
    {"test_type", KeyKind::In, true},
    {"hit_type", KeyKind::Out, true},
    {"hit_pos", KeyKind::Out, false},
    {"hit_object", KeyKind::Out, false},
    {"hit_vertex", KeyKind::Out, false},
    {"hit_line", KeyKind::Out, false},
    {"hit_face", KeyKind::Out, false},
};
// The edit options message's keys, each one written from its field of Host::editOptions.
struct EditOptionKey {
  const char* name;
  int EditOptions::*field;
};
constexpr EditOptionKey kEditOptionFields[] = {
    {"edit_vertex", &EditOptions::editVertex},
    {"edit_line", &EditOptions::editLine},
    {"edit_face", &EditOptions::editFace},
    {"select_rect", &EditOptions::selectRect},
    {"select_rope", &EditOptions::selectRope},
    {"snap_x", &EditOptions::snapX},
    {"snap_y", &EditOptions::snapY},
    {"snap_z", &EditOptions::snapZ},
    {"coordinate_type", &EditOptions::coordinateType},
    {"snap_grid", &EditOptions::snapGrid},
    {"symmetry", &EditOptions::symmetry},
    {"symmetry_distance", &EditOptions::symmetryDistance},
    {"cur_obj_only", &EditOptions::curObjOnly},
};
const std::vector<KeySpec> kEditOptionKeys = [] {
  std::vector<KeySpec> keys;
  keys.reserve(std::size(kEditOptionFields));
  for (const EditOptionKey& key : kEditOptionFields) {
    keys.push_back({key.name, KeyKind::Out, false});
  }
  return keys;
}();
const std::vector<KeySpec> kCursorKeys = {{"cursor", KeyKind::Direct, true}};
const std::vector<KeySpec> kStatusKeys = {{"string", KeyKind::Direct, true}};

// The keys a message knows, or null for a message the host does not serve.
const std::vector<KeySpec>* KeysOf(int code) {
  switch (code) {
    case kMsgCreateDrawingObject:
      return &kDrawingObjectKeys;
    case kMsgUpdateUndo:
    case kMsgRedrawAllViews:
      return &kNoKeys;
    case kMsgRedrawScene:
      return &kSceneKeys;
    case kMsgHitTest:
      return &kHitTestKeys;
    case kMsgGetEditOptions:
      return &kEditOptionKeys;
    case kMsgSetCursor:
      return &kCursorKeys;
    case kMsgSetStatusString:
      return &kStatusKeys;
    default:
      return nullptr;
  }
}

// A message's name for the call log and the misuse log, in place (no allocation per message).
struct MessageName {
  explicit MessageName(int code) { std::snprintf(text, sizeof text, "MQ_SendMessage(%d)", code); }
  char text[32];
};

}  // namespace

// ---- the message switch ----

int Host::ServeMessage(int code, MessageHeader* header) {
  const MessageName message(code);
  const char* name = message.text;
  LogCall(name);
  if (header == nullptr) {
    Misuse(std::string(name) + ": null header");
    return 0;
  }
  if (header->productId != productId_ || header->pluginId != pluginId_) {
    Misuse(std::string(name) + ": header IDs are not the plug-in's");
  }
  if (header->index != 0) {
    Misuse(std::string(name) + ": header index " + std::to_string(header->index) + " is not 0");
  }
  const std::vector<KeySpec>* specs = KeysOf(code);
  if (specs == nullptr) {
    Misuse(std::string(name) + ": unknown message");
    return 0;
  }
  const MessageKeys keys(*this, name, header->list, *specs);
  if (!keys.ok()) {
    return 0;
  }
  switch (code) {
    case kMsgCreateDrawingObject:
      return CreateDrawingObject(keys, name);
    case kMsgUpdateUndo:
      undo_.Mark(undoLimit);
      ++undoCount;
      return 1;
    case kMsgRedrawScene:
      return RedrawScene(keys, name);
    case kMsgRedrawAllViews:
      ++redrawAllRequests;
      for (int i = 0; i < sceneCount(); ++i) {
        AskRedraw(i);
      }
      return 1;
    case kMsgHitTest:
      return HitTest(keys, name);
    case kMsgGetEditOptions:
      return GetEditOptions(keys);
    case kMsgSetCursor:
      cursor = keys.value("cursor");
      ++cursorCount;
      return 1;
    case kMsgSetStatusString:
      statusBytes = static_cast<const char*>(keys.value("string"));
      ++statusCount;
      return 1;
  }
  return 0;  // every code that has keys is served above
}

// ---- drawing objects, redraw of one view, hit test, edit options ----

int Host::CreateDrawingObject(const MessageKeys& keys, const char* name) {
  keys.Write<MQObject>("result", nullptr);
  if (!CheckDoc(static_cast<MQDocument>(keys.value("document")), name) ||
      faults.Strikes(faults.plan.refuseDrawing)) {
    return 0;
  }
  LiveDrawing drawing;
  drawing.attributes.visibility = keys.Int("visibility", -1);
  drawing.attributes.instant = keys.Int("instant", 0) != 0;
  void* token = handles_.Issue({HandleKind::DrawingObject, 0, 0});
  drawings_.emplace(token, std::move(drawing));
  keys.Write<MQObject>("result", static_cast<MQObject>(token));
  return 1;
}

int Host::RedrawScene(const MessageKeys& keys, const char* name) {
  ++redrawSceneRequests;
  MQScene handle = static_cast<MQScene>(keys.value("scene"));
  if (ResolveScene(handle, name) == nullptr) {
    return 0;
  }
  AskRedraw(SceneIndex(handle));
  return 1;
}

int Host::HitTest(const MessageKeys& keys, const char* name) {
  keys.Write<int>("hit_type", 0);
  const Scene* view = ResolveScene(static_cast<MQScene>(keys.value("scene")), name);
  if (view == nullptr) {
    return 0;
  }
  HitResult hit = HitTestScene(doc_, *view, static_cast<float>(keys.Int("x", 0)),
                               static_cast<float>(keys.Int("y", 0)), keys.Int("test_type", 0), hitRadius);
  if (hit.type == 0) {
    return 0;
  }
  const Object* object = doc_.object(hit.object);
  const int faceCount = object != nullptr ? static_cast<int>(object->faces.size()) : 0;
  faults.SpoilHit(
      hit, doc_.objectCount(), object != nullptr ? static_cast<int>(object->vertices.size()) : 0, faceCount,
      hit.face >= 0 && hit.face < faceCount ? static_cast<int>(object->faces[hit.face].points.size()) : 0);
  keys.Write<int>("hit_type", hit.type);
  if (auto* position = static_cast<float*>(keys.value("hit_pos"))) {
    position[0] = hit.position.x;
    position[1] = hit.position.y;
    position[2] = hit.position.z;
  }
  keys.Write<int>("hit_object", hit.object);
  keys.Write<int>("hit_vertex", hit.vertex);
  keys.Write<int>("hit_line", hit.line);
  keys.Write<int>("hit_face", hit.face);
  return 1;
}

int Host::GetEditOptions(const MessageKeys& keys) {
  for (const EditOptionKey& key : kEditOptionFields) {
    keys.Write<int>(key.name, editOptions.*key.field);
  }
  return 1;
}

// ---- the station callback ----

int Host::RunStationCallback(MQStationCallbackProc proc, void* option) {
  if (proc == nullptr) {
    Misuse("MQ_StationCallback: null callback");
    return 0;
  }
  const CodeOwner plugin(true);
  return proc(docHandle_, option);
}

}  // namespace sim
