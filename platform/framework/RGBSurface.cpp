#include "platform/framework/RGBSurface.h"

#include <vector>

#include "platform/framework/ParallelRows.h"

Color RGBSurface::Pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= picture_->Width() || y >= picture_->Height())
    return Color();
  return Color::FromPixel(picture_->constScanLine(y)[x]);
}

void RGBSurface::Pixel(int x, int y, const Color& c) {
  if (x < 0 || y < 0 || x >= picture_->Width() || y >= picture_->Height())
    return;
  picture_->scanLine(y)[x] = c.ToPixel();
}

void RGBSurface::Transform(const std::array<int, 256>& map) {
  Transform(map, map, map);
}

void RGBSurface::Transform(const std::array<int, 256>& rm, const std::array<int, 256>& gm,
                           const std::array<int, 256>& bm) {
  std::array<uint8_t, 256> r, g, b;
  for (int i = 0; i < 256; ++i) {
    r[i] = static_cast<uint8_t>(clamp255(rm[i]));
    g[i] = static_cast<uint8_t>(clamp255(gm[i]));
    b[i] = static_cast<uint8_t>(clamp255(bm[i]));
  }
  // The rows are fetched once here, so that the workers never detach the image.
  QImage& image = picture_->image();
  uchar* bits = image.bits();
  const size_t stride = static_cast<size_t>(image.bytesPerLine());
  const int w = picture_->Width();
  ParallelRows(picture_->Height(), [&](int begin, int end) {
    for (int y = begin; y < end; ++y) {
      Pixel32* row = reinterpret_cast<Pixel32*>(bits + y * stride);
      for (int x = 0; x < w; ++x) {
        const Pixel32 p = row[x];
        row[x] = makePixel(r[red(p)], g[green(p)], b[blue(p)]);
      }
    }
  });
}

void RGBSurface::FloodFill(int x, int y, const Color& c) {
  int w = picture_->Width(), h = picture_->Height();
  if (x < 0 || y < 0 || x >= w || y >= h)
    return;
  Pixel32 target = picture_->scanLine(y)[x] | 0xFF000000u;
  Pixel32 fill = c.ToPixel();
  if (target == fill)
    return;
  std::vector<std::pair<int, int>> stack{{x, y}};
  while (!stack.empty()) {
    auto [px, py] = stack.back();
    stack.pop_back();
    Pixel32* row = picture_->scanLine(py);
    if ((row[px] | 0xFF000000u) != target)
      continue;
    int l = px, r = px;
    while (l > 0 && (row[l - 1] | 0xFF000000u) == target)
      --l;
    while (r < w - 1 && (row[r + 1] | 0xFF000000u) == target)
      ++r;
    for (int i = l; i <= r; ++i) {
      row[i] = fill;
      if (py > 0 && (picture_->scanLine(py - 1)[i] | 0xFF000000u) == target)
        stack.emplace_back(i, py - 1);
      if (py < h - 1 && (picture_->scanLine(py + 1)[i] | 0xFF000000u) == target)
        stack.emplace_back(i, py + 1);
    }
  }
}
