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

BarrelDistortionData* dataOf(PDObject self) {
  return static_cast<BarrelDistortionData*>(Services().classData(self, &BarrelDistortionClass));
}

template <typename R, typename F> R withData(PDObject self, R none, F f) {
  return Guarded([&]() -> R {
    BarrelDistortionData* d = dataOf(self);
    return d ? f(*d) : none;
  });
}

void DefaultConstructor(PDObject self) {
  withData(self, 0, [](BarrelDistortionData& d) {
    BarrelDistort_Reset(d);
    return 0;
  });
}
void Constructor(PDObject) {}
void Reset(PDObject self) {
  DefaultConstructor(self);
}
PDObject ApplyEffect(PDObject self, PDObject src, PDObject progress) {
  return withData(self, PDObject{nullptr}, [&](BarrelDistortionData& d) {
    return BarrelDistort_ApplyEffect(d, src, progress);
  });
}

double getDistortion(PDObject self) {
  return withData(self, 0.0, [](BarrelDistortionData& d) { return d.Distortion; });
}
void setDistortion(PDObject self, double v) {
  withData(self, 0, [v](BarrelDistortionData& d) { return (d.Distortion = v), 0; });
}
PDBoolean getInterpolate(PDObject self) {
  return withData(self, PDBoolean{0}, [](BarrelDistortionData& d) { return d.Interpolate; });
}
void setInterpolate(PDObject self, PDBoolean v) {
  withData(self, 0, [v](BarrelDistortionData& d) { return (d.Interpolate = v ? 1 : 0), 0; });
}
PDColor getBackColor(PDObject self) {
  return withData(self, PDColor{0}, [](BarrelDistortionData& d) { return d.BackColor; });
}
void setBackColor(PDObject self, PDColor v) {
  withData(self, 0, [v](BarrelDistortionData& d) { return (d.BackColor = v), 0; });
}
// A keystone sets its perspective term and the shift beside it; reading gives the shift.
double getVerticalKeystone(PDObject self) {
  return withData(self, 0.0, [](BarrelDistortionData& d) { return d.matrix[7]; });
}
void setVerticalKeystone(PDObject self, double v) {
  withData(self, 0, [v](BarrelDistortionData& d) { return (d.matrix[5] = d.matrix[7] = v), 0; });
}
double getHorizontalKeystone(PDObject self) {
  return withData(self, 0.0, [](BarrelDistortionData& d) { return d.matrix[6]; });
}
void setHorizontalKeystone(PDObject self, double v) {
  withData(self, 0, [v](BarrelDistortionData& d) { return (d.matrix[2] = d.matrix[6] = v), 0; });
}

template <typename F> void* fn(F f) {
  return reinterpret_cast<void*>(f);
}

const PDProperty kProperties[] = {
    {"Distortion", "Double", fn(&getDistortion), fn(&setDistortion), -1},
    {"Interpolate", "Boolean", fn(&getInterpolate), fn(&setInterpolate), -1},
    {"BackColor", "Color", fn(&getBackColor), fn(&setBackColor), -1},
    {"VerticalKeystone", "Double", fn(&getVerticalKeystone), fn(&setVerticalKeystone), -1},
    {"HorizontalKeystone", "Double", fn(&getHorizontalKeystone), fn(&setHorizontalKeystone), -1},
};

const PDMethod kMethods[] = {
    {fn(&Constructor), Declarations::kConstructor},
    {fn(&Reset), Declarations::kReset},
    {fn(&ApplyEffect), Declarations::kApplyEffect},
};

} // namespace

const PDClassDefinition BarrelDistortionClass = {
    PD_CLASS_DEFINITION_VERSION,
    Declarations::kBarrelDistortion,
    nullptr,
    sizeof(BarrelDistortionData),
    &DefaultConstructor,
    nullptr,
    kProperties,
    static_cast<int32_t>(std::size(kProperties)),
    kMethods,
    static_cast<int32_t>(std::size(kMethods)),
};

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
    for (int y = begin; y < end; ++y) {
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
          double fx = std::fmod(sx, 1.0), fy = std::fmod(sy, 1.0);
          if (fx < 0)
            fx += 1;
          if (fy < 0)
            fy += 1;
          auto at = [&](int c, int rr) {
            return c >= 0 && c < width && rr >= 0 && rr < height ? op.source.Row(rr)[c] : back;
          };
          const Pixel32 p00 = at(q, r), p10 = at(q + 1, r), p01 = at(q, r + 1),
                        p11 = at(q + 1, r + 1);
          p = makePixel(mixByte(red(p00), red(p10), red(p01), red(p11), fx, fy),
                        mixByte(green(p00), green(p10), green(p01), green(p11), fx, fy),
                        mixByte(blue(p00), blue(p10), blue(p01), blue(p11), fx, fy));
        }
        out[x] = p;
      }
    }
  });
  return op.Finish(height);
}
