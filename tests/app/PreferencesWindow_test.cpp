/*
 * Drives the preferences window through its controls and checks what reaches the application
 * object and the stored preferences. State is set before open(), because the controls are filled
 * from it on opening. The e-mail row and the metadata boxes take effect at once, while the text
 * fields are checked after Close(). Several tests drop the preferences held in memory after
 * closing, so that the values they then read must have come from the file.
 */
#include "app/PreferencesWindow.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>
#include <vector>

#include "app/Preferences.h"
#include "platform/corefoundation/CFPreferences.h"
#include "tests/app/AppTestSupport.h"

namespace {

class PreferencesWindowTest : public AppTest {
protected:
  void SetUp() override {
    AppTest::SetUp();
    // Set before a window is opened: the tests of the first opening and of the untouched close
    // expect exactly this name, and "Mail" is the stored name behind the row captioned "Apple
    // Mail".
    app().usersFullName = "Account Holder";
    app().usersEmailApp = "Mail";
  }
  PreferencesWindow& open() {
    PreferencesWindow& w = PreferencesWindow::Instance();
    w.Show();
    return w;
  }
};

TEST_F(PreferencesWindowTest, FirstOpeningShowsTheDetailsAndTheDefaults) {
  PreferencesWindow& w = open();
  EXPECT_EQ(w.Title(), "Preferences");
  EXPECT_EQ(w.Width(), 500);
  EXPECT_EQ(w.Height(), 272);
  EXPECT_EQ(w.contactName.text(), "Account Holder");
  EXPECT_EQ(w.contactLink.text(), "");
  EXPECT_EQ(w.copyright.text(), "");
  EXPECT_EQ(w.eMailApp.currentText(), "Apple Mail");
  EXPECT_FALSE(w.autoHideUploads.isChecked());
  EXPECT_FALSE(w.IncludeMyDetailsInMetaData.isChecked());
  EXPECT_TRUE(w.IncludeMetaData.isChecked());
  // Hidden, yet still in use: the tests further down read the update period through this control's
  // current row.
  EXPECT_TRUE(w.updateCheck.isHidden());
  EXPECT_TRUE(w.stText[4].isHidden());
  EXPECT_EQ(w.stText[3].text(), "E-mail Application:");
  // The field ends at 182 + 258 = 440 and the button starts at 452, which leaves a gap of 12 on
  // the same line.
  EXPECT_EQ(w.copyright.geometry(), QRect(182, 78, 258, 22));
  EXPECT_EQ(w.copyRightButton.geometry(), QRect(452, 78, 22, 22));
}

TEST_F(PreferencesWindowTest, TheCopyrightButtonPutsTheSignInPlaceOfTheSelection) {
  PreferencesWindow& w = open();
  w.copyright.setText("2026 Ana Lima");
  // Selects "2026", so the sign replaces those four characters and the space before the name
  // stays.
  w.copyright.setSelection(0, 4);
  w.copyRightButton.Push();
  EXPECT_EQ(w.copyright.text(), QString::fromUtf8("\u00A9 Ana Lima"));
  // Moving the cursor drops any selection, so the second push can only insert, here at the end of
  // the text.
  w.copyright.setCursorPosition(w.copyright.text().size());
  w.copyRightButton.Push();
  EXPECT_EQ(w.copyright.text(), QString::fromUtf8("\u00A9 Ana Lima\u00A9"));
}

TEST_F(PreferencesWindowTest, TabWalksTheFieldsAndBoxesButNeverTheCopyrightButton) {
  PreferencesWindow& w = open();
  w.activateWindow();
  QApplication::setActiveWindow(&w);
  // Qt reports a focus widget only while a window of the program is active; without this wait
  // focusWidget() could be null and the key clicks would have no target.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w, 2000));
  EXPECT_EQ(w.copyRightButton.focusPolicy(), Qt::NoFocus);
  w.contactName.setFocus(Qt::TabFocusReason);
  const std::vector<QWidget*> order = {
      &w.contactLink, &w.copyright,       &w.IncludeMyDetailsInMetaData,
      &w.eMailApp,    &w.IncludeMetaData, &w.autoHideUploads};
  for (QWidget* next : order) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), next);
  }
  // Seven stops are named above, so twelve more presses run past the last one and round again,
  // where a button reached only by wrapping would show up.
  for (int i = 0; i < 12; ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), &w.copyRightButton);
  }
}

