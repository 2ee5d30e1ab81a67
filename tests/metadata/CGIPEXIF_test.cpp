#include "metadata/CGIPEXIF.h"

#include <gtest/gtest.h>

#include <cctype>

#include "MetadataFixture.h"
#include "foundation_bridge/CFArray.h"
#include "foundation_bridge/CFData.h"
#include "foundation_bridge/CFNumber.h"
#include "platform/corefoundation/CFNumber.h"

using MetadataFixture::HiddenConstant;
using MetadataFixture::With;

namespace {

CFStringPtr key(const char* text) {
  return std::make_shared<CFString>(text);
}

CollectionRef items(std::initializer_list<Variant> values) {
  auto c = Collection::Create();
  for (const Variant& v : values)
    c->Add(v);
  return c;
}

// The readable label and text of one entry of an EXIF view.
std::pair<std::string, std::string> readable(const char* k, const Variant& value) {
  CFTypePtr v = CFType::CreateWithVariant(value);
  auto view = With<CGIPEXIF>(k, v->Handle());
  PairRef row = view->ReadableValue(0);
  return {row->Left.As<CFString>()->StringValue(), view->ReadableValue(key(k))};
}

} // namespace

TEST(CGIPEXIF, ReadsTheFixture) {
  CGIPEXIFPtr e = MetadataFixture::Tagged()->EXIF(false);
  ASSERT_TRUE(e);
  EXPECT_EQ(e->ISO(), 200);
  EXPECT_FLOAT_EQ(e->ExposureTime(), 0.004f);
  EXPECT_FLOAT_EQ(e->FNumber(), 5.6f);
  EXPECT_FLOAT_EQ(e->ShutterSpeed(), 8.0f);
  EXPECT_FLOAT_EQ(e->Aperture(), 5.0f);
  EXPECT_NEAR(e->ExposureBias(), -0.6667f, 1e-3);
  EXPECT_FLOAT_EQ(e->FocalLength(), 50.0f);
  EXPECT_FLOAT_EQ(e->FocalLengthIn35mm(), 80.0f);
  EXPECT_EQ(e->LensModel(), "EF50mm f/1.8 II");
  ASSERT_TRUE(e->OriginalDate());
  EXPECT_EQ(*e->OriginalDate(), Date(2009, 3, 5, 14, 7, 9));
  EXPECT_EQ(e->ReadableValue(key("ExposureTime")), "1/250");
  EXPECT_EQ(e->ReadableValue(key("ExposureProgram")), "Aperture priority");
  EXPECT_EQ(e->ReadableValue(key("MeteringMode")), "Pattern");
  EXPECT_EQ(e->ReadableValue(key("WhiteBalance")), "Manual");
  EXPECT_EQ(e->ReadableValue(key("Flash")), "Flash Fired, Auto Mode");
  EXPECT_EQ(e->ReadableValue(key("LightSource")), "White fluorescent (WW 3200 \xE2\x80\x93 3700K)");
  EXPECT_EQ(e->ReadableValue(key("ISOSpeedRatings")), "200");
}

TEST(CGIPEXIF, AnEmptyViewGivesNothing) {
  CGIPEXIF e;
  EXPECT_EQ(e.MakerNote(), "");
  EXPECT_EQ(e.DeviceSettingDescription(), "");
  EXPECT_EQ(e.UserComment(), "");
  EXPECT_EQ(e.LensModel(), "");
  for (float v : {e.ExposureTime(), e.FNumber(), e.ShutterSpeed(), e.Aperture(), e.ExposureBias(),
                  e.FocalLengthIn35mm(), e.FocalLength()})
    EXPECT_EQ(v, 0.0f);
  EXPECT_EQ(e.ISO(), 0);
  EXPECT_FALSE(e.OriginalDate());
}

TEST(CGIPEXIF, IsoIsTheFirstRating) {
  CFArray two(items({int32_t(200), int32_t(400)}), kCFAllocatorDefault);
  EXPECT_EQ(With<CGIPEXIF>("ISOSpeedRatings", two.Handle())->ISO(), 200);
  CFArray none(Collection::Create(), kCFAllocatorDefault);
  EXPECT_EQ(With<CGIPEXIF>("ISOSpeedRatings", none.Handle())->ISO(), 0);
}

