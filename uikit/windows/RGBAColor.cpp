/*
 * Converts colours between the framework's byte channels, hexadecimal text and fractions from 0 to
 * 1. Text is read and written in the order red, green, blue, alpha, two digits each.
 */
#include "uikit/windows/RGBAColor.h"

#include <cctype>
#include <cmath>
#include <cstdio>

#include "platform/framework/Text.h"

namespace {

float channel(int byte) {
  return static_cast<float>(byte / 255.0);
}

// A group of two hexadecimal digits, read as far as it holds digits.
int hexGroup(const std::string& digits, size_t at) {
  int v = 0;
  // Stops at the end of the text or the first other character: "8g" gives 8, and a missing group
  // gives 0.
  for (size_t i = at; i < at + 2 && i < digits.size(); ++i) {
    const int c = std::tolower(static_cast<unsigned char>(digits[i]));
    if (c >= '0' && c <= '9')
      v = v * 16 + (c - '0');
    else if (c >= 'a' && c <= 'f')
      v = v * 16 + (c - 'a' + 10);
    else
      break;
  }
  return v;
}

std::string lastTwoHex(float v) {
  const long long whole = SafeInt64(std::trunc(static_cast<double>(v) * 255.0));
  char buf[32];
  // The leading zeros ensure there are two digits to cut off: 0.5 gives 127, "007F" and then "7F".
  std::snprintf(buf, sizeof buf, "00%llX", static_cast<unsigned long long>(whole));
  const std::string s(buf);
  return s.substr(s.size() - 2);
}

} // namespace

RGBAColor::RGBAColor(const Color& c)
    : Red(channel(c.Red)), Green(channel(c.Green)), Blue(channel(c.Blue)), Alpha(1) {}

RGBAColor::RGBAColor(const std::string& text) {
  if (text.empty())
    return;
  std::string digits = text;
  if (digits.size() >= 2 && digits[0] == '&' && (digits[1] == 'h' || digits[1] == 'H'))
    digits = digits.substr(2);
  Red = channel(hexGroup(digits, 0));
  Green = channel(hexGroup(digits, 2));
  Blue = channel(hexGroup(digits, 4));
  // Six digits or fewer leave Alpha at its default; a seventh digit alone is read as a one-digit
  // group.
  if (digits.size() >= 7)
    Alpha = channel(hexGroup(digits, 6));
}

Color RGBAColor::ColorValue() const {
  // Fractions out of range (or not numbers) are clamped by the colour's channels.
  return Color(SafeInt(Red * 255.0), SafeInt(Green * 255.0), SafeInt(Blue * 255.0));
}

std::string RGBAColor::StringValue() const {
  return lastTwoHex(Red) + lastTwoHex(Green) + lastTwoHex(Blue) + lastTwoHex(Alpha);
}
