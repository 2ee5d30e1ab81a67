// Wrapper of a Core Text font chosen by name and size, with its line metrics.
#pragma once

#include <memory>
#include <string>

#include "foundation_bridge/CFType.h"
#include "platform/coregraphics/CTFont.h"

class CTFont;
using CTFontPtr = std::shared_ptr<CTFont>;

class CTFont : public CFType {
public:
  using CFType::CFType;
  // "" or "System": the system font; "SmallSystem": the small system font
  // (compared without regard to case); a wholly numeric name other than 0:
  // the interface font of that type; any other name: the font of that name.
  CTFont(const std::string& name, float size);
  // A name in quotes is a name, not a reference.
  CTFont(const char* name, float size) : CTFont(std::string(name ? name : ""), size) {}

  // 0 when there is no font.
  virtual float Descent() const;
  virtual float Leading() const;
  virtual float Ascent() const;
  // Ascent plus descent, then plus leading, each sum in single precision.
  virtual float Height() const;

  CTFontRef font() const { return static_cast<CTFontRef>(Handle()); }

  static int32_t CTFontGetTypeID();
};
