// Small fixtures for the colour-adjustment module tests: pictures of a few
// given pixels, running a module over them, and reading pixels back.
#pragma once

#include <initializer_list>
#include <memory>
#include <vector>

#include "engine/effectModule.h"
#include "platform/framework/Dictionary.h"
#include "platform/framework/Picture.h"
#include "tests/support/ModuleTestSupport.h"

namespace colortest {

// One row holding the given pixels, left to right.
inline PictureRef Row(std::initializer_list<Pixel32> pixels) {
  auto p = Picture::Create(static_cast<int>(pixels.size()), 1);
  int x = 0;
  for (Pixel32 px : pixels)
    p->scanLine(0)[x++] = px;
  return p;
}

using moduletest::Flat;

// Every value 0..255 of one grey ramp: pixel i is (i, i, i).
inline PictureRef GreyRamp() {
  auto p = Picture::Create(256, 1);
  for (int i = 0; i < 256; ++i)
    p->scanLine(0)[i] = makePixel(i, i, i);
  return p;
}

// What the effect panel draws a slider at.
inline int SafeIntOf(const Variant& v) {
  return static_cast<int>(v.DoubleValue());
}

inline Pixel32 At(const PictureRef& p, int x, int y = 0) {
  return p->constScanLine(y)[x] | 0xFF000000u;
}

using moduletest::RunModule;
using moduletest::SavedKeys;

} // namespace colortest
