// Binding the host functions by name, and the argument lists of station messages.

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "host/HostFunctions.h"
#include "host/KeyValueList.h"

namespace {

// Hands out a distinct fake address per name, except for the names in `missing`.
struct FakeModule {
  std::set<std::string> missing;
  std::set<std::string> asked;
  char storage[64] = {};
};

// The context pointer carries the FakeModule through the lookup callback, and each name is
// recorded before the missing check, so refused names count as asked too.
void* FakeLookup(const char* name, void* context) {
  auto* module = static_cast<FakeModule*>(context);
  module->asked.insert(name);
  if (module->missing.count(name) != 0) {
    return nullptr;
  }
  // The name just inserted is already counted, so the first lookup gives storage + 1. The
  // remainder keeps the pointer inside the array; it only has to be non-null, as no test calls
  // through it.
  return module->storage + module->asked.size() % sizeof(module->storage);
}

// BindHostFunctions writes the global host table, so each test puts the former table back, lest
// fake addresses reach tests that run later.
class HostBinding : public ::testing::Test {
 protected:
  void SetUp() override { saved_ = host; }
  void TearDown() override { host = saved_; }

 private:
  HostFunctions saved_;
};

TEST_F(HostBinding, BindsEveryFunctionByItsHostName) {
  FakeModule module;
  ASSERT_TRUE(BindHostFunctions(FakeLookup, &module));
  for (const char* name :
       {"MQDoc_GetObjectCount", "MQDoc_GetObject", "MQDoc_GetScene", "MQDoc_ClearSelect",
        "MQObj_GetVertexRelatedFaces", "MQObj_GetVertexIndexFromUniqueID", "MQScene_FloatValue",
        "MQ_GetSystemPath", "MQ_GetWindowHandle", "MQ_SendMessage", "MQ_StationCallback"}) {
    EXPECT_EQ(module.asked.count(name), 1u) << name;
  }
  EXPECT_NE(host.MQDoc_GetObject, nullptr);
  EXPECT_NE(host.MQ_StationCallback, nullptr);
}

TEST_F(HostBinding, OneMissingFunctionFailsTheWholeBindingAndLeavesNothingBound) {
  for (const char* missing : {"MQDoc_GetObjectCount", "MQObj_SetFaceMaterial", "MQ_StationCallback"}) {
    FakeModule module;
    module.missing.insert(missing);
    EXPECT_FALSE(BindHostFunctions(FakeLookup, &module)) << missing;
    HostFunctions empty;
    // Comparing the bytes covers the whole table, so a pointer left over from a name found before
    // the missing one would show here.
    EXPECT_EQ(std::memcmp(&host, &empty, sizeof(HostFunctions)), 0) << missing;
  }
}

TEST(KeyValueListBuilder, ListsPairsInOrderEndedByANullKey) {
  int a = 1;
  float b[3] = {};
  const char* text = "x";
  KeyValueList list;
  // Both calls store the pointer they are given; they differ in how it is read: ReadIntKey follows
  // it to the int, ReadDirectKey returns it as it is.
  list.Add("a", &a).AddDirect("text", text).Add("b", b);
  MQKeyValue* pairs = list.Pairs();
  EXPECT_STREQ(pairs[0].key, "a");
  EXPECT_EQ(pairs[0].value, &a);
  EXPECT_STREQ(pairs[1].key, "text");
  EXPECT_EQ(pairs[1].value, text);
  EXPECT_STREQ(pairs[2].key, "b");
  EXPECT_EQ(pairs[2].value, b);
  EXPECT_EQ(pairs[3].key, nullptr);
  EXPECT_EQ(ReadIntKey(pairs, "a", 9), 1);
  EXPECT_EQ(ReadIntKey(pairs, "missing", 9), 9);
  EXPECT_EQ(ReadDirectKey(pairs, "text"), text);
  EXPECT_EQ(ReadDirectKey(pairs, "missing"), nullptr);
}

TEST(KeyValueListBuilder, ReadingANullValuePointerGivesTheDefault) {
  // The key is present here, so the 4 comes from its null value and not from a failed search.
  MQKeyValue list[] = {{"a", nullptr}, {nullptr, nullptr}};
  EXPECT_EQ(ReadIntKey(list, "a", 4), 4);
  EXPECT_EQ(ReadIntKey(nullptr, "a", 5), 5);
}

}  // namespace
