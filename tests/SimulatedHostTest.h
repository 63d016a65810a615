#pragma once

// A fixture for code that calls the host functions directly: the core's host table bound to a simulated
// host, restored afterwards; every test ends with an empty misuse log. The plug-in is loaded too, so that
// the host knows the IDs that station messages must carry.

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "host/HostFunctions.h"
#include "move/MoveState.h"
#include "platform/HostModule.h"
#include "sim/Host.h"

class SimulatedHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = host;
    ASSERT_TRUE(sim_.Load());
    ASSERT_TRUE(BindHostFunctions(FindHostSymbol, OpenHostModule(nullptr)));
    sim_.ResetCounters();
  }
  void TearDown() override {
    for (const std::string& misuse : sim_.misuseLog) {
      ADD_FAILURE() << "misuse: " << misuse;
    }
    host = saved_;
  }

  sim::Document& doc() { return sim_.doc(); }
  MQDocument docHandle() const { return sim_.docHandle(); }

  // How often the call log names the host function.
  int Calls(const std::string& name) const {
    int count = 0;
    for (const std::string& call : sim_.callLog) {
      count += call == name ? 1 : 0;
    }
    return count;
  }

  sim::Host sim_;

 private:
  HostFunctions saved_;
};

// (object, vertex) pairs, which test messages print readably.
inline std::vector<std::pair<int, int>> Pairs(const std::vector<VertexRef>& list) {
  std::vector<std::pair<int, int>> pairs;
  for (const VertexRef& ref : list) {
    pairs.emplace_back(ref.objectIndex, ref.vertexIndex);
  }
  return pairs;
}
