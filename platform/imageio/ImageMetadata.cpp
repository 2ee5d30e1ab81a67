#include "platform/imageio/ImageMetadata.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <exiv2/exiv2.hpp>
#include <mutex>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/framework/Text.h"
#include "platform/imageio/IccProfile.h"
#include "platform/imageio/ImagePropertyKeys.h"
#include "platform/imageio/JpegCodec.h"

namespace K = ImagePropertyKeys;

namespace {

enum class Kind {
  Text,       // one text
  TextList,   // repeatable IPTC text, always an array
  Int,        // one whole number
  Real,       // one rational as a double
  IntArray,   // every component as a whole number
  RealArray,  // every component as a double
  Version,    // four ASCII digits ("0231") as [2, 3, 1]
  Comment,    // an EXIF comment with its character-set prefix
  Data,       // raw bytes
  Coordinate, // degrees, minutes, seconds as decimal degrees
  TimeStamp,  // hours, minutes, seconds as "HH:MM:SS"
  RealList,   // XMP text of rationals ("24/1 70/1") as doubles
};

struct Mapping {
  const char* group;
  const char* key;
  const char* exiv2;
  Kind kind;
};

// One table for both directions.
const Mapping kMappings[] = {
    {K::TIFFGroup, "Compression", "Exif.Image.Compression", Kind::Int},
    {K::TIFFGroup, "PhotometricInterpretation", "Exif.Image.PhotometricInterpretation", Kind::Int},
    {K::TIFFGroup, "DocumentName", "Exif.Image.DocumentName", Kind::Text},
    {K::TIFFGroup, "ImageDescription", "Exif.Image.ImageDescription", Kind::Text},
    {K::TIFFGroup, "Make", "Exif.Image.Make", Kind::Text},
    {K::TIFFGroup, "Model", "Exif.Image.Model", Kind::Text},
    {K::TIFFGroup, "Orientation", "Exif.Image.Orientation", Kind::Int},
    {K::TIFFGroup, "XResolution", "Exif.Image.XResolution", Kind::Real},
    {K::TIFFGroup, "YResolution", "Exif.Image.YResolution", Kind::Real},
    {K::TIFFGroup, "ResolutionUnit", "Exif.Image.ResolutionUnit", Kind::Int},
    {K::TIFFGroup, "Software", "Exif.Image.Software", Kind::Text},
    {K::TIFFGroup, "DateTime", "Exif.Image.DateTime", Kind::Text},
    {K::TIFFGroup, "Artist", "Exif.Image.Artist", Kind::Text},
    {K::TIFFGroup, "HostComputer", "Exif.Image.HostComputer", Kind::Text},
    {K::TIFFGroup, "Copyright", "Exif.Image.Copyright", Kind::Text},
    {K::TIFFGroup, "WhitePoint", "Exif.Image.WhitePoint", Kind::RealArray},
    {K::TIFFGroup, "PrimaryChromaticities", "Exif.Image.PrimaryChromaticities", Kind::RealArray},

    {K::ExifGroup, "ExposureTime", "Exif.Photo.ExposureTime", Kind::Real},
    {K::ExifGroup, "FNumber", "Exif.Photo.FNumber", Kind::Real},
    {K::ExifGroup, "ExposureProgram", "Exif.Photo.ExposureProgram", Kind::Int},
    {K::ExifGroup, "SpectralSensitivity", "Exif.Photo.SpectralSensitivity", Kind::Text},
    {K::ExifGroup, "ISOSpeedRatings", "Exif.Photo.ISOSpeedRatings", Kind::IntArray},
    {K::ExifGroup, "ExifVersion", "Exif.Photo.ExifVersion", Kind::Version},
    {K::ExifGroup, "DateTimeOriginal", "Exif.Photo.DateTimeOriginal", Kind::Text},
    {K::ExifGroup, "DateTimeDigitized", "Exif.Photo.DateTimeDigitized", Kind::Text},
    {K::ExifGroup, "ComponentsConfiguration", "Exif.Photo.ComponentsConfiguration", Kind::IntArray},
    {K::ExifGroup, "CompressedBitsPerPixel", "Exif.Photo.CompressedBitsPerPixel", Kind::Real},
    {K::ExifGroup, "ShutterSpeedValue", "Exif.Photo.ShutterSpeedValue", Kind::Real},
    {K::ExifGroup, "ApertureValue", "Exif.Photo.ApertureValue", Kind::Real},
    {K::ExifGroup, "BrightnessValue", "Exif.Photo.BrightnessValue", Kind::Real},
    {K::ExifGroup, "ExposureBiasValue", "Exif.Photo.ExposureBiasValue", Kind::Real},
    {K::ExifGroup, "MaxApertureValue", "Exif.Photo.MaxApertureValue", Kind::Real},
    {K::ExifGroup, "SubjectDistance", "Exif.Photo.SubjectDistance", Kind::Real},
    {K::ExifGroup, "MeteringMode", "Exif.Photo.MeteringMode", Kind::Int},
    {K::ExifGroup, "LightSource", "Exif.Photo.LightSource", Kind::Int},
    {K::ExifGroup, "Flash", "Exif.Photo.Flash", Kind::Int},
    {K::ExifGroup, "FocalLength", "Exif.Photo.FocalLength", Kind::Real},
    {K::ExifGroup, "SubjectArea", "Exif.Photo.SubjectArea", Kind::IntArray},
    {K::ExifGroup, "UserComment", "Exif.Photo.UserComment", Kind::Comment},
    {K::ExifGroup, "SubsecTime", "Exif.Photo.SubSecTime", Kind::Text},
    {K::ExifGroup, "SubsecTimeOriginal", "Exif.Photo.SubSecTimeOriginal", Kind::Text},
    {K::ExifGroup, "SubsecTimeDigitized", "Exif.Photo.SubSecTimeDigitized", Kind::Text},
    {K::ExifGroup, "FlashPixVersion", "Exif.Photo.FlashpixVersion", Kind::Version},
    {K::ExifGroup, "ColorSpace", "Exif.Photo.ColorSpace", Kind::Int},
    {K::ExifGroup, "PixelXDimension", "Exif.Photo.PixelXDimension", Kind::Int},
    {K::ExifGroup, "PixelYDimension", "Exif.Photo.PixelYDimension", Kind::Int},
    {K::ExifGroup, "RelatedSoundFile", "Exif.Photo.RelatedSoundFile", Kind::Text},
    {K::ExifGroup, "FlashEnergy", "Exif.Photo.FlashEnergy", Kind::Real},
    {K::ExifGroup, "FocalPlaneXResolution", "Exif.Photo.FocalPlaneXResolution", Kind::Real},
    {K::ExifGroup, "FocalPlaneYResolution", "Exif.Photo.FocalPlaneYResolution", Kind::Real},
    {K::ExifGroup, "FocalPlaneResolutionUnit", "Exif.Photo.FocalPlaneResolutionUnit", Kind::Int},
    {K::ExifGroup, "SubjectLocation", "Exif.Photo.SubjectLocation", Kind::IntArray},
    {K::ExifGroup, "ExposureIndex", "Exif.Photo.ExposureIndex", Kind::Real},
    {K::ExifGroup, "SensingMethod", "Exif.Photo.SensingMethod", Kind::Int},
    {K::ExifGroup, "FileSource", "Exif.Photo.FileSource", Kind::Int},
    {K::ExifGroup, "SceneType", "Exif.Photo.SceneType", Kind::Int},
    {K::ExifGroup, "CustomRendered", "Exif.Photo.CustomRendered", Kind::Int},
    {K::ExifGroup, "ExposureMode", "Exif.Photo.ExposureMode", Kind::Int},
    {K::ExifGroup, "WhiteBalance", "Exif.Photo.WhiteBalance", Kind::Int},
    {K::ExifGroup, "DigitalZoomRatio", "Exif.Photo.DigitalZoomRatio", Kind::Real},
    {K::ExifGroup, "FocalLenIn35mmFilm", "Exif.Photo.FocalLengthIn35mmFilm", Kind::Int},
    {K::ExifGroup, "SceneCaptureType", "Exif.Photo.SceneCaptureType", Kind::Int},
    {K::ExifGroup, "GainControl", "Exif.Photo.GainControl", Kind::Int},
    {K::ExifGroup, "Contrast", "Exif.Photo.Contrast", Kind::Int},
    {K::ExifGroup, "Saturation", "Exif.Photo.Saturation", Kind::Int},
    {K::ExifGroup, "Sharpness", "Exif.Photo.Sharpness", Kind::Int},
    {K::ExifGroup, "DeviceSettingDescription", "Exif.Photo.DeviceSettingDescription", Kind::Data},
    {K::ExifGroup, "SubjectDistRange", "Exif.Photo.SubjectDistanceRange", Kind::Int},
    {K::ExifGroup, "ImageUniqueID", "Exif.Photo.ImageUniqueID", Kind::Text},
    {K::ExifGroup, "CameraOwnerName", "Exif.Photo.CameraOwnerName", Kind::Text},
    {K::ExifGroup, "BodySerialNumber", "Exif.Photo.BodySerialNumber", Kind::Text},
    {K::ExifGroup, "LensSpecification", "Exif.Photo.LensSpecification", Kind::RealArray},
    {K::ExifGroup, "LensMake", "Exif.Photo.LensMake", Kind::Text},
    {K::ExifGroup, "LensModel", "Exif.Photo.LensModel", Kind::Text},
    {K::ExifGroup, "LensSerialNumber", "Exif.Photo.LensSerialNumber", Kind::Text},
    {K::ExifGroup, "Gamma", "Exif.Photo.Gamma", Kind::Real},

    {K::GPSGroup, "GPSVersion", "Exif.GPSInfo.GPSVersionID", Kind::IntArray},
    {K::GPSGroup, "LatitudeRef", "Exif.GPSInfo.GPSLatitudeRef", Kind::Text},
    {K::GPSGroup, "Latitude", "Exif.GPSInfo.GPSLatitude", Kind::Coordinate},
    {K::GPSGroup, "LongitudeRef", "Exif.GPSInfo.GPSLongitudeRef", Kind::Text},
    {K::GPSGroup, "Longitude", "Exif.GPSInfo.GPSLongitude", Kind::Coordinate},
    {K::GPSGroup, "AltitudeRef", "Exif.GPSInfo.GPSAltitudeRef", Kind::Int},
    {K::GPSGroup, "Altitude", "Exif.GPSInfo.GPSAltitude", Kind::Real},
    {K::GPSGroup, "TimeStamp", "Exif.GPSInfo.GPSTimeStamp", Kind::TimeStamp},
    {K::GPSGroup, "Satellites", "Exif.GPSInfo.GPSSatellites", Kind::Text},
    {K::GPSGroup, "Status", "Exif.GPSInfo.GPSStatus", Kind::Text},
    {K::GPSGroup, "MeasureMode", "Exif.GPSInfo.GPSMeasureMode", Kind::Text},
    {K::GPSGroup, "DOP", "Exif.GPSInfo.GPSDOP", Kind::Real},
    {K::GPSGroup, "SpeedRef", "Exif.GPSInfo.GPSSpeedRef", Kind::Text},
    {K::GPSGroup, "Speed", "Exif.GPSInfo.GPSSpeed", Kind::Real},
    {K::GPSGroup, "TrackRef", "Exif.GPSInfo.GPSTrackRef", Kind::Text},
    {K::GPSGroup, "Track", "Exif.GPSInfo.GPSTrack", Kind::Real},
    {K::GPSGroup, "ImgDirectionRef", "Exif.GPSInfo.GPSImgDirectionRef", Kind::Text},
    {K::GPSGroup, "ImgDirection", "Exif.GPSInfo.GPSImgDirection", Kind::Real},
    {K::GPSGroup, "MapDatum", "Exif.GPSInfo.GPSMapDatum", Kind::Text},
    {K::GPSGroup, "DestLatitudeRef", "Exif.GPSInfo.GPSDestLatitudeRef", Kind::Text},
    {K::GPSGroup, "DestLatitude", "Exif.GPSInfo.GPSDestLatitude", Kind::Coordinate},
    {K::GPSGroup, "DestLongitudeRef", "Exif.GPSInfo.GPSDestLongitudeRef", Kind::Text},
    {K::GPSGroup, "DestLongitude", "Exif.GPSInfo.GPSDestLongitude", Kind::Coordinate},
    {K::GPSGroup, "DestBearingRef", "Exif.GPSInfo.GPSDestBearingRef", Kind::Text},
    {K::GPSGroup, "DestBearing", "Exif.GPSInfo.GPSDestBearing", Kind::Real},
    {K::GPSGroup, "DestDistanceRef", "Exif.GPSInfo.GPSDestDistanceRef", Kind::Text},
    {K::GPSGroup, "DestDistance", "Exif.GPSInfo.GPSDestDistance", Kind::Real},
    {K::GPSGroup, "ProcessingMethod", "Exif.GPSInfo.GPSProcessingMethod", Kind::Comment},
    {K::GPSGroup, "AreaInformation", "Exif.GPSInfo.GPSAreaInformation", Kind::Comment},
    {K::GPSGroup, "DateStamp", "Exif.GPSInfo.GPSDateStamp", Kind::Text},
    {K::GPSGroup, "Differential", "Exif.GPSInfo.GPSDifferential", Kind::Int},

    {K::IPTCGroup, "ObjectTypeReference", "Iptc.Application2.ObjectType", Kind::Text},
    {K::IPTCGroup, "ObjectAttributeReference", "Iptc.Application2.ObjectAttribute", Kind::TextList},
    {K::IPTCGroup, "ObjectName", "Iptc.Application2.ObjectName", Kind::Text},
    {K::IPTCGroup, "EditStatus", "Iptc.Application2.EditStatus", Kind::Text},
    {K::IPTCGroup, "EditorialUpdate", "Iptc.Application2.EditorialUpdate", Kind::Text},
    {K::IPTCGroup, "Urgency", "Iptc.Application2.Urgency", Kind::Text},
    {K::IPTCGroup, "SubjectReference", "Iptc.Application2.Subject", Kind::TextList},
    {K::IPTCGroup, "Category", "Iptc.Application2.Category", Kind::Text},
    {K::IPTCGroup, "SupplementalCategory", "Iptc.Application2.SuppCategory", Kind::TextList},
    {K::IPTCGroup, "FixtureIdentifier", "Iptc.Application2.FixtureId", Kind::Text},
    {K::IPTCGroup, "Keywords", "Iptc.Application2.Keywords", Kind::TextList},
    {K::IPTCGroup, "ContentLocationCode", "Iptc.Application2.LocationCode", Kind::TextList},
    {K::IPTCGroup, "ContentLocationName", "Iptc.Application2.LocationName", Kind::TextList},
    {K::IPTCGroup, "ReleaseDate", "Iptc.Application2.ReleaseDate", Kind::Text},
    {K::IPTCGroup, "ReleaseTime", "Iptc.Application2.ReleaseTime", Kind::Text},
    {K::IPTCGroup, "ExpirationDate", "Iptc.Application2.ExpirationDate", Kind::Text},
    {K::IPTCGroup, "ExpirationTime", "Iptc.Application2.ExpirationTime", Kind::Text},
    {K::IPTCGroup, "SpecialInstructions", "Iptc.Application2.SpecialInstructions", Kind::Text},
    {K::IPTCGroup, "ActionAdvised", "Iptc.Application2.ActionAdvised", Kind::Text},
    {K::IPTCGroup, "ReferenceService", "Iptc.Application2.ReferenceService", Kind::TextList},
    {K::IPTCGroup, "ReferenceDate", "Iptc.Application2.ReferenceDate", Kind::TextList},
    {K::IPTCGroup, "ReferenceNumber", "Iptc.Application2.ReferenceNumber", Kind::TextList},
    {K::IPTCGroup, "DateCreated", "Iptc.Application2.DateCreated", Kind::Text},
    {K::IPTCGroup, "TimeCreated", "Iptc.Application2.TimeCreated", Kind::Text},
    {K::IPTCGroup, "DigitalCreationDate", "Iptc.Application2.DigitizationDate", Kind::Text},
    {K::IPTCGroup, "DigitalCreationTime", "Iptc.Application2.DigitizationTime", Kind::Text},
    {K::IPTCGroup, "OriginatingProgram", "Iptc.Application2.Program", Kind::Text},
    {K::IPTCGroup, "ProgramVersion", "Iptc.Application2.ProgramVersion", Kind::Text},
    {K::IPTCGroup, "ObjectCycle", "Iptc.Application2.ObjectCycle", Kind::Text},
    {K::IPTCGroup, "By-line", "Iptc.Application2.Byline", Kind::TextList},
    {K::IPTCGroup, "By-lineTitle", "Iptc.Application2.BylineTitle", Kind::TextList},
    {K::IPTCGroup, "City", "Iptc.Application2.City", Kind::Text},
    {K::IPTCGroup, "Sub-location", "Iptc.Application2.SubLocation", Kind::Text},
    {K::IPTCGroup, "Province/State", "Iptc.Application2.ProvinceState", Kind::Text},
    {K::IPTCGroup, "Country/PrimaryLocationCode", "Iptc.Application2.CountryCode", Kind::Text},
    {K::IPTCGroup, "Country/PrimaryLocationName", "Iptc.Application2.CountryName", Kind::Text},
    {K::IPTCGroup, "OriginalTransmissionReference", "Iptc.Application2.TransmissionReference",
     Kind::Text},
    {K::IPTCGroup, "Headline", "Iptc.Application2.Headline", Kind::Text},
    {K::IPTCGroup, "Credit", "Iptc.Application2.Credit", Kind::Text},
    {K::IPTCGroup, "Source", "Iptc.Application2.Source", Kind::Text},
    {K::IPTCGroup, "CopyrightNotice", "Iptc.Application2.Copyright", Kind::Text},
    {K::IPTCGroup, "Contact", "Iptc.Application2.Contact", Kind::TextList},
    {K::IPTCGroup, "Caption/Abstract", "Iptc.Application2.Caption", Kind::Text},
    {K::IPTCGroup, "Writer/Editor", "Iptc.Application2.Writer", Kind::TextList},
    {K::IPTCGroup, "ImageType", "Iptc.Application2.ImageType", Kind::Text},
    {K::IPTCGroup, "ImageOrientation", "Iptc.Application2.ImageOrientation", Kind::Text},
    {K::IPTCGroup, "LanguageIdentifier", "Iptc.Application2.Language", Kind::Text},
    {K::IPTCGroup, "StarRating", "Xmp.xmp.Rating", Kind::Int},

    {K::ExifAuxGroup, "LensInfo", "Xmp.aux.LensInfo", Kind::RealList},
    {K::ExifAuxGroup, "LensModel", "Xmp.aux.Lens", Kind::Text},
    {K::ExifAuxGroup, "SerialNumber", "Xmp.aux.SerialNumber", Kind::Text},
    {K::ExifAuxGroup, "LensID", "Xmp.aux.LensID", Kind::Int},
    {K::ExifAuxGroup, "LensSerialNumber", "Xmp.aux.LensSerialNumber", Kind::Text},
    {K::ExifAuxGroup, "ImageNumber", "Xmp.aux.ImageNumber", Kind::Int},
    {K::ExifAuxGroup, "FlashCompensation", "Xmp.aux.FlashCompensation", Kind::RealList},
    {K::ExifAuxGroup, "OwnerName", "Xmp.aux.OwnerName", Kind::Text},
    {K::ExifAuxGroup, "Firmware", "Xmp.aux.Firmware", Kind::Text},
};

// The lens group of cameras that write no XMP comes from the EXIF 2.3 tags.
struct AuxFallback {
  const char* auxKey;
  const char* exifKey;
};
const AuxFallback kAuxFallbacks[] = {
    {"LensInfo", "LensSpecification"},    {"LensModel", "LensModel"},
    {"SerialNumber", "BodySerialNumber"}, {"LensSerialNumber", "LensSerialNumber"},
    {"OwnerName", "CameraOwnerName"},
};

void PrepareExiv2() {
  static std::once_flag once;
  std::call_once(once, [] {
    Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute);
    Exiv2::XmpParser::initialize();
  });
}

