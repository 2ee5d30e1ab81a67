/*
 * Gives the IPTC entries typed getters and setters that hold no state of their own: each call goes
 * through ImagePropertyAccess to the dictionary itself. Two macros write out the text and list
 * pairs, and the date and the rating are written by hand because they need other converters.
 */
#include "metadata/CGIPIPTC.h"

#include "metadata/ImagePropertyAccess.h"

namespace IPA = ImagePropertyAccess;

// Defines a getter and a setter from one constant, so the two cannot end up on different keys.
// Raising is handed to IPA::Get and affects the getter alone.
#define PD_IPTC_TEXT(Name, Constant, Raising)                                                      \
  std::string CGIPIPTC::Name() const {                                                             \
    return IPA::Text(IPA::Get(*this, Constant, Raising));                                          \
  }                                                                                                \
  void CGIPIPTC::Name(const std::string& v) {                                                      \
    IPA::SetText(*this, Constant, v);                                                              \
  }

// The object name and the source pass true for Raising and the other texts false, so a row cannot
// be copied without choosing this argument.
PD_IPTC_TEXT(ObjectName, "kCGImagePropertyIPTCObjectName", true)
PD_IPTC_TEXT(Source, "kCGImagePropertyIPTCSource", true)
PD_IPTC_TEXT(Copyright, "kCGImagePropertyIPTCCopyrightNotice", false)
PD_IPTC_TEXT(CaptionAbstract, "kCGImagePropertyIPTCCaptionAbstract", false)
PD_IPTC_TEXT(AttributeReference, "kCGImagePropertyIPTCObjectAttributeReference", false)
PD_IPTC_TEXT(ObjectTypeReference, "kCGImagePropertyIPTCObjectTypeReference", false)
PD_IPTC_TEXT(OriginatingProgram, "kCGImagePropertyIPTCOriginatingProgram", false)
PD_IPTC_TEXT(ContentLocation, "kCGImagePropertyIPTCContentLocationName", false)
#undef PD_IPTC_TEXT

#define PD_IPTC_LIST(Name, Constant)                                                               \
  CollectionRef CGIPIPTC::Name() const {                                                           \
    return IPA::List(IPA::Get(*this, Constant, false));                                            \
  }                                                                                                \
  void CGIPIPTC::Name(const CollectionRef& v) {                                                    \
    IPA::SetList(*this, Constant, v);                                                              \
  }

PD_IPTC_LIST(ByLine, "kCGImagePropertyIPTCByline")
PD_IPTC_LIST(Contact, "kCGImagePropertyIPTCContact")
PD_IPTC_LIST(SubjectReference, "kCGImagePropertyIPTCSubjectReference")
PD_IPTC_LIST(Keywords, "kCGImagePropertyIPTCKeywords")
#undef PD_IPTC_LIST

std::optional<Date> CGIPIPTC::DateCreated() const {
  // Passes true like ObjectName and Source, unlike the lists and the rating.
  return IPA::DateValue(IPA::Get(*this, "kCGImagePropertyIPTCDateCreated", true));
}
void CGIPIPTC::DateCreated(const std::optional<Date>& v) {
  IPA::SetDate(*this, "kCGImagePropertyIPTCDateCreated", v);
}

int32_t CGIPIPTC::StarRating() const {
  return IPA::Integer(IPA::Get(*this, "kCGImagePropertyIPTCStarRating", false));
}
// The number is passed on as given; no range is enforced here, so callers must keep to the ratings
// they mean to store.
void CGIPIPTC::StarRating(int32_t v) {
  IPA::SetInteger(*this, "kCGImagePropertyIPTCStarRating", v);
}
