// Loading, unloading and reloading the real plug-in module through the simulated host.

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "sim/Host.h"

namespace {

TEST(SimLoad, LoadsTheModuleAndAnswersItsIdentity) {
  sim::Host host;
  ASSERT_TRUE(host.Load());
  ASSERT_TRUE(host.loaded());
  EXPECT_STREQ(host.plugin().MQGetPlugInName(), "Orvinel Ver0.97");
  EXPECT_EQ(host.plugin().MQOnEvent(host.docHandle(), 150, nullptr), 0);
  EXPECT_EQ(host.Event(150, nullptr), 0);
  EXPECT_TRUE(host.misuseLog.empty());
}

}  // namespace
