#pragma once

// A pane's picture as pixels (RGBA bytes, row by row) with a depth buffer, written by the frame from the
// projected document and put on the page's canvas straight from the module's memory: a dense mesh has
// more lines than a canvas path can draw in a frame.
//
// Depth is a nearness: larger is nearer the camera, and it must vary linearly across the screen (the
// inverse of the distance in perspective, minus the distance in orthographic views). Triangles are tested
// against it and write it; lines and dots are tested against it with an allowance (bias) so that the edges
// of a face show over the face, and write none, so that what is drawn over faces never hides a face.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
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
  // colour() gives its colour, asked only when the triangle covers a pixel centre: most triangles of a
  // dense mesh cover none.
  template <typename Colour>
  void Triangle(ScreenXyz a, ScreenXyz b, ScreenXyz c, Colour colour);
  // A line from a to b in pixels, cut to the picture, shown where it is no farther than bias behind the
  // nearest triangle; thick: two pixels wide.
  void Line(ScreenXyz a, ScreenXyz b, uint32_t colour, bool thick, float bias) {
    const int32_t cellA = Cell(a, width_, height_), cellB = Cell(b, width_, height_);
    if (hasDepth_) {
      LineOf<true>(&a, &b, cellA, cellB, colour, thick, bias);
    } else {
      LineOf<false>(&a, &b, cellA, cellB, colour, thick, bias);
    }
  }
  // The lines of a dense mesh at once: ends holds two point numbers per line, at and cells each point's
  // pixel and cell; draw(a, b) says whether the line from point a to point b is drawn; withinPixel: every
  // line is known to span a pixel or less in x and in y. One loop per kind of picture (with depth or
  // without) and of lines keeps these questions out of it.
  template <typename Draw>
  void Lines(const uint32_t* ends, size_t count, const ScreenXyz* at, const int32_t* cells, Draw draw,
             uint32_t colour, bool thick, float bias, bool withinPixel) {
    if (hasDepth_) {
      withinPixel ? LinesOf<true, true>(ends, count, at, cells, draw, colour, thick, bias)
                  : LinesOf<true, false>(ends, count, at, cells, draw, colour, thick, bias);
    } else {
      withinPixel ? LinesOf<false, true>(ends, count, at, cells, draw, colour, thick, bias)
                  : LinesOf<false, false>(ends, count, at, cells, draw, colour, thick, bias);
    }
  }
  // The lines of a dense mesh when every one of them spans a pixel or less in x and in y and no triangle
  // was drawn: such a line with both ends' cells (Cell) writes just those two pixels (LineOf), so each
  // point whose lines are all such is written once instead. ends[p] for each of count points: bit 0 it
  // ends a line drawn in colour, bit 1 one drawn in over, over the others as a second pass of Lines would
  // draw them; cellOf(p) gives its cell, or -1 to leave the point to its lines (LinesAtEdge), and is asked
  // for every point in turn. over must be a colour the picture holds nowhere yet: a pixel in over was
  // written by this call and keeps it.
  template <typename CellOf>
  void LineEnds(const uint8_t* ends, size_t count, CellOf cellOf, uint32_t colour, uint32_t over) {
    uint32_t* pixels = pixels_.data();
    for (size_t p = 0; p < count; ++p) {
      const int32_t cell = cellOf(p);
      const uint8_t end = ends[p];
      if (end == 0 || cell < 0) continue;
      uint32_t& pixel = pixels[cell];
      if ((end & 2) != 0) {
        pixel = over;
      } else if (pixel != over) {
        pixel = colour;
      }
    }
  }
  // After LineEnds, the lines it left: those with an end flagged in edge, drawn as Lines draws lines
  // known to span a pixel or less, but for a pixel in over, which only a line in over writes; at(p) gives
  // point p's pixel.
  template <typename At>
  void LinesAtEdge(const uint32_t* ends, size_t count, const uint8_t* edge, At at, uint32_t colour,
                   uint32_t over) {
    for (size_t line = 0; line < count; ++line) {
      const uint32_t a = ends[2 * line], b = ends[2 * line + 1];
      if ((edge[a] | edge[b]) == 0) continue;
      const ScreenXyz pa = at(a), pb = at(b);
      const int32_t cellA = Cell(pa, width_, height_), cellB = Cell(pb, width_, height_);
      LineOf<false, true, true>(&pa, &pb, cellA, cellB, colour, false, 0.0f, over);
    }
  }
  // The pixel (its index) of a line's end p in a picture width x height when p is inside
  // [0, width - 2] x [0, height - 2], the room a thick line's second pixel needs; -1 otherwise.
  static int32_t Cell(ScreenXyz p, int width, int height) {
    if (!(p.x >= 0 && p.x <= static_cast<float>(width - 2) && p.y >= 0 &&
          p.y <= static_cast<float>(height - 2))) {
      return -1;
    }
    return CellInside(p, width);
  }
  // The same for a point known to be inside that room.
  static int32_t CellInside(ScreenXyz p, int width) {
    return static_cast<int32_t>(p.y + 0.5f) * width + static_cast<int32_t>(p.x + 0.5f);
  }
  // A square of side 2 * radius + 1 about p, left out when it is not wholly inside or its centre is more
  // than bias behind the nearest triangle.
  void Dot(ScreenXyz p, int radius, uint32_t colour, float bias);
  const uint32_t* pixels() const { return pixels_.data(); }
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  // Line for the rest: cut to the picture, stepped pixel by pixel, in a picture with depth or without;
  // Under: a pixel in kept is left as it is.
  template <bool Depth, bool Under = false>
  void Cut(ScreenXyz a, ScreenXyz b, uint32_t colour, bool thick, float bias, uint32_t kept = 0);
  // One pixel of a line (its index; x up to width - 2, y up to height - 2) when it passes the depth test;
  // thick: its right and lower neighbours too; Under: a pixel in kept is left as it is.
  template <bool Depth, bool Under = false>
  void Put(size_t at, float z, uint32_t colour, bool thick, uint32_t kept = 0) {
    if (Depth && !(z >= depth_[at])) return;
    uint32_t* pixel = pixels_.data() + at;
    auto put = [&](uint32_t& p) {
      if (!Under || p != kept) p = colour;
    };
    put(pixel[0]);
    if (thick) {
      put(pixel[1]);
      put(pixel[width_]);
    }
  }

  // Line with its ends' cells (Cell) made already, for a picture with depth or without, a line known to
  // span a pixel or less (WithinPixel) or not, and pixels in kept left as they are (Under) or not.
  template <bool Depth, bool WithinPixel = false, bool Under = false>
  void LineOf(const ScreenXyz* a, const ScreenXyz* b, int32_t cellA, int32_t cellB, uint32_t colour,
              bool thick, float bias, uint32_t kept = 0) {
    // Most lines of a dense mesh span a pixel or two inside the picture: their two ends are all there is
    // to write, here without a call, as a dense pane has millions of them.
    if (cellA >= 0 && cellB >= 0 &&
        (WithinPixel || (std::fabs(b->x - a->x) <= 1.0f && std::fabs(b->y - a->y) <= 1.0f))) {
      Put<Depth, Under>(static_cast<size_t>(cellA), a->z + bias, colour, thick, kept);
      Put<Depth, Under>(static_cast<size_t>(cellB), b->z + bias, colour, thick, kept);
      return;
    }
    Cut<Depth, Under>(*a, *b, colour, thick, bias, kept);
  }
  template <bool Depth, bool WithinPixel, typename Draw>
  void LinesOf(const uint32_t* ends, size_t count, const ScreenXyz* at, const int32_t* cells, Draw draw,
               uint32_t colour, bool thick, float bias);

  int width_ = 0;
  int height_ = 0;
  std::vector<uint32_t> pixels_;
  std::vector<float> depth_;  // nearness of the nearest triangle; -infinity where there is none
  bool hasDepth_ = false;     // a triangle was drawn since Clear: depth_ holds the picture's depth
};

