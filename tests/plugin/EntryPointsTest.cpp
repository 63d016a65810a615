// The real plug-in module's entry points and event answers, loaded by the simulated host as the modeller
// loads it.

#include <gtest/gtest.h>

#include <string>

#include "host/EventCodes.h"
#include "sim/Host.h"

namespace {

// Each test gets its own host with the module freshly loaded, but not initialised: a test that
// needs a started tool calls Initialise itself. TearDown fails the test if the host noted any
// misuse; front() is evaluated only then, so an empty log is never read.
class EntryPoints : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(host.Load()); }
  void TearDown() override { EXPECT_TRUE(host.misuseLog.empty()) << host.misuseLog.front(); }

  sim::Host host;
};

TEST_F(EntryPoints, AnswerTheToolsIdentity) {
  const sim::PluginExports& plugin = host.plugin();
  unsigned int product = 0, id = 0;
  plugin.MQGetPlugInID(&product, &id);
  EXPECT_EQ(product, 0x5C07B3E4u);
  EXPECT_EQ(id, 0x2E9A4F71u);
  EXPECT_STREQ(plugin.MQGetPlugInName(), "Orvinel Ver0.97");
  EXPECT_EQ(plugin.MQGetPlugInType(), 7);
  EXPECT_STREQ(plugin.MQEnumString(0), "Orvinel");
  // The only valid index is 0. A null pointer ends the enumeration, and negative or far too large
  // indexes must give it as well.
  for (int index : {1, -1, 2, 1000}) {
    EXPECT_EQ(plugin.MQEnumString(index), nullptr) << index;
  }
  for (int index : {0, 1}) {
    EXPECT_EQ(plugin.MQEnumFileType(index), nullptr);
    EXPECT_EQ(plugin.MQEnumFileExt(index), nullptr);
  }
}

TEST_F(EntryPoints, OtherKindsOperationsDoNothing) {
  const sim::PluginExports& plugin = host.plugin();
  // Loading made host calls of its own. Clearing the log first lets the empty log at the end prove
  // that these five functions never touch the host or the document.
  host.ResetCounters();
  EXPECT_EQ(plugin.MQImportFile(0, "a.obj", host.docHandle()), 0);
  EXPECT_EQ(plugin.MQExportFile(0, "a.obj", host.docHandle()), 0);
  EXPECT_EQ(plugin.MQCreate(0, host.docHandle()), 0);
  EXPECT_EQ(plugin.MQModifyObject(0, host.docHandle()), 0);
  EXPECT_EQ(plugin.MQModifySelect(0, host.docHandle()), 0);
  EXPECT_TRUE(host.callLog.empty());
}

TEST_F(EntryPoints, VersionCheckServesHost3101AndLater) {
  struct Case {
    unsigned int hostVersion;
    unsigned int answer;
  };
  // The answer is the same 0x311 for every accepted host, and 0 below 0x3101. 0xFFFFFFFF needs an
  // unsigned comparison: as a signed number it would be -1 and fall below the limit.
  for (Case c : {Case{0x3101, 0x311}, Case{0x3102, 0x311}, Case{0x4000, 0x311}, Case{0xFFFFFFFF, 0x311},
                 Case{0x3100, 0}, Case{0x3001, 0}, Case{0, 0}}) {
    EXPECT_EQ(host.plugin().MQCheckVersion(c.hostVersion), c.answer) << std::hex << c.hostVersion;
  }
}

TEST_F(EntryPoints, InitBindsTheHostFunctionsOfTheRunningHost) {
  // Load already called MQInit; binding again with another name finds the same host.
  EXPECT_EQ(host.plugin().MQInit("metaseq.exe"), 1);
  // Binding must not depend on the name, so a null one succeeds too.
  EXPECT_EQ(host.plugin().MQInit(nullptr), 1);
}

TEST_F(EntryPoints, EventsThatOnlyAnswerAnswerAsTheHostExpects) {
  struct Case {
    int code;
    int answer;
  };
  // Every event is sent without options, so the answers must not rely on any. The bare numbers at
  // the end are answered with 0.
  const Case cases[] = {
      {kEventUndo, 0},
      {kEventRedo, 0},
      {kEventNewDocument, 1},
      {kEventEndDocument, 1},
      {kEventSaveDocument, 1},
      {kEventUndoUpdated, 1},
      {kEventObjectModified, 1},
      {kEventObjectSelected, 1},
      {kEventObjectListUpdated, 1},
      {kEventMaterialModified, 1},
      {kEventMaterialListUpdated, 1},
      {kEventMiddleButtonDown, 0},
      {kEventMiddleButtonMove, 0},
      {kEventMiddleButtonUp, 0},
      {kEventMouseWheel, 0},
      {kEventKeyUp, 0},
      {kEventIsActivated, 0},
      {3, 0},
      {150, 0},
      {0, 0},
      {-5, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(host.Event(c.code, nullptr), c.answer) << "event " << c.code;
  }
}

TEST_F(EntryPoints, UserMessageAnswersZeroThroughItsResultAndSaveWritesNoUniqueIdFlag) {
  // 99 is a marker that the handler must overwrite. The event's own answer, 1, and the result
  // passed back through the pointer, 0, are separate values.
  int result = 99;
  MQKeyValue message[] = {{"result", &result}, {nullptr, nullptr}};
  EXPECT_EQ(host.Event(kEventUserMessage, message), 1);
  EXPECT_EQ(result, 0);

  // Here the marker must survive: the save event answers 1 but leaves the caller's flag as it was.
  int saveUid = 42;
  MQKeyValue save[] = {{"save_uid", &saveUid}, {nullptr, nullptr}};
  EXPECT_EQ(host.Event(kEventSaveDocument, save), 1);
  EXPECT_EQ(saveUid, 42);
}

// Without a flag the tool cannot know whether to switch on or off, so the event answers 0 and
// makes no host call. Minimise answers 1 without options, also without calling the host.
TEST_F(EntryPoints, ActivationWithoutAFlagIsNotRouted) {
  host.ResetCounters();
  EXPECT_EQ(host.Event(kEventActivate, nullptr), 0);
  EXPECT_EQ(host.Event(kEventMinimize, nullptr), 1);
  EXPECT_TRUE(host.callLog.empty());
}

// The tool object lives in the module: unloading destroys it and loading again builds a fresh one. A
// started tool is in MOVE mode, where a pointer move asks the host's hit test; a fresh one is in neither
// mode's work and asks nothing.
TEST_F(EntryPoints, AReloadBuildsAFreshToolObject) {
  auto pointerMoveHitTests = [this] {
    // Cleared on every use, so that only the calls of this one pointer move are searched.
    host.ResetCounters();
    host.Mouse(kEventMouseMove, 3, 200, 150, 0);
    for (const std::string& call : host.callLog) {
      if (call == "MQ_SendMessage(411)") return true;
    }
    return false;
  };
  host.Initialise();
  host.Activate(true);
  EXPECT_TRUE(pointerMoveHitTests());
  host.Unload();
  ASSERT_TRUE(host.Load());
  // Neither Initialise nor Activate follows the reload. A tool object that had survived the unload
  // would still be in MOVE mode and ask for the hit test.
  EXPECT_FALSE(pointerMoveHitTests());
}

}  // namespace
