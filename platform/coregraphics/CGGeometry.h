// Core Graphics geometry values laid out as the 32-bit system structures:
// single-precision fields in order, no padding.
#pragma once

struct CGPoint {
  float x = 0;
  float y = 0;
};

struct CGSize {
  float width = 0;
  float height = 0;
};

struct CGRect {
  CGPoint origin;
  CGSize size;
};

// A point (x, y) maps to (a*x + c*y + tx, b*x + d*y + ty).
struct CGAffineTransform {
  float a = 1;
  float b = 0;
  float c = 0;
  float d = 1;
  float tx = 0;
  float ty = 0;
};

static_assert(sizeof(CGPoint) == 8 && sizeof(CGSize) == 8);
static_assert(sizeof(CGRect) == 16 && sizeof(CGAffineTransform) == 24);
