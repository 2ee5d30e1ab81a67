#include "platform/imagekit/HueSaturation.h"

#include <algorithm>
#include <cmath>

#include "platform/imagekit/KitKernels.h"

namespace ImageKit {
namespace {

// Red, green and blue to hue, lightness and saturation, each 0..255.
void toHls(int r, int g, int b, double& h, double& l, double& s) {
  const int mx = std::max({r, g, b}), mn = std::min({r, g, b});
  l = (mx + mn) / 2.0;
  if (mx == mn) {
    h = s = 0;
    return;
  }
  const double delta = mx - mn;
  s = l < 128 ? 255 * delta / (mx + mn) : 255 * delta / (511 - mx - mn);
  h = r == mx ? (g - b) / delta : g == mx ? 2 + (b - r) / delta : 4 + (r - g) / delta;
  h *= 42.5;
  if (h < 0)
    h += 255;
}

double hlsValue(double n1, double n2, double hue) {
  if (hue > 255)
    hue -= 255;
  else if (hue < 0)
    hue += 255;
  if (hue < 42.5)
    return n1 + (n2 - n1) * (hue / 42.5);
  if (hue < 127.5)
    return n2;
  if (hue < 170)
    return n1 + (n2 - n1) * ((170 - hue) / 42.5);
  return n1;
}

int channel(double v) {
  return clamp255(static_cast<int>(std::lround(v * 255)));
}

Pixel32 fromHls(double h, double l, double s) {
  if (s <= 0) {
    const int v = clamp255(static_cast<int>(std::lround(l)));
    return makePixel(v, v, v);
  }
  const double m2 = l < 128 ? (l * (255 + s)) / 65025.0 : (l + s - (l * s) / 255.0) / 255.0;
  const double m1 = l / 127.5 - m2;
  return makePixel(channel(hlsValue(m1, m2, h + 85)), channel(hlsValue(m1, m2, h)),
                   channel(hlsValue(m1, m2, h - 85)));
}

// The hue range (0..5) of an HLS hue 0..255.
int range(double h) {
  if (h < 21)
    return 0;
  if (h < 64)
    return 1;
  if (h < 106)
    return 2;
  if (h < 149)
    return 3;
  if (h < 192)
    return 4;
  if (h < 234)
    return 5;
  return 0;
}

} // namespace

HueSaturationAmounts MakeHueSaturationAmounts(const std::array<double, kHueChannels>& hue,
                                              const std::array<double, kHueChannels>& saturation,
                                              const std::array<double, kHueChannels>& lightness) {
  HueSaturationAmounts t;
  for (int r = 0; r < 6; ++r) {
    t.hueShift[r] = std::fmod((hue[0] + hue[r + 1]) * 255.0 / 360.0, 255.0);
    t.lightness[r] = std::clamp((lightness[0] + lightness[r + 1]) * 127.0 / 100.0, -255.0, 255.0);
    t.saturation[r] =
        std::clamp((saturation[0] + saturation[r + 1]) * 255.0 / 100.0, -255.0, 255.0);
  }
  return t;
}

void HueSaturationInPlace(Picture& picture, const HueSaturationAmounts& t, const Picture* mask) {
  MapPixels(picture, picture, mask, [&t](Pixel32 p) {
    double h, l, s;
    toHls(red(p), green(p), blue(p), h, l, s);
    const int r = range(h);
    h += t.hueShift[r];
    if (h >= 255)
      h -= 255;
    else if (h < 0)
      h += 255;
    const double k = t.lightness[r];
    l = k < 0 ? l * (255 + k) / 255 : l + (255 - l) * k / 255;
    s = std::min(255.0, s * (255 + t.saturation[r]) / 255);
    return fromHls(h, l, s);
  });
}

} // namespace ImageKit

HueSaturation::HueSaturation() {
  Calculate();
}

HueSaturation::HueSaturation(double hue, double saturation, double lightness) {
  hue_[0] = hue;
  saturation_[0] = saturation;
  lightness_[0] = lightness;
  Calculate();
}

namespace {
bool validChannel(int c) {
  return c >= 0 && c < ImageKit::kHueChannels;
}
} // namespace

double HueSaturation::Hue(int c) const {
  return validChannel(c) ? hue_[c] : 0;
}
void HueSaturation::Hue(int c, double v) {
  if (validChannel(c))
    hue_[c] = v;
}
double HueSaturation::Saturation(int c) const {
  return validChannel(c) ? saturation_[c] : 0;
}
void HueSaturation::Saturation(int c, double v) {
  if (validChannel(c))
    saturation_[c] = v;
}
double HueSaturation::Lightness(int c) const {
  return validChannel(c) ? lightness_[c] : 0;
}
void HueSaturation::Lightness(int c, double v) {
  if (validChannel(c))
    lightness_[c] = v;
}

void HueSaturation::Calculate() {
  amounts_ = ImageKit::MakeHueSaturationAmounts(hue_, saturation_, lightness_);
}

void HueSaturation::ApplyInPlace(const PictureRef& source, const PictureRef& mask) const {
  if (!ImageKit::Usable(source, mask))
    return;
  ImageKit::HueSaturationInPlace(*source, amounts_, mask.get());
}