std::string TrimText(std::string s) {
  while (!s.empty() && (s.back() == '\0' || s.back() == ' '))
    s.pop_back();
  return s;
}

// The value's text as the library writes it; plain strings are taken as
// they are, without its stream.
std::string TextOf(const Exiv2::Value& v) {
  if (typeid(v) == typeid(Exiv2::AsciiValue)) {
    const std::string& t = static_cast<const Exiv2::AsciiValue&>(v).value_;
    return t.substr(0, t.find('\0'));
  }
  if (typeid(v) == typeid(Exiv2::StringValue))
    return static_cast<const Exiv2::StringValue&>(v).value_;
  return v.toString();
}

double ToDouble(const Exiv2::Value& v, long i) {
  const Exiv2::Rational r = v.toRational(i);
  if (v.typeId() == Exiv2::unsignedRational || v.typeId() == Exiv2::signedRational) {
    if (r.second == 0)
      return 0;
    return double(r.first) / double(r.second);
  }
  const double f = v.toFloat(i);
  return std::isfinite(f) ? f : 0;
}

PropertyValue VersionValue(const Exiv2::Value& v) {
  std::string digits;
  for (long i = 0; i < v.count(); ++i) {
    const long c = v.toLong(i);
    if (c >= '0' && c <= '9')
      digits.push_back(char(c));
  }
  PropertyValue::Array parts;
  if (digits.size() >= 2) {
    parts.push_back(PropertyValue::Int32(std::stoi(digits.substr(0, 2))));
    std::string rest = digits.substr(2);
    while (rest.size() > 1 && rest.back() == '0')
      rest.pop_back();
    for (char c : rest)
      parts.push_back(PropertyValue::Int32(c - '0'));
  }
  return PropertyValue::MakeArray(std::move(parts));
}

