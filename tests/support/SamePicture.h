// Pixel-for-pixel comparison of pictures and their masks.
#pragma once

#include <gtest/gtest.h>

#include "platform/framework/Picture.h"

// The same pixels and the same mask.
inline void ExpectSamePicture(const Picture& a, const Picture& b) {
  ASSERT_EQ(a.Width(), b.Width());
  ASSERT_EQ(a.Height(), b.Height());
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x)
      ASSERT_EQ(a.constScanLine(y)[x], b.constScanLine(y)[x]) << x << "," << y;
  ASSERT_EQ(a.HasMask(), b.HasMask());
  if (a.HasMask())
    ExpectSamePicture(*a.Mask(), *b.Mask());
}
