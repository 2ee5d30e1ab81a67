/*
 * Applies one ImageMagick effect, chosen by name, to a picture loaded beforehand. Load must come
 * before the first Run, which dereferences the held image unchecked; each Run works on its own
 * copy, so effects never pile up.
 */
#include "bench/ColorMagickPeers.h"

#include <Magick++.h>
#include <memory>

namespace {
std::unique_ptr<Magick::Image>& input() {
  static std::unique_ptr<Magick::Image> image;
  return image;
}
} // namespace

namespace ColorMagickPeers {

// A later call replaces the held picture. The rows must be packed, 4 bytes a pixel, as no stride
// is passed.
void Load(const uint8_t* bgra, int width, int height) {
  Magick::InitializeMagick(nullptr);
  input() = std::make_unique<Magick::Image>(static_cast<size_t>(width), static_cast<size_t>(height),
                                            "BGRP", Magick::CharPixel, bgra);
}

void Run(const std::string& op) {
  // Magick++ shares pixels between copies until one is changed, so the effect's cost includes that
  // duplication. An unknown name changes nothing.
  Magick::Image work(*input());
  // A soft oval edge a tenth of the picture in from its sides.
  if (op == "vignette")
    work.vignette(0, 20, static_cast<ssize_t>(work.columns() / 10),
                  static_cast<ssize_t>(work.rows() / 10));
  else if (op == "modulate")
    work.modulate(100, 150, 120);
  else if (op == "colorize")
    work.colorize(50, Magick::ColorRGB(1, 0, 0.5));
  else if (op == "gamma")
    work.gamma(1.5, 1.2, 0.8);
  else if (op == "posterize")
    work.posterize(2);
  else if (op == "negate")
    work.negate();
  else if (op == "grayscale")
    work.type(Magick::GrayscaleType);
  else if (op == "sepia")
    work.sepiaTone(0.8 * 65535.0);
  else if (op == "evaluate")
    work.quantumOperator(Magick::BlueChannel, MagickCore::MultiplyEvaluateOperator, 0.5);
}

} // namespace ColorMagickPeers
