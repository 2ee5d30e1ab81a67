// The kit's point value: two whole numbers. Held by reference so that "no
// point" is an empty pointer.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/framework/Object.h"

class Point;
using PointRef = std::shared_ptr<Point>;

class Point : public Object {
public:
  Point(int32_t x = 0, int32_t y = 0) : x(x), y(y) {}
  static PointRef Create(int32_t x, int32_t y) { return std::make_shared<Point>(x, y); }
  int32_t x;
  int32_t y;
};
