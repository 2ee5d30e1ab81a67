#include "imagefiles/iconObjectExtensions.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "IconBytes.h"
#include "ImageFiles.h"

using namespace ImageFiles;

TEST(SystemIcons, AFoldersIcon) {
  const std::string folder = TempPath("a folder");
  std::filesystem::create_directories(folder);
  iconObjectRef icon = iconObjectExtensions::Icon(FolderItem::FromPath(folder));
  ASSERT_TRUE(icon);
  PictureRef small = icon->BestIcon(16);
  ASSERT_TRUE(small);
  EXPECT_EQ(small->Width(), 16);
  EXPECT_FALSE(icon->Error);
  EXPECT_EQ(icon->FileFormat, 1) << "read as an icon family";
}

TEST(SystemIcons, AFilesIconByItsType) {
  const std::string path = TempPath("photo.png");
  ASSERT_TRUE(Write(path, "public.png", {Quadrants(4, 4)}));
  iconObjectRef icon = iconObjectExtensions::Icon(FolderItem::FromPath(path));
  ASSERT_TRUE(icon->BestIcon(48));
  EXPECT_EQ(icon->BestIcon(48)->Width(), 48);
}

TEST(SystemIcons, WhatCannotBeHadLeavesTheIconEmpty) {
  iconObjectRef missing = iconObjectExtensions::Icon(FolderItem::FromPath(TempPath("nowhere/x")));
  ASSERT_TRUE(missing);
  EXPECT_EQ(missing->BestIcon(16), nullptr);
  // Nil leaves a filled icon as it was.
  auto icon = iconObject::Create();
  icon->OpenAsIcon(nullptr, IconBytes::Block(IconBytes::Fixture("sample.icns")));
  icon->SetImageFromFile(nullptr);
  EXPECT_TRUE(icon->Large());
  // A missing item empties it.
  icon->SetImageFromFile(FolderItem::FromPath(TempPath("nowhere/y")));
  EXPECT_EQ(icon->Large(), nullptr);
}

TEST(SystemIcons, ByTypeCodeMimeTypeAndExtension) {
  struct Case {
    const char *first, *second;
    bool found;
  } cases[] = {
      {"macs", "fold", true},
      // Every system icon the program asks for.
      {"macs", "gnet", true},
      {"macs", "root", true},
      {"macs", "tfav", true},
      {"macs", "flpy", true},
      {"APPL", "ofld", true},
      {"APPL", "unfs", true},
      {"image/png", "", true},
      {"jpg", "", true},
      {"", "flpy", false},
      {"macs", "zzzz", false},
      {"application/x-nothing-known", "", false},
  };
  for (const Case& c : cases) {
    auto icon = iconObject::Create();
    icon->SetImageFromIcon(c.first, c.second);
    EXPECT_EQ(icon->BestIcon(32) != nullptr, c.found) << c.first << " " << c.second;
  }
}

TEST(SystemIcons, TheApplicationsIcon) {
  PictureRef sixteen = iconObjectExtensions::ApplicationIcon(16);
  ASSERT_TRUE(sixteen);
  EXPECT_EQ(sixteen->Width(), 16);
  EXPECT_TRUE(sixteen->HasMask());
  PictureRef largest = iconObjectExtensions::ApplicationIcon(-1);
  ASSERT_TRUE(largest);
  EXPECT_EQ(largest->Width(), 512);
}

TEST(SystemIcons, OpenAsIconAndTheCoreTypesIcons) {
  const std::string path = TempPath("doc.icns");
  WriteBytes(path, IconBytes::Fixture("sample.icns"));
  iconObjectRef icon = iconObjectExtensions::OpenAsIcon(FolderItem::FromPath(path));
  ASSERT_TRUE(icon);
  EXPECT_TRUE(icon->Large());
  const std::string text = TempPath("doc.txt");
  WriteBytes(text, "not an icon at all, just words");
  EXPECT_EQ(iconObjectExtensions::OpenAsIcon(FolderItem::FromPath(text)), nullptr);
  EXPECT_EQ(iconObjectExtensions::LeopardIcon("NoSuchIconAnywhere"), nullptr);
  // Without the core types bundle, the theme's desktop folder icon.
  ASSERT_FALSE(std::filesystem::exists("/System/Library/CoreServices/CoreTypes.bundle"));
  iconObjectRef desktop = iconObjectExtensions::LeopardIcon("ToolbarDesktopFolderIcon");
  ASSERT_TRUE(desktop);
  ASSERT_TRUE(desktop->BestIcon(16));
  EXPECT_EQ(desktop->BestIcon(16)->Width(), 16);
}
