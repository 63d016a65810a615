// The router against a recording tool: which handler each event reaches, with which arguments, and what the
// host gets back.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/EventCodes.h"
#include "host/KeyValueList.h"
#include "plugin/Router.h"

namespace {

// Records every call; answers with `answer` where a handler answers.
class RecordingTool : public MQCommandPlugin {
 public:
  // Holds handler names in call order. Tests compare the whole vector, so an extra or repeated
  // call fails just as a missing one does.
  std::vector<std::string> calls;
  MouseState mouse;
  MQScene scene = nullptr;
  // Starts at -1, which differs from the defaults the tests expect (0 for key, state and size, 1
  // for width and height), so a default that arrived is told apart from a handler that never ran.
  int key = -1, width = -1, height = -1, state = -1, size = -1;
  int sourceProduct = -1, sourceId = -1;
  // Keeps the caller's address without copying the characters, so tests can check that the very
  // same buffer came through. It is valid only while that buffer lives.
  const char* text = nullptr;
  void* pointer = nullptr;
  bool flag = false;
  bool answer = true;
  // Kept apart from `answer` because the user message handler returns an int, which the router
  // hands to the sender through the result key and not as its own return value.
  int userAnswer = 0;
  bool requestSaveUid = false;

  // Leaves both ids unwritten and only notes the call, so an event wrongly routed here would show
  // up in the call list.
  void ReportIds(unsigned int*, unsigned int*) override { calls.push_back("ReportIds"); }
  const char* DisplayName() override { return "name"; }
  int PluginKind() override { return 7; }
  const char* CommandString() override { return "command"; }
  bool Startup() override { return Record("Startup"); }
  void Shutdown() override { Record("Shutdown"); }
  bool SetActive(MQDocument, bool f) override {
    flag = f;
    return Record("SetActive");
  }
  bool QueryActive(MQDocument) override { return Record("QueryActive"); }
  void HandleMinimise(MQDocument, bool f) override {
    flag = f;
    Record("HandleMinimise");
  }
  // Returns `userAnswer` whatever `answer` holds, which lets the event table run this handler with
  // both values and expect the same router answer.
  int HandleUserMessage(MQDocument, int product, int id, const char* description, void* message) override {
    sourceProduct = product;
    sourceId = id;
    text = description;
    pointer = message;
    Record("HandleUserMessage");
    return userAnswer;
  }
  void HandleDraw(MQDocument, MQScene s, int w, int h) override {
    scene = s;
    width = w;
    height = h;
    Record("HandleDraw");
  }
  void HandleNewDocument(MQDocument, const char* filename, NewDocumentRecord& record) override {
    text = filename;
    pointer = record.xmlElement;
    Record("HandleNewDocument");
  }
  void HandleEndDocument(MQDocument) override { Record("HandleEndDocument"); }
  // The record carries data both ways: the element comes in, and the save-uid request goes out.
  // The request is assigned on every call, also when it is false.
  void HandleSaveDocument(MQDocument, const char* filename, SaveDocumentRecord& record) override {
    text = filename;
    pointer = record.xmlElement;
    record.saveUniqueId = requestSaveUid;
    Record("HandleSaveDocument");
  }
  bool HandleUndo(MQDocument, int s) override { return Stateful("HandleUndo", s); }
  bool HandleRedo(MQDocument, int s) override { return Stateful("HandleRedo", s); }
  void HandleUndoUpdated(MQDocument, int s, int z) override {
    state = s;
    size = z;
    Record("HandleUndoUpdated");
  }
  void HandleObjectSelected(MQDocument) override { Record("HandleObjectSelected"); }
  void HandleObjectListUpdated(MQDocument) override { Record("HandleObjectListUpdated"); }
  void HandleObjectModified(MQDocument) override { Record("HandleObjectModified"); }
  void HandleMaterialListUpdated(MQDocument) override { Record("HandleMaterialListUpdated"); }
  void HandleMaterialModified(MQDocument) override { Record("HandleMaterialModified"); }
  void HandleSceneUpdated(MQDocument, MQScene s) override {
    scene = s;
    Record("HandleSceneUpdated");
  }
  // No row of the event table names this handler, so a call to it during the table test counts as
  // a mismatch.
  bool RunCallback(MQDocument, CallbackRecord*) override { return Record("RunCallback"); }
  bool HandleLeftDown(MQDocument, MQScene s, const MouseState& m) override {
    return Mouse("HandleLeftDown", s, m);
  }
  bool HandleLeftMove(MQDocument, MQScene s, const MouseState& m) override {
    return Mouse("HandleLeftMove", s, m);
  }
  bool HandleLeftUp(MQDocument, MQScene s, const MouseState& m) override {
    return Mouse("HandleLeftUp", s, m);
  }
  bool HandleMiddleDown(MQDocument, MQScene s, const MouseState& m) override {
    return Mouse("HandleMiddleDown", s, m);
  }
  bool HandleMiddleMove(MQDocument, MQScene s, const MouseState& m) override {
    return Mouse("HandleMiddleMove", s, m);
  }
  bool HandleMiddleUp(MQDocument, MQScene s, const MouseState& m) override {
    return Mouse("HandleMiddleUp", s, m);
  }
  bool HandleRightDown(MQDocument, MQScene s, const MouseState& m) override {
    return Mouse("HandleRightDown", s, m);
  }
  bool HandleRightMove(MQDocument, MQScene s, const MouseState& m) override {
    return Mouse("HandleRightMove", s, m);
  }
  bool HandleRightUp(MQDocument, MQScene s, const MouseState& m) override {
    return Mouse("HandleRightUp", s, m);
  }
  bool HandleMouseMove(MQDocument, MQScene s, const MouseState& m) override {
    return Mouse("HandleMouseMove", s, m);
  }
  bool HandleWheel(MQDocument, MQScene s, const MouseState& m) override { return Mouse("HandleWheel", s, m); }
  // The key is stored here because the shared mouse helper knows only the scene and the mouse
  // state.
  bool HandleKeyDown(MQDocument, MQScene s, int k, const MouseState& m) override {
    key = k;
    return Mouse("HandleKeyDown", s, m);
  }
  bool HandleKeyUp(MQDocument, MQScene s, int k, const MouseState& m) override {
    key = k;
    return Mouse("HandleKeyUp", s, m);
  }

