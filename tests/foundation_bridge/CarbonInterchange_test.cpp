#include "foundation_bridge/CarbonInterchange.h"

#include <gtest/gtest.h>

#include "platform/framework/Exceptions.h"

#include "ZoneScope.h"
#include "platform/corefoundation/CFArray.h"
#include "platform/corefoundation/CFDate.h"
#include "platform/corefoundation/CFDictionary.h"
#include "platform/corefoundation/CFNumber.h"
#include "platform/corefoundation/CFString.h"
#include "platform/corefoundation/CFURL.h"

namespace {

using namespace CarbonInterchange;

TEST(CarbonInterchange, NumbersBothWays) {
  struct Case {
    Variant value;
    CFNumberType type;
    double back;
  } cases[] = {{Variant(2.5), kCFNumberFloat64Type, 2.5},
               {Variant(int32_t(7)), kCFNumberSInt32Type, 7},
               {Variant(int64_t(9)), kCFNumberLongType, 9},
               {Variant(0.5f), kCFNumberFloat32Type, 0.5}};
  for (const Case& c : cases) {
    CFTypeRef n = CarbonInterchange::CFNumberRef(c.value);
    EXPECT_EQ(CFNumberGetType(static_cast<::CFNumberRef>(n)), c.type);
    EXPECT_EQ(RBNumber(n, true), c.back);
  }
  EXPECT_EQ(CarbonInterchange::CFNumberRef(Variant("12")), nullptr);
  EXPECT_EQ(CarbonInterchange::CFNumberRef(Variant(Currency{10000})), nullptr);
  int64_t big = (int64_t(1) << 40) + 5;
  CFTypeRef wide = CFNumberCreate(nullptr, kCFNumberSInt64Type, &big);
  EXPECT_EQ(RBNumber(wide, false), 1099511627781.0);
  EXPECT_EQ(CFGetRetainCount(wide), 1);
  EXPECT_EQ(RBNumber(CFSTR("x"), true), 0.0);
  Release(wide);
  EXPECT_EQ(wide, nullptr);
  Release(wide);
}

TEST(CarbonInterchange, DatesConvertAcrossSummerAndWinter) {
  ZoneScope berlin("Europe/Berlin");
  for (const Date& d : {Date(2010, 7, 15, 12), Date(2010, 1, 15, 12), referenceDate()}) {
    CFTypeRef r = CFDate(d);
    std::optional<Date> back = RBDate(r, true);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->TotalSeconds(), d.TotalSeconds());
    EXPECT_EQ(r, nullptr);
  }
  CFTypeRef summer = CFDate(Date(2010, 7, 15, 12));
  EXPECT_DOUBLE_EQ(CFDateGetAbsoluteTime(static_cast<CFDateRef>(summer)), 300880800.0);
  Release(summer);
  ZoneScope gmt("UTC");
  CFTypeRef origin = CFDate(referenceDate());
  EXPECT_DOUBLE_EQ(CFDateGetAbsoluteTime(static_cast<CFDateRef>(origin)), 0.0);
  Release(origin);
  CFTypeRef none = nullptr;
  EXPECT_FALSE(RBDate(none, true));
}

TEST(CarbonInterchange, DictionariesAndObjectsBothWays) {
  auto inner = Dictionary::Create();
  inner->Value("n", 3);
  auto values = Dictionary::Create();
  values->Value(1, "one");
  values->Value("nothing", Variant());
  values->Value("inner", inner);
  values->Value("colour", Color(255, 0, 0));
  CFTypeRef d = CFDictionary(values);
  EXPECT_EQ(CFDictionaryGetCount(static_cast<CFDictionaryRef>(d)), 3);
  DictionaryRef back = RBDictionary(d, false);
  EXPECT_EQ(back->Value("1").StringValue(), "one");
  EXPECT_EQ(back->Value("inner").As<Dictionary>()->Value("n").IntegerValue(), 3);
  EXPECT_EQ(back->Value("colour").ColorValue(), Color(255, 0, 0));
  EXPECT_EQ(CFGetRetainCount(d), 1);
  Release(d);
  EXPECT_THROW(CFDictionary(DictionaryRef()), NilObjectException);
}

