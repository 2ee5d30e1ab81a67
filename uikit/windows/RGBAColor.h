// A colour with red, green, blue and alpha as fractions 0 to 1 (nothing
// clamps them), held by reference so that a control and its module can share
// one object. Its text form is eight upper-case hexadecimal digits, red,
// green, blue, alpha.
#pragma once

#include <memory>
#include <string>

#include "platform/framework/Color.h"
#include "platform/framework/Object.h"

class RGBAColor;
using RGBAColorRef = std::shared_ptr<RGBAColor>;

class RGBAColor : public Object {
public:
  // Transparent black.
  RGBAColor() = default;
  // Each channel its byte divided by 255; Alpha 1.
  explicit RGBAColor(const Color& c);
  // "RRGGBB[AA]", with or without "&h"; missing or unreadable groups read 0,
  // so six digits give Alpha 0.
  explicit RGBAColor(const std::string& text);
  RGBAColor(float red, float green, float blue, float alpha)
      : Red(red), Green(green), Blue(blue), Alpha(alpha) {}
  static RGBAColorRef Create(const Color& c) { return std::make_shared<RGBAColor>(c); }

  float Red = 0;
  float Green = 0;
  float Blue = 0;
  float Alpha = 0;

  // The whole parts of the channels times 255, opaque; Alpha is dropped.
  Color ColorValue() const;
  // The last two hexadecimal digits of each channel times 255, fraction dropped.
  std::string StringValue() const;
  operator Color() const { return ColorValue(); }
  operator std::string() const { return StringValue(); }
};
