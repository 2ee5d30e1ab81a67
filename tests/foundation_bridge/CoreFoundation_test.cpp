#include "foundation_bridge/CoreFoundation.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/framework/Exceptions.h"

#include "platform/corefoundation/CFString.h"
#include "platform/framework/MsgBox.h"
#include "platform/framework/System.h"

namespace {

TEST(CoreFoundation, ConstantsByName) {
  CFStringPtr a = CoreFoundation::k("kCFPreferencesCurrentApplication");
  CFIndex count = CFGetRetainCount(a->Handle());
  CFTypeRef held = a->Handle();
  a.reset();
  CFStringPtr b = CoreFoundation::k("kCFPreferencesCurrentApplication");
  EXPECT_EQ(b->Handle(), held);
  EXPECT_EQ(CFGetRetainCount(held), count);
  EXPECT_EQ(b->StringValue(), "kCFPreferencesCurrentApplication");
  EXPECT_EQ(CoreFoundation::k("kCGImagePropertyExifDictionary")->StringValue(), "{Exif}");
  try {
    CoreFoundation::k("abc");
    FAIL();
  } catch (const RuntimeException& e) {
    EXPECT_EQ(e.Message(), "No such Const as \"abc\" in com.apple.carbon");
  }
  EXPECT_NE(CoreFoundation::CConP("kCFTypeArrayCallBacks"), nullptr);
  EXPECT_EQ(CoreFoundation::CConP("abc"), nullptr);
  CFRange r = CoreFoundation::CFRangeMake(0, 12);
  EXPECT_EQ(r.location, 0);
  EXPECT_EQ(r.length, 12);
}

TEST(CoreFoundation, SystemFacts) {
  EXPECT_GE(CoreFoundation::SystemVersion(), 4192);
  EXPECT_FALSE(CoreFoundation::CopyUserName(true)->StringValue().empty());
  EXPECT_FALSE(CoreFoundation::CopyMachineName()->StringValue().empty());
  EXPECT_GT(CoreFoundation::DoubleClickTime(), 0);
  EXPECT_TRUE(CoreFoundation::YES());
}

TEST(CoreFoundation, HandlesAsIntegers) {
  EXPECT_EQ(CoreFoundation::HandleToInteger(nullptr, true), 0);
  EXPECT_EQ(CoreFoundation::IntegerToHandle(0, true), nullptr);
  CFStringRef s = CFStringCreateWithUTF8String("x");
  intptr_t i = CoreFoundation::HandleToInteger(s, true);
  EXPECT_EQ(CFGetRetainCount(s), 2);
  EXPECT_EQ(CoreFoundation::IntegerToHandle(i, false), s);
  EXPECT_EQ(CoreFoundation::IntegerToHandle(i, true), s);
  EXPECT_EQ(CFGetRetainCount(s), 3);
  CFRelease(s);
  CFRelease(s);
  CFRelease(s);
}

TEST(CoreFoundation, TypesAndKindsOfFiles) {
  QTemporaryDir dir;
  for (const char* name : {"a.JPG", "notes.qqq", "README"}) {
    QFile f(dir.filePath(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  auto item = [&](const char* name) { return FolderItem::FromPath(dir.filePath(name).toStdString()); };
  EXPECT_EQ(CoreFoundation::UTType(item("a.JPG")), "public.jpeg");
  EXPECT_EQ(CoreFoundation::Kind(item("a.JPG")), "JPEG image");
  // No description: the Finder kind of the URL.
  EXPECT_EQ(CoreFoundation::Kind(item("notes.qqq")), "Document");
  EXPECT_EQ(CoreFoundation::UTType(item("README")), "");
  EXPECT_EQ(CoreFoundation::Kind(item("README")), "Unknown");
  EXPECT_EQ(CoreFoundation::Kind(nullptr), "Unknown");
  Localization::SetText("de", "CoreFoundation.kKindUnknown", "Unbekannt");
  EXPECT_EQ(CoreFoundation::kKindUnknown("de"), "Unbekannt");
  Localization::ClearTexts();
}

TEST(CoreFoundation, HelpWithoutAViewerSaysSo) {
  std::vector<std::string> log, boxes;
  System::SetLogSinkForTesting([&](const std::string& s) { log.push_back(s); });
  SetMsgBoxSinkForTesting([&](const std::string& s) { boxes.push_back(s); });
  CoreFoundation::AppleHelpDisplayPage("tutorials/index.html", "");
  ASSERT_EQ(boxes.size(), 1u) << "before registration the box shows";
  EXPECT_EQ(boxes[0], "Unable to Display the help Page:\"tutorials/index.html\" Anchor:\"\"");
  CoreFoundation::AppleHelpRegister();
  ASSERT_NE(CoreFoundation::HelpBookName(), nullptr);
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.back(), "Unable to Register Help Book; Error: -10790");
  EXPECT_FALSE(CoreFoundation::AppleHelpDisplayPage("FAQS/index.html", "top"));
  EXPECT_EQ(log.back(), "Unable to display the help page \"FAQS/index.html\"; Error: -10790");
  CoreFoundation::AppleHelpDisplayPage("", "x");
  EXPECT_EQ(boxes.back(), "Unable to Display the help Page:\"\" Anchor:\"x\"");
  System::SetLogSinkForTesting(nullptr);
  SetMsgBoxSinkForTesting(nullptr);
}

TEST(CoreFoundationDeathTest, KillApplicationExitsWith173) {
  EXPECT_EXIT(CoreFoundation::killApplication(), ::testing::ExitedWithCode(173), "");
}

} // namespace
