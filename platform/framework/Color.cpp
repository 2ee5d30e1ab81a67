#include "platform/framework/Color.h"

#include <QColor>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

namespace {

int toByte(double fraction) {
  if (!std::isfinite(fraction)) return 0;
  return clamp255(static_cast<int>(std::lround(fraction * 255.0)));
}

bool parseHex(const std::string& digits, uint32_t& out) {
  if (digits.empty() || digits.size() > 8) return false;
  uint32_t v = 0;
  for (char c : digits) {
    int d;
    if (c >= '0' && c <= '9') d = c - '0';
    else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
    else return false;
    v = v * 16 + static_cast<uint32_t>(d);
  }
  out = v;
  return true;
}

} // namespace

double Color::Value() const { return std::max({Red, Green, Blue}) / 255.0; }

double Color::Saturation() const {
  int mx = std::max({Red, Green, Blue});
  int mn = std::min({Red, Green, Blue});
  return mx == 0 ? 0.0 : static_cast<double>(mx - mn) / mx;
}

double Color::Hue() const {
  int mx = std::max({Red, Green, Blue});
  int mn = std::min({Red, Green, Blue});
  if (mx == mn) return 0.0;
  double d = mx - mn;
  double h;
  if (mx == Red) h = (Green - Blue) / d;
  else if (mx == Green) h = 2.0 + (Blue - Red) / d;
  else h = 4.0 + (Red - Green) / d;
  h /= 6.0;
  if (h < 0) h += 1.0;
  return h;
}

std::string Color::ToHexString() const {
  char buf[16];
  std::snprintf(buf, sizeof buf, "&h%02X%02X%02X%02X", Alpha, Red, Green, Blue);
  return buf;
}

bool Color::FromHexString(const std::string& text, Color& out) {
  std::string t = text;
  uint32_t v = 0;
  if (t.size() > 2 && t[0] == '&' && (t[1] == 'h' || t[1] == 'H')) {
    std::string d = t.substr(2);
    if (!parseHex(d, v)) return false;
    if (d.size() <= 6) v &= 0x00FFFFFFu;
    out = FromInteger(v);
    return true;
  }
  if (t.size() > 2 && t[0] == '&' && (t[1] == 'c' || t[1] == 'C')) {
    std::string d = t.substr(2);
    if ((d.size() != 6 && d.size() != 8) || !parseHex(d, v)) return false;
    if (d.size() == 6) out = Color((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
    else out = Color(v >> 24, (v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
    return true;
  }
  if (t.size() == 7 && t[0] == '#' && parseHex(t.substr(1), v)) {
    out = Color((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
    return true;
  }
  return false;
}

QColor Color::ToQColor() const { return QColor(Red, Green, Blue, 255 - Alpha); }

Color Color::FromQColor(const QColor& c) {
  return Color(c.red(), c.green(), c.blue(), 255 - c.alpha());
}

Color HSV(double h, double s, double v, int a) {
  if (!std::isfinite(h)) h = 0;
  h = h - std::floor(h);
  s = std::clamp(std::isfinite(s) ? s : 0.0, 0.0, 1.0);
  v = std::clamp(std::isfinite(v) ? v : 0.0, 0.0, 1.0);
  double r = v, g = v, b = v;
  if (s > 0) {
    double hh = h * 6.0;
    int i = static_cast<int>(hh) % 6;
    double f = hh - std::floor(hh);
    double p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    switch (i) {
    case 0: r = v; g = t; b = p; break;
    case 1: r = q; g = v; b = p; break;
    case 2: r = p; g = v; b = t; break;
    case 3: r = p; g = q; b = v; break;
    case 4: r = t; g = p; b = v; break;
    default: r = v; g = p; b = q; break;
    }
  }
  return Color(toByte(r), toByte(g), toByte(b), a);
}

Color CMY(double c, double m, double y, int a) {
  return Color(toByte(1 - c), toByte(1 - m), toByte(1 - y), a);
}