PropertyValue FromExiv2(const Exiv2::Value& v, Kind kind) {
  const long n = v.count();
  switch (kind) {
  case Kind::Text:
  case Kind::TextList:
    return PropertyValue::String(TrimText(TextOf(v)));
  case Kind::Int:
    return n > 0 ? PropertyValue::Int32(int32_t(v.toLong(0))) : PropertyValue();
  case Kind::Real:
    return n > 0 ? PropertyValue::Float64(ToDouble(v, 0)) : PropertyValue();
  case Kind::IntArray: {
    PropertyValue::Array a;
    for (long i = 0; i < n && i < 256; ++i)
      a.push_back(PropertyValue::Int32(int32_t(v.toLong(i))));
    return PropertyValue::MakeArray(std::move(a));
  }
  case Kind::RealArray: {
    PropertyValue::Array a;
    for (long i = 0; i < n && i < 256; ++i)
      a.push_back(PropertyValue::Float64(ToDouble(v, i)));
    return PropertyValue::MakeArray(std::move(a));
  }
  case Kind::Version:
    return VersionValue(v);
  case Kind::Comment: {
    if (const auto* c = dynamic_cast<const Exiv2::CommentValue*>(&v))
      return PropertyValue::String(TrimText(c->comment()));
    return PropertyValue::String(TrimText(TextOf(v)));
  }
  case Kind::Data: {
    std::string bytes(std::size_t(v.size()), '\0');
    if (!bytes.empty())
      v.copy(reinterpret_cast<Exiv2::byte*>(bytes.data()), Exiv2::invalidByteOrder);
    return PropertyValue::Data(std::move(bytes));
  }
  case Kind::Coordinate: {
    double deg = 0;
    const double scale[] = {1, 60, 3600};
    for (long i = 0; i < n && i < 3; ++i)
      deg += ToDouble(v, i) / scale[i];
    return PropertyValue::Float64(deg);
  }
  case Kind::TimeStamp: {
    if (n < 3)
      return PropertyValue();
    const int h = SafeInt(ToDouble(v, 0)), m = SafeInt(ToDouble(v, 1));
    const double s = ToDouble(v, 2);
    char buf[32];
    if (s == std::trunc(s))
      std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", h, m, SafeInt(s));
    else
      std::snprintf(buf, sizeof buf, "%02d:%02d:%05.2f", h, m, s);
    return PropertyValue::String(buf);
  }
  case Kind::RealList: {
    PropertyValue::Array a;
    for (const std::string& part : Split(Trim(v.toString()), " ")) {
      if (part.empty())
        continue;
      const auto slash = part.find('/');
      double x = Val(part.substr(0, slash));
      if (slash != std::string::npos) {
        const double d = Val(part.substr(slash + 1));
        x = d != 0 ? x / d : 0;
      }
      a.push_back(PropertyValue::Float64(x));
    }
    if (a.size() == 1)
      return a.front();
    return PropertyValue::MakeArray(std::move(a));
  }
  }
  return {};
}

