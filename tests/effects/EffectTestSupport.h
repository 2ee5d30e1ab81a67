// Small fixtures for the effect-module tests: pictures of a few
// given pixels, running a module over them, and reading pixels back.
#pragma once

#include <initializer_list>
#include <memory>
#include <vector>

#include "engine/effectModule.h"
#include "platform/framework/Dictionary.h"
#include "platform/framework/Picture.h"
#include "tests/support/GrainyPicture.h"

namespace effecttest {

// One row holding the given pixels, left to right.
inline PictureRef Row(std::initializer_list<Pixel32> pixels) {
  auto p = Picture::Create(static_cast<int>(pixels.size()), 1);
  int x = 0;
  for (Pixel32 px : pixels)
    p->scanLine(0)[x++] = px;
  return p;
}

// w x h of one colour.
inline PictureRef Flat(int w, int h, Pixel32 colour) {
  auto p = Picture::Create(w, h);
  p->image().fill(colour);
  return p;
}

// Every value 0..255 of one grey ramp: pixel i is (i, i, i).
inline PictureRef GreyRamp() {
  auto p = Picture::Create(256, 1);
  for (int i = 0; i < 256; ++i)
    p->scanLine(0)[i] = makePixel(i, i, i);
  return p;
}

// Gradients with grain, photo-like, the same pixels for the same seed.
inline PictureRef Grainy(int w, int h, uint32_t seed = 5) {
  return GrainyPicture(w, h, seed);
}

// What the effect panel draws a slider at.
inline int SafeIntOf(const Variant& v) {
  return static_cast<int>(v.DoubleValue());
}

inline Pixel32 At(const PictureRef& p, int x, int y = 0) {
  return p->constScanLine(y)[x] | 0xFF000000u;
}

// Runs the module as the processor does; answers the container's picture.
inline PictureRef RunModule(effectModule& m, const PictureRef& picture, double scale = 1.0) {
  ProcessorContainer c;
  c.picture = picture;
  c.scale = scale;
  m.Apply(c);
  return c.picture;
}

// The module's settings after a save, without the base class's "Enabled".
inline std::vector<std::string> SavedKeys(effectModule& m) {
  std::vector<std::string> keys;
  for (const Variant& k : m.Settings()->Keys())
    if (k.StringValue() != "Enabled")
      keys.push_back(k.StringValue());
  return keys;
}

} // namespace effecttest
