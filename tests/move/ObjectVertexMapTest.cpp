// The dense per-object maps of the MOVE state against an ordered map given the same entries in the same
// order: entries entered below, inside and above the window, erased and entered again, windows widened
// ahead, maps emptied in their storage and filled again, and equality whatever the windows.

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>

#include "move/ObjectVertexMap.h"
#include "tests/move/MoveMaps.h"

namespace {

TEST(ObjectVertexMap, AgreesWithAnOrderedMapUnderRandomEdits) {
  std::mt19937 random(7);
  for (int round = 0; round < 200; ++round) {
    ObjectVertexMap<int> dense;
    std::map<int, int> ordered;
    const int spread = 1 + static_cast<int>(random() % 300);
    for (int edit = 0; edit < 100; ++edit) {
      const int v = static_cast<int>(random() % spread) - (round % 4 == 0 ? spread / 2 : 0);
      switch (random() % 16) {
        case 0:
        case 1:
        case 2:
        case 3:
          ASSERT_EQ(dense.erase(v), ordered.erase(v)) << round;
          break;
        case 4:
        case 5:
        case 6:
        case 7:
          dense.Reserve(v - 3, v + static_cast<int>(random() % 20));
          break;
        case 8:
          dense.Empty();  // the next entries come into the old storage, wherever they lie
          ordered.clear();
          break;
        default:
          dense[v] = edit;
          ordered[v] = edit;
          break;
      }
      ASSERT_EQ(dense.size(), ordered.size()) << round;
      ASSERT_EQ(dense.count(v), ordered.count(v)) << round;
    }
    ASSERT_TRUE(dense == ordered) << round;
    for (const auto& entry : ordered) {
      ASSERT_EQ(dense.at(entry.first), entry.second) << round;
      ASSERT_EQ(dense.Get(entry.first, -1), entry.second) << round;
    }
    ASSERT_EQ(dense.Get(spread + 5, -1), -1) << "absent, outside the window";
  }
}

TEST(ObjectVertexMap, EqualityIgnoresTheWindowAndClearGivesBackEverything) {
  ObjectVertexSet a;
  ObjectVertexSet b;
  a.Reserve(0, 1000);
  a.insert(500);
  a.insert(7);
  b.insert(7);
  b.insert(500);
  EXPECT_TRUE(a == b);
  b.insert(501);
  EXPECT_FALSE(a == b);
  b.erase(501);
  EXPECT_TRUE(a == b);
  EXPECT_TRUE(b == (std::set<int>{7, 500}));
  a.clear();
  EXPECT_TRUE(a.empty());
  EXPECT_EQ(a.count(7), 0u);
  a.insert(-3);  // a fresh window anywhere, even below 0
  EXPECT_TRUE(a == (std::set<int>{-3}));
}

TEST(ObjectVertexMap, EmptiedObjectsGoOnlyWhenNothingWasEnteredAgain) {
  VertexMap<int> maps;
  maps[0][4] = 1;
  maps[2][9] = 2;
  maps[5][1] = 3;
  EmptyKeepingStorage(maps);
  ASSERT_EQ(maps.size(), 3u);
  EXPECT_TRUE(maps[0].empty() && maps[2].empty() && maps[5].empty());
  maps[2][3] = 4;
  DropEmptyObjects(maps);
  ASSERT_EQ(maps.size(), 1u);
  EXPECT_TRUE(maps[2] == (std::map<int, int>{{3, 4}}));
}

}  // namespace