// A rational text close to x, with a denominator small enough for EXIF.
std::string RationalText(double x, bool isSigned) {
  if (!std::isfinite(x))
    x = 0;
  if (!isSigned && x < 0)
    x = 0;
  const double ax = std::fabs(x);
  // Continued fractions up to a denominator of 1e6.
  long long h0 = 0, h1 = 1, k0 = 1, k1 = 0;
  double f = ax;
  for (int i = 0; i < 32; ++i) {
    const double a = std::floor(f);
    if (a > 2e9)
      break;
    const long long h2 = (long long)a * h1 + h0, k2 = (long long)a * k1 + k0;
    if (k2 > 1000000 || h2 > 2000000000LL)
      break;
    h0 = h1, h1 = h2, k0 = k1, k1 = k2;
    if (std::fabs(double(h1) / double(k1) - ax) < 1e-9 * std::max(1.0, ax))
      break;
    const double frac = f - a;
    if (frac < 1e-12)
      break;
    f = 1 / frac;
  }
  if (k1 == 0)
    h1 = 0, k1 = 1;
  return (x < 0 ? "-" : "") + std::to_string(h1) + "/" + std::to_string(k1);
}

std::string NumberText(const PropertyValue& v) {
  if (v.type() == PropertyValue::Type::String)
    return v.text();
  return std::to_string(v.integerValue());
}

