/*
 * Gives typed access to the TIFF entries of an image and makes their rows readable. The accessors
 * convert through ImagePropertyAccess on each call and keep nothing. MakeReadable compares the key
 * with a short chain of names, relabels some of them and replaces numeric codes by texts from the
 * tables above it. Keys outside that chain pass through with their value still wrapped.
 */
#include "metadata/CGIPTiff.h"

#include "foundation_bridge/CFNumber.h"
#include "metadata/CGImageProperties.h"
#include "metadata/ImagePropertyAccess.h"
#include "platform/framework/Text.h"

namespace IPA = ImagePropertyAccess;

namespace {

struct Code {
  int32_t code;
  const char* text;
};

constexpr Code kResolutionUnits[] = {{2, "Inch"}, {3, "Metric"}};
// The character after "90" is U+02D9 DOT ABOVE.
constexpr Code kOrientations[] = {{1, "Normal"},
                                  {2, "Mirrored"},
                                  {3, "Upsidedown"},
                                  {4, "Upsidedown Mirrored"},
                                  {5, "90\xCB\x99 CW Mirrored"},
                                  {6, "90\xCB\x99 CCW"},
                                  {7, "90\xCB\x99 CCW Mirrored"},
                                  {8, "90\xCB\x99 CW"}};
// Codes 6 and 7 share one text, so the code cannot be told from the row shown.
constexpr Code kCompressions[] = {{1, "None"},      {2, "CCITT Group 3"}, {3, "CCITT T.4"},
                                  {4, "CCITT T.6"}, {5, "LZW"},           {6, "JPEG"},
                                  {7, "JPEG"},      {32773, "PackBits"}};
// The codes are sparse, running from 10 to 32803, which is why lookup searches by value instead of
// indexing.
constexpr Code kPhotometrics[] = {{0, "White is Zero"},
                                  {1, "Black is Zero"},
                                  {2, "RGB"},
                                  {3, "RGB Palette Color"},
                                  {4, "Transparency Mask"},
                                  {5, "CMYK"},
                                  {6, "YCbCr"},
                                  {8, "1976 CIE L*a*b*"},
                                  {9, "ICC Lab"},
                                  {10, "ITU Lab"},
                                  {32803, "CFA (Color Filter Array)"},
                                  {32844, "Pixar LogL"},
                                  {32845, "Pixar LogLuv"},
                                  {34892, "LinearRaw"}};

// The length comes from the array's type, so callers pass the table alone. An unlisted code gives
// null, which leaves the fallback to the caller.
template <size_t N> const char* lookup(const Code (&table)[N], int32_t code) {
  for (const Code& c : table)
    if (c.code == code)
      return c.text;
  return nullptr;
}

// Null when the value is no CFType wrapper. The handle is borrowed, so use it while the Variant
// still holds its wrapper.
CFTypeRef handleOf(const Variant& value) {
  auto w = value.As<CFType>();
  return w ? w->Handle() : nullptr;
}

} // namespace

#define PD_TIFF_TEXT(Name, Constant)                                                               \
  std::string CGIPTiff::Name() const {                                                             \
    return IPA::Text(IPA::Get(*this, Constant, false));                                            \
  }                                                                                                \
  void CGIPTiff::Name(const std::string& v) {                                                      \
    IPA::SetText(*this, Constant, v);                                                              \
  }

PD_TIFF_TEXT(Software, "kCGImagePropertyTIFFSoftware")
PD_TIFF_TEXT(HostComputer, "kCGImagePropertyTIFFHostComputer")
PD_TIFF_TEXT(ImageDescription, "kCGImagePropertyTIFFImageDescription")
PD_TIFF_TEXT(Copyright, "kCGImagePropertyTIFFCopyright")
PD_TIFF_TEXT(DocumentName, "kCGImagePropertyTIFFDocumentName")
PD_TIFF_TEXT(Model, "kCGImagePropertyTIFFModel")
#undef PD_TIFF_TEXT

std::string CGIPTiff::Make() const {
  // The one getter here that passes true to IPA::Get; MakeAndModel calls it and so shares its
  // behaviour for a missing key.
  return IPA::Text(IPA::Get(*this, "kCGImagePropertyTIFFMake", true));
}
void CGIPTiff::Make(const std::string& v) {
  IPA::SetText(*this, "kCGImagePropertyTIFFMake", v);
}