TEST(CGIPEXIF, Writes) {
  CGImageProperties parent;
  CGIPEXIFPtr e = parent.EXIF(true);
  e->FocalLengthIn35mm(50);
  e->MakerNote("abc");
  e->UserComment("hello");
  e->OriginalDate(Date(2010, 2, 1, 7, 8, 9));
  CGIPEXIFPtr again = parent.EXIF(false);
  CFTypeRef f = again->GetValue(key("FocalLenIn35mmFilm"));
  EXPECT_EQ(CFNumberGetType(static_cast<CFNumberRef>(f)), kCFNumberFloat32Type);
  EXPECT_EQ(again->FocalLengthIn35mm(), 50.0f);
  EXPECT_EQ(CFData::ConvertToString(again->GetValue(key("MakerNote")), true), "abc");
  EXPECT_EQ(again->MakerNote(), "abc");
  EXPECT_EQ(again->UserComment(), "hello");
  EXPECT_EQ(CFString::ConvertToString(again->GetValue(key("DateTimeOriginal")), true),
            "2010:02:01 07:08:09");
  EXPECT_THROW(e->OriginalDate(std::nullopt), NilObjectException);
  // Bytes are kept as they are, whatever they hold.
  const std::string bytes("\x00\xFF\x10", 3);
  e->DeviceSettingDescription(bytes);
  EXPECT_EQ(e->DeviceSettingDescription(), bytes);
}

TEST(CGIPEXIF, MissingConstants) {
  CGIPEXIF e;
  {
    HiddenConstant hidden("kCGImagePropertyExifLensModel");
    EXPECT_EQ(e.LensModel(), "");
  }
  HiddenConstant hidden("kCGImagePropertyExifExposureBiasValue");
  EXPECT_THROW(e.ExposureBias(), RuntimeException);
}

struct ReadableCase {
  const char* key;
  Variant value;
  const char* label;
  const char* text;
};

class CGIPEXIFReadable : public testing::TestWithParam<ReadableCase> {};

TEST_P(CGIPEXIFReadable, LabelAndText) {
  const ReadableCase& c = GetParam();
  auto [label, text] = readable(c.key, c.value);
  EXPECT_EQ(label, c.label);
  EXPECT_EQ(text, c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, CGIPEXIFReadable,
    testing::Values(
        ReadableCase{"ExposureTime", 0.004, "Exposure Time", "1/250"},
        ReadableCase{"exposuretime", 0.0125, "Exposure Time", "1/80"},
        ReadableCase{"ExposureTime", 0.3333, "Exposure Time", "1/3"},
        ReadableCase{"ExposureTime", 0.6, "Exposure Time", "1/2"},
        ReadableCase{"ExposureTime", 1.0, "Exposure Time", "1"},
        ReadableCase{"ExposureTime", 2.5, "Exposure Time", "2.5"},
        ReadableCase{"ExposureTime", 30.0, "Exposure Time", "30"},
        ReadableCase{"ExposureTime", 0.0, "Exposure Time", "0"},
        ReadableCase{"ExposureTime", -0.5, "Exposure Time", "-.5"},
        ReadableCase{"MaxApertureValue", 2.97, "Max Aperture", "2.97"},
        ReadableCase{"ColorSpace", int32_t(1), "Color Space", "sRGB"},
        ReadableCase{"ColorSpace", int32_t(65535), "Color Space", "Uncalibrated"},
        ReadableCase{"ColorSpace", int32_t(2), "Color Space", "Other (2)"},
        ReadableCase{"FlashCompensation", int32_t(16), "FlashCompensation", "External flash"},
        ReadableCase{"FlashCompensation", 2.0, "FlashCompensation", "On"},
        ReadableCase{"ExposureProgram", int32_t(9), "Exposure Program", "Unknown"},
        ReadableCase{"ExposureProgram", int32_t(2), "Exposure Program", "Normal Program"},
        ReadableCase{"MeteringMode", int32_t(7), "Metering", "7"},
        ReadableCase{"MeteringMode", int32_t(255), "Metering", "Other"},
        ReadableCase{"LightSource", int32_t(16), "Light Source", "16"},
        ReadableCase{"LightSource", int32_t(12), "Light Source",
                     "Daylight Fluorescent (D 5700 - 7100K)"},
        ReadableCase{"FocalLenIn35mmFilm", int32_t(28), "35mmn Focal Length", "28 mm"},
        ReadableCase{"SensingMethod", int32_t(6), "Sensing Method", "6"},
        ReadableCase{"SensingMethod", int32_t(7), "Sensing Method", "Trilinear Sensor"},
        ReadableCase{"SceneCaptureType", int32_t(3), "Scene Capture Type", "Night Scene"},
        ReadableCase{"Contrast", int32_t(1), "Contrast", "Soft"},
        ReadableCase{"Saturation", int32_t(2), "Saturation", "High saturation"},
        ReadableCase{"Sharpness", int32_t(2), "Sharpness", "Hard"},
        ReadableCase{"ExposureMode", int32_t(2), "Exposure Mode", "Auto bracket"},
        ReadableCase{"FocalLength", 50.0, "Focal Length", "50"},
        ReadableCase{"FNumber", 5.6, "F Number", "5.6"},
        ReadableCase{"PixelXDimension", int32_t(3000), "Width", "3000"},
        ReadableCase{"PixelYDimension", int32_t(2000), "Height", "2000"},
        ReadableCase{"CustomRendered", int32_t(2), "Rendered", "2"},
        ReadableCase{"CustomRendered", int32_t(0), "Rendered", "Normal"},
        // "1234567 " reads as a number, which the base writes as digits.
        ReadableCase{"SerialNumber", int32_t(1234567), "Serial Number", "1234567"},
        ReadableCase{"FocalPlaneResolutionUnit", int32_t(1), "Resolution Unit", "Metric"},
        ReadableCase{"FocalPlaneResolutionUnit", int32_t(2), "Resolution Unit", "Inch"},
        ReadableCase{"SceneType", int32_t(1), "Scene Type", "Directly photographed image"},
        ReadableCase{"FileSource", int32_t(3), "File Source", "Digital Camera"},
        ReadableCase{"GainControl", int32_t(0), "Gain Control", "none"},
        ReadableCase{"ExposureBiasValue", -0.6667, "Exposure Bias", "-.6667"},
        ReadableCase{"FocusMode", int32_t(3), "Focus Mode", "Manual Focus"},
        ReadableCase{"FocusMode", int32_t(6), "Focus Mode", "Manual Focus"},
        ReadableCase{"_ImageStabilization", int32_t(2), "Stabilization", "On, Shot Only"},
        ReadableCase{"BrightnessValue", 4.25, "BrightnessValue", "4.25"}),
    [](const testing::TestParamInfo<ReadableCase>& info) {
      std::string name = std::to_string(info.index) + "_";
      for (const char* c = info.param.key; *c; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c)))
          name += *c;
      return name;
    });

