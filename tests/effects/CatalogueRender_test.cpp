// Every module of the catalogue that an effects folder has registered renders
// a 64 x 48 and a 1 x 1 picture, with its reset settings, with every row
// moved, and with its controls at both ends, and leaves the size its kind of
// effect gives; so does the processor's full-size render of small and thin
// pictures through it.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "effects/RegisterBuiltEffects.h"
#include "engine/EffectCatalogue.h"
#include "engine/plumoraProcessorLite.h"
#include "platform/framework/Pair.h"
#include "tests/effects/EffectTestSupport.h"

namespace {

// Modules whose result has another size than the picture they are given, by
// ID: the size they give for a width and height. Every other module keeps it.
using SizeRule = std::function<std::pair<int, int>(effectModule& m, int w, int h)>;
const std::map<std::string, SizeRule>& sizeRules() {
  static const std::map<std::string, SizeRule> rules = {
      // Little Planets: an eighth narrower, once the picture is large enough for its fades.
      {"8448C9DD-6DBE-4790-ADB2-956E33AF7C17",
       [](effectModule&, int w, int h) {
         return w / 8 >= 2 && h / 20 >= 2 ? std::pair{w - w / 8, h} : std::pair{w, h};
       }},
      // Reflection in its mode "All" adds a quarter of the height below.
      {"7FFFFFFF-868D-CF59-2D15-F7BDFA4F5D04",
       [](effectModule& m, int w, int h) {
         return std::pair{w, m.ControlValue(0).StringValue() == "All" ? static_cast<int>(h * 1.25)
                                                                      : h};
       }},
  };
  return rules;
}

enum class Settings { Reset, Moved, Low, High };

// Moved: every slider at 75, every range at 20..80, every box ticked, the
// second entry of every popup, the settings furthest from a module's quiet
// reset. Low and High: every control at its one end or the other (sliders 0
// or 100, ranges empty or full, boxes clear or ticked, the first or the last
// popup entry).
void setEveryRow(effectModule& m, Settings s) {
  for (int row = 0; row < m.ControlCount(); ++row) {
    const EffectModuleControlRef c = m.Control(row);
    const int lastEntry = c->Menu ? c->Menu->Count() - 1 : 0;
    switch (c->Type) {
    case EffectModuleControl::kSlider:
      m.ControlValue(row, Variant(s == Settings::Moved ? 75 : s == Settings::Low ? 0 : 100));
      break;
    case EffectModuleControl::kRange:
      m.ControlValue(row, Variant(s == Settings::Moved ? Pair::Create(20, 80)
                                  : s == Settings::Low ? Pair::Create(0, 0)
                                                       : Pair::Create(0, 100)));
      break;
    case EffectModuleControl::kCheckBox:
      m.ControlValue(row, Variant(s != Settings::Low));
      break;
    case EffectModuleControl::kPopupMenu:
      m.ControlValue(row, Variant(s == Settings::Moved ? 1 : s == Settings::Low ? 0 : lastEntry));
      break;
    default:
      break;
    }
  }
}

class CatalogueRender : public ::testing::TestWithParam<Settings> {
protected:
  void SetUp() override { RegisterBuiltEffects(); }
  void TearDown() override { EffectCatalogue::ClearRegistrations(); }
};

TEST_P(CatalogueRender, EveryModuleRendersAndKeepsItsSize) {
  plumoraProcessorLite processor;
  int rendered = 0;
  for (const EffectCatalogue::Entry& entry : EffectCatalogue::Entries()) {
    if (entry.kind != EffectCatalogue::Kind::Module || !EffectCatalogue::IsRegistered(entry.ID))
      continue;
    ++rendered;
    for (auto [w, h] : {std::pair{64, 48}, {1, 1}}) {
      SCOPED_TRACE(std::string(entry.Name) + " " + std::to_string(w) + "x" + std::to_string(h));
      effectModuleRef m = EffectCatalogue::MakeModule(entry, processor);
      m->ResetSettings();
      if (GetParam() != Settings::Reset)
        setEveryRow(*m, GetParam());
      m->Enabled(true);
      PictureRef picture = Picture::Create(w, h);
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
          picture->scanLine(y)[x] = makePixel(x * 4, y * 5, 255 - x * 3);
      PictureRef out;
      ASSERT_NO_THROW(out = effecttest::RunModule(*m, picture,
                                                  plumoraProcessorLite::ConsistencyScaleFor(w, h)));
      ASSERT_TRUE(out);
      auto rule = sizeRules().find(entry.ID);
      const auto [ew, eh] = rule == sizeRules().end() ? std::pair{w, h} : rule->second(*m, w, h);
      EXPECT_EQ(out->Width(), ew);
      EXPECT_EQ(out->Height(), eh);
      PictureRef overlay = out->Clone();
      ASSERT_NO_THROW(m->firePostProcess(overlay, 1.0));
    }
  }
  EXPECT_GT(rendered, 0);
}

const char* const kSettingsNames[] = {"Reset", "Moved", "Low", "High"};

std::string settingsName(const ::testing::TestParamInfo<Settings>& info) {
  return kSettingsNames[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Settings, CatalogueRender,
                         ::testing::Values(Settings::Reset, Settings::Moved, Settings::Low,
                                           Settings::High),
                         settingsName);

// The full-size render of a small or thin picture with one module switched on
// in both stacks, at its reset settings and with its controls at either end.
struct FullSizeCase {
  int width, height;
  Settings settings;
};

class CatalogueFullSize : public ::testing::TestWithParam<FullSizeCase> {
protected:
  void SetUp() override { RegisterBuiltEffects(); }
  void TearDown() override { EffectCatalogue::ClearRegistrations(); }
};

TEST_P(CatalogueFullSize, EveryModuleGivesAPictureOfItsSize) {
  const auto [w, h, settings] = GetParam();
  plumoraProcessorLite processor;
  processor.Startup();
  std::vector<effectModuleRef> modules;
  for (const auto* stack : {&processor.ForegroundStack(), &processor.BackgroundStack()})
    for (const effectModuleRef& m : *stack) {
      m->Enabled(false);
      modules.push_back(m);
    }
  PictureRef picture = Picture::Create(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      picture->scanLine(y)[x] = makePixel(x * 4, y * 5, 255 - x * 3);
  int rendered = 0;
  for (const EffectCatalogue::Entry& entry : EffectCatalogue::Entries()) {
    if (entry.kind != EffectCatalogue::Kind::Module || !EffectCatalogue::IsRegistered(entry.ID))
      continue;
    SCOPED_TRACE(std::string(entry.Name) + " " + std::to_string(w) + "x" + std::to_string(h));
    std::vector<effectModuleRef> on;
    for (const effectModuleRef& m : modules)
      if (m->ID == entry.ID)
        on.push_back(m);
    if (on.empty())
      continue; // a filter this machine lacks
    ++rendered;
    for (const effectModuleRef& m : on) {
      if (settings != Settings::Reset)
        setEveryRow(*m, settings);
      m->Enabled(true);
    }
    PictureRef out;
    ASSERT_NO_THROW(out = processor.Process(picture, true));
    ASSERT_TRUE(out);
    auto rule = sizeRules().find(entry.ID);
    const auto [ew, eh] = rule == sizeRules().end() ? std::pair{w, h} : rule->second(*on[0], w, h);
    EXPECT_EQ(out->Width(), ew);
    EXPECT_EQ(out->Height(), eh);
    for (const effectModuleRef& m : on) {
      m->Enabled(false);
      m->ResetSettings();
    }
  }
  EXPECT_GT(rendered, 0);
}

std::string fullSizeName(const ::testing::TestParamInfo<FullSizeCase>& info) {
  return std::to_string(info.param.width) + "x" + std::to_string(info.param.height) +
         kSettingsNames[static_cast<int>(info.param.settings)];
}

INSTANTIATE_TEST_SUITE_P(
    SmallPictures, CatalogueFullSize,
    ::testing::Values(FullSizeCase{1, 1, Settings::Reset}, FullSizeCase{1, 1, Settings::Low},
                      FullSizeCase{1, 1, Settings::High}, FullSizeCase{2, 2, Settings::Reset},
                      FullSizeCase{2, 2, Settings::Low}, FullSizeCase{2, 2, Settings::High},
                      FullSizeCase{9, 9, Settings::Reset}, FullSizeCase{9, 9, Settings::Low},
                      FullSizeCase{9, 9, Settings::High}, FullSizeCase{400, 9, Settings::Reset},
                      FullSizeCase{400, 9, Settings::Low}, FullSizeCase{400, 9, Settings::High}),
    fullSizeName);

#ifdef PD_EFFECTS_FINISHING
// The finishing group is complete but for the border module, which its own
// folder builds.
TEST(CatalogueRender, FinishingTouchesAreRegistered) {
  RegisterBuiltEffects();
  const std::vector<std::string> elsewhere = {"Borders"};
  bool inGroup = false;
  for (const EffectCatalogue::Entry& entry : EffectCatalogue::Entries()) {
    if (entry.kind == EffectCatalogue::Kind::Divider) {
      inGroup = std::string(entry.Name) == "Finishing Touches";
      continue;
    }
    if (!inGroup)
      continue;
    const bool later =
        std::find(elsewhere.begin(), elsewhere.end(), std::string(entry.Name)) != elsewhere.end();
    EXPECT_EQ(EffectCatalogue::IsRegistered(entry.ID), !later) << entry.Name;
  }
  EffectCatalogue::ClearRegistrations();
}
#endif

} // namespace
