#include "engine/StyleDataFormat.h"

#include <gtest/gtest.h>

#include "EngineFakes.h"
#include "engine/BinaryDictionary.h"
#include "engine/EffectModuleDivider.h"
#include "engine/plumoraProcessorLite.h"
#include <cmath>
#include <cstring>

namespace {

std::string le32(uint32_t v) {
  std::string s(4, '\0');
  for (int i = 0; i < 4; ++i)
    s[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
  return s;
}

std::string chunk(const std::string& tag, const std::string& payload) {
  return tag + le32(static_cast<uint32_t>(payload.size())) + payload;
}

std::string header() {
  std::string h = StyleDataFormat::kHeader;
  return std::string(1, static_cast<char>(h.size())) + h + std::string("\x01\x00", 2);
}

std::string proc(float alpha, int mode) {
  std::string p(7, '\0');
  std::memcpy(p.data(), &alpha, 4);
  p[4] = static_cast<char>(mode);
  return chunk("PROC", p);
}

// A stack sub-chunk naming the given IDs with empty (disabled) settings.
std::string stack(const std::string& tag, const std::vector<std::string>& ids) {
  auto d = Dictionary::Create();
  for (const auto& id : ids)
    d->Value(id, Dictionary::Create());
  return chunk(tag, BinaryDictionary::BinaryStringFromDictionary(d));
}

std::vector<std::string> ids(const std::vector<effectModuleRef>& s) {
  std::vector<std::string> out;
  for (const auto& m : s)
    out.push_back(m->ID);
  return out;
}

class StyleDataTest : public ::testing::Test {
protected:
  void SetUp() override { p.Startup(); }
  plumoraProcessorLite p;
};

} // namespace

TEST_F(StyleDataTest, GoldenBytesOfAResetProcessor) {
  const std::string data = p.StyleData();
  EXPECT_EQ(data.substr(0, header().size()), header());
  EXPECT_EQ(data.substr(data.size() - 15),
            std::string("PROC\x07\x00\x00\x00\x00\x00\x80\x3F\x00\x00\x00", 15));
  EXPECT_EQ(data.substr(header().size(), 4), "EFFC");
}

TEST(StyleDataFormat, GoldenBytesOfEmptyStacksAndOfOneDivider) {
  const std::string emptyDict("bdicvorn\x04\x00\x00\x00Root\x12\x00\x00\x00\x00", 21);
  const std::string procBytes("PROC\x07\x00\x00\x00\x00\x00\x80\x3F\x00\x00\x00", 15);
  EXPECT_EQ(StyleDataFormat::Write({}, {}, 1.0f, 0), header() + "EFFC" + le32(58) + "FORE" +
                                                         le32(21) + emptyDict + "BACK" + le32(21) +
                                                         emptyDict + procBytes);

  const std::string id = "13800731-3A58-8384-7FA5-1EE8C82249C9";
  auto divider = EffectModuleDivider::Make("Fixing Tools", nullptr, id);
  const std::string oneDivider =
      std::string("bdicvorn\x04\x00\x00\x00Root\x12\x01\x00\x00\x00", 21) + le32(36) + id +
      std::string("\x12\x00\x00\x00\x00", 5);
  EXPECT_EQ(StyleDataFormat::Write({divider}, {}, 0.5f, 2),
            header() + "EFFC" + le32(16 + 21 + static_cast<uint32_t>(oneDivider.size())) + "FORE" +
                le32(static_cast<uint32_t>(oneDivider.size())) + oneDivider + "BACK" + le32(21) +
                emptyDict + std::string("PROC\x07\x00\x00\x00\x00\x00\x00\x3F\x02\x00\x00", 15));
}

TEST_F(StyleDataTest, RoundTripKeepsOrderSettingsAndBlend) {
  p.ChangeItemOrder(10, 2);
  p.item(5)->Enabled(true);
  p.BlendAlpha = 0.57f;
  p.BlendMode(9);
  const std::string data = p.StyleData();
  plumoraProcessorLite q;
  q.Startup();
  ASSERT_TRUE(q.StyleData(data));
  EXPECT_EQ(ids(q.ForegroundStack()), ids(p.ForegroundStack()));
  EXPECT_EQ(ids(q.BackgroundStack()), ids(p.BackgroundStack()));
  EXPECT_TRUE(q.ForegroundStack()[5]->Enabled());
  EXPECT_EQ(q.BlendMode(), 9);
  EXPECT_EQ(plumoraProcessorLite::OpacityToSliderValue(q.BlendAlpha), 57);
  EXPECT_EQ(q.StyleData(), data);
  EXPECT_EQ(q.CurrentStack, 1) << "without a panel the last sub-chunk's stack stays current";
}

TEST_F(StyleDataTest, ListedIDsMoveToTheirIndexesAndUnknownOnesStillCount) {
  auto before = ids(p.ForegroundStack());
  const std::string a = before[40], b = before[20], c = before[30];
  ASSERT_TRUE(
      p.StyleData(header() + chunk("EFFC", stack("FORE", {"UNKNOWN", a, b, c})) + proc(1, 0)));
  auto after = ids(p.ForegroundStack());
  EXPECT_EQ(after[1], a);
  EXPECT_EQ(after[2], b);
  EXPECT_EQ(after[3], c);
  EXPECT_EQ(after[0], before[0]);
  EXPECT_EQ(after.size(), before.size());
}

TEST_F(StyleDataTest, UnknownChunksAreSkippedAndTruncatedProcIsIgnored) {
  ASSERT_TRUE(p.StyleData(header() + chunk("XTRA", "abc") + proc(0.5f, 3)));
  EXPECT_EQ(p.BlendMode(), 3);
  EXPECT_EQ(p.BlendAlpha, 0.5f);
  std::string cut = header() + proc(0.25f, 4);
  ASSERT_TRUE(p.StyleData(cut.substr(0, cut.size() - 2)));
  EXPECT_EQ(p.BlendMode(), 3);
  EXPECT_EQ(p.BlendAlpha, 0.5f);
}

TEST_F(StyleDataTest, BlendValuesOutOfRangeReadAsDefaults) {
  struct Case {
    float alpha;
    int mode;
    float wantAlpha;
    int wantMode;
  } cases[] = {{0.5f, 16, 0.5f, 0},
               {1.5f, 2, 1.0f, 2},
               {-0.1f, 255, 1.0f, 0},
               {std::nanf(""), 15, 1.0f, 15},
               {0.0f, 0, 0.0f, 0}};
  for (const auto& c : cases) {
    ASSERT_TRUE(p.StyleData(header() + proc(c.alpha, c.mode)));
    EXPECT_EQ(p.BlendAlpha, c.wantAlpha);
    EXPECT_EQ(p.BlendMode(), c.wantMode);
  }
}

TEST_F(StyleDataTest, HeaderIsComparedWithoutCaseAndOtherDataAppliesNothing) {
  std::string h = header();
  for (char& ch : h)
    ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  ASSERT_TRUE(p.StyleData(h.substr(0, 1) + h.substr(1) + proc(0.5f, 1)));
  EXPECT_EQ(p.BlendMode(), 1);
  const auto order = ids(p.ForegroundStack());
  EXPECT_TRUE(p.StyleData(""));
  EXPECT_FALSE(p.StyleData("not style data at all"));
  EXPECT_EQ(p.BlendMode(), 1);
  EXPECT_EQ(ids(p.ForegroundStack()), order);
}

TEST_F(StyleDataTest, DamagedDataAppliesNothingAndSaysSo) {
  const auto order = ids(p.ForegroundStack());
  const std::string moved = order[30];
  // The first sub-chunk is sound, the second damaged: nothing may be applied.
  std::string bad = BinaryDictionary::BinaryStringFromDictionary(Dictionary::Create());
  bad[20] = 0x7F; // the Root's entry count far beyond the data
  std::string data =
      header() + chunk("EFFC", stack("FORE", {moved}) + chunk("BACK", bad)) + proc(0.2f, 5);
  EXPECT_FALSE(p.StyleData(data));
  EXPECT_FALSE(p.LastErrorMessage.empty());
  EXPECT_EQ(ids(p.ForegroundStack()), order);
  EXPECT_EQ(p.BlendMode(), 0);
  // Settings that are no dictionary are refused the same way.
  auto d = Dictionary::Create();
  d->Value(moved, 3);
  EXPECT_FALSE(p.StyleData(
      header() + chunk("EFFC", chunk("FORE", BinaryDictionary::BinaryStringFromDictionary(d)))));
  EXPECT_EQ(ids(p.ForegroundStack()), order);
}

TEST_F(StyleDataTest, WithAPanelTheStackAndSelectionSurviveALoad) {
  FakePanel panel;
  FakeDocument doc;
  p.myEffectEditor = &panel;
  p.Document = std::shared_ptr<IDocument>(&doc, [](IDocument*) {});
  p.SelectEffect(10);
  const std::string id = p.SelectedEffect()->ID;
  auto order = ids(p.ForegroundStack());
  std::swap(order[10], order[12]);
  ASSERT_TRUE(p.StyleData(header() + chunk("EFFC", stack("FORE", order) + stack("BACK", {}))));
  EXPECT_EQ(p.CurrentStack, 0);
  EXPECT_EQ(p.SelectedEffect()->ID, id);
  EXPECT_EQ(panel.selectedEffect, 12);
}
