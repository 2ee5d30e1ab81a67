/*
 * Exercises the shared colour panel through its observers, the helper and the menu entry that
 * shows and hides it. Picks are injected with NSColorPanelPickForTesting and reach the registered
 * observers, which record them in a Listener. The panel is reached through static calls, so its
 * visibility and colour carry over from one call to the next, and the fixture closes it after each
 * test. Missing classes and functions are simulated by scope objects, and the panel works again
 * once they are gone.
 */
#include <gtest/gtest.h>

#include <QColorDialog>
#include <QPointer>

#include "foundation_bridge/Cocoa.h"
#include "platform/cocoa/ColorPanel.h"
#include "platform/corefoundation/SystemLibraries.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/Localization.h"
#include "platform/framework/System.h"
#include "platform/framework/Window.h"
#include "uikit/windows/MyColorPanelHelper.h"
#include "uikit/windows/NSColorPanel.h"
#include "uikit/windows/NSColorPanelObserver.h"
#include "uikit/windows/ShowColorsMenuItem.h"

namespace {

// Counts what an observer hears.
struct Listener {
  NSColorPanelObserver observer;
  std::vector<RGBAColorRef> colours;
  int closed = 0;
  // Both callbacks capture this, so a Listener must stay where it was built: a copy would carry
  // callbacks that still write into the first one.
  Listener() {
    observer.ColorChanged = [this](const RGBAColorRef& c) { colours.push_back(c); };
    observer.PanelClosed = [this] { ++closed; };
  }
};

// The user picks a colour in the panel.
void pick(const QColor& c) {
  NSColorPanelPickForTesting(c);
}

class ColorPanel : public ::testing::Test {
protected:
  // Keeps a panel shown by one test from still being visible when the next one starts.
  void TearDown() override { NSColorPanel::Close(); }
};

TEST_F(ColorPanel, EveryObserverHearsEveryPickWithItsOwnColour) {
  Listener a, b;
  ASSERT_TRUE(a.observer.IsBridged());
  pick(QColor(255, 0, 0));
  ASSERT_EQ(a.colours.size(), 1u);
  ASSERT_EQ(b.colours.size(), 1u);
  // This compares pointers, not values: each observer must get a colour object of its own.
  EXPECT_NE(a.colours[0].get(), b.colours[0].get());
  EXPECT_FLOAT_EQ(a.colours[0]->Red, 1);
  EXPECT_FLOAT_EQ(a.colours[0]->Green, 0);
  EXPECT_FLOAT_EQ(a.colours[0]->Alpha, 1);
}

TEST_F(ColorPanel, AColourTheProgramSetsIsNoPick) {
  Listener a;
  NSColorPanel::SetColor(std::make_shared<RGBAColor>(0.0f, 1.0f, 0.0f, 0.5f));
  EXPECT_TRUE(a.colours.empty());
  const RGBAColorRef now = NSColorPanel::SelectedRGBAColor();
  EXPECT_NEAR(now->Green, 1, 1e-3);
  // 0.5 has no exact 8-bit step: 127/255 is 0.498 and 128/255 is 0.502, both within 0.01 but
  // outside the 1e-3 used for green.
  EXPECT_NEAR(now->Alpha, 0.5, 0.01);
  EXPECT_THROW(NSColorPanel::SetColor(nullptr), NilObjectException);
}

TEST_F(ColorPanel, RegistrationsAddUpAndOneUnregisterEndsThem) {
  Listener a;
  // Construction has already registered the observer, so with this second registration a single
  // pick arrives twice.
  a.observer.Register();
  pick(QColor(1, 2, 3));
  EXPECT_EQ(a.colours.size(), 2u);
  // One call drops both registrations, so the next pick leaves the count at 2.
  a.observer.Unregister();
  pick(QColor(4, 5, 6));
  EXPECT_EQ(a.colours.size(), 2u);
}

TEST_F(ColorPanel, ADestroyedObserverLeavesTheOthersServed) {
  Listener a;
  {
    Listener gone;
    pick(QColor(9, 9, 9));
    EXPECT_EQ(gone.colours.size(), 1u);
  }
  pick(QColor(8, 8, 8));
  EXPECT_EQ(a.colours.size(), 2u);
  // The bridge class is made once.
  EXPECT_TRUE(Cocoa::ClassRef("NSColorPanelObserverBridge"));
}

TEST_F(ColorPanel, AFailingObserverIsLoggedAndTheOthersStillHear) {
  std::vector<std::string> log;
  System::SetLogSinkForTesting([&](const std::string& l) { log.push_back(l); });
  NSColorPanelObserver failing;
  failing.ColorChanged = [](const RGBAColorRef&) { throw RuntimeException("boom"); };
  Listener fine;
  pick(QColor(20, 30, 40));
  // The sink refers to the local log, so it has to be removed before log goes out of scope.
  System::SetLogSinkForTesting(nullptr);
  EXPECT_EQ(fine.colours.size(), 1u);
  ASSERT_FALSE(log.empty());
  EXPECT_NE(log[0].find("boom"), std::string::npos);
}

TEST_F(ColorPanel, ClosingByAnyMeansIsHeard) {
  Listener a;
  NSColorPanel::Show();
  EXPECT_TRUE(NSColorPanel::Visible());
  NSColorPanelDialogForTesting()->close(); // the panel's own close control
  EXPECT_FALSE(NSColorPanel::Visible());
  EXPECT_EQ(a.closed, 1);
  NSColorPanel::Show();
  // Closing through the class must add one notice, not two, which takes the total from 1 to 2.
  NSColorPanel::Close();
  EXPECT_EQ(a.closed, 2);
}

// The panel ends with the program's windows, before the application object,
// and a later use makes it anew.
TEST_F(ColorPanel, ThePanelEndsWhenTheWindowsAreReleased) {
  NSColorPanel::Show();
  // A QPointer turns null when its object is deleted, so the later check tells a destroyed dialog
  // from a merely hidden one.
  const QPointer<QColorDialog> dialog = NSColorPanelDialogForTesting();
  ASSERT_TRUE(dialog && dialog->isVisible());
  ReleaseSharedWindows();
  EXPECT_FALSE(dialog);
  EXPECT_FALSE(NSColorPanel::Visible());
  NSColorPanel::Show();
  EXPECT_TRUE(NSColorPanel::Visible());
}

TEST_F(ColorPanel, HelperShowsAHiddenPanelAndSetsTheColour) {
  MyColorPanelHelper helper;
  EXPECT_EQ(helper.currentControl, -1);
  EXPECT_FALSE(helper.PanelVisible());
  helper.ShowPanel(RGB(0, 0, 255));
  EXPECT_TRUE(helper.PanelVisible());
  EXPECT_NEAR(NSColorPanel::SelectedRGBAColor()->Blue, 1, 1e-3);
  // The panel is already visible here, so this shows that the colour is also set when nothing has
  // to be opened.
  helper.ShowPanel(RGB(255, 0, 0));
  EXPECT_NEAR(NSColorPanel::SelectedRGBAColor()->Red, 1, 1e-3);
  helper.HidePanel();
  EXPECT_FALSE(helper.PanelVisible());
}

TEST_F(ColorPanel, MenuEntryFollowsThePanel) {
  ShowColorsMenuItem item;
  item.Event_EnableMenu();
  EXPECT_EQ(item.Text, "Show Colors");
  EXPECT_EQ(item.KeyboardShortcut, "Ctrl+Shift+C");
  EXPECT_FALSE(item.AutoEnable);
  EXPECT_FALSE(item.Event_Action());
  EXPECT_TRUE(NSColorPanel::Visible());
  const RGBAColorRef c = NSColorPanel::SelectedRGBAColor();
  EXPECT_NEAR(c->Green, 0.5, 0.01);
  EXPECT_NEAR(c->Alpha, 0.75, 0.01);
  // The caption depends on the panel's visibility at the time of this event, so the event is sent
  // again after each toggle.
  item.Event_EnableMenu();
  EXPECT_EQ(item.Text, "Hide Colors");
  EXPECT_TRUE(item.Enabled);
  item.Event_Action();
  EXPECT_FALSE(NSColorPanel::Visible());
  Localization::SetText(Localization::CurrentLanguage(), "NSColorPanel.Show Colors",
                        "Farben einblenden");
  item.Event_EnableMenu();
  EXPECT_EQ(item.Text, "Farben einblenden");
  // The replaced text is global and would otherwise reach the captions of later tests.
  Localization::ClearTexts();
}

TEST_F(ColorPanel, MissingClassesAndFunctionsRaise) {
  {
    // The inner scope ends before the next part, so the exceptions below come from the missing
    // function and not from the missing class.
    ScopedHiddenObjCClass hidden("NSColorPanel");
    EXPECT_THROW(NSColorPanel::Show(), CocoaUnregisteredClassException);
    EXPECT_THROW(NSColorPanel::Visible(), CocoaUnregisteredClassException);
  }
  // This local is destroyed when the test body returns, before TearDown calls Close, which would
  // throw while the function is hidden.
  SystemLibraries::ScopedHiddenFunction noSend("Cocoa.framework", "objc_msgSend");
  EXPECT_THROW(NSColorPanel::Close(), FunctionNotFoundException);
  EXPECT_THROW(NSColorPanelObserver(), FunctionNotFoundException);
}

} // namespace
