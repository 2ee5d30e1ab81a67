// The TIFF group of an image's properties: device and authoring texts,
// compression and orientation, and readable texts of its coded values.
#pragma once

#include <optional>

#include "foundation_bridge/CFDictionary.h"
#include "platform/framework/Date.h"

class CGIPTiff;
using CGIPTiffPtr = std::shared_ptr<CGIPTiff>;

class CGIPTiff : public CFDictionary {
public:
  using CFDictionary::CFDictionary;
  CGIPTiff() = default;

  std::string Software() const;
  void Software(const std::string& v);
  std::string HostComputer() const;
  void HostComputer(const std::string& v);
  int32_t Compression() const;
  void Compression(int32_t v);
  std::string ImageDescription() const;
  void ImageDescription(const std::string& v);
  // An array gives its first element.
  std::string Artist() const;
  void Artist(const std::string& v);
  std::string Copyright() const;
  void Copyright(const std::string& v);
  std::string DocumentName() const;
  void DocumentName(const std::string& v);
  std::optional<Date> DateTimeModified() const;
  // Nil raises NilObjectException.
  void DateTimeModified(const std::optional<Date>& v);
  std::string Make() const;
  void Make(const std::string& v);
  std::string Model() const;
  void Model(const std::string& v);
  int32_t Orientation() const;
  void Orientation(int32_t v);

  // The model, with the maker in front unless the model already begins with it.
  virtual std::string MakeAndModel() const;

protected:
  void MakeReadable(CFStringPtr& key, Variant& value) override;
};
