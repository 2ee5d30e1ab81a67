#include "engine/EffectCatalogue.h"

#include <gtest/gtest.h>
#include <set>

#include "EngineFakes.h"
#include "engine/EffectModuleDivider.h"
#include "engine/plumoraProcessorLite.h"
#include "platform/coreimage/CIFilter.h"

namespace {

std::vector<int> dividerIndexes(const plumoraProcessorLite& p) {
  std::vector<int> at;
  const auto& s = p.ForegroundStack();
  for (size_t i = 0; i < s.size(); ++i)
    if (std::dynamic_pointer_cast<EffectModuleDivider>(s[i]))
      at.push_back(static_cast<int>(i));
  return at;
}

int indexOf(const plumoraProcessorLite& p, const std::string& name) {
  const auto& s = p.ForegroundStack();
  for (size_t i = 0; i < s.size(); ++i)
    if (s[i]->Name == name)
      return static_cast<int>(i);
  return -1;
}

struct HiddenFilter {
  explicit HiddenFilter(const char* n) : name(n) { CIFilter::SetHiddenForTesting(name, true); }
  ~HiddenFilter() { CIFilter::SetHiddenForTesting(name, false); }
  const char* name;
};

} // namespace

TEST(EffectCatalogue, BothStacksHoldTheCatalogueInOrder) {
  plumoraProcessorLite p;
  p.Startup();
  const auto& fore = p.ForegroundStack();
  const auto& back = p.BackgroundStack();
  ASSERT_EQ(fore.size(), 66u);
  ASSERT_EQ(back.size(), 66u);
  EXPECT_EQ(dividerIndexes(p), (std::vector<int>{0, 16, 33, 57}));
  EXPECT_EQ(indexOf(p, "Scale Layer"), 49);
  EXPECT_EQ(fore[65]->Name, "Water Damage");
  EXPECT_EQ(fore[10]->Name, "Levels");
  EXPECT_EQ(fore[36]->ID, "EffectModule.brokenImage");
  EXPECT_EQ(fore[36]->Name, "Bunch'o'Duvida");
  for (size_t i = 0; i < fore.size(); ++i) {
    EXPECT_NE(fore[i], back[i]);
    if (i == 49) {
      EXPECT_EQ(fore[i]->ID, "6538471D-51C4-6A7B-FE80-6B09BA5EAC32");
      EXPECT_EQ(back[i]->ID, "404C05B7-3F0B-1122-DAF4-1948DA9032F3");
    } else {
      EXPECT_EQ(fore[i]->ID, back[i]->ID) << i;
    }
    EXPECT_FALSE(fore[i]->Enabled());
  }
  auto fixing = std::dynamic_pointer_cast<EffectModuleDivider>(fore[0]);
  EXPECT_EQ(fixing->Name, "Fixing Tools");
  EXPECT_NE(fixing->Icon, nullptr) << "the group icons come from Resources/Icons";
}

TEST(EffectCatalogue, WithoutTheVibranceFilterTheVibranceRowIsLeftOut) {
  HiddenFilter hidden("CIVibrance");
  plumoraProcessorLite p;
  p.Startup();
  EXPECT_EQ(p.ForegroundStack().size(), 65u);
  EXPECT_EQ(p.BackgroundStack().size(), 65u);
  EXPECT_EQ(dividerIndexes(p), (std::vector<int>{0, 16, 32, 56}));
  EXPECT_EQ(indexOf(p, "Scale Layer"), 48);
  EXPECT_EQ(indexOf(p, "Vibrance"), -1);
}

TEST(EffectCatalogue, EveryModuleRowHasAUniqueIDPerStack) {
  std::set<std::string> fore, back;
  for (const auto& e : EffectCatalogue::Entries()) {
    if (e.stacks != EffectCatalogue::Stacks::Background) {
      EXPECT_TRUE(fore.insert(e.ID).second) << e.ID;
    }
    if (e.stacks != EffectCatalogue::Stacks::Foreground) {
      EXPECT_TRUE(back.insert(e.ID).second) << e.ID;
    }
  }
  EXPECT_EQ(fore.size(), 66u);
}

TEST(EffectCatalogue, ARegisteredMakerReplacesThePlaceholder) {
  struct Cleanup {
    ~Cleanup() { EffectCatalogue::ClearRegistrations(); }
  } cleanup;
  const std::string sepia = "0E53677B-85AE-A580-B18B-AB374768FB98";
  std::vector<plumoraProcessorLite*> askedBy;
  ASSERT_TRUE(EffectCatalogue::Register(sepia, [&](plumoraProcessorLite& proc) {
    askedBy.push_back(&proc);
    return effectModule::Make<RecordingModule>(sepia, "Sepia");
  }));
  EXPECT_FALSE(EffectCatalogue::Register("NOT-AN-ID", nullptr));
  EXPECT_FALSE(EffectCatalogue::Register("13800731-3A58-8384-7FA5-1EE8C82249C9", nullptr))
      << "dividers are the catalogue's own";
  EXPECT_TRUE(EffectCatalogue::IsRegistered("0e53677b-85ae-a580-b18b-ab374768fb98"));
  EXPECT_FALSE(EffectCatalogue::IsRegistered("722F92BB-914A-BE34-7B81-40D006AE5CE4"));
  EXPECT_FALSE(EffectCatalogue::IsRegistered("NOT-AN-ID"));
  plumoraProcessorLite p;
  p.Startup();
  EXPECT_EQ(askedBy, (std::vector<plumoraProcessorLite*>{&p, &p}));
  EXPECT_TRUE(std::dynamic_pointer_cast<RecordingModule>(p.ForegroundStack()[31]));
  EXPECT_TRUE(std::dynamic_pointer_cast<RecordingModule>(p.BackgroundStack()[31]));
}

TEST(EffectCatalogue, ResetKeepsTheSelectionByIDWhenAPanelIsAttached) {
  plumoraProcessorLite p;
  FakePanel panel;
  p.myEffectEditor = &panel;
  p.Startup();
  p.BlendAlpha = 0.3f;
  p.BlendMode(5);
  p.SelectedEffect(p.item(10));
  effectModuleRef old = p.item(10);
  p.Reset();
  EXPECT_EQ(p.BlendAlpha, 1.0f);
  EXPECT_EQ(p.BlendMode(), 0);
  ASSERT_NE(p.SelectedEffect(), nullptr);
  EXPECT_NE(p.SelectedEffect(), old);
  EXPECT_EQ(p.SelectedEffect()->Name, "Levels");
  EXPECT_EQ(panel.selectedEffect, 10);
  // The kept module belongs to the panel, so that its edits record undo.
  EXPECT_EQ(p.SelectedEffect()->Parent, &panel);
  p.SelectedEffect()->AboutToChange();
  EXPECT_EQ(panel.undoPoints.size(), 1u);
}

TEST(EffectCatalogue, ResetWithNothingSelectedSelectsNothing) {
  plumoraProcessorLite p;
  FakePanel panel;
  p.myEffectEditor = &panel;
  p.Startup();
  panel.selectedEffect = 7;
  p.Reset();
  EXPECT_EQ(panel.selectedEffect, -1);
  EXPECT_EQ(p.SelectedEffect(), nullptr);
}

TEST(EffectCatalogue, StyleDataAfterResetListsEveryIDWithoutEnabled) {
  plumoraProcessorLite p;
  p.Startup();
  const std::string data = p.StyleData();
  for (const auto& m : p.ForegroundStack())
    EXPECT_NE(data.find(m->ID), std::string::npos);
  EXPECT_EQ(data.find("Enabled"), std::string::npos);
}
