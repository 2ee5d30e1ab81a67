// The GPS group of an image's properties: the stored latitude and longitude,
// readable rows, and the position shown on the web map in the browser.
#pragma once

#include <string>

#include "foundation_bridge/CFDictionary.h"

class CGIPGPS;
using CGIPGPSPtr = std::shared_ptr<CGIPGPS>;

class CGIPGPS : public CFDictionary {
public:
  using CFDictionary::CFDictionary;
  CGIPGPS() = default;

  // The stored numbers, without the hemisphere references.
  float Latitude() const;
  void Latitude(float v);
  float Longitude() const;
  void Longitude(float v);

  // Opens the position on the web map service (the setting
  // "CGIPGPS.MapService") in the user's browser, signed by its hemisphere
  // references: south and west are negative.
  virtual void Reveal();

protected:
  void MakeReadable(CFStringPtr& key, Variant& value) override;

private:
  std::string mapAddress() const;
};
