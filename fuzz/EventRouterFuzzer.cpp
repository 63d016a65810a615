// The event router on any event code and any key list: keys known and unknown, repeated, missing, values
// null, the list itself null. Each handler call must carry what the list said (the first pair of a key
// counts; a missing key gives its default), an unknown code must call nothing and answer 0, and the
// router must write only through the out keys it knows.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "host/EventCodes.h"
#include "host/KeyValueList.h"
#include "plugin/Router.h"

namespace {

// A capital letter and a trailing space turn "scene" into different keys, and the last entry is
// the empty name. The draw in the test takes an index from 0 to 20, so its upper bound must move
// with the number of entries.
const char* const kKeys[] = {
    "scene",  "button_state", "mouse_pos_x", "mouse_pos_y", "mouse_wheel", "key",         "width",
    "height", "state",        "size",        "src_product", "src_id",      "description", "message",
    "result", "filename",     "xml_elem",    "save_uid",    "Scene",       "scene ",      ""};

// Records the calls; every handler answers 1.
class Recorder final : public MQCommandPlugin {
 public:
  int calls = 0;
  MouseState mouse;
  int key = 0;
  int width = 0;
  int height = 0;

  void ReportIds(unsigned int*, unsigned int*) override { ++calls; }
  const char* DisplayName() override { return Count(nullptr); }
  int PluginKind() override { return Count(0); }
  const char* CommandString() override { return Count(nullptr); }
  bool Startup() override { return Count(true); }
  void Shutdown() override { ++calls; }
  bool SetActive(MQDocument, bool) override { return Count(true); }
  bool QueryActive(MQDocument) override { return Count(true); }
  void HandleMinimise(MQDocument, bool) override { ++calls; }
  int HandleUserMessage(MQDocument, int, int, const char*, void*) override { return Count(1); }
  void HandleDraw(MQDocument, MQScene, int w, int h) override {
    ++calls;
    width = w;
    height = h;
  }
  void HandleNewDocument(MQDocument, const char*, NewDocumentRecord&) override { ++calls; }
  void HandleEndDocument(MQDocument) override { ++calls; }
  void HandleSaveDocument(MQDocument, const char*, SaveDocumentRecord& record) override {
    ++calls;
    // Gives a save event an answer to hand back; for that event the check after the call accepts a
    // change in the first "save_uid" slot alone.
    record.saveUniqueId = true;
  }
  bool HandleUndo(MQDocument, int) override { return Count(true); }
  bool HandleRedo(MQDocument, int) override { return Count(true); }
  void HandleUndoUpdated(MQDocument, int, int) override { ++calls; }
  void HandleObjectSelected(MQDocument) override { ++calls; }
  void HandleObjectListUpdated(MQDocument) override { ++calls; }
  void HandleObjectModified(MQDocument) override { ++calls; }
  void HandleMaterialListUpdated(MQDocument) override { ++calls; }
  void HandleMaterialModified(MQDocument) override { ++calls; }
  void HandleSceneUpdated(MQDocument, MQScene) override { ++calls; }
  bool RunCallback(MQDocument, CallbackRecord*) override { return Count(true); }
  bool HandleLeftDown(MQDocument, MQScene, const MouseState& s) override { return Mouse(s); }
  bool HandleLeftMove(MQDocument, MQScene, const MouseState& s) override { return Mouse(s); }
  bool HandleLeftUp(MQDocument, MQScene, const MouseState& s) override { return Mouse(s); }
  bool HandleMiddleDown(MQDocument, MQScene, const MouseState& s) override { return Mouse(s); }
  bool HandleMiddleMove(MQDocument, MQScene, const MouseState& s) override { return Mouse(s); }
  bool HandleMiddleUp(MQDocument, MQScene, const MouseState& s) override { return Mouse(s); }
  bool HandleRightDown(MQDocument, MQScene, const MouseState& s) override { return Mouse(s); }
  bool HandleRightMove(MQDocument, MQScene, const MouseState& s) override { return Mouse(s); }
  bool HandleRightUp(MQDocument, MQScene, const MouseState& s) override { return Mouse(s); }
  bool HandleMouseMove(MQDocument, MQScene, const MouseState& s) override { return Mouse(s); }
  bool HandleWheel(MQDocument, MQScene, const MouseState& s) override { return Mouse(s); }
  bool HandleKeyDown(MQDocument, MQScene, int k, const MouseState& s) override {
    key = k;
    return Mouse(s);
  }
  bool HandleKeyUp(MQDocument, MQScene, int k, const MouseState& s) override {
    key = k;
    return Mouse(s);
  }

