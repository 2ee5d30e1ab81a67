#include "bench/ColorMagickPeers.h"

#include <Magick++.h>
#include <cmath>
#include <memory>

namespace {
std::unique_ptr<Magick::Image>& input() {
  static std::unique_ptr<Magick::Image> image;
  return image;
}
std::unique_ptr<Magick::Image>& work() {
  static std::unique_ptr<Magick::Image> image;
  return image;
}
} // namespace

namespace ColorMagickPeers {

void Load(const uint8_t* bgra, int width, int height) {
  Magick::InitializeMagick(nullptr);
  input() = std::make_unique<Magick::Image>(static_cast<size_t>(width), static_cast<size_t>(height),
                                            "BGRP", Magick::CharPixel, bgra);
}

void Copy() {
  work() = std::make_unique<Magick::Image>(*input());
  work()->modifyImage(); // the pixels themselves, not a shared reference
}

void Run(const std::string& op) {
  Magick::Image& w = *work();
  if (op == "modulate") // hue +30 degrees, saturation +50 %
    w.modulate(100, 150, 100 + 30 / 1.8);
  else if (op == "colorize") // the reset tint
    w.colorize(50, Magick::ColorRGB(1, 0, 128 / 255.0));
  else if (op == "gamma")
    w.gamma(1.5, 1.2, 0.8);
  else if (op == "posterize") // the reset: two tones a channel
    w.posterize(2);
  else if (op == "negate")
    w.negate();
  else if (op == "grayscale")
    w.type(Magick::GrayscaleType);
  else if (op == "sepia-tone")
    w.sepiaTone(0.8 * 65535.0); // 80 % of the quantum range
  else if (op == "brightness-contrast") {
    // Every channel stretched by 1.5 around mid-grey: the slope 1.5 as
    // ImageMagick's contrast percentage.
    const double pi = std::acos(-1.0);
    w.brightnessContrast(0, std::atan(1.5) * 400 / pi - 100);
  }
}

} // namespace ColorMagickPeers
