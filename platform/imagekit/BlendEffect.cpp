#include "platform/imagekit/BlendEffect.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

#include "platform/framework/ParallelRows.h"
#include "platform/imagekit/KitKernels.h"
#include "platform/imagekit/KitPictures.h"
#include "platform/imagekit/ScaleEffect.h"

namespace ImageKit {
namespace {

// Separable modes on fractions 0..1 (backdrop b, source s).
double separable(int mode, double b, double s) {
  switch (mode) {
  case 1:
    return b * s;
  case 2:
    return b + s - b * s;
  case 3: // Overlay is Hard Light with the layers swapped
    return b <= 0.5 ? s * 2 * b : s + (2 * b - 1) - s * (2 * b - 1);
  case 4:
    return std::min(b, s);
  case 5:
    return std::max(b, s);
  case 6:
    if (b == 0)
      return 0;
    if (s >= 1)
      return 1;
    return std::min(1.0, b / (1 - s));
  case 7:
    if (b >= 1)
      return 1;
    if (s <= 0)
      return 0;
    return 1 - std::min(1.0, (1 - b) / s);
  case 8: {
    if (s <= 0.5)
      return b - (1 - 2 * s) * b * (1 - b);
    double d = b <= 0.25 ? ((16 * b - 12) * b + 4) * b : std::sqrt(b);
    return b + (2 * s - 1) * (d - b);
  }
  case 9:
    return s <= 0.5 ? b * 2 * s : b + (2 * s - 1) - b * (2 * s - 1);
  case 10:
    return std::abs(b - s);
  case 11:
    return b + s - 2 * b * s;
  default:
    return s;
  }
}

struct Rgb {
  double r, g, b;
};

double lum(const Rgb& c) {
  return 0.3 * c.r + 0.59 * c.g + 0.11 * c.b;
}

double least(const Rgb& c) {
  return std::min(std::min(c.r, c.g), c.b);
}
double most(const Rgb& c) {
  return std::max(std::max(c.r, c.g), c.b);
}

Rgb clipColor(Rgb c) {
  double l = lum(c);
  double n = least(c);
  double x = most(c);
  if (n < 0) {
    double k = l - n;
    c = {l + (c.r - l) * l / k, l + (c.g - l) * l / k, l + (c.b - l) * l / k};
  }
  if (x > 1) {
    double k = x - l;
    c = {l + (c.r - l) * (1 - l) / k, l + (c.g - l) * (1 - l) / k, l + (c.b - l) * (1 - l) / k};
  }
  return c;
}

Rgb setLum(const Rgb& c, double l) {
  double d = l - lum(c);
  return clipColor({c.r + d, c.g + d, c.b + d});
}

double sat(const Rgb& c) {
  return most(c) - least(c);
}

Rgb setSat(Rgb c, double s) {
  double* ch[3] = {&c.r, &c.g, &c.b};
  std::sort(ch, ch + 3, [](const double* a, const double* b) { return *a < *b; });
  double& mn = *ch[0];
  double& mid = *ch[1];
  double& mx = *ch[2];
  if (mx > mn) {
    mid = (mid - mn) * s / (mx - mn);
    mx = s;
  } else {
    mid = mx = 0;
  }
  mn = 0;
  return c;
}

template <int Mode> Rgb nonSeparableOf(const Rgb& b, const Rgb& s) {
  if constexpr (Mode == 12)
    return setLum(setSat(s, sat(b)), lum(b));
  else if constexpr (Mode == 13)
    return setLum(setSat(b, sat(s)), lum(b));
  else if constexpr (Mode == 14)
    return setLum(s, lum(b));
  else
    return setLum(b, lum(s));
}

Rgb nonSeparable(int mode, const Rgb& b, const Rgb& s) {
  switch (mode) {
  case 12:
    return nonSeparableOf<12>(b, s);
  case 13:
    return nonSeparableOf<13>(b, s);
  case 14:
    return nonSeparableOf<14>(b, s);
  default:
    return nonSeparableOf<15>(b, s);
  }
}

// std::lround, half away from zero, for the finite values a blend gives: the
// fraction v - trunc(v) is exact, and no library call keeps errno.
long roundHalfAway(double v) {
  const double t = std::trunc(v), f = v - t;
  return static_cast<long>(f >= 0.5 ? t + 1 : f <= -0.5 ? t - 1 : t);
}

int toByte(double v) {
  return std::clamp(static_cast<int>(roundHalfAway(v * 255.0)), 0, 255);
}

// Final value per (backdrop, source) byte pair for a separable mode at one opacity.
std::vector<uint8_t> separableTable(int mode, double a) {
  std::vector<uint8_t> table(256 * 256);
  for (int b = 0; b < 256; ++b)
    for (int s = 0; s < 256; ++s) {
      double fb = b / 255.0, fs = s / 255.0;
      table[b * 256 + s] = static_cast<uint8_t>(toByte((1 - a) * fb + a * separable(mode, fb, fs)));
    }
  return table;
}

template <int Mode> Pixel32 nonSeparablePixelOf(double a, Pixel32 bp, Pixel32 sp) {
  Rgb b{red(bp) / 255.0, green(bp) / 255.0, blue(bp) / 255.0};
  Rgb s{red(sp) / 255.0, green(sp) / 255.0, blue(sp) / 255.0};
  Rgb m = nonSeparableOf<Mode>(b, s);
  return makePixel(toByte((1 - a) * b.r + a * m.r), toByte((1 - a) * b.g + a * m.g),
                   toByte((1 - a) * b.b + a * m.b));
}

Pixel32 nonSeparablePixel(int mode, double a, Pixel32 bp, Pixel32 sp) {
  switch (mode) {
  case 12:
    return nonSeparablePixelOf<12>(a, bp, sp);
  case 13:
    return nonSeparablePixelOf<13>(a, bp, sp);
  case 14:
    return nonSeparablePixelOf<14>(a, bp, sp);
  default:
    return nonSeparablePixelOf<15>(a, bp, sp);
  }
}

// n pixels of a non-separable mode, the mode chosen once.
void nonSeparableRow(int mode, double a, const Pixel32* b, const Pixel32* s, Pixel32* out, int n) {
  switch (mode) {
  case 12:
    for (int x = 0; x < n; ++x)
      out[x] = nonSeparablePixelOf<12>(a, b[x], s[x]);
    break;
  case 13:
    for (int x = 0; x < n; ++x)
      out[x] = nonSeparablePixelOf<13>(a, b[x], s[x]);
    break;
  case 14:
    for (int x = 0; x < n; ++x)
      out[x] = nonSeparablePixelOf<14>(a, b[x], s[x]);
    break;
  default:
    for (int x = 0; x < n; ++x)
      out[x] = nonSeparablePixelOf<15>(a, b[x], s[x]);
    break;
  }
}

int normalMode(int mode) {
  return mode < 0 || mode >= kBlendModeCount ? 0 : mode;
}
double normalOpacity(double a) {
  return std::isnan(a) ? 1.0 : std::clamp(a, 0.0, 1.0);
}

} // namespace

void BlendColor(int mode, const double backdrop[3], const double source[3], double result[3]) {
  mode = normalMode(mode);
  if (mode >= 12) {
    Rgb m = nonSeparable(mode, {backdrop[0], backdrop[1], backdrop[2]},
                         {source[0], source[1], source[2]});
    result[0] = m.r;
    result[1] = m.g;
    result[2] = m.b;
    return;
  }
  for (int i = 0; i < 3; ++i)
    result[i] = separable(mode, backdrop[i], source[i]);
}

Pixel32 BlendPixel(Pixel32 backdrop, Pixel32 fill, int mode, double opacity) {
  mode = normalMode(mode);
  opacity = normalOpacity(opacity);
  if (mode >= 12)
    return nonSeparablePixel(mode, opacity, backdrop, fill);
  auto mix = [&](int b, int s) {
    double fb = b / 255.0;
    return toByte((1 - opacity) * fb + opacity * separable(mode, fb, s / 255.0));
  };
  return makePixel(mix(red(backdrop), red(fill)), mix(green(backdrop), green(fill)),
                   mix(blue(backdrop), blue(fill)));
}

PictureRef BlendPicture(const Picture& source, const Picture& fill, int mode, double opacity,
                        const Picture* fillMask, const Point* location, const Point* size) {
  mode = normalMode(mode);
  opacity = normalOpacity(opacity);
  PictureRef scaled;
  const Picture* layer = &fill;
  if (size && (size->x != fill.Width() || size->y != fill.Height())) {
    if (size->x < 1 || size->y < 1)
      return CopyPixels(source);
    scaled = BilinearScale(fill, size->x, size->y);
    layer = scaled.get();
  }
  PictureRef scaledMask;
  if (fillMask && (fillMask->Width() != layer->Width() || fillMask->Height() != layer->Height())) {
    scaledMask = BilinearScale(*fillMask, layer->Width(), layer->Height());
    fillMask = scaledMask.get();
  }
  const int ox = location ? location->x : 0, oy = location ? location->y : 0;
  // In 64 bits: a placement read from style data may lie anywhere.
  const int x0 = std::max(0, ox),
            x1 = int(std::min<int64_t>(source.Width(), int64_t(ox) + layer->Width()));
  const int y0 = std::max(0, oy),
            y1 = int(std::min<int64_t>(source.Height(), int64_t(oy) + layer->Height()));
  if (x0 >= x1 || y0 >= y1)
    return CopyPixels(source);

  std::vector<uint8_t> table;
  // Normal at full opacity takes the fill as it is.
  if (mode < 12 && !(mode == 0 && opacity == 1))
    table = separableTable(mode, opacity);
  const uint8_t* t = table.data();
  // One pass writes every pixel of the result: the source where the fill does
  // not reach, the blend where it does.
  PictureRef result = NewKitPicture(source.Width(), source.Height());
  const ReadableRows from(source), over(*layer);
  const std::optional<ReadableRows> masked =
      fillMask ? std::optional(ReadableRows(*fillMask)) : std::nullopt;
  const WritableRows to(*result);
  const size_t width = static_cast<size_t>(source.Width());
  ParallelRows(source.Height(), [&](int begin, int end) {
    std::vector<Pixel32> blended(static_cast<size_t>(x1 - x0));
    for (int y = begin; y < end; ++y) {
      const Pixel32* in = from[y];
      Pixel32* out = to[y];
      if (y < y0 || y >= y1) {
        std::memcpy(out, in, width * sizeof(Pixel32));
        continue;
      }
      std::memcpy(out, in, static_cast<size_t>(x0) * sizeof(Pixel32));
      std::memcpy(out + x1, in + x1, (width - static_cast<size_t>(x1)) * sizeof(Pixel32));
      const Pixel32* b = in + x0;
      const Pixel32* s = over[y - oy] + (x0 - ox);
      const int n = x1 - x0;
      // The blend of each pixel, before the mask.
      const Pixel32* e = s;
      if (t) {
        for (int x = 0; x < n; ++x)
          blended[x] = makePixel(t[red(b[x]) * 256 + red(s[x])], t[green(b[x]) * 256 + green(s[x])],
                                 t[blue(b[x]) * 256 + blue(s[x])]);
        e = blended.data();
      } else if (mode >= 12) {
        nonSeparableRow(mode, opacity, b, s, blended.data(), n);
        e = blended.data();
      }
      Pixel32* o = out + x0;
      if (masked)
        MaskMixRow(e, b, (*masked)[y - oy] + (x0 - ox), o, n);
      else
        for (int x = 0; x < n; ++x)
          o[x] = e[x] | 0xFF000000u;
    }
  });
  return result;
}

} // namespace ImageKit

PictureRef BlendEffect::Apply(const PictureRef& source, const PictureRef& fillPicture,
                              double opacity, const PictureRef& fillMask, const PointRef& location,
                              const PointRef& size) const {
  if (!source || !fillPicture)
    return nullptr;
  return ImageKit::BlendPicture(*source, *fillPicture, BlendMode, opacity, fillMask.get(),
                                location.get(), size.get());
}