// The text exiv2 reads back into a value of the mapped kind.
bool ToExiv2Text(const PropertyValue& v, Kind kind, bool signedRational, std::string& out) {
  auto real = [&](const PropertyValue& x) {
    return RationalText(x.type() == PropertyValue::Type::String ? Val(x.text()) : x.doubleValue(),
                        signedRational);
  };
  switch (kind) {
  case Kind::Text:
  case Kind::TextList:
  case Kind::Int:
    if (kind != Kind::Int && v.type() != PropertyValue::Type::String)
      return false;
    out = kind == Kind::Int ? NumberText(v) : v.text();
    return true;
  case Kind::Real:
    out = real(v);
    return true;
  case Kind::IntArray:
  case Kind::RealArray:
  case Kind::RealList: {
    const PropertyValue::Array items =
        v.type() == PropertyValue::Type::Array ? v.array() : PropertyValue::Array{v};
    std::vector<std::string> parts;
    for (const PropertyValue& item : items)
      parts.push_back(kind == Kind::IntArray ? NumberText(item) : real(item));
    out = Join(parts, " ");
    return !parts.empty();
  }
  case Kind::Version: {
    if (v.type() != PropertyValue::Type::Array || v.array().empty())
      return false;
    const auto& a = v.array();
    char digits[5] = "0000";
    const long long major = std::clamp<long long>(a[0].integerValue(), 0, 99);
    digits[0] = char('0' + major / 10);
    digits[1] = char('0' + major % 10);
    for (std::size_t i = 1; i < a.size() && i < 3; ++i)
      digits[i + 1] = char('0' + std::clamp<long long>(a[i].integerValue(), 0, 9));
    std::vector<std::string> bytes;
    for (char c : std::string(digits))
      bytes.push_back(std::to_string(int(c)));
    out = Join(bytes, " ");
    return true;
  }
  case Kind::Comment:
    if (v.type() != PropertyValue::Type::String)
      return false;
    out = "charset=Unicode " + v.text();
    return true;
  case Kind::Data: {
    if (v.type() != PropertyValue::Type::Data && v.type() != PropertyValue::Type::String)
      return false;
    std::vector<std::string> bytes;
    for (unsigned char c : v.text())
      bytes.push_back(std::to_string(int(c)));
    out = Join(bytes, " ");
    return !bytes.empty();
  }
  case Kind::Coordinate: {
    double deg = std::fabs(v.doubleValue());
    const double d = std::floor(deg);
    const double m = std::floor((deg - d) * 60);
    const double s = ((deg - d) * 60 - m) * 60;
    out = std::to_string((long long)d) + "/1 " + std::to_string((long long)m) + "/1 " +
          std::to_string(SafeInt64(std::round(s * 10000))) + "/10000";
    return true;
  }
  case Kind::TimeStamp: {
    if (v.type() != PropertyValue::Type::String)
      return false;
    const auto parts = Split(v.text(), ":");
    if (parts.size() != 3)
      return false;
    out = std::to_string(SafeInt(Val(parts[0]))) + "/1 " + std::to_string(SafeInt(Val(parts[1]))) +
          "/1 " + std::to_string(SafeInt64(std::round(Val(parts[2]) * 100))) + "/100";
    return true;
  }
  }
  return false;
}

