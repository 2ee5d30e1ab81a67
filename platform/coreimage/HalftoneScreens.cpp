#include "platform/coreimage/HalftoneScreens.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "platform/framework/ParallelRows.h"
#include "platform/imagekit/KitPictures.h"

namespace HalftoneScreens {
namespace {

constexpr int kTableBits = 10;
constexpr int kTableSize = 1 << kTableBits;

// (1 + cos 2 pi phase) / 2 over one period: 1 at the cell centre, 0 half a cell away.
const std::array<float, kTableSize>& Wave() {
  static const std::array<float, kTableSize> table = [] {
    std::array<float, kTableSize> t{};
    for (int i = 0; i < kTableSize; ++i)
      t[i] = static_cast<float>(0.5 + 0.5 * std::cos(2 * std::numbers::pi * i / kTableSize));
    return t;
  }();
  return table;
}

// A phase held as a 32-bit fraction of a period, so that stepping along a row
// wraps around exactly instead of losing precision far from the centre.
uint32_t Fraction(double cells) {
  const double f = cells - std::floor(cells);
  return static_cast<uint32_t>(static_cast<uint64_t>(std::ldexp(f, 32)) & 0xFFFFFFFFu);
}
uint32_t Step(double cellsPerPixel) {
  return static_cast<uint32_t>(static_cast<int64_t>(std::llround(std::ldexp(cellsPerPixel, 32))));
}
inline float WaveAt(const float* wave, uint32_t phase) {
  return wave[phase >> (32 - kTableBits)];
}

// One rotated grid: the phases of its two axes along a row.
struct Grid {
  double cosA, sinA, width;
  Grid(float angle, float w) : cosA(std::cos(angle)), sinA(std::sin(angle)), width(w) {}
  // Phases at (dx, dy) from the centre, and their steps per pixel to the right.
  void Row(double dx, double dy, uint32_t& u, uint32_t& v, uint32_t& du, uint32_t& dv) const {
    u = Fraction((dx * cosA + dy * sinA) / width);
    v = Fraction((-dx * sinA + dy * cosA) / width);
    du = Step(cosA / width);
    dv = Step(-sinA / width);
  }
};

// How much paper shows for a tone (0 ink .. 1 paper) against a threshold
// (0 .. 1): a ramp of half-width half around the threshold, which is pulled
// in by half at both ends so that paper and full ink stay pure. Sharpness 0
// gives the tone itself.
struct Edge {
  float half, scale, span;
  explicit Edge(float sharpness) {
    const float s = std::isfinite(sharpness) ? std::clamp(sharpness, 0.0f, 1.0f) : 0.7f;
    half = std::max(0.5f * (1.0f - s), 0.01f);
    scale = 0.5f / half;
    span = 1.0f - 2.0f * half;
  }
  float Paper(float tone, float threshold) const {
    return std::clamp((tone - (half + threshold * span)) * scale + 0.5f, 0.0f, 1.0f);
  }
};

inline int Byte(float v) {
  return static_cast<int>(v * 255.0f + 0.5f);
}

float SafeWidth(float w) {
  return std::isfinite(w) && w >= 1 ? w : 1.0f;
}

// Pixel centres in Core Image's space for row j (top-down) of a picture.
struct Placement {
  double x0, y0;
  int height;
  Placement(float originX, float originY, int h, const Screen& s)
      : x0(originX + 0.5 - s.centerX), y0(originY + 0.5 - s.centerY), height(h) {}
  double Dy(int j) const { return y0 + (height - 1 - j); }
};

} // namespace

PictureRef Mono(const Picture& source, float originX, float originY, const Screen& screen) {
  const int w = source.Width(), h = source.Height();
  PictureRef out = ImageKit::NewKitPicture(w, h);
  const float width = SafeWidth(screen.width);
  const Grid grid(screen.pattern == Pattern::Rings ? 0.0f : screen.angle, width);
  const Edge edge(screen.sharpness);
  const Placement at(originX, originY, h, screen);
  const float* wave = Wave().data();
  const Pattern pattern = screen.pattern;
  ParallelRows(h, [&](int begin, int end) {
    for (int j = begin; j < end; ++j) {
      const Pixel32* in = source.constScanLine(j);
      Pixel32* o = out->scanLine(j);
      const double dy = at.Dy(j);
      uint32_t u, v, du, dv;
      grid.Row(at.x0, dy, u, v, du, dv);
      for (int i = 0; i < w; ++i) {
        const float tone =
            (0.2126f * red(in[i]) + 0.7152f * green(in[i]) + 0.0722f * blue(in[i])) / 255.0f;
        float threshold;
        if (pattern == Pattern::Dots) {
          threshold = 0.5f * (WaveAt(wave, u + du * static_cast<uint32_t>(i)) +
                              WaveAt(wave, v + dv * static_cast<uint32_t>(i)));
        } else if (pattern == Pattern::Lines) {
          threshold = WaveAt(wave, v + dv * static_cast<uint32_t>(i));
        } else {
          const double dx = at.x0 + i;
          threshold = WaveAt(wave, Fraction(std::sqrt(dx * dx + dy * dy) / width));
        }
        const int g = Byte(edge.Paper(tone, threshold));
        o[i] = makePixel(g, g, g);
      }
    }
  });
  return out;
}

PictureRef CMYK(const Picture& source, float originX, float originY, const Screen& screen,
                float gcr, float ucr) {
  const int w = source.Width(), h = source.Height();
  PictureRef out = ImageKit::NewKitPicture(w, h);
  const float width = SafeWidth(screen.width);
  constexpr double kDegree = std::numbers::pi / 180;
  // Cyan, magenta, yellow, black.
  const Grid grids[4] = {Grid(static_cast<float>(screen.angle + 15 * kDegree), width),
                         Grid(static_cast<float>(screen.angle + 75 * kDegree), width),
                         Grid(screen.angle, width),
                         Grid(static_cast<float>(screen.angle + 45 * kDegree), width)};
  const Edge edge(screen.sharpness);
  const Placement at(originX, originY, h, screen);
  const float* wave = Wave().data();
  gcr = std::clamp(std::isfinite(gcr) ? gcr : 1.0f, 0.0f, 1.0f);
  ucr = std::clamp(std::isfinite(ucr) ? ucr : 0.5f, 0.0f, 1.0f);
  ParallelRows(h, [&](int begin, int end) {
    for (int j = begin; j < end; ++j) {
      const Pixel32* in = source.constScanLine(j);
      Pixel32* o = out->scanLine(j);
      uint32_t u[4], v[4], du[4], dv[4];
      for (int k = 0; k < 4; ++k)
        grids[k].Row(at.x0, at.Dy(j), u[k], v[k], du[k], dv[k]);
      for (int i = 0; i < w; ++i) {
        const float c = 1.0f - red(in[i]) / 255.0f, m = 1.0f - green(in[i]) / 255.0f,
                    y = 1.0f - blue(in[i]) / 255.0f;
        const float black = gcr * std::min({c, m, y});
        const float inks[4] = {c - ucr * black, m - ucr * black, y - ucr * black, black};
        float paper[4];
        for (int k = 0; k < 4; ++k) {
          const uint32_t step = static_cast<uint32_t>(i);
          const float threshold =
              0.5f * (WaveAt(wave, u[k] + du[k] * step) + WaveAt(wave, v[k] + dv[k] * step));
          paper[k] = edge.Paper(1.0f - inks[k], threshold);
        }
        o[i] = makePixel(Byte(paper[0] * paper[3]), Byte(paper[1] * paper[3]),
                         Byte(paper[2] * paper[3]));
      }
    }
  });
  return out;
}

} // namespace HalftoneScreens
