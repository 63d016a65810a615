#include "draw/DrawState.h"

void DrawState::ClearStroke() {
  placeIndex = 0;
  placing = false;
  viewLock = false;
  mirrorPlacement = Mirror::off;
  mirrorScene = nullptr;
  placementScene = nullptr;
  strokeScene = nullptr;
  std::vector<Point3>().swap(strokePoints);
  std::vector<Point3>().swap(placedPoints);
  std::vector<Point3>().swap(unmirroredStroke);
}

void DrawState::RequestMirrorRevert() {
  if (mirrorPlacement != Mirror::off) {
    mirrorPlacement = Mirror::revert;
    mirrorScene = nullptr;
  }
}