PropertyValue ResolutionValue(double dpi) {
  return PropertyValue::Number(dpi);
}

// The mapping of an exiv2 key (the table's first for it), or nullptr.
const Mapping* MappingOf(const std::string& exiv2Key) {
  static const std::unordered_map<std::string, const Mapping*> byKey = [] {
    std::unordered_map<std::string, const Mapping*> index;
    for (const Mapping& m : kMappings)
      index.emplace(m.exiv2, &m);
    return index;
  }();
  const auto found = byKey.find(exiv2Key);
  return found == byKey.end() ? nullptr : found->second;
}

void ReadExif(const Exiv2::ExifData& exif, PropertyValue& props) {
  for (const Exiv2::Exifdatum& d : exif) {
    const Mapping* m = MappingOf(d.key());
    if (!m)
      continue;
    PropertyValue v = FromExiv2(d.value(), m->kind);
    if (!v.isNull())
      props.group(m->group).set(m->key, std::move(v));
  }
}

void ReadIptc(const Exiv2::IptcData& iptc, PropertyValue& props) {
  for (const Exiv2::Iptcdatum& d : iptc) {
    const Mapping* m = MappingOf(d.key());
    if (!m)
      continue;
    PropertyValue v = FromExiv2(d.value(), m->kind);
    PropertyValue& group = props.group(m->group);
    if (m->kind == Kind::TextList) {
      PropertyValue* list = group.find(m->key);
      if (!list || list->type() != PropertyValue::Type::Array)
        list = &group.set(m->key, PropertyValue::MakeArray());
      list->array().push_back(std::move(v));
    } else {
      group.set(m->key, std::move(v));
    }
  }
}

void ReadXmp(const Exiv2::XmpData& xmp, PropertyValue& props) {
  for (const Exiv2::Xmpdatum& d : xmp) {
    const Mapping* m = MappingOf(d.key());
    if (!m)
      continue;
    PropertyValue v = m->kind == Kind::Int
                          ? PropertyValue::Int32(SafeInt(Val(d.value().toString())))
                          : FromExiv2(d.value(), m->kind);
    if (!v.isNull())
      props.group(m->group).set(m->key, std::move(v));
  }
}

// A JPEG's XMP packet is padded with whitespace before its closing
// processing instruction, often 2 KB or more, for editing in place; parsing
// the padding costs as much as a short packet. out: the file's markers
// through its first scan header (all the metadata reading needs) with the
// first packet's padding left out; false when there is none worth leaving out.
bool WithoutXmpPadding(const uint8_t* d, std::size_t n, std::string& out) {
  static constexpr char kXmpId[] = "http://ns.adobe.com/xap/1.0/"; // with its NUL
  constexpr std::size_t kIdBytes = sizeof kXmpId;
  std::size_t at = 0, length = 0; // the packet's segment, from its length bytes
  const std::size_t header =
      JpegCodec::HeaderLength(d, n, [&](uint8_t marker, std::size_t where, std::size_t size) {
        if (length == 0 && marker == 0xE1 && size >= 2 + kIdBytes && where + size <= n &&
            std::memcmp(d + where + 2, kXmpId, kIdBytes) == 0) {
          at = where;
          length = size;
        }
      });
  if (length == 0 || header == 0 || header > n)
    return false;
  const std::size_t start = at + 2 + kIdBytes;
  const std::string_view packet(reinterpret_cast<const char*>(d) + start, at + length - start);
  const std::size_t close = packet.rfind("<?xpacket end");
  if (close == std::string_view::npos)
    return false;
  std::size_t keep = close;
  while (keep > 0 && (packet[keep - 1] == ' ' || packet[keep - 1] == '\n' ||
                      packet[keep - 1] == '\r' || packet[keep - 1] == '\t'))
    --keep;
  const std::size_t cut = close - keep;
  if (cut < 256)
    return false;
  const char* bytes = reinterpret_cast<const char*>(d);
  out.reserve(header - cut);
  out.append(bytes, at);
  out.push_back(char((length - cut) >> 8));
  out.push_back(char((length - cut) & 0xFF));
  out.append(bytes + at + 2, start + keep - (at + 2));
  out.append(bytes + start + close, header - (start + close));
  return true;
}

void FillAuxFromExif(PropertyValue& props) {
  const PropertyValue* exif = props.find(K::ExifGroup);
  if (!exif)
    return;
  // Copied out first: making the aux group can move every group, the Exif one too.
  std::vector<std::pair<const char*, PropertyValue>> found;
  for (const AuxFallback& f : kAuxFallbacks)
    if (const PropertyValue* v = exif->find(f.exifKey))
      found.emplace_back(f.auxKey, *v);
  if (found.empty())
    return;
  PropertyValue& aux = props.group(K::ExifAuxGroup);
  for (auto& [key, value] : found)
    if (!aux.find(key))
      aux.set(key, std::move(value));
}

