#include "engine/SettingsTable.h"

#include <gtest/gtest.h>

#include "engine/TabledModule.h"
#include "platform/framework/Localization.h"

namespace {

PD_LOCALIZED(kLevel, "SettingsTableTest.kLevel", "Level:");

// A module with one setting of each kind the table keeps.
class SampleModule : public TabledModule<> {
public:
  int32_t Count = 3;
  float Gain = 0;
  double Power = 0;
  bool On = false;
  std::string Label;
  int32_t Mode = 0;
  int32_t Secret = 0;

  SampleModule() {
    settings.Add("Count", &Count, 7, 1);
    settings.Add("Gain", &Gain, 1.0, 0.5f);
    settings.Add("Angle", &Power, Variant(), 2.5).ReadAs("angle");
    settings.Add("On", &On, true, false);
    settings.Add("Label", &Label, "loaded", "reset").NotRead();
    settings.Add("Secret", &Secret, 255, 255).NotWritten();
    settings.Slider(&kLevel, SettingsTable::Scaled(&Gain, 50), 0.5f);
    settings.Slider("Angle", SettingsTable::Scaled(&Power, 2.5, 20));
    settings.Popup("Type:", {"Old", "New"}, SettingsTable::Choice(&Mode, {"Old", "New"}));
    settings.CheckBox("On", SettingsTable::Direct(&On));
  }
};

} // namespace

TEST(SettingsTable, SavesTheWrittenKeysInOrderInTheMembersTypes) {
  auto m = effectModule::Make<SampleModule>();
  m->Power = 1.25;
  DictionaryRef d = m->Settings();
  ASSERT_EQ(d->Count(), 5);
  const char* keys[] = {"Count", "Gain", "Angle", "On", "Label"};
  const int types[] = {Variant::TypeInteger, Variant::TypeSingle, Variant::TypeDouble,
                       Variant::TypeBoolean, Variant::TypeString};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(d->Key(i).StringValue(), keys[i]);
    EXPECT_EQ(d->Value(keys[i]).Type(), types[i]) << keys[i];
  }
  EXPECT_EQ(d->Value("Angle").DoubleValue(), 1.25);
}

TEST(SettingsTable, AMissingKeyTakesItsLoadDefaultOrWithoutOneTheResetValue) {
  auto m = effectModule::Make<SampleModule>();
  m->Label = "kept";
  m->Secret = 9;
  m->Settings(Dictionary::Create());
  EXPECT_EQ(m->Count, 7);
  EXPECT_FLOAT_EQ(m->Gain, 1.0f);
  EXPECT_EQ(m->Power, 2.5) << "no load default: the reset value";
  EXPECT_TRUE(m->On);
  EXPECT_EQ(m->Label, "kept") << "read by the module itself";
  EXPECT_EQ(m->Secret, 255);
}

TEST(SettingsTable, LoadConvertsToTheMembersTypeAndReadsTheOtherSpelling) {
  auto m = effectModule::Make<SampleModule>();
  auto d = Dictionary::Create();
  d->Value("Count", 4.9);
  d->Value("Gain", 0.7);
  d->Value("ANGLE", 3);
  d->Value("Secret", "12");
  m->Settings(d);
  EXPECT_EQ(m->Count, 4);
  EXPECT_EQ(m->Gain, 0.7f);
  EXPECT_EQ(m->Power, 3.0);
  EXPECT_EQ(m->Secret, 12);
}

TEST(SettingsTable, ResetGivesTheResetValues) {
  auto m = effectModule::Make<SampleModule>();
  m->ResetSettings();
  EXPECT_EQ(m->Count, 1);
  EXPECT_EQ(m->Gain, 0.5f);
  EXPECT_EQ(m->Power, 2.5);
  EXPECT_FALSE(m->On);
  EXPECT_EQ(m->Label, "reset");
  EXPECT_EQ(m->Secret, 255);
}

