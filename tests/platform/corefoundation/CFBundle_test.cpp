#include "platform/corefoundation/CFBundle.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/corefoundation/CFNamedConstants.h"
#include "platform/corefoundation/CFString.h"
#include "platform/framework/Localization.h"

namespace {

std::string text(CFTypeRef s) { return CFStringGetUTF8String(static_cast<CFStringRef>(s)); }

TEST(CFBundle, TheMainBundleReadsTheResourcesInfoPlist) {
  CFBundleRef main = CFBundleGetMainBundle();
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(CFBundleGetMainBundle(), main);
  ASSERT_NE(CFBundleGetIdentifier(main), nullptr) << "Info.plist was not staged";
  EXPECT_EQ(text(CFBundleGetIdentifier(main)), "com.kelvanto.plumoraduvida");
  for (const char* key : {"CFBundleName", "CFBundleVersion", "CFBundleShortVersionString", "CFBundleExecutable",
                          "CFBundleHelpBookName", "NSHumanReadableCopyright"}) {
    CFStringRef k = CFStringCreateWithUTF8String(key);
    EXPECT_FALSE(text(CFBundleGetValueForInfoDictionaryKey(main, k)).empty()) << key;
    CFRelease(k);
  }
  EXPECT_EQ(CFBundleGetBundleWithIdentifier(CFBundleGetIdentifier(main)), main);
  CFURLRef url = CFBundleCopyBundleURL(main);
  EXPECT_TRUE(CFURLHasDirectoryPath(url));
  CFRelease(url);
  // Asking for it again by its folder gives the same bundle.
  CFURLRef folder = CFBundleCopyBundleURL(main);
  CFBundleRef again = CFBundleCreate(nullptr, folder);
  EXPECT_EQ(again, main);
  CFRelease(again);
  CFRelease(folder);
}

TEST(CFBundle, TheUmbrellaFrameworksExportTheNamedConstants) {
  CFBundleRef carbon = CFBundleGetBundleWithIdentifier(CFSTR("com.apple.Carbon"));
  ASSERT_NE(carbon, nullptr);
  EXPECT_NE(CFBundleGetBundleWithIdentifier(CFSTR("com.apple.Cocoa")), nullptr);
  EXPECT_EQ(CFBundleGetBundleWithIdentifier(CFSTR("com.example.none")), nullptr);
  void* p = CFBundleGetDataPointerForName(carbon, CFSTR("kCGImagePropertyOrientation"));
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(text(*static_cast<CFStringRef*>(p)), "Orientation");
  EXPECT_EQ(CFBundleGetDataPointerForName(carbon, CFSTR("abc")), nullptr);
  EXPECT_EQ(CFBundleGetDataPointerForName(CFBundleGetMainBundle(), CFSTR("kCGImagePropertyOrientation")), nullptr);
}

TEST(CFBundle, FoldersWithAnInformationListAreBundles) {
  QTemporaryDir dir;
  QDir(dir.path()).mkpath("Plug.bundle/Contents");
  QFile info(dir.filePath("Plug.bundle/Contents/Info.plist"));
  ASSERT_TRUE(info.open(QIODevice::WriteOnly));
  info.write("<plist version=\"1.0\"><dict><key>CFBundleIdentifier</key><string>com.example.plug</string></dict></plist>");
  info.close();
  QDir(dir.path()).mkpath("Plain");
  auto create = [&](const char* name) {
    CFStringRef p = CFStringCreateWithUTF8String(dir.filePath(name).toStdString());
    CFURLRef u = CFURLCreateWithFileSystemPath(nullptr, p, kCFURLPOSIXPathStyle, true);
    CFBundleRef b = CFBundleCreate(nullptr, u);
    CFRelease(u);
    CFRelease(p);
    return b;
  };
  CFBundleRef plug = create("Plug.bundle");
  ASSERT_NE(plug, nullptr);
  EXPECT_EQ(text(CFBundleGetIdentifier(plug)), "com.example.plug");
  EXPECT_EQ(CFBundleGetValueForInfoDictionaryKey(plug, CFSTR("CFBundleHelpBookName")), nullptr);
  CFRelease(plug);
  EXPECT_EQ(create("Plain"), nullptr);
  EXPECT_EQ(create("Missing"), nullptr);
}

TEST(CFBundle, LocalizedStringsComeFromTheFrameworksTable) {
  CFBundleRef main = CFBundleGetMainBundle();
  Localization::SetText(Localization::CurrentLanguage(), "NSColorPanel.Colors", "Farben");
  CFStringRef s = CFBundleCopyLocalizedString(main, CFSTR("Colors"), CFSTR("Colours"), CFSTR("NSColorPanel"));
  EXPECT_EQ(text(s), "Farben");
  CFRelease(s);
  s = CFBundleCopyLocalizedString(main, CFSTR("Other"), CFSTR("Fallback"), CFSTR("NSColorPanel"));
  EXPECT_EQ(text(s), "Fallback");
  CFRelease(s);
  Localization::ClearTexts();
}

} // namespace
