#include "platform/corefoundation/CFNamedConstants.h"

#include <gtest/gtest.h>

#include "platform/corefoundation/CFArray.h"
#include "platform/corefoundation/CFNumber.h"
#include "platform/corefoundation/CFString.h"

namespace {

TEST(CFNamedConstants, StringConstantsHoldTheSystemTexts) {
  struct Case {
    const char *name, *text;
  } cases[] = {{"kCGImagePropertyTIFFDictionary", "{TIFF}"},
               {"kCGImagePropertyExifDictionary", "{Exif}"},
               {"kCGImagePropertyExifAuxDictionary", "{ExifAux}"},
               {"kCGImagePropertyIPTCDictionary", "{IPTC}"},
               {"kCGImagePropertyGPSDictionary", "{GPS}"},
               {"kCGImagePropertyJFIFDictionary", "{JFIF}"},
               {"kCGImagePropertyOrientation", "Orientation"},
               {"kCGImagePropertyPixelWidth", "PixelWidth"},
               {"kCGImagePropertyIPTCCaptionAbstract", "Caption/Abstract"},
               {"kCGImagePropertyIPTCByline", "By-line"},
               {"kUTTagClassFilenameExtension", "public.filename-extension"},
               {"kUTTypeData", "public.data"},
               {"kMDItemWhereFroms", "kMDItemWhereFroms"},
               {"kCFPreferencesCurrentApplication", "kCFPreferencesCurrentApplication"}};
  for (const Case& c : cases) {
    CFStringRef s = CFNamedConstantString(c.name);
    ASSERT_NE(s, nullptr) << c.name;
    EXPECT_EQ(CFStringGetUTF8String(s), c.text);
    EXPECT_EQ(*static_cast<const CFStringRef*>(CFNamedConstantAddress(c.name)), s);
    CFIndex count = CFGetRetainCount(s);
    CFRelease(s);
    EXPECT_EQ(CFGetRetainCount(s), count);
  }
}

TEST(CFNamedConstants, OtherDataAndUnknownNames) {
  EXPECT_EQ(*static_cast<const CFBooleanRef*>(CFNamedConstantAddress("kCFBooleanTrue")), kCFBooleanTrue);
  EXPECT_EQ(CFNamedConstantAddress("kCFTypeArrayCallBacks"), &kCFTypeArrayCallBacks);
  EXPECT_EQ(CFNamedConstantString("kCFBooleanTrue"), nullptr);
  EXPECT_EQ(CFNamedConstantAddress("abc"), nullptr);
  EXPECT_EQ(CFNamedConstantString("abc"), nullptr);
  static const int datum = 5;
  CFNamedConstantRegister("kTestDatum", &datum);
  EXPECT_EQ(CFNamedConstantAddress("kTestDatum"), &datum);
}

} // namespace