 private:
  // T follows the argument, so one helper serves bool, int and pointer answers; the null from
  // Count(nullptr) converts to const char*.
  template <typename T>
  T Count(T answer) {
    ++calls;
    return answer;
  }
  bool Mouse(const MouseState& s) {
    // Copied because the test reads it after RouteEvent has returned, when the referenced record
    // may be gone.
    mouse = s;
    return Count(true);
  }
};

// The ranges include both ends and rest on the numeric order of the codes. A code that the router
// starts to handle must be added here, or its first handler call counts as a call for an unknown
// code and aborts.
bool Known(int code) {
  return (code >= kEventInitialize && code <= kEventExit) ||
         (code >= kEventActivate && code <= kEventUserMessage) || code == kEventDraw ||
         (code >= kEventLeftButtonDown && code <= kEventMouseWheel) || code == kEventKeyDown ||
         code == kEventKeyUp || (code >= kEventNewDocument && code <= kEventSaveDocument) ||
         (code >= kEventUndo && code <= kEventUndoUpdated) ||
         (code >= kEventObjectModified && code <= kEventObjectListUpdated) ||
         code == kEventMaterialModified || code == kEventMaterialListUpdated || code == kEventSceneUpdated;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Every choice below takes bytes from this provider, so changing the order of the draws changes
  // what a saved input means. Once the bytes run out, a ranged draw gives its minimum: the value
  // pointers and the list then come out null.
  FuzzedDataProvider input(data, size);
  static const int kCodes[] = {kEventInitialize,  kEventExit,        kEventActivate,     kEventIsActivated,
                               kEventMinimize,    kEventUserMessage, kEventDraw,         kEventLeftButtonDown,
                               kEventMouseMove,   kEventMouseWheel,  kEventKeyDown,      kEventKeyUp,
                               kEventNewDocument, kEventEndDocument, kEventSaveDocument, kEventUndo,
                               kEventUndoUpdated, kEventSceneUpdated};
  // The listed codes, indices 0 to 17, keep the handled events frequent; the other branch reaches
  // any int, including negative ones.
  const int code = input.ConsumeBool() ? kCodes[input.ConsumeIntegralInRange<size_t>(0, 17)]
                                       : input.ConsumeIntegral<int>();

  // Values: ints the router may read, out slots it may write (their canaries tell which it wrote).
  std::vector<int> values(32);
  for (int& v : values) {
    v = input.ConsumeIntegral<int>();
  }
  // Kept to find the slots the router changed, by comparing after the call.
  const std::vector<int> before = values;
  std::vector<std::string> names;
  std::vector<MQKeyValue> pairs;
  const size_t count = input.ConsumeIntegralInRange<size_t>(0, 24);
  // The pairs keep c_str() pointers into these strings. Without room for all of them up front,
  // growth could move the strings and leave earlier pairs pointing at freed or moved text.
  names.reserve(count);
  for (size_t k = 0; k < count; ++k) {
    names.push_back(input.ConsumeBool() ? kKeys[input.ConsumeIntegralInRange<size_t>(0, 20)]
                                        : input.ConsumeRandomLengthString(12));
    // Pair k owns slot k, so a changed slot leads straight back to its pair. About one value in
    // eight is null.
    void* value = input.ConsumeIntegralInRange(0, 7) == 0 ? nullptr : &values[k];
    pairs.push_back(MQKeyValue{names.back().c_str(), value});
  }
  // A null key marks the end of the list; with a count of 0 it is the only pair.
  pairs.push_back(MQKeyValue{nullptr, nullptr});
  const bool nullList = input.ConsumeIntegralInRange(0, 9) == 0;
  // Taken after the last push_back, since growth of the vector would invalidate the pointer.
  void* option = nullList ? nullptr : pairs.data();
  // These two events get a pointer to a bare int in place of a list. Slot 31 lies beyond the slots
  // of the pairs, which reach 23 at most.
  if ((code == kEventActivate || code == kEventMinimize) && !nullList) {
    option = &values[31];
  }

  Recorder tool;
  const int answer = RouteEvent(tool, nullptr, code, option);
  if (!Known(code) && (answer != 0 || tool.calls != 0)) {
    std::abort();
  }
  // Only "result" (event 103) and "save_uid" (event 202) are written, and only their first pair.
  for (size_t k = 0; k < count; ++k) {
    // A slot counts as written when its number changed. A pair with a null value gave the router
    // no way to its slot, so it is passed over.
    if (values[k] == before[k] || pairs[k].value == nullptr) {
      continue;
    }
    // The router sees a key up to its first zero byte.
    const char* key = names[k].c_str();
    const bool out = (code == kEventUserMessage && std::strcmp(key, "result") == 0) ||
                     (code == kEventSaveDocument && std::strcmp(key, "save_uid") == 0);
    // The lookup must land on this very pair. If pairs 0 and 3 are both "result", a change in slot
    // 0 passes for a user message, while one in slot 3 aborts.
    if (!out || FindKey(nullList ? nullptr : pairs.data(), key) != &pairs[k]) {
      std::abort();
    }
  }
  // A mouse event's record carries the first "mouse_pos_x" of the list, or 0.
  if (code >= kEventLeftButtonDown && code <= kEventMouseWheel) {
    const MQKeyValue* x = FindKey(static_cast<const MQKeyValue*>(option), "mouse_pos_x");
    // Reading the slot after the call is sound because the loop above has already aborted if a
    // mouse event changed a slot of the list. A missing key and a null value both expect 0.
    const int expected = x != nullptr && x->value != nullptr ? *static_cast<const int*>(x->value) : 0;
    if (tool.mouse.x != expected) {
      std::abort();
    }
  }
  return 0;
}
