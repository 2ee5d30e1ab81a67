#include <gtest/gtest.h>

#include "EngineFakes.h"
#include "engine/plumoraProcessorLite.h"
#include "platform/framework/Text.h"

namespace {

// A module with a slider, a colour well, a range, a check box and rows that leave no trace.
class RowsModule : public effectModule {
public:
  RowsModule(std::string id, std::string name) : id_(std::move(id)), name_(std::move(name)) {}
  double slider = 50;

protected:
  std::string getID() override { return id_; }
  std::string getName() override { return name_; }
  void init() override {
    AddControl(EffectModuleControl::Create("Note", EffectModuleControl::kText));
    AddControl(EffectModuleControl::Create("Strength:", EffectModuleControl::kSlider));
    AddControl(EffectModuleControl::Create("Go", EffectModuleControl::kPushButton));
    AddControl(EffectModuleControl::Create("Color::", EffectModuleControl::kColorWell));
    AddControl(EffectModuleControl::Create("Range:", EffectModuleControl::kRange));
    AddControl(EffectModuleControl::Create("Shadow:", EffectModuleControl::kCheckBox));
  }
  Variant controlValueGet(int32_t i) override {
    switch (i) {
    case 1:
      return slider;
    case 3:
      return Color(0x12, 0xAB, 0xEF);
    case 4:
      return Pair::Create(2, 97.6);
    case 5:
      return true;
    default:
      return "x";
    }
  }

private:
  std::string id_, name_;
};

std::vector<std::string> lines(const std::string& text) {
  return Split(text, "\n");
}

class HowToTextTest : public ::testing::Test {
protected:
  void SetUp() override {
    p.Startup();
    auto& fore = const_cast<std::vector<effectModuleRef>&>(p.ForegroundStack());
    auto& back = const_cast<std::vector<effectModuleRef>&>(p.BackgroundStack());
    fore[31] = effectModule::Make<RowsModule>(fore[31]->ID, "Sepia");
    back[31] = effectModule::Make<RowsModule>(back[31]->ID, "Sepia");
  }
  plumoraProcessorLite p;
};

} // namespace

TEST_F(HowToTextTest, TopLayerOnly) {
  std::string t = p.HowToText(true);
  EXPECT_EQ(t, p.HowToText(false));
  auto l = lines(t);
  ASSERT_EQ(l.size(), 3u);
  EXPECT_EQ(l[0],
            "This effect was accomplished by using the following settings in Plumora Duvida.");
  EXPECT_EQ(l[1], "");
  EXPECT_EQ(Left(l[2], 43), "It was uploaded from within Plumora Duvida ");
}

TEST_F(HowToTextTest, TwoLayersWithRows) {
  p.BlendMode(1);
  p.BlendAlpha = 0.5f;
  p.ForegroundStack()[31]->Enabled(true);
  p.BackgroundStack()[31]->Enabled(true);
  static_cast<RowsModule&>(*p.BackgroundStack()[31]).slider = 90;
  auto l = lines(p.HowToText(false));
  ASSERT_EQ(l.size(), 9u);
  EXPECT_EQ(l[1], "Blending mode is Multiply and opacity is about half");
  EXPECT_EQ(l[2], "Top Layer.");
  EXPECT_EQ(l[3],
            "Sepia, Strength is about half, Color: is 12ABEF, Range left is leftmost, right is all "
            "the way, Shadow is On.");
  EXPECT_EQ(l[4], "");
  EXPECT_EQ(l[5], "Bottom Layer.");
  EXPECT_EQ(l[6],
            "Sepia, Strength is 90%, Color: is &h0012ABEF, Range left is leftmost, right is all "
            "the way, Shadow is On");
  EXPECT_EQ(l[7], "");
}

TEST_F(HowToTextTest, OpacityWordsAndTheScaleLayer) {
  struct Case {
    float alpha;
    const char* words;
  } cases[] = {{0.2f, "20%"}, {0.8f, "about 3/4"}, {0.57f, "57%"}, {0.7f, "about two thirds"}};
  for (const auto& c : cases) {
    p.BlendAlpha = c.alpha;
    EXPECT_EQ(lines(p.HowToText(false))[1],
              std::string("Blending mode is Normal and opacity is ") + c.words);
  }
  p.BlendAlpha = 1;
  p.ForegroundStack()[49]->Enabled(true);
  auto l = lines(p.HowToText(false));
  EXPECT_EQ(l[1], "Blending mode is Normal and opacity is all the way");
  EXPECT_EQ(l[3], "Scale Layer.");
}
