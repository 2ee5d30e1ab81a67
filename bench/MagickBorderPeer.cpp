/*
 * Composes a framed photo with Magick++ from two pictures kept between calls. Load must come
 * before Frame, and Frame before Pixel, since each dereferences what the earlier one stored. Frame
 * works on copies, so one Load serves many framings, and each replaces the last result.
 */
#include "bench/MagickBorderPeer.h"

#include <Magick++.h>
#include <memory>

namespace {

std::unique_ptr<Magick::Image> photo, frame, result;

} // namespace

namespace MagickBorderPeer {

void Load(const uint8_t* photoPixels, int width, int height, const uint8_t* framePixels,
          int frameWidth, int frameHeight) {
  photo = std::make_unique<Magick::Image>(size_t(width), size_t(height), "BGRP", Magick::CharPixel,
                                          photoPixels);
  frame = std::make_unique<Magick::Image>(size_t(frameWidth), size_t(frameHeight), "BGRA",
                                          Magick::CharPixel, framePixels);
}

void Frame(int x, int y, int w, int h, int coverW, int coverH, int cutX, int cutY) {
  Magick::Image window(*photo);
  window.filterType(Magick::TriangleFilter);
  Magick::Geometry cover{size_t(coverW), size_t(coverH)};
  // With aspect(true) the resize takes exactly this size instead of keeping the proportions.
  cover.aspect(true);
  window.resize(cover);
  window.crop(Magick::Geometry(size_t(w), size_t(h), cutX, cutY));
  // A crop keeps its offset on the virtual canvas; this clears it.
  window.page(Magick::Geometry(0, 0, 0, 0));
  result = std::make_unique<Magick::Image>(Magick::Geometry(photo->columns(), photo->rows()),
                                           Magick::ColorRGB(1, 1, 1));
  result->composite(window, x, y, Magick::CopyCompositeOp);
  Magick::Image over(*frame);
  over.filterType(Magick::TriangleFilter);
  Magick::Geometry whole{photo->columns(), photo->rows()};
  whole.aspect(true);
  over.resize(whole);
  result->composite(over, 0, 0, Magick::OverCompositeOp);
}

uint32_t Pixel(int x, int y) {
  const Magick::ColorRGB c = result->pixelColor(size_t(x), size_t(y));
  // Adding 0.5 rounds to the nearest: 0.5 becomes 128, and red 1, green 0.5, blue 0 packs to
  // 0xFF8000.
  const auto byte = [](double v) { return uint32_t(v * 255 + 0.5); };
  return byte(c.blue()) | byte(c.green()) << 8 | byte(c.red()) << 16;
}

} // namespace MagickBorderPeer
