#include "move/MoveState.h"

#include <utility>

#include "host/DocumentAccess.h"
#include "host/HostFunctions.h"

void MoveState::ClearMoveState() {
  movedInPreviousView.clear();
  movedInCurrentView.clear();
  symmetryDrivers.clear();
  grabOrigins.clear();
  mirroredSight.clear();
  mirrorPartners.clear();
  partnerIds.clear();
  centreVertices.clear();
  std::vector<VertexRef>().swap(selectedVertices);
  std::vector<int>().swap(listedIds);
  std::vector<Point3>().swap(stepStart);
  std::vector<unsigned char>().swap(releaseMarks);
  scratch.Release();
}

void TakeDrawnVertices(MoveState& move, DrawnVertices drawn) {
  move.grabOrigins = std::move(drawn.origins);
  move.mirroredSight = std::move(drawn.mirroredSight);
}

int FindVertex(MQObject object, int vertexCount, int index, int uniqueId) {
  if (uniqueId == -1) {
    return -1;
  }
  if (UniqueIdOf(object, vertexCount, index) == uniqueId) {
    return index;
  }
  if (object == nullptr) {
    return -1;
  }
  // The host's answer is taken only when it names a vertex of the object with that very ID.
  const int found = host.MQObj_GetVertexIndexFromUniqueID(object, uniqueId);
  return found != index && UniqueIdOf(object, vertexCount, found) == uniqueId ? found : -1;
}
