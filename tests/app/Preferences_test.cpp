/*
 * Follows preference values from assignment to the property list on disk and back.
 * Preferences::Value with a key alone is assigned to, and with a second argument it reads, falling
 * back on that default. Assignments stay in memory until Synchronize() writes the file, after
 * which the static members tell how it went and what was written last. The fixture locates the
 * file in the temporary config folder and counts the log lines of synchronisations that left the
 * file unchanged.
 */
#include "app/Preferences.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "foundation_bridge/CFPreferences.h"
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
    // rfind limited to position 0 matches only at the start of the line, so it is a prefix test,
    // and its result adds 1 or 0 to the count.
    for (const std::string& l : logLines)
      n += l.rfind("CFPreferencesAppSynchronize failed: lastWrittenValue = ", 0) == 0;
    return n;
  }
};

TEST_F(PreferencesTest, ReadsTheDefaultUntilAValueIsStoredAndNumbersComeBackAsDoubles) {
  EXPECT_EQ(Preferences::Value("imageBrowser.IconSize", 128).IntegerValue(), 128);
  Preferences::Value("imageBrowser.IconSize") = 200;
  const Variant v = Preferences::Value("imageBrowser.IconSize", 128);
  // The integer 200 comes back as the double 200.0: a stored number keeps its value but not its
  // integer type.
  EXPECT_EQ(v.Type(), Variant::TypeDouble);
  EXPECT_EQ(v.DoubleValue(), 200.0);
}

TEST_F(PreferencesTest, FalseIsReadBackOverATrueDefaultAndKeysAreExact) {
  Preferences::Value("MainWindow.myStylesBar.visible") = false;
  // With true as the default, a stored false that was mistaken for a missing key would show. The
  // next line differs in the case of one letter and so gets its default.
  EXPECT_FALSE(Preferences::Value("MainWindow.myStylesBar.visible", true).BooleanValue());
  EXPECT_TRUE(Preferences::Value("MainWindow.myStylesBar.Visible", true).BooleanValue());
}

TEST_F(PreferencesTest, NilAndValuesWithoutAStoredFormRemoveTheKey) {
  Preferences::Value("rbToolBar.Mode") = 3;
  // The 3 is stored first so that reading 7 proves the key was removed and not merely never set.
  // The Collection below has no stored form and removes the key in the same way.
  Preferences::Value("rbToolBar.Mode") = Variant();
  EXPECT_EQ(Preferences::Value("rbToolBar.Mode", 7).IntegerValue(), 7);
  Preferences::Value("rbToolBar.Mode") = 3;
  Preferences::Value("rbToolBar.Mode") = Variant(Collection::Create());
  EXPECT_EQ(Preferences::Value("rbToolBar.Mode", 7).IntegerValue(), 7);
}

TEST_F(PreferencesTest, AColourIsReadBackAsItsText) {
  const Color c(0x12, 0x34, 0x56);
  Preferences::Value("someColour") = c;
  // The default is a number and the stored value a text; as in the table of the next test, the
  // text is returned unconverted.
  const Variant back = Preferences::Value("someColour", 0);
  EXPECT_EQ(back.Type(), Variant::TypeString);
  EXPECT_EQ(back.StringValue(), Variant(c).StringValue());
}

