#pragma once

// A pane's picture as pixels (RGBA bytes, row by row), written by the bridge from the projected document
// and put on the page's canvas straight from the module's memory: a dense mesh has more lines than a
// canvas path can draw in a frame.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace web {

// A colour as the pixel words hold it: the bytes red, green, blue, alpha in memory order.
constexpr uint32_t Rgb(uint32_t r, uint32_t g, uint32_t b) { return 0xFF000000u | (b << 16) | (g << 8) | r; }

class Raster {
 public:
  // Makes the picture width x height (at least 1 x 1) and fills it with colour.
  void Clear(int width, int height, uint32_t colour);
  // A line from (x0, y0) to (x1, y1) in pixels, cut to the picture; thick: two pixels wide.
  void Line(float x0, float y0, float x1, float y1, uint32_t colour, bool thick);
  // A square of side 2 * radius + 1 about (x, y); left out when it is not wholly inside.
  void Dot(float x, float y, int radius, uint32_t colour);
  const uint32_t* pixels() const { return pixels_.data(); }
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  // One pixel of a line (x up to width - 2, y up to height - 2); thick: its right and lower neighbours too.
  void Put(int x, int y, uint32_t colour, bool thick) {
    uint32_t* at = pixels_.data() + static_cast<size_t>(y) * static_cast<size_t>(width_) + x;
    at[0] = colour;
    if (thick) {
      at[1] = colour;
      at[width_] = colour;
    }
  }

  int width_ = 0;
  int height_ = 0;
  std::vector<uint32_t> pixels_;
};

}  // namespace web
