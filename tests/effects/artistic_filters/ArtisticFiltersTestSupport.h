// Small pictures and helpers shared by the artistic filter tests.
#pragma once

#include <gtest/gtest.h>

#include "engine/ProcessorContainer.h"
#include "engine/effectModule.h"
#include "platform/framework/Picture.h"
#include "platform/framework/System.h"
#include "tests/effects/EffectTestSupport.h"

namespace testpics {

// Red 4 x the column, green 5 x the row (each capped at 255), blue 60.
inline PictureRef Grid(int w, int h) {
  auto p = Picture::Create(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      p->scanLine(y)[x] = makePixel(std::min(4 * x, 255), std::min(5 * y, 255), 60);
  return p;
}

// Red x / 4, green y / 2, blue 60: unique enough over 640 x 480 without saturating.
inline PictureRef Wide(int w, int h) {
  auto p = Picture::Create(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      p->scanLine(y)[x] = makePixel(std::min(x / 4, 255), std::min(y / 2, 255), 60);
  return p;
}

using effecttest::At;
using effecttest::Flat;
using effecttest::RunModule;

inline bool SamePixels(const Picture& a, const Picture& b) {
  if (a.Width() != b.Width() || a.Height() != b.Height())
    return false;
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x)
      if (a.constScanLine(y)[x] != b.constScanLine(y)[x])
        return false;
  return true;
}

// Pins the clock that the plug-in operations seed their random draws from.
class FixedClock {
public:
  explicit FixedClock(double seconds) {
    System::SetMicrosecondsSourceForTesting([seconds] { return seconds * 1e6; });
  }
  ~FixedClock() { System::SetMicrosecondsSourceForTesting({}); }
  FixedClock(const FixedClock&) = delete;
  FixedClock& operator=(const FixedClock&) = delete;
};

// How many pixels differ.
inline int Differences(const Picture& a, const Picture& b) {
  int n = 0;
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x)
      n += a.constScanLine(y)[x] != b.constScanLine(y)[x];
  return n;
}

} // namespace testpics