TEST_F(PreferencesWindowTest, AnEmailRowTakesEffectAtOnceAndACaseVariantSelectsItsRow) {
  app().usersEmailApp = "entourage";
  PreferencesWindow& w = open();
  // The lower-case "entourage" finds the row of "Entourage", which is row 1 as rows count from 0.
  EXPECT_EQ(w.eMailApp.currentIndex(), 1);
  w.eMailApp.setCurrentIndex(3);
  // Checked before Close(), which proves that the row change alone updates the application.
  EXPECT_EQ(app().usersEmailApp, "Eudora");
  w.Close();
  CFPreferencesDiscardForTesting();
  EXPECT_EQ(Preferences::Value("usersEmailApp", "").StringValue(), "Eudora");
}

TEST_F(PreferencesWindowTest, MetadataBoxesWriteTheirKeysAtEachClick) {
  PreferencesWindow& w = open();
  QTest::mouseClick(&w.IncludeMyDetailsInMetaData, Qt::LeftButton);
  // The default given is the opposite of the expected value here and two lines below, so a key
  // that was not written fails the test.
  EXPECT_TRUE(Preferences::Value("uploads.IncludeMyDetails", false).BooleanValue());
  QTest::mouseClick(&w.IncludeMetaData, Qt::LeftButton);
  EXPECT_FALSE(Preferences::Value("uploads.IncludeMetaData", true).BooleanValue());
  // Neither box changes the other.
  EXPECT_TRUE(w.IncludeMyDetailsInMetaData.isChecked());
}

TEST_F(PreferencesWindowTest, ClosingStoresEverythingAndTheNextOpeningShowsIt) {
  // The period doubles as the row number: 3 is stored here and row 3 is expected at the second
  // opening.
  Preferences::Value("UpdateCheckPeriod") = 3;
  PreferencesWindow& w = open();
  w.contactName.setText("");
  w.contactLink.setText("ana@example.org");
  w.copyright.setText("(c) Ana");
  QTest::mouseClick(&w.autoHideUploads, Qt::LeftButton);
  w.Close();
  EXPECT_EQ(app().usersFullName, "");
  CFPreferencesDiscardForTesting();
  // The default "x" tells a stored empty name from a missing key, which would read as "x".
  EXPECT_EQ(Preferences::Value("usersFullName", "x").StringValue(), "");
  EXPECT_EQ(Preferences::Value("usersContactLink", "").StringValue(), "ana@example.org");
  EXPECT_EQ(Preferences::Value("usersCopyright", "").StringValue(), "(c) Ana");
  EXPECT_TRUE(Preferences::Value("uploadQueue.AutoHide", false).BooleanValue());
  EXPECT_EQ(Preferences::Value("UpdateCheckPeriod", 0).IntegerValue(), 3);
  EXPECT_TRUE(Preferences::Value("userTagImages", false).BooleanValue() == app().userTagImages);

  PreferencesWindow& again = open();
  EXPECT_EQ(again.contactLink.text(), "ana@example.org");
  EXPECT_TRUE(again.autoHideUploads.isChecked());
  EXPECT_EQ(again.updateCheck.currentIndex(), 3);
}

TEST_F(PreferencesWindowTest, APeriodOutsideTheRowsIsWrittenBackAsItWasRead) {
  Preferences::Value("UpdateCheckPeriod") = 9;
  PreferencesWindow& w = open();
  // 9 matches no row, so row 0 is shown, but closing must keep the 9 and not store the row on
  // display.
  EXPECT_EQ(w.updateCheck.currentIndex(), 0);
  w.Close();
  EXPECT_EQ(Preferences::Value("UpdateCheckPeriod", 0).IntegerValue(), 9);
}

TEST_F(PreferencesWindowTest, ClosingUntouchedStillWritesAndSynchronises) {
  PreferencesWindow& w = open();
  w.Close();
  CFPreferencesDiscardForTesting();
  // Again the defaults, -1 and true, differ from what is expected, so both keys must have been
  // written although nothing was touched.
  EXPECT_EQ(Preferences::Value("UpdateCheckPeriod", -1).IntegerValue(), 0);
  EXPECT_FALSE(Preferences::Value("uploadQueue.AutoHide", true).BooleanValue());
  EXPECT_EQ(Preferences::Value("usersFullName", "").StringValue(), "Account Holder");
}

TEST_F(PreferencesWindowTest, TheMenuCommandShowsTheOneWindow) {
  EXPECT_TRUE(app().EditPreferences_Action());
  PreferencesWindow& w = PreferencesWindow::Instance();
  EXPECT_TRUE(w.Visible());
  EXPECT_TRUE(app().EditPreferences_Action());
  EXPECT_EQ(&PreferencesWindow::Instance(), &w);
}

} // namespace
