#include "graphics/CGColor.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/carbon/Appearance.h"
#include "platform/framework/Text.h"

namespace {

// Wrappers of colours the system hands out, for the wrapper root's factories.
const bool kRegistered = [] {
  CFType::RegisterGraphicsClass(CFType::GraphicsClass::CGColor,
                                {[] { return CGColor::CGColorGetTypeID(); },
                                 [](CFTypeRef reference, bool retain) -> CFTypePtr {
                                   return std::make_shared<CGColor>(reference, retain);
                                 },
                                 [](CFTypeRef reference, bool retain) -> Variant {
                                   return Variant(CGColor(reference, retain).ColorValue());
                                 }});
  return true;
}();

CGColorRef createRGB(CGColorSpaceRef space, float r, float g, float b, float a) {
  const CGFloat components[4] = {r, g, b, a};
  return CGColorCreate(space, components);
}

// A pair of hexadecimal digits as the framework reads "&h" and the pair.
double hexPair(const std::string& text, size_t at) {
  return Val("&h" + (at < text.size() ? text.substr(at, 2) : std::string()));
}

} // namespace

CGColor::CGColor(const Color& c, float alpha) {
  (void)kRegistered;
  CGColorSpaceRef rgb = CGColorSpaceCreateDeviceRGB();
  Handle(createRGB(rgb, c.Red / 255.0f, c.Green / 255.0f, c.Blue / 255.0f, alpha));
  CGColorSpaceRelease(rgb);
}

float CGColor::Red() const {
  return CGColorGetNumberOfComponents(color()) > 1 ? CGColorGetComponents(color())[0] : 0;
}
float CGColor::Green() const {
  return CGColorGetNumberOfComponents(color()) > 2 ? CGColorGetComponents(color())[1] : 0;
}
float CGColor::Blue() const {
  return CGColorGetNumberOfComponents(color()) > 3 ? CGColorGetComponents(color())[2] : 0;
}
float CGColor::Alpha() const {
  return color() ? CGColorGetAlpha(color()) : 0;
}

std::string CGColor::StringValue() const {
  const float c[4] = {Red(), Green(), Blue(), Alpha()};
  std::string out;
  for (float v : c) {
    // The last two hexadecimal digits of the value times 255.
    const long long whole = SafeInt64(std::round(static_cast<double>(v) * 255.0));
    char pair[3];
    std::snprintf(pair, sizeof pair, "%02llX", static_cast<unsigned long long>(whole) & 0xFF);
    out += pair;
  }
  return out;
}

Color CGColor::ColorValue() const {
  return Color(SafeRound(Red() * 255.0), SafeRound(Green() * 255.0), SafeRound(Blue() * 255.0), 0);
}

float CGColor::Luminance() const {
  return static_cast<float>(0.299 * Red() + 0.587 * Green() + 0.114 * Blue());
}

float CGColor::ChromaU() const {
  return static_cast<float>(-0.14 * Red() - 0.289 * Green() + 0.436 * Blue());
}

float CGColor::ChromaV() const {
  return static_cast<float>(0.615 * Red() - 0.515 * Green() - 0.1 * Blue());
}

CGColorPtr CGColor::RGB(float red, float green, float blue, float alpha,
                        const CGColorSpacePtr& space) {
  (void)kRegistered;
  if (red > 1 || green > 1 || blue > 1) {
    red /= 255;
    green /= 255;
    blue /= 255;
  }
  CGColorSpacePtr s = space ? space : CGColorSpace::GenericRGB();
  return std::make_shared<CGColor>(createRGB(s->space(), red, green, blue, alpha), false);
}

CGColorPtr CGColor::Grey(float level, float alpha) {
  return RGB(level, level, level, alpha);
}

CGColorPtr CGColor::YUV(float y, float u, float v, float alpha) {
  auto unit = [](double x) { return static_cast<float>(std::clamp(x, 0.0, 1.0)); };
  const double r = y + 1.14 * v, g = y - 0.395 * u - 0.581 * v, b = y + 2.032 * u;
  return RGB(unit(r), unit(g), unit(b), alpha);
}

CGColorPtr CGColor::Create(const std::string& text) {
  if (text.empty())
    return RGB(0, 0, 0, 0);
  std::string t = Trim(text);
  if (t.size() >= 2 && t[0] == '&' && (t[1] == 'h' || t[1] == 'H'))
    t = t.substr(2);
  const float red = static_cast<float>(hexPair(t, 0) / 255.0);
  const float green = static_cast<float>(hexPair(t, 2) / 255.0);
  const float blue = static_cast<float>(hexPair(t, 4) / 255.0);
  const float alpha = t.size() >= 7 ? static_cast<float>(hexPair(t, 6) / 255.0) : 1.0f;
  return RGB(red, green, blue, alpha);
}

CGColorPtr CGColor::ThemeColor(int32_t brush) {
  CGColorRef made = nullptr;
  if (HIThemeBrushCreateCGColor(static_cast<ThemeBrush>(brush), &made) != 0)
    return Black();
  return std::make_shared<CGColor>(made, false);
}

CGColorPtr CGColor::TextColor(int32_t textColor) {
  RGBColor c{};
  if (GetThemeTextColor(static_cast<ThemeTextColor>(textColor), 32, true, &c) != 0)
    return Black();
  return RGB(c.red / 65535.0f, c.green / 65535.0f, c.blue / 65535.0f, 1);
}

CGColorPtr CGColor::Black() {
  static const CGColorPtr black = RGB(0, 0, 0, 1);
  return black;
}

CGColorPtr CGColor::White() {
  static const CGColorPtr white = RGB(1, 1, 1, 1);
  return white;
}

int32_t CGColor::CGColorGetTypeID() {
  return static_cast<int32_t>(::CGColorGetTypeID());
}
