#include "foundation_bridge/CFString.h"

#include <gtest/gtest.h>

#include "platform/framework/Exceptions.h"

#include "platform/corefoundation/CFString.h"

namespace {

TEST(CFString, ATextWithoutEncodingIsMacRoman) {
  CFString s(std::string("\x8E"), TextEncoding::None);
  ASSERT_NE(s.Handle(), nullptr);
  EXPECT_EQ(s.StringValue(), "\xC3\xA9");
  CFString utf8(std::string("\xC3\xA9"));
  EXPECT_EQ(utf8.StringValue(), "\xC3\xA9");
  CFString invalid(std::string("\x8E"));
  EXPECT_EQ(invalid.Handle(), nullptr);
  EXPECT_EQ(invalid.StringValue(), "");
}

TEST(CFString, TextEndsAtItsFirstZeroByte) {
  CFString s(std::string("ab\0cd", 5));
  EXPECT_EQ(s.StringValue(), "ab");
}

TEST(CFString, StringValueGivesEveryCharacterAndNothingMore) {
  const UniChar units[] = {'x', 0, 0xD83D, 0xDE00, 'y'};
  CFString s(CFStringCreateWithCharacters(nullptr, units, 5), false);
  EXPECT_EQ(s.StringValue(), std::string("x\0\xF0\x9F\x98\x80y", 7));
  CFString empty(std::string(""));
  EXPECT_EQ(empty.StringValue(), "");
}

TEST(CFString, ConvertAndCreateTakeOrKeepTheCount) {
  CFStringRef r = CFStringCreateWithUTF8String("keep");
  EXPECT_EQ(CFString::ConvertToString(r, true), "keep");
  EXPECT_EQ(CFGetRetainCount(r), 1);
  CFRetain(r);
  EXPECT_EQ(CFString::ConvertToString(r, false), "keep");
  EXPECT_EQ(CFGetRetainCount(r), 1);
  CFRelease(r);
  EXPECT_EQ(CFString::ConvertToString(nullptr, true), "");
  EXPECT_EQ(CFString::Create(nullptr, true), nullptr);
}

TEST(CFString, CompareIsCaseSensitiveThreeWay) {
  auto abc = std::make_shared<CFString>("abc"), abd = std::make_shared<CFString>("abd");
  EXPECT_EQ(abc->Compare(abd), -1);
  EXPECT_EQ(abd->Compare(abc), 1);
  EXPECT_EQ(abc->Compare(std::make_shared<CFString>("abc")), 0);
  EXPECT_EQ(abc->Compare(std::make_shared<CFString>("ABC")), 1);
  EXPECT_THROW(abc->Compare(nullptr), NilObjectException);
}

} // namespace
