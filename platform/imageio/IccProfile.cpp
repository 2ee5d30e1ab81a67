/*
 * Reads facts from ICC profiles, judges whether an embedded one can be used, and builds the
 * program's own, all through Little CMS. Each public function opens a context of its own, declared
 * before the handles and curves made in it so that it is destroyed after them. Built profiles pass
 * through Describe and then Saved, and an empty string stands for failure all along that path. The
 * fixed profiles are built once, on first use, and IsWorkingSpace measures other profiles against
 * the one from SRGB().
 */
#include "platform/imageio/IccProfile.h"

#include <lcms2.h>

#include <QString>
#include <QStringDecoder>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/imageio/LittleCms.h"
#include "platform/imageio/SrgbEncoding.h"

namespace {

// The caller must have checked that four bytes exist at this offset. The casts to uint8_t matter
// where char is signed: a byte of 0xFF would otherwise widen to all ones and spoil the higher
// bytes.
uint32_t BE32(std::string_view s, std::size_t at) {
  return uint32_t(uint8_t(s[at])) << 24 | uint32_t(uint8_t(s[at + 1])) << 16 |
         uint32_t(uint8_t(s[at + 2])) << 8 | uint32_t(uint8_t(s[at + 3]));
}

// A four-byte tag count follows the header, and then the tag table; hence the "+ 4" wherever Check
// uses this.
constexpr std::size_t kHeaderBytes = 128;
// Little CMS reads no more tags than this from a profile.
constexpr uint32_t kMaxTags = 100;

cmsToneCurve* SrgbCurve(cmsContext c) {
  // A table of 1024 entries keeps the written profile small and readable by
  // every version-2 reader.
  std::array<cmsUInt16Number, 1024> table;
  // Dividing by 1023, not 1024, puts the first sample at exactly 0 and the last at exactly 1.
  for (std::size_t i = 0; i < table.size(); ++i)
    table[i] = cmsUInt16Number(std::lround(SrgbEncoding::Decode(double(i) / 1023) * 65535));
  return cmsBuildTabulatedToneCurve16(c, cmsUInt32Number(table.size()), table.data());
}

// A curve is released by its own Little CMS call, and must be gone before the context it was built
// in.
struct CurveFree {
  void operator()(cmsToneCurve* c) const { cmsFreeToneCurve(c); }
};
using Curve = std::unique_ptr<cmsToneCurve, CurveFree>;

void Describe(cmsHPROFILE h, const char* description, const char* copyright) {
  for (const auto& [tag, text] : {std::pair{cmsSigProfileDescriptionTag, description},
                                  std::pair{cmsSigCopyrightTag, copyright}}) {
    // The tag keeps a copy of the text, so this one is freed at once. If the allocation fails, the
    // profile merely lacks that tag.
    cmsMLU* mlu = cmsMLUalloc(cmsGetProfileContextID(h), 1);
    if (!mlu)
      continue;
    cmsMLUsetASCII(mlu, "en", "US", text);
    cmsWriteTag(h, tag, mlu);
    cmsMLUfree(mlu);
  }
}

// The profile's bytes as written in version 2.1 (tables for curves, "desc"
// texts), which every reader of profiles takes.
std::string Saved(cmsHPROFILE h) {
  // The version decides which tag types are written, so it is set before the first pass measures
  // the size.
  cmsSetProfileVersion(h, 2.1);
  cmsUInt32Number n = 0;
  if (!cmsSaveProfileToMem(h, nullptr, &n) || n == 0)
    return {};
  std::string bytes(n, '\0');
  // The second pass fills the buffer that the first one sized, and n comes back as the count of
  // bytes written.
  if (!cmsSaveProfileToMem(h, bytes.data(), &n))
    return {};
  bytes.resize(n);
  return bytes;
}

std::string RgbProfile(LittleCms::Context& c, const cmsCIExyY& white,
                       const cmsCIExyYTRIPLE& primaries, cmsToneCurve* curve,
                       const char* description) {
  // A null curve is accepted here so that callers can hand over the result of a build unchecked.
  // The curve stays the caller's to free.
  if (!curve)
    return {};
  cmsToneCurve* curves[3] = {curve, curve, curve};
  LittleCms::Profile h(cmsCreateRGBProfileTHR(c.get(), &white, &primaries, curves));
  if (!h)
    return {};
  Describe(h.get(), description, "Public domain");
  return Saved(h.get());
}

const cmsCIExyY kD65{0.3127, 0.3290, 1.0};

// A tag that is missing reads as null and counts as a difference. The tolerance absorbs rounding:
// 0.436 matches 0.438 but not 0.439.
bool Near(const cmsCIEXYZ* a, const cmsCIEXYZ* b) {
  constexpr double kTolerance = 0.0025;
  return a && b && std::fabs(a->X - b->X) < kTolerance && std::fabs(a->Y - b->Y) < kTolerance &&
         std::fabs(a->Z - b->Z) < kTolerance;
}

// Whether the curve decodes as sRGB's, to within half a step of 8 bits.
bool SrgbLike(const cmsToneCurve* curve) {
  if (!curve)
    return false;
  for (int i = 0; i <= 64; ++i) {
    const double v = i / 64.0;
    // Half a step is about 0.00196. A pure 2.2 gamma is told apart: at 0.5 it gives about 0.2176
    // where sRGB gives 0.2140, a difference of 0.0036.
    if (std::fabs(cmsEvalToneCurveFloat(curve, cmsFloat32Number(v)) - SrgbEncoding::Decode(v)) >
        0.5 / 255)
      return false;
  }
  return true;
}

} // namespace

