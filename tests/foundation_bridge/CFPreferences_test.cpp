#include "foundation_bridge/CFPreferences.h"

#include <QDir>
#include <gtest/gtest.h>

#include "platform/framework/Exceptions.h"

#include "PreferencesScope.h"
#include "foundation_bridge/CFBundle.h"
#include "foundation_bridge/CFType.h"
#include "platform/corefoundation/CFNumber.h"
#include "platform/framework/Collection.h"
#include "platform/framework/Dictionary.h"

namespace {

CFStringPtr key(const char* k) { return std::make_shared<CFString>(k); }

TEST(CFPreferences, EveryValueTypeSurvivesARestart) {
  PreferencesScope store;
  auto list = Collection::Create();
  list->Add("a");
  list->Add(2);
  auto nested = Dictionary::Create();
  nested->Value("inner", 1.5);
  const Variant values[] = {Variant("Jos\xC3\xA9"), Variant(int32_t(42)), Variant(2.25), Variant(true),
                            Variant(Date(2011, 4, 5, 6, 7, 8)), Variant(list), Variant(nested)};
  for (size_t i = 0; i < std::size(values); ++i) {
    CFTypePtr v = CFType::CreateWithVariant(values[i]);
    CFPreferences::SetValue(key(("k" + std::to_string(i)).c_str()), v->Handle());
  }
  ASSERT_TRUE(CFPreferences::Synchronize());
  store.fresh();
  for (size_t i = 0; i < std::size(values); ++i) {
    CFTypeRef back = CFPreferences::CopyAppValue(key(("k" + std::to_string(i)).c_str()));
    ASSERT_NE(back, nullptr) << i;
    Variant v = CFType::CreateVariant(back, false);
    if (auto c = values[i].As<Collection>()) {
      EXPECT_EQ(v.As<Collection>()->Item(1).StringValue(), "a");
      EXPECT_EQ(v.As<Collection>()->Item(2).IntegerValue(), 2);
    } else if (auto d = values[i].As<Dictionary>()) {
      EXPECT_EQ(v.As<Dictionary>()->Value("inner").DoubleValue(), 1.5);
    } else {
      EXPECT_EQ(v.Type(), values[i].Type()) << i;
      EXPECT_TRUE(v.Equals(values[i])) << i;
    }
  }
}

TEST(CFPreferences, StringValueReadsWhatItWroteBeforeAndAfterSynchronize) {
  PreferencesScope store;
  EXPECT_EQ(CFPreferences::StringValue("never", "fallback"), "fallback");
  EXPECT_EQ(CFPreferences::StringValue("never", ""), "");
  CFPreferences::StringValue("user.name") = "Ana \xC3\x81lvarez";
  EXPECT_EQ(CFPreferences::StringValue("user.name", ""), "Ana \xC3\x81lvarez");
  EXPECT_TRUE(CFPreferences::Synchronize());
  store.fresh();
  EXPECT_EQ(CFPreferences::StringValue("user.name", ""), "Ana \xC3\x81lvarez");
}

TEST(CFPreferences, NumbersAreNoTextAndZeroRemoves) {
  PreferencesScope store;
  int32_t n = 5;
  CFNumberRef five = CFNumberCreate(nullptr, kCFNumberSInt32Type, &n);
  CFPreferences::SetValue(key("count"), five);
  CFRelease(five);
  EXPECT_EQ(CFPreferences::StringValue("count", "dflt"), "dflt");
  CFPreferences::SetValue(key("count"), nullptr);
  EXPECT_EQ(CFPreferences::CopyAppValue(key("count")), nullptr);
  EXPECT_THROW(CFPreferences::CopyAppValue(nullptr), NilObjectException);
}

TEST(CFPreferences, SynchronizeFirstUsesTheCurrentApplicationAndItsFile) {
  PreferencesScope store;
  ASSERT_TRUE(CFPreferences::Synchronize());
  EXPECT_EQ(CFPreferences::AppID()->StringValue(), "kCFPreferencesCurrentApplication");
  CFPreferences::StringValue("x") = "y";
  ASSERT_TRUE(CFPreferences::Synchronize());
  std::string id = CFBundle::MainBundle()->Identifier()->StringValue();
  EXPECT_TRUE(QDir(store.path()).exists(QString::fromStdString(id + ".plist")));
}

} // namespace
