#pragma once

// The scenes the page starts from.

#include <string>

#include "sim/Document.h"

namespace web {

// The largest scene the page makes, in vertices.
constexpr int kMaxSceneVertices = 1000000;

// Fills shape with kind 0 nothing, 1 a cube of side 2, 2 a sphere of radius 2 with about size vertices, 3 a
// square grid of side 4 on the ground plane with about size vertices. False (why in message) for an
// unknown kind or a size out of range.
bool MakeShape(int kind, int size, sim::Object& shape, std::string& message);

}  // namespace web
