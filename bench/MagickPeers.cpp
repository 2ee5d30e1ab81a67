#include "bench/MagickPeers.h"

#include <Magick++.h>
#include <memory>

namespace {
std::unique_ptr<Magick::Image>& input() {
  static std::unique_ptr<Magick::Image> image;
  return image;
}
} // namespace

namespace MagickPeers {

void Load(const uint8_t* bgra, int width, int height) {
  Magick::InitializeMagick(nullptr);
  input() = std::make_unique<Magick::Image>(static_cast<size_t>(width), static_cast<size_t>(height),
                                            "BGRP", Magick::CharPixel, bgra);
}

void OilPaint(double radius) {
  Magick::Image work(*input());
  work.oilPaint(radius);
}

void Spread(size_t amount) {
  Magick::Image work(*input());
  work.spread(amount);
}

void Wave(double amplitude, double wavelength) {
  Magick::Image work(*input());
  work.wave(amplitude, wavelength);
}

void Barrel(double a, double b, double c, double d) {
  Magick::Image work(*input());
  const double args[] = {a, b, c, d};
  work.distort(Magick::BarrelDistortion, 4, args);
}

} // namespace MagickPeers
