// The framework's colour: red, green, blue and an alpha in which 0 is opaque
// and 255 fully transparent.
#pragma once

#include <cstdint>
#include <string>

#include "platform/framework/Pixels.h"

class QColor;

struct Color {
  uint8_t Red = 0;
  uint8_t Green = 0;
  uint8_t Blue = 0;
  uint8_t Alpha = 0;

  constexpr Color() = default;
  constexpr Color(int r, int g, int b, int a = 0)
      : Red(static_cast<uint8_t>(clamp255(r))), Green(static_cast<uint8_t>(clamp255(g))),
        Blue(static_cast<uint8_t>(clamp255(b))), Alpha(static_cast<uint8_t>(clamp255(a))) {}

  // Hue, saturation and value as fractions 0 to 1.
  double Hue() const;
  double Saturation() const;
  double Value() const;

  // Cyan, magenta and yellow as fractions 0 to 1.
  double Cyan() const { return 1.0 - Red / 255.0; }
  double Magenta() const { return 1.0 - Green / 255.0; }
  double Yellow() const { return 1.0 - Blue / 255.0; }

  constexpr Pixel32 ToPixel() const { return makePixel(Red, Green, Blue); }
  static constexpr Color FromPixel(Pixel32 p) { return Color(red(p), green(p), blue(p)); }

  // The framework's literal form "&hAARRGGBB".
  std::string ToHexString() const;
  // Reads "&hAARRGGBB", "&hRRGGBB", "&cRRGGBB[AA]" and "#RRGGBB"; false on anything else.
  static bool FromHexString(const std::string& text, Color& out);

  // A QColor with Qt's alpha (255 opaque).
  QColor ToQColor() const;
  static Color FromQColor(const QColor& c);

  // The colour as one 32-bit integer 0xAARRGGBB (the framework's integer value).
  constexpr uint32_t ToInteger() const {
    return (static_cast<uint32_t>(Alpha) << 24) | (static_cast<uint32_t>(Red) << 16) |
           (static_cast<uint32_t>(Green) << 8) | Blue;
  }
  static constexpr Color FromInteger(uint32_t v) {
    return Color(static_cast<int>((v >> 16) & 0xFF), static_cast<int>((v >> 8) & 0xFF),
                 static_cast<int>(v & 0xFF), static_cast<int>(v >> 24));
  }

  friend constexpr bool operator==(const Color&, const Color&) = default;
};

constexpr Color RGB(int r, int g, int b, int a = 0) { return Color(r, g, b, a); }
// Hue, saturation and value as fractions 0 to 1.
Color HSV(double h, double s, double v, int a = 0);
// Cyan, magenta and yellow as fractions 0 to 1.
Color CMY(double c, double m, double y, int a = 0);
