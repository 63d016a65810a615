// Clearing the MOVE state: the maps and the list go, the anchors, flags and views stay.

#include <gtest/gtest.h>

#include "move/MoveState.h"

namespace {

TEST(MoveState, ClearEmptiesTheMapsAndGivesBackTheListButKeepsAnchorsFlagsAndView) {
  MoveState state;
  state.selectedVertices.assign(100, VertexRef{1, 2});
  state.grabOrigin = {1, 2, 3};
  state.lastGrabPoint = {4, 5, 6};
  state.dragMoved = true;
  state.selectionMovedInPreviousView = true;
  state.movedInPreviousView[0].insert(1);
  state.movedInCurrentView[0].insert(2);
  state.symmetryDrivers[1][3] = {8, 9};
  state.grabOrigins[1][4] = {{7, 8, 9}, 4};
  state.mirroredSight[1].insert(4);
  state.partnerIds[2][6] = 6;
  state.mirrorPartners[2][5] = 6;
  state.centreVertices[0].insert(7);
  state.mirroredView = {{-1, 2, 3}, true};

  state.ClearMoveState();

  EXPECT_TRUE(state.selectedVertices.empty());
  EXPECT_EQ(state.selectedVertices.capacity(), 0u);
  EXPECT_TRUE(state.movedInPreviousView.empty());
  EXPECT_TRUE(state.movedInCurrentView.empty());
  EXPECT_TRUE(state.symmetryDrivers.empty());
  EXPECT_TRUE(state.grabOrigins.empty());
  EXPECT_TRUE(state.mirroredSight.empty());
  EXPECT_TRUE(state.partnerIds.empty());
  EXPECT_TRUE(state.mirrorPartners.empty());
  EXPECT_TRUE(state.centreVertices.empty());
  EXPECT_EQ(state.grabOrigin, (Point3{1, 2, 3}));
  EXPECT_EQ(state.lastGrabPoint, (Point3{4, 5, 6}));
  EXPECT_TRUE(state.dragMoved);
  EXPECT_TRUE(state.selectionMovedInPreviousView);
  EXPECT_EQ(state.mirroredView.sight, (Point3{-1, 2, 3}));
  EXPECT_TRUE(state.mirroredView.orthographic);
}

}  // namespace
