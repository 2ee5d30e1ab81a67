#include "platform/framework/Text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

struct FormatCase {
  double value;
  const char* pattern;
  const char* expected;
};

class FormatTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatTest, MatchesFrameworkPatterns) {
  const auto& c = GetParam();
  EXPECT_EQ(Format(c.value, c.pattern), c.expected) << c.value << " with " << c.pattern;
}

INSTANTIATE_TEST_SUITE_P(Patterns, FormatTest,
                         ::testing::Values(FormatCase{2.5, "0", "3"}, FormatCase{-2.5, "0", "-3"},
                                           FormatCase{0.15, "0.0", "0.2"},
                                           FormatCase{1.25, "0.0", "1.3"},
                                           FormatCase{57.0, "0", "57"},
                                           FormatCase{0.5, "#.##", ".5"},
                                           FormatCase{3.0, "0.00", "3.00"},
                                           FormatCase{1234567.0, "#,###", "1,234,567"},
                                           FormatCase{0.256, "0%", "26%"},
                                           FormatCase{7.0, "00", "07"},
                                           FormatCase{-4.0, "0;(0)", "(4)"},
                                           FormatCase{12.5, "0.0 \\M\\P", "12.5 MP"}),
                         [](const auto& info) { return std::to_string(info.index); });

TEST(Text, ValReadsTheLeadingNumber) {
  EXPECT_DOUBLE_EQ(Val("12.5abc"), 12.5);
  EXPECT_DOUBLE_EQ(Val("  -3"), -3.0);
  EXPECT_DOUBLE_EQ(Val("1e3"), 1000.0);
  EXPECT_DOUBLE_EQ(Val("&hFF"), 255.0);
  EXPECT_DOUBLE_EQ(Val("abc"), 0.0);
  EXPECT_DOUBLE_EQ(Val(""), 0.0);
  EXPECT_DOUBLE_EQ(Val("2e"), 2.0);
}

TEST(Text, StrKeepsSevenSignificantDigits) {
  EXPECT_EQ(Str(0.5), "0.5");
  EXPECT_EQ(Str(1.0 / 3.0), "0.3333333");
  EXPECT_EQ(Str(42.0), "42");
  EXPECT_EQ(Str(-0.0), "0");
  EXPECT_EQ(Str(123), "123");
}

TEST(Text, ComparisonsIgnoreCaseIncludingBeyondAscii) {
  EXPECT_TRUE(TextEquals("EffectModule.brokenImage", "effectmodule.BROKENIMAGE"));
  EXPECT_TRUE(TextEquals("Étoile", "étoile"));
  EXPECT_FALSE(TextEquals("abc", "abd"));
  EXPECT_LT(TextCompare("apple", "Banana"), 0);
  // Bytes that are not UTF-8 compare as themselves.
  EXPECT_TRUE(TextEquals(std::string("\xFF\x00", 2), std::string("\xFF\x00", 2)));
  EXPECT_FALSE(TextEquals(std::string("\xFF", 1), std::string("\xFE", 1)));
}

TEST(Text, CharacterFunctionsCountCodePoints) {
  std::string s = "héllo";
  EXPECT_EQ(Len(s), 5);
  EXPECT_EQ(Left(s, 2), "hé");
  EXPECT_EQ(Mid(s, 2, 3), "éll");
  EXPECT_EQ(Right(s, 2), "lo");
  EXPECT_EQ(Mid(s, 9), "");
  EXPECT_EQ(InStr("Hello World", "world"), 7);
  EXPECT_EQ(InStr("aXbX", "x", 3), 4);
  EXPECT_EQ(InStr("abc", ""), 0);
}

