#include "foundation_bridge/CFBundle.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/framework/Exceptions.h"

namespace {

TEST(CFBundle, TheMainBundlesInformation) {
  CFBundlePtr main = CFBundle::MainBundle();
  EXPECT_NE(main, CFBundle::MainBundle());
  EXPECT_EQ(main->Handle(), CFBundle::MainBundle()->Handle());
  EXPECT_EQ(main->Identifier()->StringValue(), "com.kelvanto.plumoraduvida");
  EXPECT_EQ(main->Name()->StringValue(), "Plumora Duvida");
  EXPECT_FALSE(main->Version()->StringValue().empty());
  EXPECT_FALSE(main->shortVersionString().empty());
  EXPECT_FALSE(main->executableName().empty());
  EXPECT_FALSE(main->helpBookName()->StringValue().empty());
  EXPECT_FALSE(main->copyright()->StringValue().empty());
  EXPECT_TRUE(main->URL()->GetString()->StringValue().rfind("file://", 0) == 0);
  EXPECT_THROW(main->GetValue(nullptr), NilObjectException);
}

TEST(CFBundle, SystemBundlesAndTheirConstants) {
  CFStringPtr id = CFBundle::CarbonIdentifier();
  EXPECT_EQ(id, CFBundle::CarbonIdentifier());
  EXPECT_EQ(id->StringValue(), "com.apple.Carbon");
  EXPECT_EQ(CFBundle::CocoaIdentifier()->StringValue(), "com.apple.Cocoa");
  CFBundlePtr carbon = CFBundle::CarbonBundle();
  ASSERT_NE(carbon, nullptr);
  EXPECT_NE(CFBundle::CocoaBundle(), nullptr);
  EXPECT_EQ(CFBundle::GetBundleWithIdentifier(std::make_shared<CFString>("com.example.none")), nullptr);
  EXPECT_THROW(CFBundle::GetBundleWithIdentifier(nullptr), NilObjectException);
  const void* orientation = carbon->GetDataPointerForName(std::make_shared<CFString>("kCGImagePropertyOrientation"));
  EXPECT_EQ(CFString::ConvertToString(orientation, true), "Orientation");
  EXPECT_EQ(carbon->GetDataPointerForName(std::make_shared<CFString>("abc")), nullptr);
}

TEST(CFBundle, FoldersAndMissingKeys) {
  QTemporaryDir dir;
  QDir(dir.path()).mkpath("Tool.bundle/Contents");
  QFile info(dir.filePath("Tool.bundle/Contents/Info.plist"));
  ASSERT_TRUE(info.open(QIODevice::WriteOnly));
  info.write("<plist><dict><key>CFBundleName</key><string>Tool</string></dict></plist>");
  info.close();
  CFBundlePtr tool = CFBundle::CreateWithFolderitem(FolderItem::FromPath(dir.filePath("Tool.bundle").toStdString()));
  ASSERT_NE(tool, nullptr);
  EXPECT_EQ(tool->Name()->StringValue(), "Tool");
  EXPECT_EQ(tool->helpBookName(), nullptr);
  EXPECT_EQ(tool->shortVersionString(), "");
  EXPECT_EQ(tool->Identifier(), nullptr);
  EXPECT_EQ(CFBundle::CreateWithFolderitem(FolderItem::FromPath(dir.path().toStdString())), nullptr);
  EXPECT_THROW(CFBundle::CreateWithFolderitem(nullptr), NilObjectException);
  EXPECT_THROW(CFBundle::CreateWithURL(nullptr), NilObjectException);
  auto s = std::make_shared<CFString>("Key");
  EXPECT_THROW(tool->LocalizedString(s, s, nullptr), NilObjectException);
  EXPECT_EQ(tool->LocalizedString(s, std::make_shared<CFString>("Value"), std::make_shared<CFString>("Table"))->StringValue(), "Value");
}

} // namespace
