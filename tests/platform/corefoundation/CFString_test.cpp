#include "platform/corefoundation/CFString.h"

#include <gtest/gtest.h>

namespace {

struct Owned {
  CFStringRef s;
  explicit Owned(CFStringRef r) : s(r) {}
  ~Owned() {
    if (s) CFRelease(s);
  }
};

TEST(CFString, MacRomanBytesBecomeUnicode) {
  Owned e(CFStringCreateWithCString(nullptr, "\x8E", kCFStringEncodingMacRoman));
  ASSERT_NE(e.s, nullptr);
  EXPECT_EQ(CFStringGetLength(e.s), 1);
  EXPECT_EQ(CFStringGetCharacterAtIndex(e.s, 0), u'\u00E9');
  EXPECT_EQ(CFStringGetUTF8String(e.s), "\xC3\xA9");
  // Every MacRoman byte maps to one character and back.
  for (int b = 1; b < 256; ++b) {
    char in[2] = {static_cast<char>(b), 0};
    Owned s(CFStringCreateWithCString(nullptr, in, kCFStringEncodingMacRoman));
    char out[4] = {};
    ASSERT_TRUE(CFStringGetCString(s.s, out, sizeof out, kCFStringEncodingMacRoman)) << b;
    EXPECT_EQ(static_cast<unsigned char>(out[0]), b);
  }
}

TEST(CFString, InvalidBytesMakeNoString) {
  const char* bad[] = {"\xC3", "\xC0\x80", "\xED\xA0\x80", "\xF4\x90\x80\x80", "a\xFF"};
  for (const char* b : bad) EXPECT_EQ(CFStringCreateWithCString(nullptr, b, kCFStringEncodingUTF8), nullptr) << b;
  EXPECT_EQ(CFStringCreateWithCString(nullptr, "\x80", kCFStringEncodingASCII), nullptr);
  EXPECT_EQ(CFStringCreateWithCString(nullptr, "x", 0x12345678), nullptr);
}

TEST(CFString, LengthsCountUTF16UnitsAndZerosAreKept) {
  Owned emoji(CFStringCreateWithUTF8String("a\xF0\x9F\x98\x80"));
  EXPECT_EQ(CFStringGetLength(emoji.s), 3);
  EXPECT_EQ(CFStringGetUTF8String(emoji.s), "a\xF0\x9F\x98\x80");
  const UInt8 bytes[] = {'a', 0, 'b'};
  Owned z(CFStringCreateWithBytes(nullptr, bytes, 3, kCFStringEncodingUTF8, false));
  EXPECT_EQ(CFStringGetLength(z.s), 3);
  char buf[8] = {};
  ASSERT_TRUE(CFStringGetCString(z.s, buf, sizeof buf, kCFStringEncodingUTF8));
  EXPECT_EQ(std::string(buf, 3), std::string("a\0b", 3));
  // A C string stops at its first zero.
  Owned c(CFStringCreateWithCString(nullptr, "ab\0cd", kCFStringEncodingUTF8));
  EXPECT_EQ(CFStringGetLength(c.s), 2);
}

TEST(CFString, GetCStringNeedsRoomForTheTerminator) {
  Owned s(CFStringCreateWithUTF8String("\xC3\xA9t\xC3\xA9"));
  EXPECT_EQ(CFStringGetMaximumSizeForEncoding(CFStringGetLength(s.s), kCFStringEncodingUTF8), 9);
  char small[5] = {'x', 'x', 'x', 'x', 'x'};
  EXPECT_FALSE(CFStringGetCString(s.s, small, 5, kCFStringEncodingUTF8));
  EXPECT_EQ(small[0], 'x');
  char fits[6];
  EXPECT_TRUE(CFStringGetCString(s.s, fits, 6, kCFStringEncodingUTF8));
  EXPECT_STREQ(fits, "\xC3\xA9t\xC3\xA9");
  // A character MacRoman lacks fails the conversion.
  Owned han(CFStringCreateWithUTF8String("\xE6\xBC\xA2"));
  char mr[8];
  EXPECT_FALSE(CFStringGetCString(han.s, mr, sizeof mr, kCFStringEncodingMacRoman));
}

TEST(CFString, UnpairedSurrogatesCannotBecomeUTF8) {
  const UniChar lone[] = {u'a', 0xD800};
  Owned s(CFStringCreateWithCharacters(nullptr, lone, 2));
  char buf[16];
  EXPECT_FALSE(CFStringGetCString(s.s, buf, sizeof buf, kCFStringEncodingUTF8));
  UInt8 out[8];
  CFIndex used = 0;
  EXPECT_EQ(CFStringGetBytes(s.s, CFRangeMake(0, 2), kCFStringEncodingUTF8, '?', false, out, 8, &used), 2);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(out), used), "a?");
}

TEST(CFString, CompareIsThreeWay) {
  struct Case {
    const char *a, *b;
    CFStringCompareFlags flags;
    CFComparisonResult want;
  } cases[] = {{"abc", "abd", 0, kCFCompareLessThan},
               {"abd", "abc", 0, kCFCompareGreaterThan},
               {"abc", "abc", 0, kCFCompareEqualTo},
               {"ABC", "abc", 0, kCFCompareLessThan},
               {"ABC", "abc", kCFCompareCaseInsensitive, kCFCompareEqualTo}};
  for (const Case& c : cases) {
    Owned a(CFStringCreateWithUTF8String(c.a)), b(CFStringCreateWithUTF8String(c.b));
    EXPECT_EQ(CFStringCompare(a.s, b.s, c.flags), c.want) << c.a << " " << c.b;
  }
}

TEST(CFString, EqualStringsHashAlike) {
  Owned a(CFStringCreateWithUTF8String("Orientation")), b(CFStringCreateWithCString(nullptr, "Orientation", kCFStringEncodingMacRoman));
  EXPECT_NE(a.s, b.s);
  EXPECT_TRUE(CFEqual(a.s, b.s));
  EXPECT_EQ(CFHash(a.s), CFHash(b.s));
  Owned copy(CFStringCreateCopy(nullptr, a.s));
  EXPECT_EQ(copy.s, a.s);
  CFRelease(a.s); // the copy held its own count
  a.s = nullptr;
  EXPECT_EQ(CFStringGetUTF8String(copy.s), "Orientation");
}

TEST(CFString, Utf16ByteOrders) {
  const UInt8 be[] = {0xFE, 0xFF, 0x00, 'H', 0x00, 'i'};
  Owned s(CFStringCreateWithBytes(nullptr, be, 6, kCFStringEncodingUTF16, false));
  EXPECT_EQ(CFStringGetUTF8String(s.s), "Hi");
  EXPECT_EQ(CFStringCreateWithBytes(nullptr, be, 5, kCFStringEncodingUTF16, false), nullptr);
}

TEST(CFString, SubstringsStayInside) {
  Owned s(CFStringCreateWithUTF8String("photo.jpg"));
  Owned ext(CFStringCreateWithSubstring(nullptr, s.s, CFRangeMake(6, 3)));
  EXPECT_EQ(CFStringGetUTF8String(ext.s), "jpg");
  EXPECT_EQ(CFStringCreateWithSubstring(nullptr, s.s, CFRangeMake(6, 4)), nullptr);
  EXPECT_EQ(CFStringGetCharacterAtIndex(s.s, 99), 0);
}

} // namespace