void FillTopLevel(PropertyValue& props) {
  const PropertyValue* tiff = props.find(K::TIFFGroup);
  if (!tiff)
    return;
  if (const PropertyValue* o = tiff->find("Orientation")) {
    const int n = ImageMetadata::NormalizedOrientation(o->integerValue());
    props.group(K::TIFFGroup).set("Orientation", PropertyValue::Int32(n));
    props.set(K::Orientation, PropertyValue::Int32(n));
  }
  tiff = props.find(K::TIFFGroup);
  const auto xr = tiff->number(K::TIFFXResolution);
  const auto yr = tiff->number(K::TIFFYResolution);
  if (!props.find(K::DPIWidth) && xr && yr && *xr > 0 && *yr > 0) {
    const double unit = tiff->number(K::TIFFResolutionUnit).value_or(2);
    const double f = unit == 3 ? 2.54 : 1;
    if (unit == 2 || unit == 3) {
      props.set(K::DPIWidth, ResolutionValue(*xr * f));
      props.set(K::DPIHeight, ResolutionValue(*yr * f));
    }
  }
}

template <typename Container> void EraseKey(Container& data, const char* key) {
  for (auto it = data.begin(); it != data.end();) {
    if (it->key() == key)
      it = data.erase(it);
    else
      ++it;
  }
}

void WriteOne(Exiv2::Image& image, const Mapping& m, const PropertyValue& v) {
  const std::string name = m.exiv2;
  if (name.rfind("Exif.", 0) == 0) {
    Exiv2::ExifKey key(name);
    const Exiv2::TypeId type = key.defaultTypeId();
    std::string text;
    if (!ToExiv2Text(v, m.kind, type == Exiv2::signedRational, text))
      return;
    auto value = Exiv2::Value::create(m.kind == Kind::Comment ? Exiv2::comment : type);
    if (value->read(text) != 0)
      return;
    image.exifData()[name].setValue(value.get());
  } else if (name.rfind("Iptc.", 0) == 0) {
    Exiv2::IptcKey key(name);
    EraseKey(image.iptcData(), name.c_str());
    const PropertyValue::Array items =
        v.type() == PropertyValue::Type::Array ? v.array() : PropertyValue::Array{v};
    for (const PropertyValue& item : items) {
      if (item.type() != PropertyValue::Type::String)
        continue;
      Exiv2::StringValue value(item.text());
      image.iptcData().add(key, &value);
    }
  } else {
    std::string text;
    if (!ToExiv2Text(v, m.kind == Kind::RealList ? Kind::RealArray : m.kind, true, text))
      return;
    image.xmpData()[name] = text;
  }
}

// XMP properties that repeat what the written tags say of the image.
struct XmpTwin {
  const char* exif;
  const char* xmp;
};
const XmpTwin kXmpTwins[] = {
    {"Exif.Image.Orientation", "Xmp.tiff.Orientation"},
    {"Exif.Image.XResolution", "Xmp.tiff.XResolution"},
    {"Exif.Image.YResolution", "Xmp.tiff.YResolution"},
    {"Exif.Image.ResolutionUnit", "Xmp.tiff.ResolutionUnit"},
    {"Exif.Image.Software", "Xmp.tiff.Software"},
    {"Exif.Image.Artist", "Xmp.dc.creator"},
    {"Exif.Image.Copyright", "Xmp.dc.rights"},
    {"Exif.Photo.PixelXDimension", "Xmp.exif.PixelXDimension"},
    {"Exif.Photo.PixelYDimension", "Xmp.exif.PixelYDimension"},
    {"Exif.Photo.ColorSpace", "Xmp.exif.ColorSpace"},
};

// Replaces the value of a property the packet has when it says otherwise,
// keeping its XMP type (a text, a list of one item, a text in the default
// language); one that says the same keeps its items and languages.
void ReplaceXmp(Exiv2::XmpData& xmp, const char* key, const std::string& text) {
  const auto it = xmp.findKey(Exiv2::XmpKey(key));
  if (it == xmp.end())
    return;
  const Exiv2::Value& now = it->value();
  const std::string said = now.typeId() == Exiv2::langAlt
                               ? static_cast<const Exiv2::LangAltValue&>(now).toString("x-default")
                               : now.toString();
  if (said == text)
    return;
  auto value = Exiv2::Value::create(it->typeId());
  if (value->read(text) == 0)
    it->setValue(value.get());
}

// The packet the dictionary carries, as the written file's XMP.
void WritePacket(Exiv2::Image& image, const PropertyValue& props) {
  const PropertyValue* packet = props.find(K::XMPPacket);
  if (!packet || packet->type() != PropertyValue::Type::String)
    return;
  Exiv2::XmpData xmp;
  if (Exiv2::XmpParser::decode(xmp, packet->text()) == 0)
    image.setXmpData(xmp);
}

// The written file's own pixel size in the tags that state it, and its
// tags' values in their XMP twins; the packet's thumbnail showed the source.
void BringUpToDate(Exiv2::Image& image) {
  Exiv2::ExifData& exif = image.exifData();
  const int w = image.pixelWidth(), h = image.pixelHeight();
  if (w > 0 && h > 0) {
    for (const auto& [key, v] :
         {std::pair{"Exif.Photo.PixelXDimension", w}, std::pair{"Exif.Photo.PixelYDimension", h}})
      if (exif.findKey(Exiv2::ExifKey(key)) != exif.end())
        exif[key] = uint32_t(v);
  }
  Exiv2::XmpData& xmp = image.xmpData();
  if (xmp.empty())
    return;
  for (const XmpTwin& t : kXmpTwins)
    if (const auto e = exif.findKey(Exiv2::ExifKey(t.exif)); e != exif.end())
      ReplaceXmp(xmp, t.xmp, TextOf(e->value()));
  // The name of the profile the file carries now.
  if (image.iccProfileDefined()) {
    const Exiv2::DataBuf* icc = image.iccProfile();
    const std::string name = IccProfile::Description(
        std::string_view(reinterpret_cast<const char*>(icc->pData_), std::size_t(icc->size_)));
    if (!name.empty())
      ReplaceXmp(xmp, "Xmp.photoshop.ICCProfile", name);
  }
  if (w > 0 && h > 0) {
    ReplaceXmp(xmp, "Xmp.tiff.ImageWidth", std::to_string(w));
    ReplaceXmp(xmp, "Xmp.tiff.ImageLength", std::to_string(h));
  }
  for (auto it = xmp.begin(); it != xmp.end();) {
    if (it->key().rfind("Xmp.xmp.Thumbnails", 0) == 0)
      it = xmp.erase(it);
    else
      ++it;
  }
}

} // namespace

