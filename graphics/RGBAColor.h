// A colour with red, green, blue and alpha as fractions 0 to 1, held by
// reference so that a control and its module can share one object.
#pragma once

#include <memory>

#include "platform/framework/Color.h"
#include "platform/framework/Object.h"

class RGBAColor;
using RGBAColorRef = std::shared_ptr<RGBAColor>;

class RGBAColor : public Object {
public:
  RGBAColor() = default;
  // Each channel its byte divided by 255; Alpha 1.
  explicit RGBAColor(const Color& c);
  static RGBAColorRef Create(const Color& c) { return std::make_shared<RGBAColor>(c); }

  float Red = 0;
  float Green = 0;
  float Blue = 0;
  float Alpha = 1;

  // The whole parts of the channels times 255, opaque; Alpha is dropped.
  Color ColorValue() const;
};
