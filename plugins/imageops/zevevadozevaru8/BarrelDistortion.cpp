#include "plugins/imageops/zevevadozevaru8/BarrelDistortion.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "plugins/imageops/common/Declarations.h"
#include "plugins/imageops/common/PictureOperation.h"
#include "plugins/imageops/common/PixelRules.h"

namespace {

constexpr int kProgressRows = 50;
// At -1 the radial factor divides by zero and every pixel shows the back colour.
constexpr double kLeastDistortion = -0.99;

// Arithmetic that should land on a whole pixel lands a last bit off; such a
// position is taken as the whole pixel, so that the identity copies exactly.
inline double snapped(double v) {
  double whole = std::nearbyint(v);
  return std::abs(v - whole) < 1e-9 ? whole : v;
}

inline int mixByte(int p00, int p10, int p01, int p11, double fx, double fy) {
  double top = p00 + (p10 - p00) * fx;
  double bottom = p01 + (p11 - p01) * fx;
  return static_cast<int>(top + (bottom - top) * fy);
}

// One row of the result. Built for AVX2 as well, where floor, trunc and
// nearbyint are single instructions; the fraction x - trunc(x) is exactly
// fmod(x, 1) for every finite x.
__attribute__((target_clones("avx2", "default"))) void distortRow(PictureOperation& op, int y,
                                                                  double cx, double cy, double k,
                                                                  const double* m, bool interpolate,
                                                                  Pixel32 back) {
  const int width = op.Width(), height = op.Height();
  Pixel32* out = op.result.Row(y);
  const double ny = (y - cy) / cy;
  for (int x = 0; x < width; ++x) {
    const double nx = (x - cx) / cx;
    const double f = ((nx * nx + ny * ny) * k + 1) / (k + 1);
    const double X = nx * f, Y = ny * f;
    const double w = m[2] * X + m[5] * Y + m[8];
    const double sx = snapped(((m[0] * X + m[3] * Y + m[6]) / w + 1) * cx);
    const double sy = snapped(((m[1] * X + m[4] * Y + m[7]) / w + 1) * cy);
    Pixel32 p = back;
    if (!std::isfinite(sx) || !std::isfinite(sy)) {
      // undefined positions show the back colour
    } else if (!interpolate) {
      if (sx >= 0 && sx <= width - 1 && sy >= 0 && sy <= height - 1)
        p = op.source.Row(static_cast<int>(sy))[static_cast<int>(sx)];
    } else if (sx >= -1 && sx < width && sy >= -1 && sy < height) {
      const int q = static_cast<int>(std::floor(sx)), r = static_cast<int>(std::floor(sy));
      double fx = sx - std::trunc(sx), fy = sy - std::trunc(sy);
      if (fx < 0)
        fx += 1;
      if (fy < 0)
        fy += 1;
      auto at = [&](int c, int rr) {
        return c >= 0 && c < width && rr >= 0 && rr < height ? op.source.Row(rr)[c] : back;
      };
      const Pixel32 p00 = at(q, r), p10 = at(q + 1, r), p01 = at(q, r + 1), p11 = at(q + 1, r + 1);
      p = makePixel(mixByte(red(p00), red(p10), red(p01), red(p11), fx, fy),
                    mixByte(green(p00), green(p10), green(p01), green(p11), fx, fy),
                    mixByte(blue(p00), blue(p10), blue(p01), blue(p11), fx, fy));
    }
    out[x] = p;
  }
}

BarrelDistortionData& dataOf(PDObject self) {
  return InstanceData<BarrelDistortionData>(self, BarrelDistortionClass);
}

void DefaultConstructor(PDObject self) {
  BarrelDistort_Reset(dataOf(self));
}
void Constructor(PDObject) {}
void Reset(PDObject self) {
  BarrelDistort_Reset(dataOf(self));
}
PDObject ApplyEffect(PDObject self, PDObject src, PDObject progress) {
  return BarrelDistort_ApplyEffect(dataOf(self), src, progress);
}

double getDistortion(PDObject self) {
  return dataOf(self).Distortion;
}
void setDistortion(PDObject self, double v) {
  dataOf(self).Distortion = v;
}
PDBoolean getInterpolate(PDObject self) {
  return dataOf(self).Interpolate;
}
void setInterpolate(PDObject self, PDBoolean v) {
  dataOf(self).Interpolate = v ? 1 : 0;
}
PDColor getBackColor(PDObject self) {
  return dataOf(self).BackColor;
}
void setBackColor(PDObject self, PDColor v) {
  dataOf(self).BackColor = v;
}
// A keystone sets its perspective term and the shift beside it; reading gives the shift.
double getVerticalKeystone(PDObject self) {
  return dataOf(self).matrix[7];
}
void setVerticalKeystone(PDObject self, double v) {
  BarrelDistortionData& d = dataOf(self);
  d.matrix[5] = d.matrix[7] = v;
}
double getHorizontalKeystone(PDObject self) {
  return dataOf(self).matrix[6];
}
void setHorizontalKeystone(PDObject self, double v) {
  BarrelDistortionData& d = dataOf(self);
  d.matrix[2] = d.matrix[6] = v;
}

const PDProperty kProperties[] = {
    {"Distortion", "Double", Entry<&getDistortion>(), Entry<&setDistortion>(), -1},
    {"Interpolate", "Boolean", Entry<&getInterpolate>(), Entry<&setInterpolate>(), -1},
    {"BackColor", "Color", Entry<&getBackColor>(), Entry<&setBackColor>(), -1},
    {"VerticalKeystone", "Double", Entry<&getVerticalKeystone>(), Entry<&setVerticalKeystone>(),
     -1},
    {"HorizontalKeystone", "Double", Entry<&getHorizontalKeystone>(),
     Entry<&setHorizontalKeystone>(), -1},
};

const PDMethod kMethods[] = {
    {Entry<&Constructor>(), Declarations::kConstructor},
    {Entry<&Reset>(), Declarations::kReset},
    {Entry<&ApplyEffect>(), Declarations::kApplyEffect},
};

} // namespace

const PDClassDefinition BarrelDistortionClass = ClassDefinition<BarrelDistortionData>(
    Declarations::kBarrelDistortion, nullptr, &GuardedEntry<&DefaultConstructor>::Call, nullptr,
    kProperties, kMethods);

void BarrelDistort_Reset(BarrelDistortionData& d) {
  std::fill(std::begin(d.matrix), std::end(d.matrix), 0.0);
  d.matrix[0] = d.matrix[4] = d.matrix[8] = 1;
  d.Distortion = 0;
  d.Interpolate = 1;
  d.BackColor = 0xFFFFFFFFu;
}

PDObject BarrelDistort_ApplyEffect(const BarrelDistortionData& data, PDObject src,
                                   PDObject progress) {
  PictureOperation op(progress);
  if (!src || !op.Begin(src))
    return nullptr;
  const int width = op.Width(), height = op.Height();
  const double cx = width / 2, cy = height / 2;
  const Pixel32 back = makePixel(0, 0, 0) | (data.BackColor & kRGBBits);
  const double k = std::max(data.Distortion, kLeastDistortion);
  const double* m = data.matrix;
  const bool interpolate = data.Interpolate != 0;

  RunRows(height, kProgressRows, op.progress, 0, height, [&](int begin, int end) {
    for (int y = begin; y < end; ++y)
      distortRow(op, y, cx, cy, k, m, interpolate, back);
  });
  return op.Finish(height);
}
