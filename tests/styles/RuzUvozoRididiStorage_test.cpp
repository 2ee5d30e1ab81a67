/*
 * Checks how the shared style catalogue is filled, filtered, extended and emptied, using style
 * files written into folders made for the test. A test usually puts files in place, calls Load,
 * sets currentCategory, and then reads the list through Count and item. The catalogue is a
 * namespace with no object of its own, so its list, filter and Loaded flag are state that these
 * calls share. Files must be written before Load, as a second Load does not look at the folders
 * again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "styles/RuzUvozoRididiStorage.h"
#include "tests/document/DocumentTestSupport.h"
#include "tests/styles/StylesTestSupport.h"

namespace Storage = RuzUvozoRididiStorage;

namespace {

class Catalogue : public ::testing::Test {
protected:
  StylesFixture fixture;
  Shown shown;

  // Writes a style file of that name and category into folder.
  void put(const FolderItemRef& folder, const std::string& file, const std::string& name,
           int32_t category) {
    RuzUvozoRididiRef s = MakeStyle(name, category);
    // A failed ASSERT returns from put alone and the test goes on, so later list checks may fail
    // as well.
    ASSERT_TRUE(s->Save(folder->Child(file)));
  }

  // Count and item both follow currentCategory, so the result is the filtered list; set the filter
  // before calling.
  std::vector<std::string> names() {
    std::vector<std::string> out;
    for (int32_t i = 0; i < Storage::Count(); ++i)
      out.push_back(Storage::item(i)->Name);
    return out;
  }
};

TEST_F(Catalogue, BeforeLoadingThereAreNoCategoriesAndNoStyles) {
  // CategoryCount gives the last index rather than a size: -1 with no names, 5 once the six are
  // loaded.
  EXPECT_EQ(Storage::CategoryCount(), -1);
  EXPECT_TRUE(Storage::CategoryName.empty());
  EXPECT_EQ(Storage::Count(), 0);
  EXPECT_EQ(Storage::item(0), nullptr);
}

TEST_F(Catalogue, LoadingEmptyFoldersNamesTheSixCategoriesAndMakesTheUsersFolder) {
  const FolderItemRef users = fixture.host->elements->Child("1-Click Styles");
  // If the folder existed already, the Directory check below would pass without Load creating
  // anything.
  ASSERT_FALSE(users->Exists());
  Storage::Load();
  EXPECT_EQ(Storage::CategoryName,
            (std::vector<std::string>{"Kelva Favorites", "Artistic", "Romantic", "Quick Fixes",
                                      "Camera Effects", "My Styles"}));
  EXPECT_EQ(Storage::CategoryCount(), 5);
  for (int32_t c = -1; c <= 5; ++c) {
    Storage::currentCategory = c;
    EXPECT_EQ(Storage::Count(), 0);
  }
  EXPECT_TRUE(users->Directory());
  EXPECT_EQ(Storage::usersCustomWondersFolder->NativePath(), users->NativePath());
  EXPECT_TRUE(Storage::Loaded);
}

TEST_F(Catalogue, StylesAreListedBuiltInFirstThenTheUsersByNameAndCountedByCategory) {
  const FolderItemRef builtIn = fixture.host->builtInStyles();
  const FolderItemRef users = fixture.host->userStyles();
  // Written out of order, so the listing cannot come from the order of creation. Sorting goes by
  // file name: ".oneClick" precedes "Mine.oneClick", although the style name "Unnamed" would come
  // after "Mine".
  put(builtIn, "b.oneClick", "Built B", 1);
  put(builtIn, "a.oneClick", "Built A", 0);
  put(builtIn, "c.oneClick", "Built C", 1);
  put(users, ".oneClick", "Unnamed", 5);
  put(users, "Mine.oneClick", "Mine", 5);
  // Category 7 has no entry in CategoryName, yet the style is kept and shows under -1 and under 7.
  put(users, "Seven.oneClick", "Seven", 7);
  WriteFile(fixture.host->dir, "Elements/1-Click Styles/notes.txt", "not a style");

  Storage::Load();
  Storage::currentCategory = -1;
  EXPECT_EQ(names(), (std::vector<std::string>{"Built A", "Built B", "Built C", "Unnamed", "Mine",
                                               "Seven"}));
  struct Case {
    int32_t category;
    std::vector<std::string> names;
  };
  const Case cases[] = {
      {0, {"Built A"}}, {1, {"Built B", "Built C"}}, {2, {}}, {5, {"Unnamed", "Mine"}},
      {7, {"Seven"}},
  };
  for (const Case& c : cases) {
    Storage::currentCategory = c.category;
    EXPECT_EQ(names(), c.names) << c.category;
    // The index counts within the filter: in category 0, item(1) is null although six styles are
    // loaded.
    EXPECT_EQ(Storage::item(static_cast<int32_t>(c.names.size())), nullptr);
  }

  // A second Load reads nothing again.
  put(users, "Late.oneClick", "Late", 5);
  Storage::Load();
  Storage::currentCategory = -1;
  EXPECT_EQ(Storage::Count(), 6);
  EXPECT_EQ(Storage::CategoryName.size(), 6u);
}

TEST_F(Catalogue, TheSameFileInBothFoldersGivesTwoStyles) {
  put(fixture.host->builtInStyles(), "Twin.oneClick", "Twin", 0);
  put(fixture.host->userStyles(), "Twin.oneClick", "Twin", 0);
  Storage::Load();
  ASSERT_EQ(Storage::Count(), 2);
  EXPECT_NE(Storage::item(0)->ID, Storage::item(1)->ID);
  EXPECT_NE(Storage::item(0)->File->NativePath(), Storage::item(1)->File->NativePath());
}

TEST_F(Catalogue, AFileWithTheExtensionButAWrongHeaderIsSkippedWithoutAMessage) {
  // The extension gets the file considered; its first eight bytes then rule it out.
  WriteFile(fixture.host->dir, "Resources/1-Click Styles/Bad.oneClick", "KVPLBORDrest");
  put(fixture.host->builtInStyles(), "Good.oneClick", "Good", 0);
  Storage::Load();
  EXPECT_EQ(names(), (std::vector<std::string>{"Good"}));
  EXPECT_TRUE(shown.dialogs.empty());
  EXPECT_TRUE(shown.boxes.empty());
}

TEST_F(Catalogue, AddingAStyleWithoutAFileWritesItIntoTheUsersFolderFirst) {
  Storage::Load();
  Storage::currentCategory = -1;
  RuzUvozoRididiRef made = MakeStyle("Fresh Look", 5);
  ASSERT_TRUE(Storage::Add(made));
  ASSERT_NE(made->File, nullptr);
  EXPECT_EQ(made->File->Name(), "Fresh_Look.oneClick");
  EXPECT_TRUE(made->File->Exists());
  EXPECT_EQ(Storage::item(Storage::Count() - 1), made);

  // One that has a file is listed as it is.
  RuzUvozoRididiRef elsewhere = MakeStyle("Elsewhere", 5);
  // Only a null File makes Add write. This path stays absent from disk and the style is listed all
  // the same.
  elsewhere->File = fixture.host->resources->Child("never-written.oneClick");
  ASSERT_TRUE(Storage::Add(elsewhere));
  EXPECT_FALSE(elsewhere->File->Exists());
  EXPECT_EQ(Storage::item(Storage::Count() - 1), elsewhere);
  EXPECT_EQ(Storage::Count(), 2);
}

TEST_F(Catalogue, AStyleWhoseFileCannotBeWrittenIsNotListed) {
  Storage::Load();
  Storage::currentCategory = -1;
  // 70000 characters exceed the 65535 that a two-byte length can hold, so the save inside Add
  // fails.
  RuzUvozoRididiRef made = MakeStyle(std::string(70000, 'x'), 5);
  EXPECT_FALSE(Storage::Add(made));
  EXPECT_EQ(Storage::Count(), 0);
  // File has to be null again: a style with a file is listed unwritten, so a leftover one would
  // let a second Add succeed.
  EXPECT_EQ(made->File, nullptr);
  EXPECT_FALSE(made->LastErrorMessage.empty());
}

TEST_F(Catalogue, AddingAFileReadsItWhereItLies) {
  Storage::Load();
  Storage::currentCategory = -1;
  QTemporaryDir elsewhere;
  const FolderItemRef file = ItemIn(elsewhere, "Opened.oneClick");
  ASSERT_TRUE(MakeStyle("Opened", 3)->Save(file));
  Storage::Add(file);
  ASSERT_EQ(Storage::Count(), 1);
  EXPECT_EQ(Storage::item(0)->File, file);
  EXPECT_TRUE(file->Exists());

  // A null reference, a missing file and a text file that is no style each leave the count at 1.
  for (const FolderItemRef& none :
       {FolderItemRef(), ItemIn(elsewhere, "gone.oneClick"), WriteFile(elsewhere, "x.txt", "KVPL")})
    Storage::Add(none);
  EXPECT_EQ(Storage::Count(), 1);
}

TEST_F(Catalogue, RemoveTakesOutThatVeryObjectAndLeavesItsFile) {
  put(fixture.host->userStyles(), "A.oneClick", "A", 5);
  put(fixture.host->userStyles(), "B.oneClick", "B", 5);
  Storage::Load();
  Storage::currentCategory = -1;
  const RuzUvozoRididiRef a = Storage::item(0);
  // The clone has the same name and path but is another object, so nothing is removed.
  Storage::Remove(a->Clone());
  EXPECT_EQ(Storage::Count(), 2);
  Storage::Remove(a);
  EXPECT_EQ(names(), (std::vector<std::string>{"B"}));
  EXPECT_TRUE(a->File->Exists());
  Storage::Remove(a);
  EXPECT_EQ(Storage::Count(), 1);
}

TEST_F(Catalogue, ThePreviewImageIsTheResourcesSamplePhotoReadAnewEachTime) {
  EXPECT_EQ(Storage::PreviewImage(), nullptr);
  fixture.host->putSamplePhoto(Solid(64, 48, makePixel(10, 120, 200)));
  const PictureRef a = Storage::PreviewImage(), b = Storage::PreviewImage();
  ASSERT_NE(a, nullptr);
  // Two calls give two Picture objects, so no cached picture is handed out.
  EXPECT_NE(a, b);
  EXPECT_EQ(a->Width(), 64);
  EXPECT_EQ(a->Height(), 48);
}

} // namespace
