#include "graphics/RGBAColor.h"

#include "platform/framework/Text.h"

RGBAColor::RGBAColor(const Color& c)
    : Red(c.Red / 255.0f), Green(c.Green / 255.0f), Blue(c.Blue / 255.0f), Alpha(1) {}

Color RGBAColor::ColorValue() const {
  // Fractions out of range (or not numbers) are clamped by the colour's channels.
  return Color(SafeInt(Red * 255.0), SafeInt(Green * 255.0), SafeInt(Blue * 255.0));
}
