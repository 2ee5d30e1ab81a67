/*
 * Feeds XML text to UpdateFeed::Evaluate together with a made-up computer and checks which entries
 * apply and what they leave in the result. The tables cover the matching rules of one entry and
 * the bodies that give the error state, while the single tests cover how several entries and URLs
 * combine. Two outcomes are checked apart: whether an entry applied, and which state the result
 * ends in. The text is passed in directly, so no network or file is involved.
 */
#include "update/UpdateFeed.h"

#include <gtest/gtest.h>

namespace {

// The system version defaults to 12 so that the OSVersion cases can sit around it: 11.5 and 12 are
// met, 12.1 is not.
UpdateFeed::Computer computer(double build, double system = 12) {
  UpdateFeed::Computer c;
  c.build = build;
  c.systemVersion = system;
  c.platform = "Linux";
  c.processor = "X86";
  return c;
}

// Evaluate looks for entries among the children of the root element, so a bare entry has to be
// wrapped before it can match.
std::string feed(const std::string& entries) {
  return "<feed>" + entries + "</feed>";
}

struct MatchCase {
  const char* name;
  const char* entry;
  double build;
  bool applies;
};

// Gives GoogleTest a readable case name in failure messages, in place of the raw bytes of the
// struct.
void PrintTo(const MatchCase& c, std::ostream* os) {
  *os << c.name;
}

class EntryMatching : public ::testing::TestWithParam<MatchCase> {};

// An entry that fails to match is no error: the state is then kNothingApplied and not
// kUnprocessable, even when its maxBuild is not a number.
TEST_P(EntryMatching, AppliesOnlyWhenEveryTestPasses) {
  const MatchCase& c = GetParam();
  const UpdateFeed::Result r = UpdateFeed::Evaluate(feed(c.entry), computer(c.build));
  EXPECT_EQ(r.applied, c.applies);
  EXPECT_EQ(r.state, c.applies ? UpdateFeed::kDownload : UpdateFeed::kNothingApplied);
}

// The type and the URL are fixed and fit any computer, so the attributes passed in alone decide
// the outcome. The argument must be a string literal, because it is joined to its neighbours at
// compile time.
#define ENTRY(attrs)                                                                               \
  "<Update " attrs " type=\"Download\"><URL platform=\"ANY\">https://x/a.zip</URL></Update>"
// Both bounds belong to the range: with 10 to 20, builds 10 and 20 apply, 9 and 21 do not. A
// missing maxBuild acts as 0, so build 1 is refused and build 0 accepted. A missing minBuild sets
// no bar for build 5. A missing platform never matches, unlike an empty OSVersion, which asks for
// nothing. Element names and attribute values are compared without regard to letter case.
const MatchCase kMatchCases[] = {
    {"lowBoundIncluded",
     ENTRY("minBuild=\"10\" maxBuild=\"20\" platform=\"ANY\" processor=\"ANY\""), 10, true},
    {"highBoundIncluded",
     ENTRY("minBuild=\"10\" maxBuild=\"20\" platform=\"ANY\" processor=\"ANY\""), 20, true},
    {"belowLowBound", ENTRY("minBuild=\"10\" maxBuild=\"20\" platform=\"ANY\" processor=\"ANY\""),
     9, false},
    {"aboveHighBound", ENTRY("minBuild=\"10\" maxBuild=\"20\" platform=\"ANY\" processor=\"ANY\""),
     21, false},
    {"noMaxBuildAboveZero", ENTRY("minBuild=\"0\" platform=\"ANY\" processor=\"ANY\""), 1, false},
    {"noMaxBuildAtZero", ENTRY("platform=\"ANY\" processor=\"ANY\""), 0, true},
    {"linuxPlatform", ENTRY("maxBuild=\"99\" platform=\"Linux\" processor=\"X86\""), 5, true},
    {"anyLetterCase",
     "<update maxBuild=\"99\" platform=\"linux\" processor=\"x86\" type=\"download\"><url "
     "platform=\"any\">https://x/a.zip</url></update>",
     5, true},
    {"macPlatform", ENTRY("maxBuild=\"99\" platform=\"Mac\" processor=\"ANY\""), 5, false},
    {"winPlatform", ENTRY("maxBuild=\"99\" platform=\"win\" processor=\"ANY\""), 5, false},
    {"ppcProcessor", ENTRY("maxBuild=\"99\" platform=\"ANY\" processor=\"PPC\""), 5, false},
    {"noPlatform", ENTRY("maxBuild=\"99\" processor=\"ANY\""), 5, false},
    {"systemAboveNeed",
     ENTRY("maxBuild=\"99\" platform=\"ANY\" processor=\"ANY\" OSVersion=\"11.5\""), 5, true},
    {"systemEqualsNeed",
     ENTRY("maxBuild=\"99\" platform=\"ANY\" processor=\"ANY\" OSVersion=\"12\""), 5, true},
    {"systemBelowNeed",
     ENTRY("maxBuild=\"99\" platform=\"ANY\" processor=\"ANY\" OSVersion=\"12.1\""), 5, false},
    {"emptySystemNeed", ENTRY("maxBuild=\"99\" platform=\"ANY\" processor=\"ANY\" OSVersion=\"\""),
     5, true},
    {"notANumber", ENTRY("maxBuild=\"many\" platform=\"ANY\" processor=\"ANY\""), 5, false},
};
#undef ENTRY

// The case name becomes part of the test name, so it must be unique in the table and use only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(UpdateFeed, EntryMatching, ::testing::ValuesIn(kMatchCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Entries that apply are laid over each other in document order. The second one has a URL, a
// format and an executable, which replace the first one's, but no DMGName and no Changes, so those
// two values survive from the first.
TEST(UpdateFeed, ALaterEntrySetsWhatItHasAndKeepsTheRest) {
  const std::string body = feed(
      "<Update maxBuild=\"99\" platform=\"ANY\" processor=\"ANY\" type=\"Download\">"
      "<URL platform=\"ANY\" format=\"DMG\" DMGName=\"Plumora Volume\" executable=\"first\">"
      "https://x/a.dmg</URL><Changes>First notes</Changes></Update>"
      "<Update maxBuild=\"99\" platform=\"ANY\" processor=\"ANY\" type=\"Download\">"
      "<URL platform=\"ANY\" format=\"ZIP\" executable=\"plumora-duvida\">https://x/b.zip</URL>"
      "</Update>");
  const UpdateFeed::Result r = UpdateFeed::Evaluate(body, computer(5));
  EXPECT_EQ(r.state, UpdateFeed::kDownload);
  EXPECT_EQ(r.DownloadURL, "https://x/b.zip");
  EXPECT_EQ(r.DownloadFormat, "ZIP");
  EXPECT_EQ(r.DownloadExecutable, "plumora-duvida");
  // The mounted name stays although the final format is ZIP, so a reader of the result must go by
  // the format before using this field.
  EXPECT_EQ(r.DownloadDMGMountedName, "Plumora Volume");
  EXPECT_EQ(r.Changes, "First notes");
}

// Within one entry the URLs are walked in order and the last fitting one wins, here 2.zip over
// 1.zip. The empty win URL does no harm because its platform rules it out first; an empty URL that
// does match is an error, as the table of bad bodies shows. White space around the address is
// trimmed.
TEST(UpdateFeed, TheLastMatchingUrlWinsAndOtherPlatformsAreSkipped) {
  const UpdateFeed::Result r = UpdateFeed::Evaluate(
      feed("<Update maxBuild=\"99\" platform=\"ANY\" processor=\"ANY\" type=\"Download\">"
           "<URL platform=\"Linux\" format=\"ZIP\">https://x/1.zip</URL>"
           "<URL platform=\"Mac\" format=\"DMG\">https://x/mac.dmg</URL>"
           "<URL platform=\"win\"></URL>"
           "<URL platform=\"ANY\" format=\"ZIP\">\n  https://x/2.zip\n</URL></Update>"),
      computer(5));
  EXPECT_EQ(r.state, UpdateFeed::kDownload);
  EXPECT_EQ(r.DownloadURL, "https://x/2.zip");
  EXPECT_EQ(r.DownloadFormat, "ZIP");
}

// The entry itself applies, so the state is kDownload even though no URL fits this computer. Code
// that acts on that state therefore still has to check for an empty DownloadURL.
TEST(UpdateFeed, AWindowsOnlyUrlLeavesTheAddressEmpty) {
  const UpdateFeed::Result r = UpdateFeed::Evaluate(
      feed("<Update maxBuild=\"99\" platform=\"ANY\" processor=\"ANY\" type=\"Download\">"
           "<URL platform=\"win\" format=\"ZIP\">https://x/a.exe</URL></Update>"),
      computer(5));
  EXPECT_EQ(r.state, UpdateFeed::kDownload);
  EXPECT_EQ(r.DownloadURL, "");
  EXPECT_EQ(r.DownloadFormat, "");
}

// For a MoreInfo entry the address is a page to open, so format and executable are ignored even
// when the URL carries them. The CDATA section lets the notes keep their tags and a bare ampersand
// unchanged.
TEST(UpdateFeed, AMoreInfoEntrySetsOnlyItsPage) {
  const UpdateFeed::Result r = UpdateFeed::Evaluate(
      feed("<Update maxBuild=\"99\" platform=\"ANY\" processor=\"ANY\" type=\"MoreInfo\">"
           "<URL platform=\"ANY\" format=\"ZIP\" executable=\"x\">https://x/buy</URL>"
           "<Changes><![CDATA[<p>New & better</p>]]></Changes></Update>"),
      computer(5));
  EXPECT_EQ(r.state, UpdateFeed::kMoreInfo);
  EXPECT_EQ(r.DownloadURL, "https://x/buy");
  EXPECT_EQ(r.DownloadFormat, "");
  EXPECT_EQ(r.DownloadExecutable, "");
  EXPECT_EQ(r.Changes, "<p>New & better</p>");
}

// An unknown type still sets applied and the address but leaves the state as it was, which is why
// applied cannot be derived from the state.
TEST(UpdateFeed, AnEntryOfAnotherTypeAppliesWithoutAState) {
  const UpdateFeed::Result r = UpdateFeed::Evaluate(
      feed("<Update maxBuild=\"99\" platform=\"ANY\" processor=\"ANY\" type=\"Beta\">"
           "<URL platform=\"ANY\">https://x/beta</URL></Update>"),
      computer(5));
  EXPECT_TRUE(r.applied);
  EXPECT_EQ(r.state, UpdateFeed::kNothingApplied);
  EXPECT_EQ(r.DownloadURL, "https://x/beta");
}

// The inner entry would match on its own attributes; it is passed over because a Group element
// stands between it and the root.
TEST(UpdateFeed, OnlyTheRootsChildrenAreEntries) {
  const UpdateFeed::Result r = UpdateFeed::Evaluate(
      feed("<Group><Update maxBuild=\"99\" platform=\"ANY\" processor=\"ANY\" type=\"Download\">"
           "<URL platform=\"ANY\">https://x/a.zip</URL></Update></Group>"),
      computer(5));
  EXPECT_FALSE(r.applied);
  EXPECT_EQ(r.state, UpdateFeed::kNothingApplied);
}

// A namespace prefix such as f: is dropped before comparison, so f:Update and f:URL work like the
// plain names.
TEST(UpdateFeed, NamesAreComparedByTheirLocalPart) {
  const UpdateFeed::Result r = UpdateFeed::Evaluate(
      "<f:feed xmlns:f=\"urn:x\"><f:Update maxBuild=\"99\" platform=\"ANY\" processor=\"ANY\" "
      "type=\"Download\"><f:URL platform=\"ANY\">https://x/a.zip</f:URL></f:Update></f:feed>",
      computer(5));
  EXPECT_EQ(r.state, UpdateFeed::kDownload);
  EXPECT_EQ(r.DownloadURL, "https://x/a.zip");
}

struct BadCase {
  const char* name;
  std::string body;
};

void PrintTo(const BadCase& c, std::ostream* os) {
  *os << c.name;
}

class UnprocessableFeed : public ::testing::TestWithParam<BadCase> {};

TEST_P(UnprocessableFeed, GivesTheErrorState) {
  EXPECT_EQ(UpdateFeed::Evaluate(GetParam().body, computer(5)).state, UpdateFeed::kUnprocessable);
}

// Some bodies are not well-formed XML, others are well-formed but have an empty Changes or an
// empty matching URL in an entry that applies. A missing Changes is fine, an empty one is not. In
// faultAfterAnApplied the first entry is good by itself, yet the fault in the second turns the
// whole result into the error state.
const BadCase kBadCases[] = {
    {"empty", ""},
    {"notXml", "Not Found"},
    {"unclosed", "<feed><Update>"},
    {"twoRoots", "<a/><b/>"},
    {"emptyChanges", feed("<Update maxBuild=\"99\" platform=\"ANY\" processor=\"ANY\" "
                          "type=\"Download\"><Changes></Changes></Update>")},
    {"emptyMatchingUrl", feed("<Update maxBuild=\"99\" platform=\"ANY\" processor=\"ANY\" "
                              "type=\"Download\"><URL platform=\"ANY\"/></Update>")},
    {"faultAfterAnApplied",
     feed("<Update maxBuild=\"99\" platform=\"ANY\" processor=\"ANY\" type=\"Download\">"
          "<URL platform=\"ANY\">https://x/a.zip</URL></Update>"
          "<Update maxBuild=\"99\" platform=\"ANY\" processor=\"ANY\" type=\"Download\">"
          "<Changes/></Update>")},
    {"undeclaredEntity", feed("<Update>&nothing;</Update>")},
};

INSTANTIATE_TEST_SUITE_P(UpdateFeed, UnprocessableFeed, ::testing::ValuesIn(kBadCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A well-formed root without entries is a normal answer, in contrast to the empty body, which is
// an error. The declaration and the comment before the root must not disturb this.
TEST(UpdateFeed, AnEmptyFeedOffersNothing) {
  const UpdateFeed::Result r =
      UpdateFeed::Evaluate("<?xml version=\"1.0\"?><!-- none --><feed/>", computer(5));
  EXPECT_FALSE(r.applied);
  EXPECT_EQ(r.state, UpdateFeed::kNothingApplied);
}

// The value may stand with or without quotes. When VERSION_ID is absent or is not a number the
// answer is 0, which is below any positive OSVersion that an entry may ask for.
TEST(UpdateFeed, TheSystemVersionComesFromVersionId) {
  EXPECT_EQ(UpdateFeed::SystemVersionNumber("NAME=\"Debian\"\nVERSION_ID=\"12\"\n"), 12);
  // 22.04 has no exact binary form, so this comparison allows a few units of rounding in the last
  // place.
  EXPECT_DOUBLE_EQ(UpdateFeed::SystemVersionNumber("VERSION_ID=22.04"), 22.04);
  EXPECT_EQ(UpdateFeed::SystemVersionNumber("ID=arch\nBUILD_ID=rolling\n"), 0);
  EXPECT_EQ(UpdateFeed::SystemVersionNumber("VERSION_ID=\"bookworm\""), 0);
}

} // namespace
