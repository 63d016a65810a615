#include "web/Raster.h"

#include <algorithm>
#include <cmath>

namespace web {

void Raster::Clear(int width, int height, uint32_t colour) {
  width_ = std::max(width, 1);
  height_ = std::max(height, 1);
  pixels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), colour);
}

void Raster::Line(float x0, float y0, float x1, float y1, uint32_t colour, bool thick) {
  // Cut to [0, width - 2] x [0, height - 2], which leaves room for the second pixel of a thick line
  // (Liang-Barsky); non-finite ends fail every test and draw nothing.
  const float right = static_cast<float>(width_ - 2), bottom = static_cast<float>(height_ - 2);
  float dx = x1 - x0, dy = y1 - y0;
  // Most lines of a dense mesh span a pixel or two: their two ends are all there is to write.
  if (x0 >= 0 && x0 <= right && y0 >= 0 && y0 <= bottom && x1 >= 0 && x1 <= right && y1 >= 0 &&
      y1 <= bottom && std::fabs(dx) <= 1.0f && std::fabs(dy) <= 1.0f) {
    Put(static_cast<int>(x0 + 0.5f), static_cast<int>(y0 + 0.5f), colour, thick);
    Put(static_cast<int>(x1 + 0.5f), static_cast<int>(y1 + 0.5f), colour, thick);
    return;
  }
  if (!(x0 >= 0 && x0 <= right && y0 >= 0 && y0 <= bottom && x1 >= 0 && x1 <= right && y1 >= 0 &&
        y1 <= bottom)) {
    float t0 = 0.0f, t1 = 1.0f;
    const float p[4] = {-dx, dx, -dy, dy}, q[4] = {x0, right - x0, y0, bottom - y0};
    for (int i = 0; i < 4; ++i) {
      if (p[i] == 0.0f) {
        if (!(q[i] >= 0.0f)) return;
        continue;
      }
      float r = q[i] / p[i];
      if (p[i] < 0.0f) {
        if (r > t1) return;
        t0 = std::max(t0, r);
      } else {
        if (r < t0) return;
        t1 = std::min(t1, r);
      }
    }
    if (!(t0 <= t1)) return;
    x0 += t0 * dx;
    y0 += t0 * dy;
    dx *= t1 - t0;
    dy *= t1 - t0;
  }
  // From here both ends are inside [0, width - 2] x [0, height - 2], up to the rounding of the cut.
  int steps = std::max(1, static_cast<int>(std::ceil(std::max(std::fabs(dx), std::fabs(dy)))));
  float sx = dx / static_cast<float>(steps), sy = dy / static_cast<float>(steps);
  float x = x0 + 0.5f, y = y0 + 0.5f;
  const int maxX = width_ - 2, maxY = height_ - 2;
  for (int k = 0; k <= steps; ++k, x += sx, y += sy) {
    int px = static_cast<int>(x), py = static_cast<int>(y);
    Put(px < 0 ? 0 : px > maxX ? maxX : px, py < 0 ? 0 : py > maxY ? maxY : py, colour, thick);
  }
}

void Raster::Dot(float x, float y, int radius, uint32_t colour) {
  if (!(x >= radius && y >= radius && x < width_ - radius - 1 && y < height_ - radius - 1)) return;
  int cx = static_cast<int>(x + 0.5f), cy = static_cast<int>(y + 0.5f);
  uint32_t* row = pixels_.data() + static_cast<size_t>(cy - radius) * static_cast<size_t>(width_);
  for (int py = -radius; py <= radius; ++py, row += width_) {
    for (int px = cx - radius; px <= cx + radius; ++px) row[px] = colour;
  }
}

}  // namespace web
