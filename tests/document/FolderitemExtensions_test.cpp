#include <gtest/gtest.h>

#include "document/FolderitemExtensions.h"
#include "platform/framework/Exceptions.h"

TEST(FolderitemExtensions, FileExtensionIsTheTextAfterTheLastDotInItsOwnCase) {
  struct Case {
    const char* name;
    const char* extension;
  } cases[] = {{"Paper.jpg", "jpg"}, {"FULLPaper.PNG", "PNG"},
               {"a.b.jp2", "jp2"},   {".hidden", "hidden"},
               {"NoDot", ""},        {"Ends.", ""}};
  for (const Case& c : cases)
    EXPECT_EQ(FolderitemExtensions::FileExtension(
                  std::make_shared<FolderItem>(std::filesystem::path("/tmp") / c.name)),
              c.extension)
        << c.name;
  EXPECT_THROW(FolderitemExtensions::FileExtension(nullptr), NilObjectException);
}
