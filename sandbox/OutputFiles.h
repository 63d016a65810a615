#pragma once

#include <string>

namespace sandbox {

// Writes text as the file's whole content (bytes as given); false when it cannot be written.
bool WriteTextFile(const std::string& path, const std::string& text);

// Turns an SVG picture into a PNG with librsvg's rsvg-convert, started without a shell; "" when done, else
// what went wrong.
std::string ConvertToPng(const std::string& svgPath, const std::string& pngPath);

}  // namespace sandbox
