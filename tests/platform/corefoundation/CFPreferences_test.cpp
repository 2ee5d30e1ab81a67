#include "platform/corefoundation/CFPreferences.h"

#include <QFile>
#include <QFileInfo>
#include <QDir>
#include <QTemporaryDir>
#include <cstdlib>
#include <gtest/gtest.h>

#include "platform/corefoundation/CFArray.h"
#include "platform/corefoundation/CFBundle.h"
#include "platform/corefoundation/CFData.h"
#include "platform/corefoundation/CFDate.h"
#include "platform/corefoundation/CFDictionary.h"
#include "platform/corefoundation/CFNumber.h"
#include "platform/corefoundation/CFString.h"

namespace {

class PreferencesTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    const char* old = getenv("XDG_CONFIG_HOME");
    hadOld = old != nullptr;
    if (old) saved = old;
    setenv("XDG_CONFIG_HOME", dir.path().toUtf8().constData(), 1);
    CFPreferencesDiscardForTesting();
  }
  void TearDown() override {
    CFPreferencesDiscardForTesting();
    if (hadOld) setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
    else unsetenv("XDG_CONFIG_HOME");
  }
  CFStringRef app() { return CFSTR("kCFPreferencesCurrentApplication"); }
  QString file() {
    return dir.filePath(QString::fromStdString(CFStringGetUTF8String(CFBundleGetIdentifier(CFBundleGetMainBundle()))) + ".plist");
  }
  QTemporaryDir dir;
  bool hadOld = false;
  std::string saved;
};

TEST_F(PreferencesTest, EveryValueTypeComesBackFromAFreshStore) {
  int32_t i32 = 42;
  int64_t i64 = int64_t(1) << 40;
  double d = 0.75;
  const UInt8 bytes[] = {1, 0, 2};
  CFMutableDictionaryRef nested = CFDictionaryCreateMutable(nullptr, 0, &kCFTypeDictionaryKeyCallBacks, &kCFTypeDictionaryValueCallBacks);
  CFDictionarySetValue(nested, CFSTR("x"), kCFBooleanFalse);
  const void* items[] = {CFSTR("a"), CFSTR("b")};
  struct Entry {
    const char* key;
    CFTypeRef value;
  } entries[] = {{"text", CFStringCreateWithUTF8String("Jos\xC3\xA9")},
                 {"int", CFNumberCreate(nullptr, kCFNumberSInt32Type, &i32)},
                 {"long", CFNumberCreate(nullptr, kCFNumberSInt64Type, &i64)},
                 {"real", CFNumberCreate(nullptr, kCFNumberFloat64Type, &d)},
                 {"bool", CFRetain(kCFBooleanTrue)},
                 {"date", CFDateCreate(nullptr, 12345.0)},
                 {"data", CFDataCreate(nullptr, bytes, 3)},
                 {"list", CFArrayCreate(nullptr, items, 2, &kCFTypeArrayCallBacks)},
                 {"dict", nested}};
  for (const Entry& e : entries) {
    CFStringRef k = CFStringCreateWithUTF8String(e.key);
    CFPreferencesSetAppValue(k, e.value, app());
    CFRelease(k);
  }
  ASSERT_TRUE(CFPreferencesAppSynchronize(app()));
  ASSERT_TRUE(QFile::exists(file()));
  CFPreferencesDiscardForTesting();
  for (const Entry& e : entries) {
    CFStringRef k = CFStringCreateWithUTF8String(e.key);
    CFPropertyListRef back = CFPreferencesCopyAppValue(k, app());
    EXPECT_TRUE(CFEqual(back, e.value)) << e.key;
    EXPECT_EQ(CFGetTypeID(back), CFGetTypeID(e.value)) << e.key;
    if (back) CFRelease(back);
    CFRelease(k);
    CFRelease(e.value);
  }
}

TEST_F(PreferencesTest, WritesAreSeenAtOnceAndTheIdentifierNamesTheSameDomain) {
  CFStringRef id = CFBundleGetIdentifier(CFBundleGetMainBundle());
  ASSERT_NE(id, nullptr);
  CFPreferencesSetAppValue(CFSTR("HUDTransparency"), CFSTR("0.8"), app());
  CFPropertyListRef v = CFPreferencesCopyAppValue(CFSTR("HUDTransparency"), id);
  EXPECT_TRUE(CFEqual(v, CFSTR("0.8")));
  CFRelease(v);
  EXPECT_FALSE(QFile::exists(file()));
  CFPreferencesSetAppValue(CFSTR("HUDTransparency"), nullptr, id);
  EXPECT_EQ(CFPreferencesCopyAppValue(CFSTR("HUDTransparency"), app()), nullptr);
  EXPECT_TRUE(CFPreferencesAppSynchronize(app()));
}

TEST_F(PreferencesTest, TheStoreKeepsItsOwnCopy) {
  CFMutableArrayRef list = CFArrayCreateMutable(nullptr, 0, &kCFTypeArrayCallBacks);
  CFArrayAppendValue(list, CFSTR("one"));
  CFPreferencesSetAppValue(CFSTR("list"), list, app());
  CFArrayAppendValue(list, CFSTR("two"));
  auto back = static_cast<CFArrayRef>(CFPreferencesCopyAppValue(CFSTR("list"), app()));
  EXPECT_EQ(CFArrayGetCount(back), 1);
  CFRelease(back);
  CFRelease(list);
}

TEST_F(PreferencesTest, RefusesValuesAndDomainsItCannotStore) {
  CFPreferencesSetAppValue(CFSTR("null"), kCFNull, app());
  EXPECT_EQ(CFPreferencesCopyAppValue(CFSTR("null"), app()), nullptr);
  CFStringRef escape = CFStringCreateWithUTF8String("../escape");
  CFPreferencesSetAppValue(CFSTR("k"), CFSTR("v"), escape);
  EXPECT_EQ(CFPreferencesCopyAppValue(CFSTR("k"), escape), nullptr);
  EXPECT_FALSE(CFPreferencesAppSynchronize(escape));
  CFRelease(escape);
  EXPECT_FALSE(QFile::exists(QFileInfo(dir.path()).dir().filePath("escape.plist")));
}

TEST_F(PreferencesTest, AnUnreadableFileIsKeptAside) {
  QFile bad(file());
  ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
  bad.write("<plist><dict><key>x</key>");
  bad.close();
  EXPECT_EQ(CFPreferencesCopyAppValue(CFSTR("x"), app()), nullptr);
  CFPreferencesSetAppValue(CFSTR("y"), kCFBooleanTrue, app());
  ASSERT_TRUE(CFPreferencesAppSynchronize(app()));
  EXPECT_TRUE(QFile::exists(file() + ".unreadable"));
  CFPreferencesDiscardForTesting();
  EXPECT_EQ(CFPreferencesCopyAppValue(CFSTR("y"), app()), kCFBooleanTrue);
}

} // namespace
