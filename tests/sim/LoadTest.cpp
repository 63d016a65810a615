// Loading, unloading and reloading plug-in modules through the simulated host.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "sim/Host.h"
#include "tests/sim/ScriptedPlugin.h"

namespace {

// Exercises the host's load and unload steps in two ways. The SimLoad tests go through Load, which
// takes a library from disk, and mostly check by path whether it is still mapped. The SimLoadSteps
// tests hand LoadLinked a table of scripted entry points instead, so the version question and the
// start can be answered at will and read back from the shared script. A failed load must leave the
// host reporting nothing loaded.
TEST(SimLoad, LoadsTheModuleAndAnswersItsIdentity) {
  sim::Host host;
  ASSERT_TRUE(host.Load());
  ASSERT_TRUE(host.loaded());
  EXPECT_STREQ(host.plugin().MQGetPlugInName(), "Orvinel Ver0.97");
  EXPECT_EQ(host.plugin().MQOnEvent(host.docHandle(), 150, nullptr), 0);
  EXPECT_EQ(host.Event(150, nullptr), 0);
  EXPECT_TRUE(host.misuseLog.empty());
}

TEST(SimLoad, UnloadUnmapsTheModuleAndAReloadWorksAgain) {
  const std::string path = ORVINEL_PLUGIN_PATH;
  sim::Host host;
  for (int round = 0; round < 3; ++round) {
    // ASSERT ends the test here, since plugin() below needs a loaded module.
    ASSERT_TRUE(host.Load()) << round;
    EXPECT_TRUE(sim::IsModuleResident(path)) << round;
    EXPECT_STREQ(host.plugin().MQGetPlugInName(), "Orvinel Ver0.97") << round;
    EXPECT_EQ(host.Event(150, nullptr), 0) << round;
    host.Unload();
    EXPECT_FALSE(host.loaded()) << round;
    // Unmapped: the module's statics, the tool object among them, are gone; the next load builds anew.
    EXPECT_FALSE(sim::IsModuleResident(path)) << round;
  }
  EXPECT_EQ(host.Event(150, nullptr), 0) << "no plug-in: nothing to call";
  EXPECT_TRUE(host.misuseLog.empty());
}

TEST(SimLoad, DestroyingTheHostUnloadsTheModule) {
  {
    sim::Host host;
    ASSERT_TRUE(host.Load());
  }
  // The inner block has ended, so the host's destructor alone did the unloading.
  EXPECT_FALSE(sim::IsModuleResident(ORVINEL_PLUGIN_PATH));
}

TEST(SimLoad, RefusesModulesThatAreMissingOrLackTheEntryPoints) {
#if defined(_WIN32)
  const char* withoutEntryPoints = "kernel32.dll";
#else
  const char* withoutEntryPoints = "libm.so.6";
#endif
  // One path opens nothing; the other names a system library that exists but has no plug-in entry
  // points.
  for (const char* path : {"/nonexistent/liborvinel.so", withoutEntryPoints}) {
    sim::Host host;
    EXPECT_FALSE(host.Load(path)) << path;
    EXPECT_FALSE(host.loaded()) << path;
  }
}

class SimLoadSteps : public ::testing::Test {
 protected:
  void SetUp() override {
    // The global function table outlives each test, so it is copied here and put back in TearDown.
    saved_ = host;
    simtest::CurrentScript() = simtest::Script{};
  }
  void TearDown() override { host = saved_; }

 private:
  HostFunctions saved_;
};

TEST_F(SimLoadSteps, ChecksTheVersionAndInitialisesWithTheProgramsPath) {
  sim::Host host;
  ASSERT_TRUE(host.LoadLinked(simtest::ScriptedExports()));
  EXPECT_EQ(simtest::CurrentScript().askedVersion, 0x3101u);
  const std::string& name = simtest::CurrentScript().initName;
  EXPECT_EQ(name, sim::ExecutablePath());
  EXPECT_TRUE(std::ifstream(name).good()) << "the program itself: " << name;
}

TEST_F(SimLoadSteps, FailsWhenThePluginRefusesTheVersionOrItsStart) {
  for (bool refuseVersion : {true, false}) {
    simtest::CurrentScript() = simtest::Script{};
    if (refuseVersion) {
      simtest::CurrentScript().versionAnswer = 0;
    } else {
      simtest::CurrentScript().initSucceeds = false;
    }
    sim::Host host;
    EXPECT_FALSE(host.LoadLinked(simtest::ScriptedExports())) << refuseVersion;
    EXPECT_FALSE(host.loaded()) << refuseVersion;
    // A refused version must stop before MQInit, leaving initName empty; a failed start has been
    // through MQInit, so the name is there.
    EXPECT_EQ(simtest::CurrentScript().initName.empty(), refuseVersion) << "no MQInit after a refusal";
  }
}

}  // namespace