TEST(CGIPEXIF, FlashBits) {
  struct Case {
    int32_t value;
    const char* text;
  } cases[] = {
      {0, ""},
      {1, "Flash Fired"},
      {16, "Compulsory flash suppression"},
      {24, "Auto Mode"},
      {25, "Flash Fired, Auto Mode"},
      {32, "No flash function"},
      {79, "Flash Fired, Strobe return light detected, Compulsory flash firing, Red-eye "
           "reduction supported"},
      {89, "Flash Fired, Auto Mode, Red-eye reduction supported"},
      {257, "Flash Fired"},
      {5, "Flash Fired, Strobe return light not detected"},
  };
  for (const Case& c : cases) {
    auto [label, text] = readable("Flash", c.value);
    EXPECT_EQ(label, "Flash");
    EXPECT_EQ(text, c.text) << c.value;
  }
}

TEST(CGIPEXIF, ArrayRules) {
  struct Case {
    const char* key;
    CollectionRef value;
    const char* label;
    const char* text;
  } cases[] = {
      {"ISOSpeedRatings", items({int32_t(100), int32_t(200)}), "ISO", "100"},
      {"CFAPattern", items({int32_t(0), int32_t(1), int32_t(1), int32_t(2)}), "CFAPattern", "RGGB"},
      {"CFAPattern", items({int32_t(0), int32_t(3), int32_t(2)}), "CFAPattern", "RB"},
      {"ComponentsConfiguration", items({int32_t(1), int32_t(2), int32_t(3), int32_t(0)}),
       "Components Config.", "YCbCr"},
      {"ComponentsConfiguration", items({int32_t(4), int32_t(5), int32_t(6), int32_t(0)}),
       "Components Config.", "RGB"},
      {"LensInfo", items({int32_t(24), int32_t(70), 2.8, 2.8}), "Lens Info", "24, 70, 2.8, 2.8"},
      {"ISOSpeedRatings", Collection::Create(), "ISO", ""},
  };
  for (const Case& c : cases) {
    auto [label, text] = readable(c.key, c.value);
    EXPECT_EQ(label, c.label) << c.key;
    EXPECT_EQ(text, c.text) << c.key;
  }
}

TEST(CGIPEXIF, DatesReadInTheLocalForm) {
  for (const char* k : {"DateTimeOriginal", "DateTimeDigitized"}) {
    auto [label, text] = readable(k, std::string("2009:03:05 14:07:09"));
    EXPECT_EQ(label, std::string(k) == "DateTimeOriginal" ? "Original Date & Time"
                                                          : "Digitized Date & Time");
    EXPECT_EQ(text, CGImageProperties::MetaDateToLocalDate(
                        std::make_shared<CFString>("2009:03:05 14:07:09")));
  }
}

TEST(CGIPEXIF, ValuesOfAnotherKindDoNotFail) {
  for (const char* k : {"ISOSpeedRatings", "CFAPattern", "ComponentsConfiguration", "Flash",
                        "ExposureTime", "SerialNumber", "ColorSpace"}) {
    auto [label, text] = readable(k, std::string("abc"));
    EXPECT_FALSE(label.empty()) << k;
  }
}
