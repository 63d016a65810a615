#pragma once

#include <ostream>
#include <string>

#include "sim/Document.h"

namespace sandbox {

// Writes the live vertices and faces of every object as Wavefront OBJ (two-point faces as lines), with
// shortest round-trip numbers so both builds write the same bytes. False when the file cannot be written.
bool WriteObj(const sim::Document& doc, const std::string& path);
// The same text to a stream; false when the stream failed.
bool WriteObj(const sim::Document& doc, std::ostream& out);

// Shortest text that reads back as the same float.
std::string FloatText(float value);

}  // namespace sandbox
