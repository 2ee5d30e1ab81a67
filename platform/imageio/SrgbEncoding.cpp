/*
 * Converts between linear light and sRGB's encoded values, both from 0 to 1, and turns Lab colours
 * into encoded sRGB by way of XYZ.
 */
#include "platform/imageio/SrgbEncoding.h"

#include <algorithm>
#include <cmath>

namespace {

// NaN fails the comparison and becomes 0.
double Unit(double v) {
  return v > 0 ? std::min(v, 1.0) : 0.0;
}

} // namespace

double SrgbEncoding::Encode(double light) {
  const double v = Unit(light);
  return v <= 0.0031308 ? 12.92 * v : 1.055 * std::pow(v, 1 / 2.4) - 0.055;
}

double SrgbEncoding::Decode(double encoded) {
  const double v = Unit(encoded);
  return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

void SrgbEncoding::FromLab(double L, double a, double b, double rgb[3]) {
  const double fy = (L + 16) / 116, fx = fy + a / 500, fz = fy - b / 200;
  // Undoes Lab's cube root, with its straight part near black: L = 0 gives f = 4/29, hence exactly
  // 0.
  auto inverse = [](double f) {
    constexpr double d = 6.0 / 29;
    return f > d ? f * f * f : 3 * d * d * (f - 4.0 / 29);
  };
  const double X = 0.95047 * inverse(fx), Y = inverse(fy), Z = 1.08883 * inverse(fz);
  const double linear[3] = {3.2404542 * X - 1.5371385 * Y - 0.4985314 * Z,
                            -0.9692660 * X + 1.8760108 * Y + 0.0415560 * Z,
                            0.0556434 * X - 0.2040259 * Y + 1.0572252 * Z};
  // Colours outside sRGB are clipped channel by channel in Encode.
  for (int i = 0; i < 3; ++i)
    rgb[i] = Encode(linear[i]);
}
