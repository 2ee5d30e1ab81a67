/*
 * Turns a font name and a size into a Core Text font and reads line metrics back from it. The
 * system names are tried first, then an interface font number, then an ordinary font name. The
 * class is also registered during static initialisation, so that the wrapper root can build a
 * CTFont around a bare reference.
 */
#include "graphics/CTFont.h"

#include <cmath>
#include <cstdlib>

#include "foundation_bridge/CFString.h"
#include "platform/framework/Text.h"

namespace {

// The number a name is wholly made of (blanks around it aside); nothing
// for a name with anything else in it.
bool wholeNumber(const std::string& name, double* value) {
  const std::string t = Trim(name);
  if (t.empty())
    return false;
  char* end = nullptr;
  const double v = std::strtod(t.c_str(), &end);
  // "12" is read to its end and passes, while "12pt" stops strtod at the "p". "inf" is read to its
  // end too, so the finite test has to turn it away.
  if (end != t.c_str() + t.size() || !std::isfinite(v))
    return false;
  *value = v;
  return true;
}

// Wrappers of fonts the system hands out, for the wrapper root's factories.
const bool kRegistered = [] {
  CFType::RegisterGraphicsClass(CFType::GraphicsClass::CTFont,
                                {[] { return CTFont::CTFontGetTypeID(); },
                                 [](CFTypeRef reference, bool retain) -> CFTypePtr {
                                   return std::make_shared<CTFont>(reference, retain);
                                 },
                                 {}});
  return true;
}();

} // namespace

CTFont::CTFont(const std::string& name, float size) {
  (void)kRegistered;
  double type = 0;
  CTFontRef made = nullptr;
  // The name "4" asks for interface font type 4, but "0" fails the nonzero test and is looked up
  // as a font name.
  if (name.empty() || TextEquals(name, "System"))
    made = CTFontCreateUIFontForLanguage(kCTFontSystemFontType, size, nullptr);
  else if (TextEquals(name, "SmallSystem"))
    made = CTFontCreateUIFontForLanguage(kCTFontSmallSystemFontType, size, nullptr);
  else if (wholeNumber(name, &type) && type != 0)
    made =
        CTFontCreateUIFontForLanguage(static_cast<CTFontUIFontType>(SafeInt(type)), size, nullptr);
  else
    made = CTFontCreateWithName(static_cast<CFStringRef>(CFString(name).Handle()), size, nullptr);
  Handle(made);
}

float CTFont::Ascent() const {
  return font() ? CTFontGetAscent(font()) : 0;
}
float CTFont::Descent() const {
  return font() ? CTFontGetDescent(font()) : 0;
}
float CTFont::Leading() const {
  return font() ? CTFontGetLeading(font()) : 0;
}

float CTFont::Height() const {
  const float body = Ascent() + Descent();
  return body + Leading();
}

int32_t CTFont::CTFontGetTypeID() {
  // The leading :: picks the Core Text function; without it this member would call itself.
  return static_cast<int32_t>(::CTFontGetTypeID());
}
