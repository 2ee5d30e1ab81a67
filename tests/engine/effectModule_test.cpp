#include "engine/effectModule.h"

#include <gtest/gtest.h>

#include "EngineFakes.h"
#include "engine/EffectModuleDivider.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/MenuPresenter.h"

namespace {

class BareModule : public effectModule {};

// A module with one pop-up row whose chosen index it records.
class MenuModule : public effectModule {
public:
  Variant last = Variant("unset");
  bool handlesMenu = false;

protected:
  void init() override {
    auto row = EffectModuleControl::Create("Shape:", EffectModuleControl::kPopupMenu);
    row->Menu = MenuItem::Create("");
    for (const char* t : {"Square", "Oval", "Heart"})
      row->Menu->Append(MenuItem::Create(t));
    AddControl(row);
    AddControl(EffectModuleControl::Create("Font:", EffectModuleControl::kPopupMenu));
  }
  void controlValueSet(int32_t, const Variant& v) override { last = v; }
  bool ShowMenu(int32_t, int32_t, int32_t) override { return handlesMenu; }
};

struct MenuAnswer {
  ~MenuAnswer() { SetMenuPresenterFakeForTesting(nullptr); }
  explicit MenuAnswer(int choice) {
    SetMenuPresenterFakeForTesting([choice](MenuItem& m, int, int) { return m.Item(choice); });
  }
};

} // namespace

TEST(effectModule, ANewModuleWithNoEventsPassesThePictureThrough) {
  auto m = effectModule::Make<BareModule>();
  EXPECT_EQ(m->ID, "");
  EXPECT_EQ(m->Name, "");
  EXPECT_EQ(m->ControlCount(), 0);
  EXPECT_FALSE(m->Enabled());
  EXPECT_TRUE(m->ControlValue(0).IsNull());
  ProcessorContainer c;
  c.picture = Picture::Create(4, 4);
  PictureRef before = c.picture;
  m->Apply(c);
  EXPECT_EQ(c.picture, before);
  EXPECT_TRUE(m->PushButton(0));
  bool flag = false;
  EXPECT_FALSE(m->MouseDown(0.5f, 0.5f, flag));
  EXPECT_EQ(m->MouseCursor(1), nullptr);
  EXPECT_EQ(m->ChangeSourceDimensions(c.picture), nullptr);
}

TEST(effectModule, EnabledIsWrittenAfterTheModulesOwnKeys) {
  auto m = effectModule::Make<RecordingModule>();
  EXPECT_FALSE(m->Settings()->HasKey("Enabled"));
  m->Enabled(true);
  DictionaryRef d = m->Settings();
  EXPECT_EQ(d->Key(0).StringValue(), "add");
  EXPECT_TRUE(d->Value("Enabled").BooleanValue());
}

TEST(effectModule, LoadingSettingsRaisesEnabledChangedOnceAfterTheLoad) {
  auto m = effectModule::Make<RecordingModule>();
  m->Enabled(true);
  EXPECT_EQ(m->enabledChanged, 1);
  auto d = Dictionary::Create();
  d->Value("add", 7);
  m->Settings(d); // no "Enabled": the module is switched off
  EXPECT_EQ(m->add, 7);
  EXPECT_FALSE(m->Enabled());
  EXPECT_EQ(m->enabledChanged, 2);
  m->Enabled(false);
  EXPECT_EQ(m->enabledChanged, 3);
  EXPECT_THROW(m->Settings(nullptr), NilObjectException);
}

TEST(effectModule, AboutToChangeReachesOnlyAnAttachedPanel) {
  auto m = effectModule::Make<RecordingModule>("X");
  FakePanel panel;
  m->AboutToChange();
  EXPECT_TRUE(panel.undoPoints.empty());
  m->Parent = &panel;
  m->AboutToChange();
  EXPECT_EQ(panel.undoPoints, std::vector<std::string>{"X"});
}

TEST(effectModule, PopupChoiceIsHandedToTheModule) {
  auto m = effectModule::Make<MenuModule>();
  {
    MenuAnswer answer(2);
    m->fireShowMenu(0, 10, 20);
  }
  EXPECT_EQ(m->last.IntegerValue(), 2);
  EXPECT_TRUE(m->Control(0)->Menu->Item(2)->Checked);
  EXPECT_FALSE(m->Control(0)->Menu->Item(0)->Checked);
}

TEST(effectModule, DismissedPopupOrMissingMenuHandsNoChoice) {
  auto m = effectModule::Make<MenuModule>();
  {
    MenuAnswer pick(1);
    m->fireShowMenu(0, 0, 0);
  }
  SetMenuPresenterFakeForTesting([](MenuItem&, int, int) { return MenuItemRef(); });
  m->fireShowMenu(0, 0, 0); // dismissed, although entry 1 bears the check mark
  EXPECT_EQ(m->last.IntegerValue(), EffectModuleControl::kNoChoice);
  m->last = Variant();
  m->fireShowMenu(1, 0, 0); // a pop-up row without a menu
  EXPECT_EQ(m->last.IntegerValue(), EffectModuleControl::kNoChoice);
  SetMenuPresenterFakeForTesting(nullptr);
  EXPECT_THROW(m->fireShowMenu(5, 0, 0), OutOfBoundsException);
}

TEST(effectModule, AModuleThatShowsItsOwnMenuGetsNoValue) {
  auto m = effectModule::Make<MenuModule>();
  m->handlesMenu = true;
  m->fireShowMenu(0, 0, 0);
  EXPECT_EQ(m->last.StringValue(), "unset");
}

TEST(EffectModuleDivider, IsADisabledHeadingWithoutRows) {
  auto icon = Picture::Create(2, 2);
  auto d = EffectModuleDivider::Make("Fixing Tools", icon, "13800731-3A58-8384-7FA5-1EE8C82249C9");
  EXPECT_EQ(d->Name, "Fixing Tools");
  EXPECT_EQ(d->ID, "13800731-3A58-8384-7FA5-1EE8C82249C9");
  EXPECT_EQ(d->Icon, icon);
  EXPECT_EQ(d->ControlCount(), 0);
  EXPECT_FALSE(d->Enabled());
  EXPECT_EQ(d->Settings()->Count(), 0);
  ProcessorContainer c;
  c.picture = Picture::Create(3, 3);
  PictureRef before = c.picture;
  d->Apply(c);
  EXPECT_EQ(c.picture, before);
}

TEST(EffectModuleControl, ANewRowIsAnEmptyTextRow) {
  EffectModuleControl row;
  EXPECT_EQ(row.Caption, "");
  EXPECT_EQ(row.Type, EffectModuleControl::kText);
  EXPECT_EQ(row.Menu, nullptr);
  EXPECT_EQ(row.DrawLine, 0);
  EXPECT_EQ(row.ShowMenu(0, 0), EffectModuleControl::kNoChoice);
}
