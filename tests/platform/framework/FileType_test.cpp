#include "platform/framework/FileType.h"

#include <gtest/gtest.h>

TEST(FileType, ExtensionsAndTheDialogFilter) {
  FileType t;
  t.Name = "JPEG Image";
  t.Extensions = "jpg; jpeg ;;jpe";
  EXPECT_EQ(t.ExtensionList(), (std::vector<std::string>{"jpg", "jpeg", "jpe"}));
  EXPECT_EQ(t.ToString(), "JPEG Image (*.jpg *.jpeg *.jpe)");
  t.Extensions = "";
  EXPECT_EQ(t.ToString(), "JPEG Image");
}
