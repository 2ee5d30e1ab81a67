// The kit's rectangle value: a left, top corner and a size in whole pixels.
// Held by reference so that "no rectangle" is an empty pointer.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/framework/Object.h"

class Rect;
using RectRef = std::shared_ptr<Rect>;

class Rect : public Object {
public:
  Rect(int32_t left = 0, int32_t top = 0, int32_t width = 0, int32_t height = 0)
      : left(left), top(top), width(width), height(height) {}
  static RectRef Create(int32_t left, int32_t top, int32_t width, int32_t height) {
    return std::make_shared<Rect>(left, top, width, height);
  }
  int32_t left;
  int32_t top;
  int32_t width;
  int32_t height;
};
