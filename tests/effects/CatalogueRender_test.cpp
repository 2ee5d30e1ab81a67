// Every module of the catalogue renders a 64 x 48 and a 1 x 1 picture, with
// its reset settings and with every row moved, and leaves the size its kind
// of effect gives. An effects folder adds its registration below.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "engine/EffectCatalogue.h"
#include "engine/plumoraProcessorLite.h"
#include "platform/framework/Pair.h"
#include "tests/effects/EffectTestSupport.h"

#ifdef PD_EFFECTS_FIXING
#include "effects/fixing/RegisterFixingEffects.h"
#endif
#ifdef PD_EFFECTS_COLOR
#include "effects/color/RegisterColorEffects.h"
#endif
#ifdef PD_EFFECTS_ARTISTIC_GENERATORS
#include "effects/artistic_generators/RegisterArtisticGeneratorEffects.h"
#endif

namespace {

void registerEffects() {
#ifdef PD_EFFECTS_FIXING
  RegisterFixingEffects();
#endif
#ifdef PD_EFFECTS_COLOR
  RegisterColorEffects();
#endif
#ifdef PD_EFFECTS_ARTISTIC_GENERATORS
  RegisterArtisticGeneratorEffects();
#endif
}

// Modules whose result has another size than the picture they are given, by
// ID: the size they give for a width and height. Every other module keeps it.
using SizeRule = std::function<std::pair<int, int>(int w, int h)>;
const std::map<std::string, SizeRule>& sizeRules() {
  static const std::map<std::string, SizeRule> rules;
  return rules;
}

// Every slider at 75, every range at 20..80, every box ticked, the second
// entry of every popup: the settings furthest from a module's quiet reset.
void moveEveryRow(effectModule& m) {
  for (int row = 0; row < m.ControlCount(); ++row) {
    switch (m.Control(row)->Type) {
    case EffectModuleControl::kSlider:
      m.ControlValue(row, Variant(75));
      break;
    case EffectModuleControl::kRange:
      m.ControlValue(row, Variant(Pair::Create(20, 80)));
      break;
    case EffectModuleControl::kCheckBox:
      m.ControlValue(row, Variant(true));
      break;
    case EffectModuleControl::kPopupMenu:
      m.ControlValue(row, Variant(1));
      break;
    default:
      break;
    }
  }
}

class CatalogueRender : public ::testing::TestWithParam<bool> {
protected:
  void SetUp() override { registerEffects(); }
  void TearDown() override { EffectCatalogue::ClearRegistrations(); }
};

TEST_P(CatalogueRender, EveryModuleRendersAndKeepsItsSize) {
  plumoraProcessorLite processor;
  const bool moved = GetParam();
  for (const EffectCatalogue::Entry& entry : EffectCatalogue::Entries()) {
    if (entry.kind != EffectCatalogue::Kind::Module)
      continue;
    for (auto [w, h] : {std::pair{64, 48}, {1, 1}}) {
      SCOPED_TRACE(std::string(entry.Name) + " " + std::to_string(w) + "x" + std::to_string(h));
      effectModuleRef m = EffectCatalogue::MakeModule(entry, processor);
      m->ResetSettings();
      if (moved)
        moveEveryRow(*m);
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
      const auto [ew, eh] = rule == sizeRules().end() ? std::pair{w, h} : rule->second(w, h);
      EXPECT_EQ(out->Width(), ew);
      EXPECT_EQ(out->Height(), eh);
      PictureRef overlay = out->Clone();
      ASSERT_NO_THROW(m->firePostProcess(overlay, 1.0));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Settings, CatalogueRender, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Moved" : "Reset"; });

} // namespace