int ImageMetadata::NormalizedOrientation(long long value) {
  return value >= 1 && value <= 8 ? int(value) : 1;
}

int ImageMetadata::Orientation(const PropertyValue& props) {
  if (const PropertyValue* o = props.find(K::Orientation); o && o->isNumber())
    return NormalizedOrientation(o->integerValue());
  if (const PropertyValue* tiff = props.find(K::TIFFGroup))
    if (const PropertyValue* o = tiff->find("Orientation"); o && o->isNumber())
      return NormalizedOrientation(o->integerValue());
  return 1;
}

void ImageMetadata::Read(const uint8_t* data, std::size_t size, PropertyValue& props,
                         std::string* interoperability) {
  if (interoperability)
    interoperability->clear();
  if (!data || size == 0 || size > std::size_t(LONG_MAX))
    return;
  PrepareExiv2();
  std::string trimmed;
  if (WithoutXmpPadding(data, size, trimmed)) {
    data = reinterpret_cast<const uint8_t*>(trimmed.data());
    size = trimmed.size();
  }
  try {
    auto image = Exiv2::ImageFactory::open(data, long(size));
    if (!image.get())
      return;
    image->readMetadata();
    ReadExif(image->exifData(), props);
    if (interoperability) {
      const auto index =
          image->exifData().findKey(Exiv2::ExifKey("Exif.Iop.InteroperabilityIndex"));
      if (index != image->exifData().end())
        *interoperability = TrimText(TextOf(index->value()));
    }
    ReadIptc(image->iptcData(), props);
    ReadXmp(image->xmpData(), props);
    if (!image->xmpData().empty() && !image->xmpPacket().empty())
      props.set(K::XMPPacket, PropertyValue::String(image->xmpPacket()));
  } catch (...) {
    // Damaged metadata: whatever was read before the fault is kept.
  }
  FillAuxFromExif(props);
  FillTopLevel(props);
}

bool ImageMetadata::Write(std::string& file, const PropertyValue& props, std::string* error) {
  PrepareExiv2();
  try {
    auto image = Exiv2::ImageFactory::open(reinterpret_cast<const Exiv2::byte*>(file.data()),
                                           long(file.size()));
    if (!image.get())
      return false;
    image->readMetadata();
    WritePacket(*image, props);
    for (const Mapping& m : kMappings) {
      const PropertyValue* group = props.find(m.group);
      const PropertyValue* v = group ? group->find(m.key) : nullptr;
      if (v && !v->isNull())
        WriteOne(*image, m, *v);
    }
    // The top level speaks for the whole image: its orientation and
    // resolution replace whatever the groups said.
    Exiv2::ExifData& exif = image->exifData();
    exif["Exif.Image.Orientation"] = uint16_t(Orientation(props));
    const auto dpiW = props.number(K::DPIWidth), dpiH = props.number(K::DPIHeight);
    if (dpiW && dpiH && *dpiW > 0 && *dpiH > 0) {
      Exiv2::URationalValue xr, yr;
      xr.read(RationalText(*dpiW, false));
      yr.read(RationalText(*dpiH, false));
      exif["Exif.Image.XResolution"].setValue(&xr);
      exif["Exif.Image.YResolution"].setValue(&yr);
      exif["Exif.Image.ResolutionUnit"] = uint16_t(2);
    }
    BringUpToDate(*image);
    image->writeMetadata();
    Exiv2::BasicIo& io = image->io();
    io.seek(0, Exiv2::BasicIo::beg);
    const long n = io.size();
    Exiv2::DataBuf buf = io.read(n);
    if (buf.size_ != n)
      return false;
    file.assign(reinterpret_cast<const char*>(buf.pData_), std::size_t(buf.size_));
    return true;
  } catch (const std::exception& e) {
    if (error)
      *error = e.what();
    return false;
  } catch (...) {
    return false;
  }
}

std::vector<ImageMetadata::Preview> ImageMetadata::Previews(const uint8_t* data, std::size_t size) {
  std::vector<Preview> out;
  if (!data || size == 0 || size > std::size_t(LONG_MAX))
    return out;
  PrepareExiv2();
  try {
    auto image = Exiv2::ImageFactory::open(data, long(size));
    if (!image.get())
      return out;
    image->readMetadata();
    Exiv2::PreviewManager manager(*image);
    for (const Exiv2::PreviewProperties& p : manager.getPreviewProperties()) {
      if (p.mimeType_ != "image/jpeg")
        continue;
      Exiv2::PreviewImage preview = manager.getPreviewImage(p);
      Preview item;
      item.width = int(std::min<uint32_t>(p.width_, 1u << 20));
      item.height = int(std::min<uint32_t>(p.height_, 1u << 20));
      item.bytes.assign(reinterpret_cast<const char*>(preview.pData()), preview.size());
      out.push_back(std::move(item));
    }
  } catch (...) {
  }
  return out;
}
