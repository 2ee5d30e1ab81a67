#include "platform/imageio/SrgbEncoding.h"

#include <algorithm>
#include <cmath>

namespace {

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
