#pragma once

// Reads a small OBJ file of the user's own into a document: objects ("o"), vertices ("v"), faces ("f"),
// lines ("l") and points ("p"); texture, normal, material and group lines are passed over.

#include <string>

#include "sim/Document.h"

namespace web {

// The reader's caps; the page's Save holds its documents to them, so that what it saves it can open.
constexpr size_t kMaxObjBytes = 32u << 20;
constexpr int kMaxObjVertices = 1000000;
constexpr double kMaxObjCoordinate = 1e30;
// A message quotes at most this much of a refused line.
constexpr size_t kMaxQuoted = 80;

// False with the reason in message ("line N: ...") for a text that is not an OBJ file, is too big, or
// names a vertex it does not have; doc is filled only on success.
bool ReadObj(const std::string& text, sim::Document& doc, std::string& message);

}  // namespace web
