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
  depth_.assign(size, -std::numeric_limits<float>::infinity());
}

void Raster::Triangle(ScreenXyz a, ScreenXyz b, ScreenXyz c, uint32_t colour) {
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
        pixels_[at] = colour;
      }
    }
  }
}

void Raster::Line(ScreenXyz a, ScreenXyz b, uint32_t colour, bool thick, float bias) {
  // Cut to [0, width - 2] x [0, height - 2], which leaves room for the second pixel of a thick line
  // (Liang-Barsky); non-finite ends fail every test and draw nothing.
  const float right = static_cast<float>(width_ - 2), bottom = static_cast<float>(height_ - 2);
  float x0 = a.x, y0 = a.y, z0 = a.z + bias;
  float dx = b.x - a.x, dy = b.y - a.y, dz = b.z - a.z;
  const bool inside = x0 >= 0 && x0 <= right && y0 >= 0 && y0 <= bottom && b.x >= 0 && b.x <= right &&
                      b.y >= 0 && b.y <= bottom;
  // Most lines of a dense mesh span a pixel or two: their two ends are all there is to write.
  if (inside && std::fabs(dx) <= 1.0f && std::fabs(dy) <= 1.0f) {
    Put(static_cast<int>(x0 + 0.5f), static_cast<int>(y0 + 0.5f), z0, colour, thick);
    Put(static_cast<int>(b.x + 0.5f), static_cast<int>(b.y + 0.5f), b.z + bias, colour, thick);
    return;
  }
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
    Put(px < 0 ? 0 : px > maxX ? maxX : px, py < 0 ? 0 : py > maxY ? maxY : py, z, colour, thick);
  }
}

void Raster::Dot(ScreenXyz p, int radius, uint32_t colour, float bias) {
  if (!(p.x >= radius && p.y >= radius && p.x < width_ - radius - 1 && p.y < height_ - radius - 1)) return;
  const int cx = static_cast<int>(p.x + 0.5f), cy = static_cast<int>(p.y + 0.5f);
  if (!(p.z + bias >=
        depth_[static_cast<size_t>(cy) * static_cast<size_t>(width_) + static_cast<size_t>(cx)])) {
    return;
  }
  uint32_t* row = pixels_.data() + static_cast<size_t>(cy - radius) * static_cast<size_t>(width_);
  for (int py = -radius; py <= radius; ++py, row += width_) {
    for (int px = cx - radius; px <= cx + radius; ++px) row[px] = colour;
  }
}

}  // namespace web