// ---- many lines, and the triangle, for any colour source ----

template <bool Depth, bool WithinPixel, typename Draw>
void Raster::LinesOf(const uint32_t* ends, size_t count, const ScreenXyz* at, const int32_t* cells, Draw draw,
                     uint32_t colour, bool thick, float bias) {
  for (size_t line = 0; line < count; ++line) {
    const uint32_t a = ends[2 * line], b = ends[2 * line + 1];
    if (!draw(a, b)) continue;
    LineOf<Depth, WithinPixel>(at + a, at + b, cells[a], cells[b], colour, thick, bias);
  }
}

template <typename Colour>
void Raster::Triangle(ScreenXyz a, ScreenXyz b, ScreenXyz c, Colour colour) {
  // Pixel centres (px + 0.5, py + 0.5) inside the box of the corners, cut to the picture; non-finite
  // corners fail the comparisons and draw nothing.
  const float low_x = std::min({a.x, b.x, c.x}), high_x = std::max({a.x, b.x, c.x});
  const float low_y = std::min({a.y, b.y, c.y}), high_y = std::max({a.y, b.y, c.y});
  if (!(low_x < static_cast<float>(width_) && high_x >= 0.0f && low_y < static_cast<float>(height_) &&
        high_y >= 0.0f)) {
    return;
  }
  const int x0 = std::max(0, static_cast<int>(std::ceil(low_x - 0.5f)));
  const int x1 = std::min(width_ - 1, static_cast<int>(std::floor(high_x - 0.5f)));
  const int y0 = std::max(0, static_cast<int>(std::ceil(low_y - 0.5f)));
  const int y1 = std::min(height_ - 1, static_cast<int>(std::floor(high_y - 0.5f)));
  if (x0 > x1 || y0 > y1) return;  // most triangles of a dense mesh cover no pixel centre
  const float area = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
  if (!(std::fabs(area) > 1e-12f)) return;
  const float inverse = 1.0f / area;
  const uint32_t shown = colour();
  if (!hasDepth_) {
    depth_.assign(pixels_.size(), -std::numeric_limits<float>::infinity());
    hasDepth_ = true;
  }
  // Barycentric weights of b and c, and the nearness, step linearly along a row.
  auto weights = [&](float px, float py, float& wb, float& wc) {
    wb = ((px - a.x) * (c.y - a.y) - (c.x - a.x) * (py - a.y)) * inverse;
    wc = ((b.x - a.x) * (py - a.y) - (px - a.x) * (b.y - a.y)) * inverse;
  };
  const float stepB = (c.y - a.y) * inverse, stepC = -(b.y - a.y) * inverse;
  for (int py = y0; py <= y1; ++py) {
    float wb = 0.0f, wc = 0.0f;
    weights(static_cast<float>(x0) + 0.5f, static_cast<float>(py) + 0.5f, wb, wc);
    const size_t row = static_cast<size_t>(py) * static_cast<size_t>(width_);
    for (int px = x0; px <= x1; ++px, wb += stepB, wc += stepC) {
      if (wb < 0.0f || wc < 0.0f || wb + wc > 1.0f) continue;
      const float z = a.z + wb * (b.z - a.z) + wc * (c.z - a.z);
      const size_t at = row + static_cast<size_t>(px);
      if (z > depth_[at]) {
        depth_[at] = z;
        pixels_[at] = shown;
      }
    }
  }
}

}  // namespace web