TEST(CarbonInterchange, NestedReadsGiveUpOnlyTheOuterCount) {
  CFMutableDictionaryRef row = NewCFMutableDictionary(4);
  CFDictionarySetValue(row, "Caption") = Variant("Beach");
  CFMutableArrayRef rows = CFArrayCreateMutable(nullptr, 0, &kCFTypeArrayCallBacks);
  CFArrayAppendValue(rows, row);
  CFMutableDictionaryRef top = NewCFMutableDictionary(4);
  ::CFDictionarySetValue(top, CFSTR("Rows"), rows);
  CFRetain(top);
  Variant v = RBObject(top, true);
  EXPECT_EQ(CFGetRetainCount(top), 1);
  EXPECT_EQ(CFGetRetainCount(row), 2);
  auto list = v.As<Dictionary>()->Value("Rows").As<Collection>();
  EXPECT_EQ(list->Item(1).As<Dictionary>()->Value("Caption").StringValue(), "Beach");
  CFRelease(top);
  CFRelease(rows);
  CFRelease(row);
}

TEST(CarbonInterchange, StringsKeepEveryCodeUnit) {
  CFTypeRef s = CFString("a\xF0\x9F\x98\x80");
  EXPECT_EQ(CFStringGetLength(static_cast<CFStringRef>(s)), 3);
  EXPECT_EQ(RBString(s, true), "a\xF0\x9F\x98\x80");
  EXPECT_EQ(RBString(nullptr, true), "");
}

TEST(CarbonInterchange, BooleansAreSharedConstants) {
  for (int i = 0; i < 5; ++i) {
    CFTypeRef t = CFObject(Variant(true));
    EXPECT_EQ(t, kCFBooleanTrue);
    Release(t);
  }
  EXPECT_TRUE(CFBooleanGetValue(kCFBooleanTrue));
  EXPECT_TRUE(RBBoolean(CFBoolean(true), true));
  EXPECT_EQ(CFObject(Variant()), nullptr);
  EXPECT_NE(carbonConst("kCFTypeDictionaryKeyCallBacks"), nullptr);
  EXPECT_EQ(carbonConst("abc"), nullptr);
}

TEST(CarbonInterchange, ArraysAndURLs) {
  const void* values[] = {CFSTR("a"), kCFBooleanFalse};
  CFArrayRef a = CFArrayCreate(nullptr, values, 2, &kCFTypeArrayCallBacks);
  EXPECT_EQ(CFArrayCount(a), 2);
  EXPECT_EQ(CFArrayGetValue(a, 0, false, false).StringValue(), "a");
  EXPECT_EQ(CFArrayGetValue(a, 0, true, false).Int64Value(), reinterpret_cast<intptr_t>(values[0]));
  EXPECT_TRUE(CFArrayGetValue(a, 5, false, false).IsNull());
  CFRelease(a);
  CFTypeRef url = CFURL(FolderItem::FromPath("/tmp"));
  EXPECT_EQ(CFURLGetPOSIXPath(static_cast<CFURLRef>(url)), "/tmp");
  EXPECT_TRUE(CFURLHasDirectoryPath(static_cast<CFURLRef>(url)));
  Release(url);
  EXPECT_THROW(CFURL(FolderItemRef()), NilObjectException);
}

} // namespace

namespace {

TEST(CarbonInterchange, PicturesBecomeSystemImagesTheCallerOwns) {
  auto p = Picture::Create(4, 3, 32);
  CFTypeRef image = CarbonInterchange::CGImageRef(p, false);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(CGImageGetWidth(static_cast<::CGImageRef>(image)), 4u);
  EXPECT_EQ(CGImageGetHeight(static_cast<::CGImageRef>(image)), 3u);
  EXPECT_EQ(CFGetRetainCount(image), 1);
  CarbonInterchange::Release(image);
  EXPECT_EQ(CarbonInterchange::CGImageRef(nullptr, false), nullptr);
}

} // namespace