// Bytes that are no part of valid UTF-8 read as Latin-1; valid text stays.
TEST(Text, ReadableTextReadsStrayBytesAsLatin1) {
  const struct {
    std::string in, out;
  } cases[] = {
      {"plain.jpg", "plain.jpg"},
      {"caf\xC3\xA9.jpg", "caf\xC3\xA9.jpg"},       // UTF-8 é kept
      {"caf\xE9.jpg", "caf\xC3\xA9.jpg"},           // Latin-1 é read as such
      {"\xFF\xFE", "\xC3\xBF\xC3\xBE"},             // no lead byte of UTF-8
      {"a\xC3", "a\xC3\x83"},                       // cut short
      {"\xC0\xAF", "\xC3\x80\xC2\xAF"},             // overlong "/"
      {"\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xC2\x80"}, // a surrogate
      {"\xF0\x9F\x93\xB7", "\xF0\x9F\x93\xB7"},     // a four-byte character
      {"", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ReadableText(c.in), c.out) << c.in;
}

TEST(Text, FieldsAndReplacement) {
  EXPECT_EQ(CountFields("a;b;;c", ";"), 4);
  EXPECT_EQ(NthField("a;b;;c", ";", 2), "b");
  EXPECT_EQ(NthField("a;b", ";", 5), "");
  EXPECT_EQ(CountFields("", ";"), 0);
  EXPECT_EQ(ReplaceAll("Opening <FileName>: <filename>", "<filename>", "x.jpg"),
            "Opening x.jpg: x.jpg");
  EXPECT_EQ(Replace("aAa", "a", "b"), "bAa");
  EXPECT_EQ(ReplaceAllB("aAa", "a", "b"), "bAb");
}

TEST(Text, GuardedConversionsNeverOverflow) {
  EXPECT_EQ(SafeInt(std::numeric_limits<double>::quiet_NaN()), 0);
  EXPECT_EQ(SafeInt(1e300), std::numeric_limits<int>::max());
  EXPECT_EQ(SafeInt(-1e300), std::numeric_limits<int>::min());
  EXPECT_EQ(SafeInt(2.9), 2);
  EXPECT_EQ(SafeInt(-2.9), -2);
  EXPECT_EQ(SafeRound(2.5), 3);
  EXPECT_EQ(SafeRound(-2.5), -3);
  EXPECT_EQ(SafeRound(std::numeric_limits<double>::infinity()), std::numeric_limits<int>::max());
}

TEST(Text, HexRoundTripsEveryByte) {
  std::string all;
  for (int i = 0; i < 256; ++i) all += static_cast<char>(i);
  EXPECT_EQ(Unhex(Hex(all)), all);
  EXPECT_EQ(Unhex("ABC"), "");
  EXPECT_EQ(Unhex("ZZ"), "");
  EXPECT_EQ(Chr(0xE9), "é");
}

TEST(Text, SplitBMatchesTheSeparatorExactly) {
  EXPECT_EQ(SplitB("a\nb\n", "\n"), (std::vector<std::string>{"a", "b", ""}));
  EXPECT_EQ(SplitB("aXbxc", "X"), (std::vector<std::string>{"a", "bxc"}));
  EXPECT_EQ(SplitB("", "\n"), std::vector<std::string>{""});
  EXPECT_EQ(SplitB(std::string("a\0b", 3), std::string(1, '\0')),
            (std::vector<std::string>{"a", "b"}));
}

} // namespace

TEST(ShownName, LongNamesAreCutWithAnEllipsisOnACharacterBoundary) {
  EXPECT_EQ(ShownName("Warm Glow"), "Warm Glow");
  const std::string exact(kShownNameCharacters, 'a');
  EXPECT_EQ(ShownName(exact), exact);
  EXPECT_EQ(ShownName(exact + "b"), exact + "…");
  // Two-byte characters count as one each and are never split.
  std::string accented;
  for (int i = 0; i < kShownNameCharacters + 5; ++i)
    accented += "é";
  const std::string shown = ShownName(accented);
  EXPECT_EQ(Len(shown), kShownNameCharacters + 1);
  EXPECT_EQ(shown.substr(shown.size() - 3), "…");
  EXPECT_EQ(ShownName(std::string(1 << 20, 'N')).size(), size_t(kShownNameCharacters) + 3);
}
