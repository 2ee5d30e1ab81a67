// The property dictionary of an image or an image file: typed top-level
// keys, views of its TIFF, EXIF and IPTC groups that share the group's
// dictionary, the metadata date text, and readable rows of its entries.
#pragma once

#include <optional>

#include "foundation_bridge/CFDictionary.h"
#include "metadata/CGIPEXIF.h"
#include "metadata/CGIPIPTC.h"
#include "metadata/CGIPTiff.h"
#include "platform/framework/Date.h"

class CGImageProperties;
using CGImagePropertiesPtr = std::shared_ptr<CGImageProperties>;

class CGImageProperties : public CFDictionary {
public:
  using CFDictionary::CFDictionary;
  CGImageProperties() = default;

  // The group's view; nil when the group is absent and create is false. In a
  // writable dictionary a group that cannot be written (one a copy took over
  // from the image reader) is replaced by a writable copy first, so writes
  // land in this dictionary alone.
  virtual CGIPTiffPtr Tiff(bool create);
  virtual void Tiff(const CGIPTiffPtr& view);
  virtual CGIPIPTCPtr IPTC(bool create);
  virtual void IPTC(const CGIPIPTCPtr& view);
  virtual CGIPEXIFPtr EXIF(bool create);
  virtual void EXIF(const CGIPEXIFPtr& view);
  // New wrappers of the stored strings; nil when absent.
  virtual CFStringPtr ColorModel();
  virtual CFStringPtr ColorProfile();

  int32_t Orientation() const;
  void Orientation(int32_t v);
  int32_t DPIHeight() const;
  void DPIHeight(int32_t v);
  int32_t DPIWidth() const;
  void DPIWidth(int32_t v);
  bool HasAlpha() const;
  void HasAlpha(bool v);
  float LosslessQuality() const;
  void LosslessQuality(float v);
  int32_t pixelWidth() const;
  int32_t pixelHeight() const;

  // A mutable copy whose groups are copies too, so that writing into the
  // copy's groups leaves this dictionary as it is.
  CFMutableDictionaryRef CreateMutableCopy() const override;

  // The 19-character metadata date "YYYY:MM:DD hh:mm:ss" (local time).
  static Date RBDate(const CFStringPtr& text);
  static CFStringPtr MDDate(const Date& date);
  // The date in the user's abbreviated date form, ", ", its long time form.
  static std::string MetaDateToLocalDate(const CFStringPtr& text);

protected:
  void MakeReadable(CFStringPtr& key, Variant& value) override;

private:
  // The group under the named key as a private, writable dictionary when
  // this one is writable; borrowed; null when absent.
  CFTypeRef group(const std::string& constant);
};
