#include "foundation_bridge/CFType.h"

#include <gtest/gtest.h>

#include "platform/framework/Exceptions.h"

#include "foundation_bridge/CFArray.h"
#include "foundation_bridge/CFBoolean.h"
#include "foundation_bridge/CFBundle.h"
#include "foundation_bridge/CFData.h"
#include "foundation_bridge/CFDate.h"
#include "foundation_bridge/CFDictionary.h"
#include "foundation_bridge/CFNumber.h"
#include "foundation_bridge/CFTimeZone.h"
#include "foundation_bridge/CFURL.h"
#include "platform/corefoundation/CFArray.h"
#include "platform/corefoundation/CFBundle.h"
#include "platform/corefoundation/CFData.h"
#include "platform/corefoundation/CFDate.h"
#include "platform/corefoundation/CFDictionary.h"
#include "platform/corefoundation/CFNumber.h"
#include "platform/corefoundation/CFString.h"
#include "platform/corefoundation/CFTimeZone.h"
#include "platform/corefoundation/CFURL.h"
#include "platform/corefoundation/SystemLibraries.h"

namespace {

TEST(CFType, RetainFlagDecidesWhoOwnsTheCount) {
  CFStringRef s = CFStringCreateWithUTF8String("owned");
  {
    Variant w = CFType::CreateCorrectCFType(s, true);
    EXPECT_EQ(CFGetRetainCount(s), 2);
  }
  EXPECT_EQ(CFGetRetainCount(s), 1);
  CFRetain(s);
  {
    Variant w = CFType::CreateCorrectCFType(s, false);
    EXPECT_EQ(CFGetRetainCount(s), 2);
  }
  EXPECT_EQ(CFGetRetainCount(s), 1);
  EXPECT_EQ(CFType::CreateVariant(s, true).StringValue(), "owned");
  EXPECT_EQ(CFGetRetainCount(s), 1);
  CFRelease(s);
}

TEST(CFType, SettingTheHandleChangesNoCount) {
  CFStringRef a = CFStringCreateWithUTF8String("a");
  CFStringRef b = CFStringCreateWithUTF8String("b");
  {
    CFType w(a, true);
    EXPECT_EQ(CFGetRetainCount(a), 2);
    CFRelease(a); // the caller of the setter gives up the old one itself
    CFRetain(b);
    w.Handle(b);
    EXPECT_EQ(CFGetRetainCount(a), 1);
    EXPECT_EQ(CFGetRetainCount(b), 2);
  }
  EXPECT_EQ(CFGetRetainCount(b), 1);
  CFType empty(nullptr, true);
  EXPECT_EQ(empty.Hash(), 0u);
  EXPECT_EQ(empty.TypeID(), 0);
  EXPECT_EQ(empty.stringDescription(), "");
  CFRelease(a);
  CFRelease(b);
}

TEST(CFType, CreateCorrectCFTypePicksTheClassByType) {
  int32_t one = 1;
  const UInt8 byte = 7;
  CFStringRef path = CFStringCreateWithUTF8String("/tmp");
  struct Case {
    CFTypeRef ref;
    bool (*is)(const Variant&);
  } cases[] = {
      {CFStringCreateWithUTF8String("x"), [](const Variant& v) { return v.As<CFString>() != nullptr; }},
      {CFDataCreate(nullptr, &byte, 1), [](const Variant& v) { return v.As<CFData>() != nullptr; }},
      {CFNumberCreate(nullptr, kCFNumberSInt32Type, &one), [](const Variant& v) { return v.As<CFNumber>() != nullptr; }},
      {CFTimeZoneCopySystem(), [](const Variant& v) { return v.As<CFTimeZone>() != nullptr; }},
      {CFRetain(kCFBooleanTrue), [](const Variant& v) { return v.As<CFBoolean>() != nullptr; }},
      {CFURLCreateWithFileSystemPath(nullptr, path, kCFURLPOSIXPathStyle, true), [](const Variant& v) { return v.As<CFURL>() != nullptr; }},
      {CFDictionaryCreateMutable(nullptr, 0, &kCFTypeDictionaryKeyCallBacks, &kCFTypeDictionaryValueCallBacks), [](const Variant& v) { return v.As<CFDictionary>() != nullptr; }},
      {CFRetain(CFBundleGetMainBundle()), [](const Variant& v) { return v.As<CFBundle>() != nullptr; }},
      {CFArrayCreate(nullptr, nullptr, 0, &kCFTypeArrayCallBacks), [](const Variant& v) { return v.As<CFArray>() != nullptr; }},
      {CFDateCreate(nullptr, 0), [](const Variant& v) { return v.As<CFDate>() != nullptr; }},
      {kCFNull, [](const Variant& v) {
         auto w = v.As<CFType>();
         return w && !std::dynamic_pointer_cast<CFString>(w) && typeid(*w) == typeid(CFType);
       }},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    Variant v = CFType::CreateCorrectCFType(cases[i].ref, false);
    EXPECT_TRUE(cases[i].is(v)) << i;
  }
  CFRelease(path);
  EXPECT_TRUE(CFType::CreateCorrectCFType(nullptr, true).IsNull());
}

TEST(CFType, CreateVariantGivesFrameworkValues) {
  CFTimeZoneRef tz = CFTimeZoneCopySystem();
  Variant zone = CFType::CreateVariant(tz, true);
  ASSERT_NE(zone.As<CFString>(), nullptr);
  EXPECT_EQ(zone.As<CFString>()->StringValue(), CFStringGetUTF8String(CFTimeZoneGetName(tz)));
  CFRelease(tz);
  const UInt8 bytes[] = {'a', 0, 'b'};
  CFDataRef d = CFDataCreate(nullptr, bytes, 3);
  EXPECT_EQ(CFType::CreateVariant(d, true).StringValue(), std::string("a\0b", 3));
  CFRelease(d);
  CFStringRef path = CFStringCreateWithUTF8String("/tmp/a b");
  CFURLRef url = CFURLCreateWithFileSystemPath(nullptr, path, kCFURLPOSIXPathStyle, false);
  EXPECT_EQ(CFType::CreateVariant(url, true).StringValue(), "file:///tmp/a%20b");
  CFRelease(url);
  CFRelease(path);
  EXPECT_TRUE(CFType::CreateVariant(CFBundleGetMainBundle(), true).IsNull());
  EXPECT_TRUE(CFType::CreateVariant(kCFNull, true).IsNull());
  EXPECT_EQ(CFType::CreateVariant(kCFBooleanTrue, true).Type(), Variant::TypeBoolean);
}

TEST(CFType, CreateWithVariantMakesSystemValues) {
  EXPECT_NE(std::dynamic_pointer_cast<CFString>(CFType::CreateWithVariant(Variant("12"))), nullptr);
  EXPECT_NE(std::dynamic_pointer_cast<CFNumber>(CFType::CreateWithVariant(Variant(12))), nullptr);
  EXPECT_NE(std::dynamic_pointer_cast<CFBoolean>(CFType::CreateWithVariant(Variant(true))), nullptr);
  auto colour = std::dynamic_pointer_cast<CFString>(CFType::CreateWithVariant(Variant(Color(255, 0, 0))));
  ASSERT_NE(colour, nullptr);
  EXPECT_EQ(colour->StringValue(), Variant(Color(255, 0, 0)).StringValue());
  EXPECT_EQ(CFType::CreateWithVariant(Variant()), nullptr);
  EXPECT_EQ(CFType::CreateWithVariant(Variant(MemoryBlock::Create(2))), nullptr);
}

TEST(CFType, AHiddenTypeFunctionRaisesAndLeavesNothingBehind) {
  CFStringRef s = CFStringCreateWithUTF8String("x");
  {
    SystemLibraries::ScopedHiddenFunction hide("Carbon", "CFStringGetTypeID");
    EXPECT_THROW(CFType::CreateCorrectCFType(s, true), FunctionNotFoundException);
  }
  EXPECT_EQ(CFGetRetainCount(s), 1);
  CFRelease(s);
}

TEST(CFType, DescriptionsAreWholeUTF8Texts) {
  CFString s(std::string("\xF0\x9F\x98\x80 a"));
  EXPECT_EQ(s.stringDescription(), "\xF0\x9F\x98\x80 a");
  EXPECT_EQ(s.typeDescription(), "CFString");
}

} // namespace
