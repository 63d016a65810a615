#include "web/Raster.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace web {

void Raster::Clear(int width, int height, uint32_t colour) {
  width_ = std::max(width, 1);
  height_ = std::max(height, 1);
  const size_t size = static_cast<size_t>(width_) * static_cast<size_t>(height_);
  pixels_.assign(size, colour);
  hasDepth_ = false;  // made by the first triangle
}

template <bool Depth, bool Under>
void Raster::Cut(ScreenXyz a, ScreenXyz b, uint32_t colour, bool thick, float bias, uint32_t kept) {
  // Cut to [0, width - 2] x [0, height - 2], which leaves room for the second pixel of a thick line
  // (Liang-Barsky); non-finite ends fail every test and draw nothing.
  const float right = static_cast<float>(width_ - 2), bottom = static_cast<float>(height_ - 2);
  float x0 = a.x, y0 = a.y, z0 = a.z + bias;
  float dx = b.x - a.x, dy = b.y - a.y, dz = b.z - a.z;
  const bool inside = x0 >= 0 && x0 <= right && y0 >= 0 && y0 <= bottom && b.x >= 0 && b.x <= right &&
                      b.y >= 0 && b.y <= bottom;
  if (!inside) {
    float t0 = 0.0f, t1 = 1.0f;
    const float p[4] = {-dx, dx, -dy, dy}, q[4] = {x0, right - x0, y0, bottom - y0};
    for (int i = 0; i < 4; ++i) {
      if (p[i] == 0.0f) {
        if (!(q[i] >= 0.0f)) return;
        continue;
      }
      const float r = q[i] / p[i];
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
    z0 += t0 * dz;
    dx *= t1 - t0;
    dy *= t1 - t0;
    dz *= t1 - t0;
  }
  // From here both ends are inside [0, width - 2] x [0, height - 2], up to the rounding of the cut.
  const int steps = std::max(1, static_cast<int>(std::ceil(std::max(std::fabs(dx), std::fabs(dy)))));
  const float n = static_cast<float>(steps);
  const float sx = dx / n, sy = dy / n, sz = dz / n;
  float x = x0 + 0.5f, y = y0 + 0.5f, z = z0;
  const int maxX = width_ - 2, maxY = height_ - 2;
  for (int k = 0; k <= steps; ++k, x += sx, y += sy, z += sz) {
    const int px = static_cast<int>(x), py = static_cast<int>(y);
    const size_t cx = static_cast<size_t>(px < 0 ? 0 : px > maxX ? maxX : px);
    const size_t cy = static_cast<size_t>(py < 0 ? 0 : py > maxY ? maxY : py);
    Put<Depth, Under>(cy * static_cast<size_t>(width_) + cx, z, colour, thick, kept);
  }
}

template void Raster::Cut<true>(ScreenXyz, ScreenXyz, uint32_t, bool, float, uint32_t);
template void Raster::Cut<false>(ScreenXyz, ScreenXyz, uint32_t, bool, float, uint32_t);
template void Raster::Cut<false, true>(ScreenXyz, ScreenXyz, uint32_t, bool, float, uint32_t);

void Raster::Dot(ScreenXyz p, int radius, uint32_t colour, float bias) {
  if (!(p.x >= radius && p.y >= radius && p.x < width_ - radius - 1 && p.y < height_ - radius - 1)) return;
  const int cx = static_cast<int>(p.x + 0.5f), cy = static_cast<int>(p.y + 0.5f);
  if (hasDepth_ &&
      !(p.z + bias >=
        depth_[static_cast<size_t>(cy) * static_cast<size_t>(width_) + static_cast<size_t>(cx)])) {
    return;
  }
  uint32_t* row = pixels_.data() + static_cast<size_t>(cy - radius) * static_cast<size_t>(width_);
  for (int py = -radius; py <= radius; ++py, row += width_) {
    for (int px = cx - radius; px <= cx + radius; ++px) row[px] = colour;
  }
}

}  // namespace web