 private:
  // Shared last step of the recording handlers: it notes the name and gives back the preset
  // answer. Handlers that return void drop that answer.
  bool Record(const char* name) {
    calls.push_back(name);
    return answer;
  }
  bool Stateful(const char* name, int s) {
    state = s;
    return Record(name);
  }
  // Copies the mouse state by value, since the reference is only known to be good during the call
  // while tests read the fields afterwards.
  bool Mouse(const char* name, MQScene s, const MouseState& m) {
    scene = s;
    mouse = m;
    return Record(name);
  }
};

// Made-up addresses that the tests only pass along or compare and never dereference. They are
// non-null, so a scene that got lost on the way differs from one that arrived.
MQDocument const kDoc = reinterpret_cast<MQDocument>(0x1234);
MQScene const kScene = reinterpret_cast<MQScene>(0x5678);

// One row of the table test. The two answers are equal where the handler has no yes or no to give:
// the exit row expects 1 both times because Shutdown returns nothing. They are 1 and 0 where the
// handler's bool becomes the router's answer.
struct EventCase {
  int code;
  const char* handler;  // null: no handler may be called
  int answerWhenTrue;   // the answer when the handler answers true
  int answerWhenFalse;  // ... and when it answers false
};

// Every code of the event table, plus codes it does not list.
const EventCase kEvents[] = {
    {kEventInitialize, "Startup", 1, 0},
    {kEventExit, "Shutdown", 1, 1},
    {kEventIsActivated, "QueryActive", 1, 0},
    {kEventUserMessage, "HandleUserMessage", 1, 1},
    {kEventDraw, "HandleDraw", 1, 1},
    {kEventLeftButtonDown, "HandleLeftDown", 1, 0},
    {kEventLeftButtonMove, "HandleLeftMove", 1, 0},
    {kEventLeftButtonUp, "HandleLeftUp", 1, 0},
    {kEventMiddleButtonDown, "HandleMiddleDown", 1, 0},
    {kEventMiddleButtonMove, "HandleMiddleMove", 1, 0},
    {kEventMiddleButtonUp, "HandleMiddleUp", 1, 0},
    {kEventRightButtonDown, "HandleRightDown", 1, 0},
    {kEventRightButtonMove, "HandleRightMove", 1, 0},
    {kEventRightButtonUp, "HandleRightUp", 1, 0},
    {kEventMouseMove, "HandleMouseMove", 1, 0},
    {kEventMouseWheel, "HandleWheel", 1, 0},
    {kEventKeyDown, "HandleKeyDown", 1, 0},
    {kEventKeyUp, "HandleKeyUp", 1, 0},
    {kEventNewDocument, "HandleNewDocument", 1, 1},
    {kEventEndDocument, "HandleEndDocument", 1, 1},
    {kEventSaveDocument, "HandleSaveDocument", 1, 1},
    {kEventUndo, "HandleUndo", 1, 0},
    {kEventRedo, "HandleRedo", 1, 0},
    {kEventUndoUpdated, "HandleUndoUpdated", 1, 1},
    {kEventObjectModified, "HandleObjectModified", 1, 1},
    {kEventObjectSelected, "HandleObjectSelected", 1, 1},
    {kEventObjectListUpdated, "HandleObjectListUpdated", 1, 1},
    {kEventMaterialModified, "HandleMaterialModified", 1, 1},
    {kEventMaterialListUpdated, "HandleMaterialListUpdated", 1, 1},
    {kEventSceneUpdated, "HandleSceneUpdated", 1, 1},
    {0, nullptr, 0, 0},
    {3, nullptr, 0, 0},
    {104, nullptr, 0, 0},
    {119, nullptr, 0, 0},
    {131, nullptr, 0, 0},
    {150, nullptr, 0, 0},
    {-1, nullptr, 0, 0},
};

// Runs every row twice, once per handler answer, with a fresh recorder each time so calls cannot
// carry over. The list is null throughout, so each handler must also be reached when no keys are
// given. Activate and minimise have their own test below, because without their flag no handler
// runs for them.
TEST(Router, EveryEventReachesItsHandlerAndAnswersAsTheTableSays) {
  for (const EventCase& event : kEvents) {
    for (bool handlerAnswer : {true, false}) {
      // Adds the event code to any failure message, which otherwise would not tell which row of
      // the loop failed.
      SCOPED_TRACE("event " + std::to_string(event.code));
      RecordingTool tool;
      tool.answer = handlerAnswer;
      int answer = RouteEvent(tool, kDoc, event.code, nullptr);
      EXPECT_EQ(answer, handlerAnswer ? event.answerWhenTrue : event.answerWhenFalse);
      if (event.handler == nullptr) {
        // An unlisted code must leave the tool untouched as well as answer 0.
        EXPECT_TRUE(tool.calls.empty());
      } else {
        EXPECT_EQ(tool.calls, std::vector<std::string>{event.handler});
      }
    }
  }
}

// For these two events the option pointer leads straight to an int flag and not to a key/value
// list, so a null option means that there is no flag to read.
TEST(Router, ActivateAndMinimiseReadTheirFlagAndNeverReadANullOne) {
  struct Case {
    int code;
    int flagValue;
    bool expectFlag;
  };
  // Any non-zero value counts as true, which the -7 case pins down: a comparison with 1 would pass
  // the other rows and fail this one.
  for (Case c :
       {Case{kEventActivate, 1, true}, Case{kEventActivate, 0, false}, Case{kEventActivate, -7, true},
        Case{kEventMinimize, 1, true}, Case{kEventMinimize, 0, false}}) {
    for (bool handlerAnswer : {true, false}) {
      RecordingTool tool;
      tool.answer = handlerAnswer;
      int flag = c.flagValue;
      int answer = RouteEvent(tool, kDoc, c.code, &flag);
      EXPECT_EQ(tool.flag, c.expectFlag) << c.code << " " << c.flagValue;
      // The conditional binds more loosely than the or, so this reads as (minimise or handler
      // answered true) ? 1 : 0. Minimise therefore expects 1 even when the handler's preset answer
      // is false, while activate follows the handler.
      EXPECT_EQ(answer, c.code == kEventMinimize || handlerAnswer ? 1 : 0);
    }
  }
  // Without its flag, activation is not guessed at: no handler, answer 0. Minimise does nothing anyway.
  RecordingTool activate;
  EXPECT_EQ(RouteEvent(activate, kDoc, kEventActivate, nullptr), 0);
  EXPECT_TRUE(activate.calls.empty());
  RecordingTool minimise;
  // Unlike activation, the missing flag still gives answer 1 here, though the handler is skipped
  // in both cases.
  EXPECT_EQ(RouteEvent(minimise, kDoc, kEventMinimize, nullptr), 1);
  EXPECT_TRUE(minimise.calls.empty());
}

// Pins the bit of each flag: 1 left, 2 right, 4 shift, 8 ctrl, 16 middle, 32 alt. The columns run
// left, middle, right, so value 2 sets the third column and value 16 the second.
TEST(Router, ButtonStateBitsBecomeTheSixFlags) {
  struct Case {
    int buttons;
    bool left, middle, right, shift, ctrl, alt;
  };
  // The last three rows check that bits above the lowest six are ignored, the sign bit included.
  // In the final row 9 is 1 + 8, so left and ctrl are set and the high bits add nothing.
  const Case cases[] = {
      {0, false, false, false, false, false, false},
      {1, true, false, false, false, false, false},
      {2, false, false, true, false, false, false},
      {4, false, false, false, true, false, false},
      {8, false, false, false, false, true, false},
      {16, false, true, false, false, false, false},
      {32, false, false, false, false, false, true},
      {0x3F, true, true, true, true, true, true},
      {0x40, false, false, false, false, false, false},
      {~0x3F, false, false, false, false, false, false},
      {0x7FFFFFC0 | 9, true, false, false, false, true, false},
  };
  for (const Case& c : cases) {
    // One mouse event and one key event, since both hand a mouse state to their handler and must
    // read the buttons alike.
    for (int code : {kEventLeftButtonDown, kEventKeyDown}) {
      SCOPED_TRACE(std::to_string(c.buttons) + " event " + std::to_string(code));
      RecordingTool tool;
      int buttons = c.buttons;
      // A list ends at the pair with a null key. Numbers are passed by address, so the router
      // reads the int through the pointer.
      MQKeyValue list[] = {{"button_state", &buttons}, {nullptr, nullptr}};
      RouteEvent(tool, kDoc, code, list);
      EXPECT_EQ(tool.mouse.left, c.left);
      EXPECT_EQ(tool.mouse.middle, c.middle);
      EXPECT_EQ(tool.mouse.right, c.right);
      EXPECT_EQ(tool.mouse.shift, c.shift);
      EXPECT_EQ(tool.mouse.ctrl, c.ctrl);
      EXPECT_EQ(tool.mouse.alt, c.alt);
    }
  }
}

TEST(Router, MouseEventsCarryPositionWheelAndSceneWithDefaults) {
  // A button state of 5 is 1 + 4, so left and shift are expected below. The negative y checks that
  // the sign survives.
  int x = 120, y = -45, wheel = 3, buttons = 5;
  // The scene value is the handle itself, whereas the other values are addresses of ints. The
  // order of the entries matters below, where the list is entered at its sixth pair.
  MQKeyValue full[] = {{"scene", kScene},   {"button_state", &buttons}, {"mouse_pos_x", &x},
                       {"mouse_pos_y", &y}, {"mouse_wheel", &wheel},    {nullptr, nullptr}};
  RecordingTool tool;
  RouteEvent(tool, kDoc, kEventMouseWheel, full);
  EXPECT_EQ(tool.scene, kScene);
  EXPECT_EQ(tool.mouse.x, 120);
  EXPECT_EQ(tool.mouse.y, -45);
  EXPECT_EQ(tool.mouse.wheel, 3);
  EXPECT_TRUE(tool.mouse.left && tool.mouse.shift);

  // Adding 5 skips the five real entries and lands on the null pair, which gives a valid list
  // without keys. It must behave like no list at all.
  for (MQKeyValue* list : {static_cast<MQKeyValue*>(nullptr), full + 5}) {  // a null list and an empty one
    RecordingTool empty;
    // Planted so that the 0 expected below can only come from the state the router passed, not
    // from the recorder's starting value.
    empty.mouse.x = 99;
    RouteEvent(empty, kDoc, kEventMouseMove, list);
    EXPECT_EQ(empty.calls, std::vector<std::string>{"HandleMouseMove"});
    EXPECT_EQ(empty.scene, nullptr);
    EXPECT_EQ(empty.mouse.x, 0);
    EXPECT_EQ(empty.mouse.y, 0);
    EXPECT_EQ(empty.mouse.wheel, 0);
    EXPECT_FALSE(empty.mouse.left || empty.mouse.right || empty.mouse.middle);
  }
}

// The list holds a position of 10, 20 and a wheel of 30, yet the key handlers must see 0 for all
// three. Scene, key and button state from the same list still come through; 8 is the ctrl bit.
TEST(Router, KeyEventsHaveNoPositionWhateverTheListHolds) {
  int x = 10, y = 20, wheel = 30, key = 0x4B, buttons = 8;
  MQKeyValue list[] = {{"mouse_pos_x", &x}, {"mouse_pos_y", &y}, {"mouse_wheel", &wheel},
                       {"scene", kScene},   {"key", &key},       {"button_state", &buttons},
                       {nullptr, nullptr}};
  for (int code : {kEventKeyDown, kEventKeyUp}) {
    RecordingTool tool;
    tool.mouse.x = 1;
    RouteEvent(tool, kDoc, code, list);
    EXPECT_EQ(tool.key, 0x4B);
    EXPECT_EQ(tool.scene, kScene);
    EXPECT_EQ(tool.mouse.x, 0);
    EXPECT_EQ(tool.mouse.y, 0);
    EXPECT_EQ(tool.mouse.wheel, 0);
    EXPECT_TRUE(tool.mouse.ctrl);
  }
  RecordingTool noKey;
  RouteEvent(noKey, kDoc, kEventKeyDown, nullptr);
  // The recorder starts with -1, so 0 shows that the handler ran and got the default for a missing
  // key.
  EXPECT_EQ(noKey.key, 0);
}

// Each wrong way of matching leaves its own number: 33 from the first entry would mean that letter
// case was ignored, 22 that a later duplicate replaced the earlier one. Only an exact match that
// stops at the first hit gives 11.
TEST(Router, TheFirstOfTwoEqualKeysWinsAndKeysCompareExactly) {
  int first = 11, second = 22, upper = 33;
  MQKeyValue list[] = {{"MOUSE_POS_X", &upper},
                       {"mouse_pos_x", &first},
                       {"mouse_pos_x", &second},
                       {"mouse_pos_x ", &upper},
                       {nullptr, nullptr}};
  RecordingTool tool;
  RouteEvent(tool, kDoc, kEventLeftButtonDown, list);
  EXPECT_EQ(tool.mouse.x, 11);
}

TEST(Router, DrawPassesSceneAndSizeWithDefaultsOfOne) {
  // Without a list the size falls back to 1 by 1, not to 0, and the scene to null.
  RecordingTool bare;
  RouteEvent(bare, kDoc, kEventDraw, nullptr);
  EXPECT_EQ(bare.width, 1);
  EXPECT_EQ(bare.height, 1);
  EXPECT_EQ(bare.scene, nullptr);

  int width = 640, height = 480;
  MQKeyValue list[] = {{"scene", kScene}, {"width", &width}, {"height", &height}, {nullptr, nullptr}};
  RecordingTool tool;
  EXPECT_EQ(RouteEvent(tool, kDoc, kEventDraw, list), 1);
  EXPECT_EQ(tool.scene, kScene);
  EXPECT_EQ(tool.width, 640);
  EXPECT_EQ(tool.height, 480);
}

// The handler's 5 goes into the sender's int, replacing 12345, while the router itself answers 1
// regardless.
TEST(Router, UserMessageWritesItsAnswerOnlyWhereAResultKeyIsGiven) {
  int product = 7, id = 9, result = 12345;
  char description[] = "hello";
  int message = 0;
  MQKeyValue list[] = {{"src_product", &product}, {"src_id", &id},     {"description", description},
                       {"message", &message},     {"result", &result}, {nullptr, nullptr}};
  RecordingTool tool;
  tool.userAnswer = 5;
  EXPECT_EQ(RouteEvent(tool, kDoc, kEventUserMessage, list), 1);
  EXPECT_EQ(result, 5);
  EXPECT_EQ(tool.sourceProduct, 7);
  EXPECT_EQ(tool.sourceId, 9);
  // Compares addresses, not characters: the description and the message must reach the handler as
  // the sender's own pointers.
  EXPECT_EQ(tool.text, description);
  EXPECT_EQ(tool.pointer, &message);

  // The handler answers 5 again, but there is no result key to write to, so the router must drop
  // the value and still answer 1.
  RecordingTool defaults;
  defaults.userAnswer = 5;
  EXPECT_EQ(RouteEvent(defaults, kDoc, kEventUserMessage, nullptr), 1);
  EXPECT_EQ(defaults.sourceProduct, 0);
  EXPECT_EQ(defaults.sourceId, 0);
  EXPECT_EQ(defaults.text, nullptr);
  EXPECT_EQ(defaults.pointer, nullptr);
}

TEST(Router, SaveDocumentWritesSaveUidOnlyWhenTheHandlerAsks) {
  for (bool ask : {false, true}) {
    // 77 is neither 0 nor 1, so it shows whether the router wrote at all: without a request the
    // host's int stays 77, and no 0 is stored in its place.
    int saveUid = 77;
    char filename[] = "a.mqo";
    int xml = 0;
    MQKeyValue list[] = {
        {"filename", filename}, {"xml_elem", &xml}, {"save_uid", &saveUid}, {nullptr, nullptr}};
    RecordingTool tool;
    tool.requestSaveUid = ask;
    EXPECT_EQ(RouteEvent(tool, kDoc, kEventSaveDocument, list), 1);
    EXPECT_EQ(saveUid, ask ? 1 : 77);
    EXPECT_EQ(tool.text, filename);
    EXPECT_EQ(tool.pointer, &xml);
  }
  // The handler asks for the uid although the list has no place for it; the event must still
  // finish with answer 1.
  RecordingTool noKey;
  noKey.requestSaveUid = true;
  EXPECT_EQ(RouteEvent(noKey, kDoc, kEventSaveDocument, nullptr), 1);
}

TEST(Router, UndoEventsPassStateAndSize) {
  int state = 4, size = 1000;
  MQKeyValue list[] = {{"state", &state}, {"size", &size}, {nullptr, nullptr}};
  RecordingTool undo;
  RouteEvent(undo, kDoc, kEventUndo, list);
  EXPECT_EQ(undo.state, 4);
  RecordingTool updated;
  RouteEvent(updated, kDoc, kEventUndoUpdated, list);
  EXPECT_EQ(updated.state, 4);
  EXPECT_EQ(updated.size, 1000);
  // The recorder's -1 must turn into 0 for both values when the list is missing.
  RecordingTool defaults;
  RouteEvent(defaults, kDoc, kEventUndoUpdated, nullptr);
  EXPECT_EQ(defaults.state, 0);
  EXPECT_EQ(defaults.size, 0);
}

// The scene is the only value of this event, and the answer is 1 because the handler returns
// nothing.
TEST(Router, SceneUpdatedPassesTheScene) {
  MQKeyValue list[] = {{"scene", kScene}, {nullptr, nullptr}};
  RecordingTool tool;
  EXPECT_EQ(RouteEvent(tool, kDoc, kEventSceneUpdated, list), 1);
  EXPECT_EQ(tool.scene, kScene);
}

}  // namespace
