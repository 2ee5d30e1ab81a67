// The EXIF group (and the auxiliary EXIF group) of an image's properties:
// exposure, aperture, focal lengths, lens and capture date, and readable
// labels and texts of every EXIF key.
#pragma once

#include <optional>

#include "foundation_bridge/CFDictionary.h"
#include "platform/framework/Date.h"

class CGIPEXIF;
using CGIPEXIFPtr = std::shared_ptr<CGIPEXIF>;

class CGIPEXIF : public CFDictionary {
public:
  using CFDictionary::CFDictionary;
  CGIPEXIF() = default;

  // The bytes of data values as texts without encoding.
  std::string MakerNote() const;
  void MakerNote(const std::string& v);
  std::string DeviceSettingDescription() const;
  void DeviceSettingDescription(const std::string& v);
  std::string UserComment() const;
  void UserComment(const std::string& v);
  // The first of the ISO speed ratings.
  int32_t ISO() const;
  // As stored: seconds, the f-number, the EXIF shutter-speed and aperture values.
  float ExposureTime() const;
  float FNumber() const;
  float ShutterSpeed() const;
  float Aperture() const;
  float ExposureBias() const;
  float FocalLengthIn35mm() const;
  void FocalLengthIn35mm(float v);
  float FocalLength() const;
  std::optional<Date> OriginalDate() const;
  // Nil raises NilObjectException.
  void OriginalDate(const std::optional<Date>& v);
  std::string LensModel() const;

protected:
  void MakeReadable(CFStringPtr& key, Variant& value) override;
};
