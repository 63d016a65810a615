#include "move/MoveState.h"

#include <utility>

void MoveState::ClearMoveState() {
  movedInPreviousView.clear();
  movedInCurrentView.clear();
  symmetryDrivers.clear();
  grabOrigins.clear();
  mirrorPartners.clear();
  centreVertices.clear();
  std::vector<VertexRef>().swap(selectedVertices);
  std::vector<Point3>().swap(stepStart);
  std::vector<unsigned char>().swap(releaseMarks);
  scratch.Release();
}

void TakeDrawnVertices(MoveState& move, VertexMap<Point3> drawn) { move.grabOrigins = std::move(drawn); }
