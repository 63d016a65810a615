#pragma once

// A pane's picture as pixels (RGBA bytes, row by row) with a depth buffer, written by the frame from the
// projected document and put on the page's canvas straight from the module's memory: a dense mesh has
// more lines than a canvas path can draw in a frame.
//
// Depth is a nearness: larger is nearer the camera, and it must vary linearly across the screen (the
// inverse of the distance in perspective, minus the distance in orthographic views). Triangles are tested
// against it and write it; lines and dots are tested against it with an allowance (bias) so that the edges
// of a face show over the face, and write none, so that what is drawn over faces never hides a face.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace web {

// A colour as the pixel words hold it: the bytes red, green, blue, alpha in memory order.
constexpr uint32_t Rgb(uint32_t r, uint32_t g, uint32_t b) { return 0xFF000000u | (b << 16) | (g << 8) | r; }

// A projected point: pane pixels and nearness.
struct ScreenXyz {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
};

class Raster {
 public:
  // The bias that lets a line or a dot through everything.
  static constexpr float kOnTop = 3.0e38f;

  // Makes the picture width x height (at least 1 x 1), fills it with colour and empties the depth.
  void Clear(int width, int height, uint32_t colour);
  // A filled triangle, shown where it is nearer than what is there already (pixel centres inside it).
  void Triangle(ScreenXyz a, ScreenXyz b, ScreenXyz c, uint32_t colour);
  // A line from a to b in pixels, cut to the picture, shown where it is no farther than bias behind the
  // nearest triangle; thick: two pixels wide.
  void Line(ScreenXyz a, ScreenXyz b, uint32_t colour, bool thick, float bias);
  // A square of side 2 * radius + 1 about p, left out when it is not wholly inside or its centre is more
  // than bias behind the nearest triangle.
  void Dot(ScreenXyz p, int radius, uint32_t colour, float bias);
  const uint32_t* pixels() const { return pixels_.data(); }
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  // One pixel of a line (x up to width - 2, y up to height - 2) when it passes the depth test; thick: its
  // right and lower neighbours too.
  void Put(int x, int y, float z, uint32_t colour, bool thick) {
    const size_t at = static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x);
    if (!(z >= depth_[at])) return;
    uint32_t* pixel = pixels_.data() + at;
    pixel[0] = colour;
    if (thick) {
      pixel[1] = colour;
      pixel[width_] = colour;
    }
  }

  int width_ = 0;
  int height_ = 0;
  std::vector<uint32_t> pixels_;
  std::vector<float> depth_;  // nearness of the nearest triangle; -infinity where there is none
};

}  // namespace web