TEST_F(PreferencesTest, AValueThatCannotBeConvertedReadsAsTheDefaultAndIsLoggedOnce) {
  const Variant dictionary(Dictionary::Create());
  // In this table a stored number, text, Boolean or date comes back even when the default has
  // another type. A list is replaced by the default in each of its rows, also when that default is
  // null, and a dictionary comes back only where a dictionary is the default.
  const struct {
    const char* what;
    const char* stored; // as the preference file holds it
    Variant defaultValue;
    bool defaulted; // else the stored value comes back, for the caller to convert
  } cases[] = {
      {"a number where a text is read", "<real>12.5</real>", "", false},
      {"a text where a number is read", "<string>many</string>", 128, false},
      {"a Boolean where a number is read", "<true/>", 0, false},
      {"a date where a number is read", "<date>2008-05-14T10:23:45Z</date>", 0.0, false},
      {"a dictionary where a dictionary is read", "<dict/>", dictionary, false},
      {"a list where a number is read", "<array><integer>1</integer></array>", 128, true},
      {"a dictionary where a text is read", "<dict/>", "Mail", true},
      {"a list where a Boolean is read", "<array/>", true, true},
      {"a list where nothing in particular is read", "<array/>", Variant(), true},
      {"a list where a dictionary is read", "<array/>", dictionary, true},
  };
  const std::string line =
      "The preference \"aKey\" holds a value of another type; its default is used";
  for (const auto& c : cases) {
    // The stream is a temporary, so the file is closed at the end of this statement and complete
    // before the read.
    std::ofstream(prefsFile()->NativePath(), std::ios::binary)
        << "<plist version=\"1.0\"><dict><key>aKey</key>" << c.stored << "</dict></plist>";
    // All cases use the same key, so values and state left from the case before must go before
    // this read, and the log is emptied because the count below is per case.
    CFPreferencesDiscardForTesting();
    CFPreferences::TearDown();
    logLines.clear();
    const Variant read = Preferences::Value("aKey", c.defaultValue);
    // A null result is correct only for a null default, so it is tested apart from Equals. In the
    // other branch a dictionary is told from the default by comparing the objects themselves.
    if (c.defaulted)
      EXPECT_TRUE(read.IsNull() ? c.defaultValue.IsNull() : read.Equals(c.defaultValue)) << c.what;
    else
      EXPECT_FALSE(read.Type() == Variant::TypeObject
                       ? read.ObjectValue() == dictionary.ObjectValue()
                       : read.Equals(c.defaultValue))
          << c.what;
    Preferences::Value("aKey", c.defaultValue); // a second read logs nothing more
    EXPECT_EQ(std::count(logLines.begin(), logLines.end(), line), c.defaulted ? 1 : 0) << c.what;
  }
}

TEST_F(PreferencesTest, TheLastWriteIsDescribed) {
  Preferences::Value("rbToolBar.Mode") = 1;
  EXPECT_EQ(Preferences::lastWrittenValue, "Writing: rbToolBar.Mode : " + Variant(1).StringValue());
  Preferences::Value("rbToolBar.Size") = Variant(Dictionary::Create());
  // A value without a text of its own is described by the name of its type, where the number above
  // is described by its text.
  EXPECT_EQ(Preferences::lastWrittenValue, "Writing: rbToolBar.Size : Dictionary");
}

TEST_F(PreferencesTest, ValuesReachTheFileOnlyWhenSynchronised) {
  Preferences::Value("usersFullName") = "Ana Lima";
  EXPECT_FALSE(prefsFile()->Exists());
  Preferences::Synchronize();
  EXPECT_TRUE(prefsFile()->Exists());
  EXPECT_EQ(Preferences::LastError, 0);
  // Drops the values in memory, so the name read next must come from the file.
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
  // The error code stays 0: the failure is recognised by the unchanged file and not by a reported
  // error.
  EXPECT_EQ(Preferences::LastError, 0);
  EXPECT_TRUE(Preferences::LastPrefsUpdate.has_value());
  ASSERT_EQ(failureLines(), 1);
  // The logged line carries lastWrittenValue, which still describes the assignment made before the
  // first successful synchronisation.
  EXPECT_NE(logLines.back().find("Writing: usersCopyright : (c) 2026"), std::string::npos);

  // A change right away rewrites the file: no line.
  Preferences::Value("usersCopyright") = "(c) 2027";
  Preferences::Synchronize();
  // The count stays at 1, so a rewrite only moments after the previous one must still be
  // recognised as a change.
  EXPECT_EQ(failureLines(), 1);
}

} // namespace
