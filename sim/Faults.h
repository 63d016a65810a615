#pragma once

// Faults the simulated host commits on purpose, to show that the plug-in survives a host that answers
// badly. Off by default: a Host with an all-zero plan behaves exactly as without this layer. Each rate is
// the share of calls (0 to 1) that go wrong; the faults are drawn from their own seeded generator, so a
// session replays the same faults.
//
// | rate            | where                              | what goes wrong                                  |
// |-----------------|------------------------------------|--------------------------------------------------|
// | refuseVertex    | MQObj_AddVertex (document objects) | answers -1, adds nothing                         |
// | refuseFace      | MQObj_AddFace (document objects)   | answers -1, adds nothing                         |
// | noScene         | MQDoc_GetScene                     | answers null                                     |
// | wildCameraRead  | scene values 257, 258, 259, 261    | each float NaN, infinite or huge (up to 3e38)    |
// | wildConversion  | scene values 768, 769              | each output float NaN, infinite or huge          |
// | wildHitIndex    | hit test (411), when it hits       | one index out of the document: -1, the count ... |
// | wildHitPosition | hit test (411), when it hits       | each float of the hit position NaN or huge       |
// | overlongPath    | MQ_GetSystemPath, a path too long  | fills the whole buffer, without the terminating  |
// |                 | for the buffer                     | zero, and answers 1                              |
// | refuseDrawing   | create drawing object (200)        | fills the result slot with null                  |
// | refuseDrawing-  | MQObj_AddVertex (drawing objects)  | answers -1, adds nothing                         |
// | Vertex          |                                    |                                                  |
//
// Apart from the rates, throwIn names one host function whose next call throws std::bad_alloc (as a host
// out of memory may), so that a test can see what the plug-in's entry points do with an exception. Native
// builds only: in the Windows build the throw cannot unwind from the program through the DLL.

#include <cstdint>
#include <random>
#include <string>

namespace sim {

struct HitResult;

struct FaultPlan {
  double refuseVertex = 0.0;
  double refuseFace = 0.0;
  double noScene = 0.0;
  double wildCameraRead = 0.0;
  double wildConversion = 0.0;
  double wildHitIndex = 0.0;
  double wildHitPosition = 0.0;
  double overlongPath = 0.0;
  double refuseDrawing = 0.0;
  double refuseDrawingVertex = 0.0;

  // Every fault at the same rate.
  static FaultPlan All(double rate);
};

class FaultInjector {
 public:
  FaultPlan plan;
  std::string throwIn;  // the host function whose next call throws (once); empty: none

  // Throws std::bad_alloc when function is throwIn, and forgets throwIn.
  void ThrowIfChosen(const char* function);

  void Seed(uint32_t seed) { random_.seed(seed); }
  // True for the given share of calls; never draws for a rate of 0.
  bool Strikes(double rate);
  // Each of count floats replaced, with the given rate, by NaN, an infinity or a huge finite value.
  void Spoil(float* values, int count, double rate);
  // A hit made wild by the plan: one index outside its range (the counts are those of the document, of
  // the hit object and of the hit face), or a hit position that is no point of the element.
  void SpoilHit(HitResult& hit, int objectCount, int vertexCount, int faceCount, int lineCount);

 private:
  float WildFloat();
  int WildIndex(int count);
  std::mt19937 random_{1};
};

}  // namespace sim
