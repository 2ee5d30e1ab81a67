/*
 * Tests the borders module against a library of three borders put straight into the static list,
 * with no files behind them. The list has to be filled before the module is reset, since a reset
 * selects the library's first border. The tests then drive the module through its controls, its
 * settings dictionary, SetBorder and Apply, and look at the selected border and at whether its
 * full picture is still held.
 */
#include <gtest/gtest.h>

#include "borders/BorderStorage.h"
#include "borders/EffectModuleBorder.h"
#include "engine/EffectCatalogue.h"
#include "tests/borders/BordersTestSupport.h"

namespace {

class BorderModule : public ::testing::Test {
protected:
  BorderModule() {
    const char* names[] = {"One", "Two", "Three"};
    for (int i = 0; i < 3; ++i) {
      BorderModuleItemRef b = MakeBorder(names[i], QuadrantPicture(100, 100), 0);
      // The IDs differ in their last character only, A to C. The upper case lets a later test look
      // one up in lower case.
      b->ID = std::string("00000000-0000-0000-0000-00000000000") + char('A' + i);
      BorderStorage::item.push_back(b);
    }
    module = effectModule::Make<EffectModuleBorder>();
    module->ResetSettings();
  }
  DictionaryRef SettingsWith(std::initializer_list<std::pair<const char*, Variant>> entries) {
    DictionaryRef d = Dictionary::Create();
    for (const auto& [key, value] : entries)
      d->Value(key, value);
    return d;
  }
  // Declared before the module for both ends of a test: the library is emptied before the
  // constructor's body fills it, and the module is destroyed while the fixture's host is still
  // installed.
  BordersFixture fixture;
  std::shared_ptr<EffectModuleBorder> module;
};

TEST_F(BorderModule, ItsIdentityAndRowsAreTheBordersModules) {
  EXPECT_EQ(module->ID, "722F92BB-914A-BE34-7B81-40D006AE5CE4");
  EXPECT_EQ(module->Name, "Borders");
  // A true count, as the menu's is below, unlike BorderStorage::Count(), which gives the last
  // index.
  ASSERT_EQ(module->ControlCount(), 2);
  EXPECT_EQ(module->Control(0)->Caption, "Border:");
  EXPECT_EQ(module->Control(0)->Type, EffectModuleControl::kPushButton);
  EXPECT_EQ(module->Control(1)->Caption, "Rotation:");
  EXPECT_EQ(module->Control(1)->Type, EffectModuleControl::kPopupMenu);
  const MenuItemRef menu = module->Control(1)->Menu;
  ASSERT_EQ(menu->Count(), 3);
  EXPECT_EQ(menu->Item(0)->Text, "Auto");
  EXPECT_EQ(menu->Item(1)->Text, "None");
  EXPECT_EQ(menu->Item(2)->Text, "90\xCB\x99");
  EXPECT_TRUE(menu->Item(0)->Checked);
  EXPECT_EQ(module->ControlValue(0).StringValue(), "One");
  module->ControlValue(1, 2);
  EXPECT_EQ(module->ControlValue(1).StringValue(), "90\xCB\x99");
  // Choosing a rotation does not move the menu's check mark, so the mark cannot be read as the
  // current choice.
  EXPECT_TRUE(menu->Item(0)->Checked);
  // The border control takes an index into the library, so 2 selects the third border.
  module->ControlValue(0, 2);
  EXPECT_EQ(module->selectedBorder, BorderStorage::item[2]);
}

TEST_F(BorderModule, AResetTakesTheFirstBorderWhiteAndAuto) {
  // Each value is moved off its default first, so the checks below can only pass if the reset
  // writes all three.
  module->Rotation = 2;
  module->backColor = Color(1, 2, 3);
  module->selectedBorder = nullptr;
  module->ResetSettings();
  EXPECT_EQ(module->selectedBorder, BorderStorage::item[0]);
  EXPECT_EQ(module->Rotation, 0);
  EXPECT_EQ(module->backColor, Color(255, 255, 255));
  DictionaryRef saved = module->Settings();
  EXPECT_EQ(saved->Value("selectedBorder").StringValue(), BorderStorage::item[0]->ID);
  EXPECT_EQ(saved->Value("Rotation").IntegerValue(), 0);
  EXPECT_EQ(saved->Value("backColor").ColorValue(), Color(255, 255, 255));
  EXPECT_FALSE(saved->HasKey("Enabled"));

  // With no borders a reset leaves none selected, and the saved settings then leave the key out
  // instead of storing an empty ID.
  BorderStorage::item.clear();
  module->ResetSettings();
  EXPECT_EQ(module->selectedBorder, nullptr);
  EXPECT_FALSE(module->Settings()->HasKey("selectedBorder"));
  EXPECT_TRUE(module->ControlValue(0).IsNull());
}

TEST_F(BorderModule, SettingsFindTheBorderByIDAndReadOlderRotations) {
  struct Case {
    const char* what;
    DictionaryRef settings;
    int rotation;
    int border; // index into the library, -1 none
    Color back;
  };
  const Color white(255, 255, 255);
  // A case names only the keys it needs. A true rotateRight gives rotation 2 even beside a
  // Rotation of 1. A missing or empty border ID keeps the border the reset chose, while an unknown
  // ID clears it, so those two must not be treated alike.
  const Case cases[] = {
      {"rotateRight wins", SettingsWith({{"Rotation", 1}, {"rotateRight", true}}), 2, 0, white},
      {"rotateRight false", SettingsWith({{"rotateRight", false}}), 0, 0, white},
      {"a border by its ID in lower case",
       SettingsWith({{"selectedBorder", "00000000-0000-0000-0000-00000000000c"}}), 0, 2, white},
      {"missing keeps the border", SettingsWith({{"Rotation", 1}}), 1, 0, white},
      {"empty keeps the border", SettingsWith({{"selectedBorder", ""}}), 0, 0, white},
      {"an unknown ID leaves none", SettingsWith({{"selectedBorder", "nobody"}}), 0, -1, white},
      {"a colour", SettingsWith({{"backColor", Color(9, 8, 7)}}), 0, 0, Color(9, 8, 7)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    module->ResetSettings();
    // This colour is neither white nor the one in the last case, so a case without backColor shows
    // that white is written and not that the old colour was left.
    module->backColor = Color(1, 1, 1);
    module->Settings(c.settings);
    EXPECT_EQ(module->Rotation, c.rotation);
    EXPECT_EQ(module->selectedBorder,
              c.border < 0 ? nullptr : BorderStorage::item[static_cast<size_t>(c.border)]);
    EXPECT_EQ(module->backColor, c.back);
  }
}

TEST_F(BorderModule, OnlyAnotherBorderDischargesTheOneDrawn) {
  BorderModuleItemRef first = BorderStorage::item[0];
  // MakeBorder puts the picture in memory, so the border has its full picture until something
  // discharges it.
  ASSERT_TRUE(first->hasHighRes());
  // Setting the border already selected must not discharge it, or the next render would have lost
  // the picture it draws.
  module->SetBorder(first);
  EXPECT_TRUE(first->hasHighRes());
  module->SetBorder(BorderStorage::item[1]);
  EXPECT_FALSE(first->hasHighRes());
  EXPECT_EQ(module->selectedBorder, BorderStorage::item[1]);
  module->SetBorder(nullptr);
  EXPECT_FALSE(BorderStorage::item[1]->hasHighRes());
  EXPECT_EQ(module->selectedBorder, nullptr);

  BorderModuleItemRef last = BorderStorage::item[2];
  module->SetBorder(last);
  ASSERT_TRUE(last->hasHighRes());
  // Destroying the module discharges the border still selected. The local reference keeps the
  // border itself alive for the check.
  module.reset();
  EXPECT_FALSE(last->hasHighRes());
}

TEST_F(BorderModule, ARenderDrawsTheBorderOrPassesThePictureThrough) {
  PictureRef picture = Picture::Create(200, 100, 32);
  picture->image().fill(0xFF102030);
  ProcessorContainer container;
  container.picture = picture;
  container.scale = 1.0;
  module->Enabled(true);
  module->Apply(container);
  // The point lies well inside the top left quarter of the 200 x 100 picture, so it takes the
  // frame's top left colour.
  EXPECT_EQ(At(*picture, 10, 10), kTopLeft);

  module->SetBorder(nullptr);
  // The first Apply drew into this same picture, so it is filled again; otherwise the old border
  // would still show and the check would fail.
  picture->image().fill(0xFF102030);
  module->Apply(container);
  EXPECT_EQ(At(*picture, 10, 10), 0xFF102030u);
}

TEST_F(BorderModule, TheCatalogueMakesTheModule) {
  // Registrations are shared by the whole process. They are cleared first so that only this module
  // is known, and cleared again at the end so that later tests do not meet it.
  EffectCatalogue::ClearRegistrations();
  EffectCatalogue::RegisterModule<EffectModuleBorder>(EffectModuleBorder::kModuleID);
  EXPECT_TRUE(EffectCatalogue::IsRegistered(EffectModuleBorder::kModuleID));
  plumoraProcessorLite processor;
  const EffectCatalogue::Entry* entry = EffectCatalogue::Find(EffectModuleBorder::kModuleID);
  ASSERT_NE(entry, nullptr);
  // MakeModule gives a pointer to a base type, so the cast is what shows that the right class was
  // made.
  EXPECT_NE(
      std::dynamic_pointer_cast<EffectModuleBorder>(EffectCatalogue::MakeModule(*entry, processor)),
      nullptr);
  EffectCatalogue::ClearRegistrations();
}

} // namespace
