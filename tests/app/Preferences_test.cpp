#include "app/Preferences.h"

#include <gtest/gtest.h>

#include "platform/corefoundation/CFPreferences.h"
#include "platform/framework/Collection.h"
#include "platform/framework/Dictionary.h"
#include "tests/app/AppTestSupport.h"

namespace {

class PreferencesTest : public AppTest {
protected:
  FolderItemRef prefsFile() { return temp("config/" + Preferences::ID + ".plist"); }
  int failureLines() const {
    int n = 0;
    for (const std::string& l : logLines)
      n += l.rfind("CFPreferencesAppSynchronize failed: lastWrittenValue = ", 0) == 0;
    return n;
  }
};

TEST_F(PreferencesTest, ReadsTheDefaultUntilAValueIsStoredAndNumbersComeBackAsDoubles) {
  EXPECT_EQ(Preferences::Value("imageBrowser.IconSize", 128).IntegerValue(), 128);
  Preferences::Value("imageBrowser.IconSize") = 200;
  const Variant v = Preferences::Value("imageBrowser.IconSize", 128);
  EXPECT_EQ(v.Type(), Variant::TypeDouble);
  EXPECT_EQ(v.DoubleValue(), 200.0);
}

TEST_F(PreferencesTest, FalseIsReadBackOverATrueDefaultAndKeysAreExact) {
  Preferences::Value("MainWindow.myStylesBar.visible") = false;
  EXPECT_FALSE(Preferences::Value("MainWindow.myStylesBar.visible", true).BooleanValue());
  EXPECT_TRUE(Preferences::Value("MainWindow.myStylesBar.Visible", true).BooleanValue());
}

TEST_F(PreferencesTest, NilAndValuesWithoutAStoredFormRemoveTheKey) {
  Preferences::Value("rbToolBar.Mode") = 3;
  Preferences::Value("rbToolBar.Mode") = Variant();
  EXPECT_EQ(Preferences::Value("rbToolBar.Mode", 7).IntegerValue(), 7);
  Preferences::Value("rbToolBar.Mode") = 3;
  Preferences::Value("rbToolBar.Mode") = Variant(Collection::Create());
  EXPECT_EQ(Preferences::Value("rbToolBar.Mode", 7).IntegerValue(), 7);
}

TEST_F(PreferencesTest, AColourIsReadBackAsItsText) {
  const Color c(0x12, 0x34, 0x56);
  Preferences::Value("someColour") = c;
  const Variant back = Preferences::Value("someColour", 0);
  EXPECT_EQ(back.Type(), Variant::TypeString);
  EXPECT_EQ(back.StringValue(), Variant(c).StringValue());
}

TEST_F(PreferencesTest, TheLastWriteIsDescribed) {
  Preferences::Value("rbToolBar.Mode") = 1;
  EXPECT_EQ(Preferences::lastWrittenValue, "Writing: rbToolBar.Mode : " + Variant(1).StringValue());
  Preferences::Value("rbToolBar.Size") = Variant(Dictionary::Create());
  EXPECT_EQ(Preferences::lastWrittenValue, "Writing: rbToolBar.Size : Dictionary");
}

TEST_F(PreferencesTest, ValuesReachTheFileOnlyWhenSynchronised) {
  Preferences::Value("usersFullName") = "Ana Lima";
  EXPECT_FALSE(prefsFile()->Exists());
  Preferences::Synchronize();
  EXPECT_TRUE(prefsFile()->Exists());
  EXPECT_EQ(Preferences::LastError, 0);
  CFPreferencesDiscardForTesting();
  EXPECT_EQ(Preferences::Value("usersFullName", "").StringValue(), "Ana Lima");
}

TEST_F(PreferencesTest, ASynchronisationThatLeavesTheFileAsItWasIsLogged) {
  // Before the file exists: no line, whatever happens.
  Preferences::Synchronize();
  EXPECT_FALSE(Preferences::LastPrefsUpdate.has_value());
  EXPECT_EQ(failureLines(), 0);

  Preferences::Value("usersCopyright") = "(c) 2026";
  Preferences::Synchronize();
  EXPECT_EQ(failureLines(), 0);

  // Nothing changed since: the file stays untouched, and that is logged.
  Preferences::Synchronize();
  EXPECT_EQ(Preferences::LastError, 0);
  EXPECT_TRUE(Preferences::LastPrefsUpdate.has_value());
  ASSERT_EQ(failureLines(), 1);
  EXPECT_NE(logLines.back().find("Writing: usersCopyright : (c) 2026"), std::string::npos);

  // A change right away rewrites the file: no line.
  Preferences::Value("usersCopyright") = "(c) 2027";
  Preferences::Synchronize();
  EXPECT_EQ(failureLines(), 1);
}

} // namespace
