/*
 * Writes border files into the fixture's built-in and user folders, loads them through the static
 * library and reads the list back. Each test starts from an empty list, because the fixture resets
 * the library when it is built and again when it goes. Count() gives the last index and not the
 * number of borders, so an empty library counts -1 and three borders count 2.
 */
#include <gtest/gtest.h>

#include "borders/BorderStorage.h"
#include "platform/framework/BinaryStream.h"
#include "tests/borders/BordersTestSupport.h"
#include "tests/document/DocumentTestSupport.h"

namespace {

class BorderLibrary : public ::testing::Test {
protected:
  // A border file named file in folder, its border called name with the ID.
  FolderItemRef PutBorder(const FolderItemRef& folder, const std::string& file,
                          const std::string& name, const std::string& id) {
    BorderModuleItem border;
    border.Name = name;
    border.ID = id;
    const FolderItemRef target = folder->Child(file);
    EXPECT_TRUE(border.Save(target));
    return target;
  }
  BordersFixture fixture;
};

TEST_F(BorderLibrary, AnEmptyLibraryCountsMinusOne) {
  BorderStorage::Load();
  EXPECT_TRUE(BorderStorage::Loaded);
  EXPECT_EQ(BorderStorage::Count(), -1);
  EXPECT_EQ(BorderStorage::FindByID("x"), nullptr);
  BorderStorage::Remove(MakeBorder("b", nullptr, 0));
  EXPECT_EQ(BorderStorage::Count(), -1);
  // The test never calls userBorders(), so the folder has to be there without its help.
  EXPECT_TRUE(BorderStorage::UsersCustomBorderFolder->Directory());
}

TEST_F(BorderLibrary, BuiltInBordersComeFirstByNameThenTheUsersAndOthersAreSkipped) {
  // B is written before A, so the order checked below comes from the names and not from the order
  // of writing.
  PutBorder(fixture.builtInBorders(), "b.plumBorder", "Built-in B", "ID-B");
  PutBorder(fixture.builtInBorders(), "a.plumBorder", "Built-in A", "ID-A");
  PutBorder(fixture.userBorders(), "mine.plumBorder", "Mine", "ID-MINE");
  fixture.builtInBorders()->Child("notes.txt")->CreateAsFolder();
  const FolderItemRef wrong = fixture.userBorders()->Child("wrong.plumBorder");
  {
    // The block lets go of the stream before Load reads the file.
    BinaryStreamRef out = BinaryStream::Create(*wrong);
    out->Write("KVPLonCW and more bytes than a header needs");
  }
  BorderStorage::Load();
  ASSERT_EQ(BorderStorage::Count(), 2);
  EXPECT_EQ(BorderStorage::item[0]->Name, "Built-in A");
  EXPECT_EQ(BorderStorage::item[1]->Name, "Built-in B");
  EXPECT_EQ(BorderStorage::item[2]->Name, "Mine");
  // Loading lists a border without keeping its full picture in memory.
  EXPECT_FALSE(BorderStorage::item[0]->hasHighRes());

  PutBorder(fixture.userBorders(), "later.plumBorder", "Later", "ID-LATER");
  // A second Load adds nothing, so the new file stays unseen until Add. Add does not look for
  // duplicates: the same file given twice takes the last index from 2 to 4.
  BorderStorage::Load();
  EXPECT_EQ(BorderStorage::Count(), 2);
  BorderStorage::Add(fixture.userBorders()->Child("later.plumBorder"));
  BorderStorage::Add(fixture.userBorders()->Child("later.plumBorder"));
  EXPECT_EQ(BorderStorage::Count(), 4);
}

TEST_F(BorderLibrary, FindingIgnoresCaseAndRemovingTakesTheGivenBorder) {
  PutBorder(fixture.builtInBorders(), "frame.plumBorder", "Built-in", "ABCDEF-1");
  // Both files carry one ID. FindByID gives the first in list order, the built-in one, so Remove
  // has to go by the object: going by ID would take the wrong border.
  PutBorder(fixture.userBorders(), "frame.plumBorder", "Copy", "ABCDEF-1");
  BorderStorage::Load();
  ASSERT_EQ(BorderStorage::Count(), 1);
  BorderModuleItemRef builtIn = BorderStorage::item[0];
  BorderModuleItemRef copy = BorderStorage::item[1];
  EXPECT_EQ(BorderStorage::FindByID("abcdef-1"), builtIn);
  BorderStorage::Remove(copy);
  ASSERT_EQ(BorderStorage::Count(), 0);
  EXPECT_EQ(BorderStorage::item[0], builtIn);
}

TEST_F(BorderLibrary, CategoriesHaveFiveNames) {
  EXPECT_EQ(BorderStorage::CategoryName(0), "My Frames");
  EXPECT_EQ(BorderStorage::CategoryName(1), "category 1");
  EXPECT_EQ(BorderStorage::CategoryName(4), "Category 4");
  EXPECT_EQ(BorderStorage::CategoryName(5), "");
  EXPECT_EQ(BorderStorage::CategoryName(-1), "");
}

} // namespace
