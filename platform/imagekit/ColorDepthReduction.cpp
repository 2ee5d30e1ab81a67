#include "platform/imagekit/ColorDepthReduction.h"

#include <array>
#include <cstdint>
#include <limits>
#include <memory>

#include "platform/imagekit/KitKernels.h"

namespace ImageKit {
namespace {

// Colours are looked up at 5 bits per channel.
constexpr int kCells = 32 * 32 * 32;
using CellTable = std::array<Pixel32, kCells>;

int cellIndex(Pixel32 p) {
  return ((red(p) >> 3) << 10) | ((green(p) >> 3) << 5) | (blue(p) >> 3);
}

std::unique_ptr<CellTable> buildTable(const std::vector<Pixel32>& palette) {
  auto table = std::make_unique<CellTable>();
  for (int i = 0; i < kCells; ++i) {
    const int r = ((i >> 10) << 3) + 4, g = (((i >> 5) & 31) << 3) + 4, b = ((i & 31) << 3) + 4;
    int best = std::numeric_limits<int>::max();
    for (Pixel32 c : palette) {
      const int dr = r - red(c), dg = g - green(c), db = b - blue(c);
      const int d = dr * dr + dg * dg + db * db;
      if (d < best) {
        best = d;
        (*table)[static_cast<size_t>(i)] = c;
      }
    }
  }
  return table;
}

const CellTable& tableFor(int bits) {
  static const auto t1 = buildTable(DepthPalette(1));
  static const auto t2 = buildTable(DepthPalette(2));
  static const auto t4 = buildTable(DepthPalette(4));
  static const auto t8 = buildTable(DepthPalette(8));
  switch (bits) {
  case 1:
    return *t1;
  case 2:
    return *t2;
  case 4:
    return *t4;
  default:
    return *t8;
  }
}

int widen5(int c) {
  const int c5 = c >> 3;
  return (c5 << 3) | (c5 >> 2);
}

} // namespace

std::vector<Pixel32> DepthPalette(int bitsPerPixel) {
  switch (bitsPerPixel) {
  case 1:
    return {makePixel(0, 0, 0), makePixel(255, 255, 255)};
  case 2:
    return {makePixel(0, 0, 0), makePixel(85, 85, 85), makePixel(170, 170, 170),
            makePixel(255, 255, 255)};
  case 4:
    return {makePixel(255, 255, 255), makePixel(252, 243, 5),   makePixel(255, 100, 2),
            makePixel(221, 8, 6),     makePixel(242, 8, 132),   makePixel(70, 0, 165),
            makePixel(0, 0, 212),     makePixel(2, 171, 234),   makePixel(31, 183, 20),
            makePixel(0, 100, 17),    makePixel(86, 44, 5),     makePixel(144, 113, 58),
            makePixel(192, 192, 192), makePixel(128, 128, 128), makePixel(64, 64, 64),
            makePixel(0, 0, 0)};
  case 8: {
    std::vector<Pixel32> p;
    const int cube[] = {255, 204, 153, 102, 51, 0};
    for (int r : cube)
      for (int g : cube)
        for (int b : cube)
          if (r || g || b)
            p.push_back(makePixel(r, g, b));
    const int ramp[] = {238, 221, 187, 170, 136, 119, 85, 68, 34, 17};
    for (int v : ramp)
      p.push_back(makePixel(v, 0, 0));
    for (int v : ramp)
      p.push_back(makePixel(0, v, 0));
    for (int v : ramp)
      p.push_back(makePixel(0, 0, v));
    for (int v : ramp)
      p.push_back(makePixel(v, v, v));
    p.push_back(makePixel(0, 0, 0));
    return p;
  }
  default:
    return {};
  }
}

void ReduceColorDepthInPlace(Picture& picture, int bitsPerPixel) {
  if (bitsPerPixel == 16) {
    MapPixels(picture, picture, nullptr, [](Pixel32 p) {
      return makePixel(widen5(red(p)), widen5(green(p)), widen5(blue(p)));
    });
    return;
  }
  if (bitsPerPixel != 1 && bitsPerPixel != 2 && bitsPerPixel != 4 && bitsPerPixel != 8)
    return;
  const CellTable& table = tableFor(bitsPerPixel);
  MapPixels(picture, picture, nullptr,
            [&table](Pixel32 p) { return table[static_cast<size_t>(cellIndex(p))]; });
}

} // namespace ImageKit
