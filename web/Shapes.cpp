#include "web/Shapes.h"

#include <cmath>

namespace web {

namespace {

constexpr double kPi = 3.14159265358979323846;

void Grid(int side, sim::Object& shape) {
  const float half = 2.0f;
  for (int r = 0; r < side; ++r) {
    for (int c = 0; c < side; ++c) {
      shape.AddVertex({-half + 2 * half * c / (side - 1), 0.0f, -half + 2 * half * r / (side - 1)});
    }
  }
  for (int r = 0; r + 1 < side; ++r) {
    for (int c = 0; c + 1 < side; ++c) {
      int a = r * side + c;
      shape.AddFace({a, a + side, a + side + 1, a + 1});
    }
  }
}

void Sphere(int rings, sim::Object& shape) {
  const double radius = 2.0;
  int segments = 2 * rings;
  int top = shape.AddVertex({0.0f, static_cast<float>(radius), 0.0f});
  for (int r = 1; r < rings; ++r) {
    double polar = kPi * r / rings;
    for (int s = 0; s < segments; ++s) {
      double around = 2 * kPi * s / segments;
      shape.AddVertex({static_cast<float>(radius * std::sin(polar) * std::cos(around)),
                       static_cast<float>(radius * std::cos(polar)),
                       static_cast<float>(radius * std::sin(polar) * std::sin(around))});
    }
  }
  int bottom = shape.AddVertex({0.0f, static_cast<float>(-radius), 0.0f});
  auto at = [&](int ring, int s) { return 1 + (ring - 1) * segments + (s % segments); };
  for (int s = 0; s < segments; ++s) {
    shape.AddFace({top, at(1, s + 1), at(1, s)});
    shape.AddFace({bottom, at(rings - 1, s), at(rings - 1, s + 1)});
    for (int r = 1; r + 1 < rings; ++r)
      shape.AddFace({at(r, s), at(r, s + 1), at(r + 1, s + 1), at(r + 1, s)});
  }
}

}  // namespace

bool MakeShape(int kind, int size, sim::Object& shape, std::string& message) {
  if ((kind == 2 || kind == 3) && (size < 4 || size > kMaxSceneVertices)) {
    message =
        "a scene has 4 to " + std::to_string(kMaxSceneVertices) + " vertices, not " + std::to_string(size);
    return false;
  }
  switch (kind) {
    case 0:
      return true;
    case 1: {
      for (int k = 0; k < 8; ++k) {
        shape.AddVertex({(k & 1) ? 1.0f : -1.0f, (k & 2) ? 1.0f : -1.0f, (k & 4) ? 1.0f : -1.0f});
      }
      static const int kQuads[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4},
                                       {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
      for (const auto& quad : kQuads) shape.AddFace({quad[0], quad[1], quad[2], quad[3]});
      return true;
    }
    case 2:
      Sphere(static_cast<int>(std::lround(std::sqrt(size / 2.0))), shape);
      return true;
    case 3:
      Grid(static_cast<int>(std::sqrt(static_cast<double>(size))), shape);
      return true;
  }
  message = "no scene of kind " + std::to_string(kind);
  return false;
}

}  // namespace web
