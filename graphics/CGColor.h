// Wrapper of a system colour: made from RGB (fractions or 0-255 values),
// grey, YUV, a framework Color, a text of hexadecimal digits or a theme
// brush or text colour, and read back as components, a framework Color, a
// text, luminance and chroma.
#pragma once

#include <memory>
#include <string>

#include "foundation_bridge/CFType.h"
#include "graphics/CGColorSpace.h"
#include "platform/coregraphics/CGColor.h"
#include "platform/framework/Color.h"

class CGColor;
using CGColorPtr = std::shared_ptr<CGColor>;

class CGColor : public CFType {
public:
  using CFType::CFType;
  // The framework colour's red, green and blue with the given alpha (the
  // colour's own alpha is not used), in the device RGB space.
  CGColor(const Color& color, float alpha);

  // Eight hexadecimal digits: red, green, blue and alpha (opaque red is "FF0000FF").
  virtual std::string StringValue() const;
  // The colour, opaque.
  virtual Color ColorValue() const;
  virtual float Luminance() const;
  virtual float ChromaU() const;
  virtual float ChromaV() const;

  // Components as fractions; 0 past the colour's own components.
  float Red() const;
  float Green() const;
  float Blue() const;
  float Alpha() const;

  CGColorRef color() const { return static_cast<CGColorRef>(Handle()); }

  // Red, green and blue above 1 (any of them) are read as 0-255 values;
  // alpha is always a fraction. A nil space takes the device RGB space.
  static CGColorPtr RGB(float red, float green, float blue, float alpha,
                        const CGColorSpacePtr& space = nullptr);
  static CGColorPtr Grey(float level, float alpha);
  // Red, green and blue from Y, U and V, each limited to 0 to 1.
  static CGColorPtr YUV(float y, float u, float v, float alpha);
  // "RRGGBB" or "RRGGBBAA", blanks around and an "&h" in front allowed;
  // "" is black with alpha 0.
  static CGColorPtr Create(const std::string& text);
  // The shared black when the system has no colour for it.
  static CGColorPtr ThemeColor(int32_t brush);
  static CGColorPtr TextColor(int32_t textColor);
  // One shared opaque black and white, made once.
  static CGColorPtr Black();
  static CGColorPtr White();
  static int32_t CGColorGetTypeID();
};
