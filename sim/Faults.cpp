#include "sim/Faults.h"

#include <limits>
#include <new>

#include "sim/HitTest.h"

namespace sim {

FaultPlan FaultPlan::All(double rate) {
  FaultPlan plan;
  plan.refuseVertex = plan.refuseFace = plan.noScene = plan.wildCameraRead = plan.wildConversion =
      plan.wildHitIndex = plan.wildHitPosition = plan.overlongPath = plan.refuseDrawing =
          plan.refuseDrawingVertex = rate;
  return plan;
}

bool FaultInjector::Strikes(double rate) {
  if (rate <= 0.0) {
    return false;
  }
  return std::uniform_real_distribution<double>(0.0, 1.0)(random_) < rate;
}

void FaultInjector::ThrowIfChosen(const char* function) {
  if (!throwIn.empty() && throwIn == function) {
    throwIn.clear();
    throw std::bad_alloc();
  }
}

float FaultInjector::WildFloat() {
  constexpr float kValues[] = {std::numeric_limits<float>::quiet_NaN(),
                               std::numeric_limits<float>::infinity(),
                               -std::numeric_limits<float>::infinity(),
                               3e38f,
                               -3e38f,
                               1e30f,
                               -1e30f,
                               2e7f,
                               -1.5e7f};
  return kValues[random_() % (sizeof kValues / sizeof kValues[0])];
}

int FaultInjector::WildIndex(int count) {
  const int values[] = {
      -1, count, count + 1, count + 1000, std::numeric_limits<int>::max(), std::numeric_limits<int>::min()};
  return values[random_() % (sizeof values / sizeof values[0])];
}

void FaultInjector::Spoil(float* values, int count, double rate) {
  for (int k = 0; k < count; ++k) {
    if (Strikes(rate)) {
      values[k] = WildFloat();
    }
  }
}

void FaultInjector::SpoilHit(HitResult& hit, int objectCount, int vertexCount, int faceCount, int lineCount) {
  if (Strikes(plan.wildHitIndex)) {
    switch (random_() % 4) {
      case 0:
        hit.object = WildIndex(objectCount);
        break;
      case 1:
        hit.vertex = WildIndex(vertexCount);
        break;
      case 2:
        hit.face = WildIndex(faceCount);
        break;
      default:
        hit.line = WildIndex(lineCount);
        break;
    }
  }
  float position[3] = {hit.position.x, hit.position.y, hit.position.z};
  Spoil(position, 3, plan.wildHitPosition);
  hit.position = {position[0], position[1], position[2]};
}

}  // namespace sim