TEST(SettingsTable, BuildsTheRowsAndMapsTheirValues) {
  auto m = effectModule::Make<SampleModule>();
  ASSERT_EQ(m->ControlCount(), 4);
  EXPECT_EQ(m->Control(0)->Caption, "Level:");
  EXPECT_EQ(m->Control(0)->Type, EffectModuleControl::kSlider);
  EXPECT_FLOAT_EQ(m->Control(0)->DrawLine, 0.5f);
  EXPECT_EQ(m->Control(2)->Type, EffectModuleControl::kPopupMenu);
  ASSERT_TRUE(m->Control(2)->Menu);
  EXPECT_EQ(m->Control(2)->Menu->Count(), 2);
  EXPECT_EQ(m->Control(2)->Menu->Item(1)->Text, "New");
  EXPECT_EQ(m->Control(3)->Type, EffectModuleControl::kCheckBox);

  m->ControlValue(0, Variant(51));
  EXPECT_EQ(m->Gain, static_cast<float>(51 / 50.0));
  EXPECT_EQ(m->ControlValue(0).Type(), Variant::TypeDouble);
  m->ControlValue(1, Variant(0));
  EXPECT_EQ(m->Power, -20);
  EXPECT_EQ(m->ControlValue(1).DoubleValue(), 0);

  EXPECT_EQ(m->ControlValue(2).StringValue(), "Old");
  m->ControlValue(2, Variant(1));
  EXPECT_EQ(m->ControlValue(2).StringValue(), "New");
  m->ControlValue(2, Variant(EffectModuleControl::kNoChoice));
  EXPECT_EQ(m->Mode, 1) << "a dismissed menu keeps the choice";
  m->Mode = 5;
  EXPECT_TRUE(m->ControlValue(2).IsNull());

  EXPECT_TRUE(m->ControlValue(4).IsNull());
  EXPECT_TRUE(m->ControlValue(-1).IsNull());
  m->ControlValue(4, Variant(99)); // no row, no change
  EXPECT_EQ(m->Gain, static_cast<float>(51 / 50.0));
}

TEST(SettingsTable, CaptionsAreLookedUpWhenTheRowsAreBuilt) {
  Localization::SetText("fr", "SettingsTableTest.kLevel", "Niveau :");
  Localization::SetCurrentLanguage("fr");
  auto m = effectModule::Make<SampleModule>();
  Localization::SetCurrentLanguage("en");
  Localization::ClearTexts();
  EXPECT_EQ(m->Control(0)->Caption, "Niveau :");
  EXPECT_EQ(m->Control(1)->Caption, "Angle") << "a fixed text stays";
}

namespace {

// One colour well, the only row, answered whatever index the panel passes.
class OneRowModule : public TabledModule<> {
public:
  Color Tone;
  int32_t Legacy = 0;

  OneRowModule() {
    settings.Add("Tone", &Tone, Color(255, 128, 0), Color(0, 0, 255));
    settings
        .Add("Old", {nullptr, [this](const Variant& v) { Legacy = v.IntegerValue(); }}, 4,
             Variant())
        .NotWritten()
        .NotReset();
    settings.ColorWell("Tone:", SettingsTable::Direct(&Tone));
    settings.EveryIndexIsTheRow();
  }
};

} // namespace

TEST(SettingsTable, KeepsColoursAndAnswersEveryIndexOfAOneRowModule) {
  auto m = effectModule::Make<OneRowModule>();
  ASSERT_EQ(m->ControlCount(), 1);
  EXPECT_EQ(m->Control(0)->Type, EffectModuleControl::kColorWell);
  m->ResetSettings();
  EXPECT_EQ(m->Tone.ToPixel(), makePixel(0, 0, 255));
  EXPECT_EQ(m->Legacy, 0) << "kept by the reset";
  m->Settings(Dictionary::Create());
  EXPECT_EQ(m->Tone.ToPixel(), makePixel(255, 128, 0));
  EXPECT_EQ(m->Legacy, 4);
  m->ControlValue(7, Variant(Color(1, 2, 3)));
  EXPECT_EQ(m->ControlValue(-1).ColorValue().ToPixel(), makePixel(1, 2, 3));
  DictionaryRef d = m->Settings();
  ASSERT_EQ(d->Count(), 1) << "only the written key";
  EXPECT_EQ(d->Value("Tone").Type(), Variant::TypeColor);
}

namespace {

// A setting stored as a percentage of its member.
class PercentModule : public TabledModule<> {
public:
  float Share = 0;
  PercentModule() { settings.Add("Share", SettingsTable::Scaled(&Share, 100), 100, 25.0); }
};

} // namespace

TEST(SettingsTable, AMappedSettingKeepsItsDefaultAndResetInTheStoredForm) {
  auto m = effectModule::Make<PercentModule>();
  m->ResetSettings();
  EXPECT_FLOAT_EQ(m->Share, 0.25f);
  EXPECT_DOUBLE_EQ(m->Settings()->Value("Share").DoubleValue(), 25);
  m->Settings(Dictionary::Create());
  EXPECT_FLOAT_EQ(m->Share, 1.0f);
}