int32_t CGIPTiff::Compression() const {
  return IPA::Integer(IPA::Get(*this, "kCGImagePropertyTIFFCompression", false));
}
void CGIPTiff::Compression(int32_t v) {
  IPA::SetInteger(*this, "kCGImagePropertyTIFFCompression", v);
}

int32_t CGIPTiff::Orientation() const {
  // This constant has no TIFF in its name, unlike the others used here.
  return IPA::Integer(IPA::Get(*this, "kCGImagePropertyOrientation", false));
}
void CGIPTiff::Orientation(int32_t v) {
  IPA::SetInteger(*this, "kCGImagePropertyOrientation", v);
}

std::string CGIPTiff::Artist() const {
  // The entry may be a text or a list of names. A list gives its first item, and anything that is
  // not text gives an empty string, so further artists are not visible to callers.
  CFTypeRef raw = IPA::Get(*this, "kCGImagePropertyTIFFArtist", false);
  if (!raw)
    return "";
  Variant plain = CFType::CreateVariant(raw, true);
  if (auto items = plain.As<Collection>()) {
    Variant first = items->Item(1);
    return first.Type() == Variant::TypeString ? first.StringValue() : "";
  }
  return plain.Type() == Variant::TypeString ? plain.StringValue() : "";
}
void CGIPTiff::Artist(const std::string& v) {
  // Hands over one text and does not merge it with a stored list, so writing back what the getter
  // returned does not carry the other names along.
  IPA::SetText(*this, "kCGImagePropertyTIFFArtist", v);
}

std::optional<Date> CGIPTiff::DateTimeModified() const {
  return IPA::DateValue(IPA::Get(*this, "kCGImagePropertyTIFFDateTime", false));
}
void CGIPTiff::DateTimeModified(const std::optional<Date>& v) {
  IPA::SetDate(*this, "kCGImagePropertyTIFFDateTime", v);
}

// Avoids naming the maker twice: "ABC" with "ABC 100" gives "ABC 100", while "ABC" with "X1" gives
// "ABC X1". An empty make matches the empty start of any model, so the model comes back without a
// leading space.
std::string CGIPTiff::MakeAndModel() const {
  const std::string make = Trim(Make());
  const std::string model = Trim(Model());
  if (TextEquals(Left(model, Len(make)), make))
    return model;
  return make + " " + model;
}

void CGIPTiff::MakeReadable(CFStringPtr& key, Variant& value) {
  const std::string name = key ? key->StringValue() : "";
  // Replaces the value when its code is listed and otherwise leaves the wrapped number untouched.
  // The lookup finishes before the assignment, which drops the wrapper the handle came from.
  auto coded = [&](const auto& table) {
    if (const char* text = lookup(table, IPA::Integer(handleOf(value))))
      value = std::string(text);
  };
  if (TextEquals(name, "ResolutionUnit")) {
    key = std::make_shared<CFString>("Resolution Unit");
    coded(kResolutionUnits);
  } else if (TextEquals(name, "Orientation")) {
    coded(kOrientations);
  } else if (TextEquals(name, "DateTime")) {
    key = std::make_shared<CFString>("Date & Time");
    CFTypeRef raw = handleOf(value);
    // The type is checked before the handle is wrapped as a CFString, so a date stored as another
    // type keeps its value and gets just the new label.
    if (raw && CFGetTypeID(raw) == static_cast<CFTypeID>(CFString::CFStringGetTypeID()))
      value = CGImageProperties::MetaDateToLocalDate(std::make_shared<CFString>(raw, true));
  } else if (TextEquals(name, "Compression")) {
    // Unlike the rows that use coded, this one always ends as text: 5 gives "LZW" and an unlisted
    // 99 gives "Unknown (99)".
    const int32_t code = IPA::Integer(handleOf(value));
    const char* text = lookup(kCompressions, code);
    value = text ? std::string(text) : "Unknown (" + Format(code, "0") + ")";
  } else if (TextEquals(name, "PhotometricInterpretation")) {
    key = std::make_shared<CFString>("Photometric Interpretation");
    coded(kPhotometrics);
  }
}
