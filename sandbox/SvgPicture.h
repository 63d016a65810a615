#pragma once

#include <string>
#include <vector>

#include "sim/Host.h"

namespace sandbox {

// Draws one pane as the user would see it: the axes, every visible object (faces, edges, vertices), the
// selection, the plug-in's drawing objects of the pane's last draw pass in their colours, and the status
// text and the palette's state under the picture. False when the file cannot be written.
bool WriteSvg(const std::string& path, sim::Host& host, int pane, const std::string& paneName,
              const std::vector<sim::DrawingObject>& drawings, const std::string& statusUtf8,
              const std::string& paletteState);

}  // namespace sandbox
