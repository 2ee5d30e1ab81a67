/*
 * Reads and writes the stored coordinates and opens them on a web map. Reveal takes its address
 * from mapAddress, which signs each coordinate by its hemisphere reference and puts it after the
 * configured service.
 */
#include "metadata/CGIPGPS.h"

#include <QLocale>
#include <cmath>

#include "foundation_bridge/CFNumber.h"
#include "foundation_bridge/CFPreferences.h"
#include "metadata/ImagePropertyAccess.h"
#include "platform/framework/ShowURL.h"
#include "platform/framework/Text.h"

namespace IPA = ImagePropertyAccess;

namespace {

constexpr char kMapServiceDefault[] = "https://maps.google.com";

float coordinate(const CFDictionary& d, const char* key) {
  return IPA::Single(d.GetValue(std::make_shared<CFString>(key)));
}

void setCoordinate(CFDictionary& d, const char* key, float v) {
  // A named local, so that the handle stays valid throughout SetValue.
  CFNumber number{Variant(v)};
  d.SetValue(std::make_shared<CFString>(key), number.Handle());
}

// The number with at most ten decimals, a point whatever the locale.
std::string coordinateText(double v) {
  // Zeros go first, then a bare point: 12.5 loses nine zeros, and 10 shrinks to "10." and then
  // "10", the point shielding its own zero. A zero signed by S or W would read "-0" and is turned
  // into "0".
  std::string t = QLocale::c().toString(v, 'f', 10).toStdString();
  while (!t.empty() && t.back() == '0')
    t.pop_back();
  if (!t.empty() && t.back() == '.')
    t.pop_back();
  return t == "-0" ? "0" : t;
}

} // namespace

float CGIPGPS::Latitude() const {
  return coordinate(*this, "Latitude");
}
void CGIPGPS::Latitude(float v) {
  setCoordinate(*this, "Latitude", v);
}
float CGIPGPS::Longitude() const {
  return coordinate(*this, "Longitude");
}
void CGIPGPS::Longitude(float v) {
  setCoordinate(*this, "Longitude", v);
}

std::string CGIPGPS::mapAddress() const {
  // -fabs keeps an already negative number negative: 33.5 and -33.5 with "S" both give -33.5. With
  // any other reference the stored sign stands.
  auto signedBy = [this](double v, const char* refKey, const char* negative) {
    const std::string ref = IPA::Text(GetValue(std::make_shared<CFString>(refKey)));
    return TextEquals(Trim(ref), negative) ? -std::fabs(v) : v;
  };
  const double latitude = signedBy(Latitude(), "LatitudeRef", "S");
  const double longitude = signedBy(Longitude(), "LongitudeRef", "W");
  std::string service = CFPreferences::StringValue("CGIPGPS.MapService", kMapServiceDefault);
  // The address adds its own slash, so those ending the setting are dropped.
  while (!service.empty() && service.back() == '/')
    service.pop_back();
  return service + "/?q=" + coordinateText(latitude) + "," + coordinateText(longitude) +
         "&spn=0.05,0.05&t=h&om=1&hl=en";
}

void CGIPGPS::Reveal() {
  ShowURL(mapAddress());
}

void CGIPGPS::MakeReadable(CFStringPtr&, Variant& value) {
  // The key stays as it is; just the value is unwrapped, and one that is no CFType wrapper becomes
  // empty.
  auto wrapper = value.As<CFType>();
  value = wrapper ? CFType::CreateVariant(wrapper->Handle(), true) : Variant();
}