std::string IccProfile::Description(std::string_view icc) {
  LittleCms::Context c;
  LittleCms::Profile h = LittleCms::Open(c, icc);
  if (!h)
    return {};
  const cmsUInt32Number n = cmsGetProfileInfo(h.get(), cmsInfoDescription, "en", "US", nullptr, 0);
  // The first call only measures, in bytes. The upper bound of 1 MB keeps a profile from dictating
  // a huge allocation.
  if (n == 0 || n > (1u << 20))
    return {};
  // The extra element keeps a zero at the end, where the loop below stops.
  std::vector<wchar_t> text(n / sizeof(wchar_t) + 1, L'\0');
  cmsGetProfileInfo(h.get(), cmsInfoDescription, "en", "US", text.data(),
                    cmsUInt32Number(text.size() * sizeof(wchar_t)));
  // A version 2 text comes through as its bytes (widened with their sign),
  // which some writers fill with UTF-8; a Unicode text as its characters.
  std::string bytes;
  std::u32string wide;
  bool narrow = true;
  for (wchar_t w : text) {
    if (w == 0)
      break;
    uint32_t u = uint32_t(w);
    // The byte 0xC3, for example, arrives as 0xFFFFFFC3 and is cut back to 0xC3.
    if (u >= 0xFFFFFF80u)
      u &= 0xFF;
    narrow = narrow && u <= 0xFF;
    bytes.push_back(char(u));
    wide.push_back(char32_t(u));
  }
  // A character above 0xFF cannot have come from a single byte, so the text was Unicode and is
  // taken from the wide copy; its low bytes alone would lose characters.
  if (!narrow)
    return QString::fromUcs4(wide.data(), qsizetype(wide.size())).toStdString();
  // The bytes are tried as UTF-8 first, because Latin-1 accepts anything: C3 A9 becomes one
  // accented e, while a lone E9 is an error in UTF-8 and gives the same letter as Latin-1.
  QStringDecoder utf8(QStringDecoder::Utf8);
  const QString decoded = utf8.decode(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
  return (utf8.hasError() ? QString::fromLatin1(bytes.data(), qsizetype(bytes.size())) : decoded)
      .toStdString();
}

int IccProfile::Components(std::string_view icc) {
  LittleCms::Context c;
  LittleCms::Profile h = LittleCms::Open(c, icc);
  if (!h)
    return 0;
  const uint32_t space = LittleCms::ColorSpace(h.get());
  if (space == cmsSigGrayData)
    return 1;
  // XYZ counts as three components too, but other spaces of three, such as HSV, fall through to 0.
  if (space == cmsSigRgbData || space == cmsSigLabData || space == cmsSigXYZData)
    return 3;
  return space == cmsSigCmykData ? 4 : 0;
}

// The layout is checked by hand, each step making the next one's reads and subtractions valid,
// before Little CMS parses anything.
std::string IccProfile::Check(std::string_view icc) {
  if (icc.size() > kMaxBytes)
    return "the profile is larger than the " + std::to_string(kMaxBytes >> 20) +
           " MB a picture's profile may be";
  // The length is tested first because substr throws when its start lies past the end. A 100-byte
  // piece with the signature is called cut short; without it, no profile.
  if (icc.size() < kHeaderBytes + 4 || icc.substr(36, 4) != "acsp")
    return icc.size() >= 40 && icc.substr(36, 4) == "acsp" ? "the profile is cut short"
                                                           : "the bytes are no colour profile";
  const uint32_t size = BE32(icc, 0);
  // Bytes after the stated size are tolerated, but from here on the stated size is the limit, not
  // the length of the string.
  if (size > icc.size())
    return "the profile is cut short";
  if (size < kHeaderBytes + 4)
    return "the profile states a size smaller than its header";
  const uint32_t tags = BE32(icc, kHeaderBytes);
  if (tags > kMaxTags)
    return "the profile states " + std::to_string(tags) + " tags, more than a profile has";
  // An entry takes 12 bytes: signature, offset and length. A stated size of 200 leaves 68 bytes,
  // room for 5 entries but not 6.
  if (uint64_t(tags) * 12 > size - kHeaderBytes - 4)
    return "the profile's tag table passes its end";
  for (uint32_t i = 0; i < tags; ++i) {
    const std::size_t entry = kHeaderBytes + 4 + std::size_t(i) * 12;
    // The sum is made in 64 bits: in 32, an offset of 0xFFFFFFF0 and a length of 0x20 would wrap
    // to 0x10 and pass.
    const uint64_t offset = BE32(icc, entry + 4), length = BE32(icc, entry + 8);
    if (offset + length > size)
      return "a tag of the profile lies beyond its end";
  }
  LittleCms::Context c;
  LittleCms::Profile h = LittleCms::Open(c, icc);
  if (!h)
    return "Little CMS cannot read the profile (" + c.error("it gives no reason") + ")";
  const uint32_t device = LittleCms::DeviceClass(h.get());
  if (device != cmsSigInputClass && device != cmsSigDisplayClass && device != cmsSigOutputClass &&
      device != cmsSigColorSpaceClass)
    return "the profile describes no device's colours (it is a link, an abstract or a named "
           "colour profile)";
  const uint32_t pcs = LittleCms::ConnectionSpace(h.get());
  if (pcs != cmsSigXYZData && pcs != cmsSigLabData)
    return "the profile's connection space is neither XYZ nor Lab";
  return {};
}

bool IccProfile::IsWorkingSpace(std::string_view icc) {
  LittleCms::Context c;
  LittleCms::Profile h = LittleCms::Open(c, icc);
  // With lookup tables present, the matrix and curves compared below need not be what a conversion
  // uses.
  if (!h || cmsIsTag(h.get(), cmsSigAToB0Tag) || cmsIsTag(h.get(), cmsSigAToB1Tag) ||
      cmsIsTag(h.get(), cmsSigBToA0Tag))
    return false;
  const uint32_t space = LittleCms::ColorSpace(h.get());
  // For grey only the tone curve is compared; the white point is not.
  if (space == cmsSigGrayData)
    return SrgbLike(static_cast<const cmsToneCurve*>(cmsReadTag(h.get(), cmsSigGrayTRCTag)));
  if (space != cmsSigRgbData || !cmsIsMatrixShaper(h.get()))
    return false;
  // Comparing stored colorants with stored colorants means both sides have already been adapted to
  // the profile's D50 white. The pointers cmsReadTag returns belong to the profiles and are not
  // freed.
  LittleCms::Profile srgb = LittleCms::Open(c, SRGB());
  for (cmsTagSignature tag : {cmsSigRedColorantTag, cmsSigGreenColorantTag, cmsSigBlueColorantTag})
    if (!Near(static_cast<const cmsCIEXYZ*>(cmsReadTag(h.get(), tag)),
              static_cast<const cmsCIEXYZ*>(cmsReadTag(srgb.get(), tag))))
      return false;
  for (cmsTagSignature tag : {cmsSigRedTRCTag, cmsSigGreenTRCTag, cmsSigBlueTRCTag})
    if (!SrgbLike(static_cast<const cmsToneCurve*>(cmsReadTag(h.get(), tag))))
      return false;
  return true;
}

const std::string& IccProfile::SRGB() {
  // The static is initialised once even when several threads arrive together. A failed build
  // leaves it empty for the rest of the run.
  static const std::string bytes = [] {
    LittleCms::Context c;
    const Curve curve(SrgbCurve(c.get()));
    const cmsCIExyYTRIPLE primaries{{0.64, 0.33, 1.0}, {0.30, 0.60, 1.0}, {0.15, 0.06, 1.0}};
    return RgbProfile(c, kD65, primaries, curve.get(), "sRGB IEC61966-2.1");
  }();
  return bytes;
}

const std::string& IccProfile::SRGBGray() {
  static const std::string bytes = [] {
    LittleCms::Context c;
    const Curve curve(SrgbCurve(c.get()));
    LittleCms::Profile h(curve ? cmsCreateGrayProfileTHR(c.get(), &kD65, curve.get()) : nullptr);
    if (!h)
      return std::string();
    Describe(h.get(), "sRGB grey", "Public domain");
    return Saved(h.get());
  }();
  return bytes;
}

const std::string& IccProfile::AdobeRGB() {
  static const std::string bytes = [] {
    LittleCms::Context c;
    // This is 2.19921875, a whole number of 256ths, which is how a version 2 curve stores a single
    // gamma, so nothing is rounded.
    const Curve curve(cmsBuildGamma(c.get(), 563.0 / 256));
    const cmsCIExyYTRIPLE primaries{{0.64, 0.33, 1.0}, {0.21, 0.71, 1.0}, {0.15, 0.06, 1.0}};
    return RgbProfile(c, kD65, primaries, curve.get(), "Adobe RGB (1998)");
  }();
  return bytes;
}

std::string IccProfile::GrayFromGamma(Chromaticity white, double gamma,
                                      const std::string& description) {
  // The white's y must be above zero because turning xyY into XYZ divides by it. The finite tests
  // are needed since NaN would slip through the comparisons.
  if (!std::isfinite(white.x) || !std::isfinite(white.y) || white.x < 0 || white.x > 1 ||
      white.y <= 0 || white.y > 1 || !std::isfinite(gamma) || gamma < 0.1 || gamma > 10)
    return {};
  LittleCms::Context c;
  const Curve curve(cmsBuildGamma(c.get(), gamma));
  const cmsCIExyY w{white.x, white.y, 1.0};
  LittleCms::Profile h(curve ? cmsCreateGrayProfileTHR(c.get(), &w, curve.get()) : nullptr);
  if (!h)
    return {};
  Describe(h.get(), description.c_str(), "Public domain");
  return Saved(h.get());
}

std::string IccProfile::FromChromaticities(Chromaticity white, Chromaticity red, Chromaticity green,
                                           Chromaticity blue, double gamma,
                                           const std::string& description) {
  for (const Chromaticity& p : {white, red, green, blue})
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || p.x < 0 || p.x > 1 || p.y <= 0 || p.y > 1)
      return {};
  // The primaries must span a triangle of some size.
  const double area = (green.x - red.x) * (blue.y - red.y) - (blue.x - red.x) * (green.y - red.y);
  // The cross product is twice the triangle's signed area, so its sign only tells the order of the
  // primaries. Those of sRGB give about 0.224; points on a line give 0.
  if (!std::isfinite(gamma) || gamma < 0.1 || gamma > 10 || std::fabs(area) < 1e-4)
    return {};
  LittleCms::Context c;
  const Curve curve(cmsBuildGamma(c.get(), gamma));
  const cmsCIExyY w{white.x, white.y, 1.0};
  const cmsCIExyYTRIPLE primaries{
      {red.x, red.y, 1.0}, {green.x, green.y, 1.0}, {blue.x, blue.y, 1.0}};
  return RgbProfile(c, w, primaries, curve.get(), description.c_str());
}
