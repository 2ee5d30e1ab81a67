// The IPTC group of an image's properties: title, creators, copyright,
// caption, keywords, rating and the other fields that describe a photo.
#pragma once

#include <optional>

#include "foundation_bridge/CFDictionary.h"
#include "platform/framework/Collection.h"
#include "platform/framework/Date.h"

class CGIPIPTC;
using CGIPIPTCPtr = std::shared_ptr<CGIPIPTC>;

class CGIPIPTC : public CFDictionary {
public:
  using CFDictionary::CFDictionary;
  CGIPIPTC() = default;

  std::string ObjectName() const;
  void ObjectName(const std::string& v);
  std::optional<Date> DateCreated() const;
  // Nil raises NilObjectException.
  void DateCreated(const std::optional<Date>& v);
  std::string Source() const;
  void Source(const std::string& v);
  // Lists read as new Collections (nil when absent); nil or empty writes an empty list.
  CollectionRef ByLine() const;
  void ByLine(const CollectionRef& v);
  std::string Copyright() const;
  void Copyright(const std::string& v);
  CollectionRef Contact() const;
  void Contact(const CollectionRef& v);
  std::string CaptionAbstract() const;
  void CaptionAbstract(const std::string& v);
  CollectionRef SubjectReference() const;
  void SubjectReference(const CollectionRef& v);
  CollectionRef Keywords() const;
  void Keywords(const CollectionRef& v);
  std::string AttributeReference() const;
  void AttributeReference(const std::string& v);
  std::string ObjectTypeReference() const;
  void ObjectTypeReference(const std::string& v);
  int32_t StarRating() const;
  void StarRating(int32_t v);
  std::string OriginatingProgram() const;
  void OriginatingProgram(const std::string& v);
  std::string ContentLocation() const;
  void ContentLocation(const std::string& v);
};
