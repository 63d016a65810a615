#include "move/MoveState.h"

void MoveState::ClearMoveState() {
  movedInPreviousView.clear();
  movedInCurrentView.clear();
  symmetryDrivers.clear();
  grabOrigins.clear();
  mirrorPartners.clear();
  centreVertices.clear();
  std::vector<VertexRef>().swap(selectedVertices);
  std::vector<DraggedVertex>().swap(draggedVertices);
  scratch.Release();
}
