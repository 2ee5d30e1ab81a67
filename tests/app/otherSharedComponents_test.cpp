/*
 * Exercises the shared helpers for file names, text encodings, identifiers, menus, folders, system
 * pictures and aliases. Stateless helpers get plain tests, while the folder and alias tests run on
 * fixtures derived from AppTest, which supplies temporary files and a scripted user. In the folder
 * tests the obstacle and the replies (`answers`, `folderChoices`) must be in place before
 * `userElementsFolder` is called, because that call puts the questions itself. `dialogs` then
 * holds what was asked, and its size shows how often.
 */
#include "app/otherSharedComponents.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "app/Preferences.h"
#include "platform/framework/SpecialFolder.h"
#include "tests/app/AppTestSupport.h"

namespace {

struct SafeNameCase {
  const char* name;
  const char* safe;
};

class INetSafe : public ::testing::TestWithParam<SafeNameCase> {};

TEST_P(INetSafe, GivesAShortNameWithoutMarks) {
  EXPECT_EQ(otherSharedComponents::iNetSafe(GetParam().name), GetParam().safe);
}

// Spaces become underscores, marks are dropped and the result is cut to 31 characters. Dropping
// comes before cutting: the first name has 32 characters, so cutting first would lose its final 2,
// whereas without its three marks it has 29 and stays whole. The third has 40 and ends after 26
// letters and 5 digits.
INSTANTIATE_TEST_SUITE_P(Names, INetSafe,
                         ::testing::Values(SafeNameCase{"Sunset at the lake's edge, no. 2",
                                                        "Sunset_at_the_lakes_edge_no_2"},
                                           SafeNameCase{"Say \"cheese\"", "Say_cheese"},
                                           SafeNameCase{"abcdefghijklmnopqrstuvwxyz0123456789ABCD",
                                                        "abcdefghijklmnopqrstuvwxyz01234"},
                                           SafeNameCase{"", ""}));

TEST(EnsureUTF8, ATextOfNoEncodingKeepsItsBytesAndMacRomanIsConverted) {
  const std::string raw = "caf\x8E na\x8A"; // "café naä" in MacRoman
  // 0x8E and 0x8A are continuation bytes without a lead byte, so `raw` is not valid UTF-8, yet
  // without a named encoding it passes through. With MacRoman each of them grows to two bytes, 8E
  // to C3 A9 and 8A to C3 A4.
  EXPECT_EQ(otherSharedComponents::EnsureUTF8(raw), raw);
  EXPECT_EQ(otherSharedComponents::EnsureUTF8(raw, TextEncoding::MacRoman),
            "caf\xC3\xA9 na\xC3\xA4");
}

TEST(NewGUIDTest, IsThePlatformsIdentifierOf36UpperCaseCharacters) {
  const std::string a = otherSharedComponents::NewGUID(), b = otherSharedComponents::NewGUID();
  // Has to be an ASSERT, since the indexing below would run past the end of a shorter string. 32
  // digits in groups of 8, 4, 4, 4 and 12 put the dashes at 8, 13, 18 and 23.
  ASSERT_EQ(a.size(), 36u);
  for (size_t dash : {8u, 13u, 18u, 23u})
    EXPECT_EQ(a[dash], '-');
  EXPECT_TRUE(IsGUID(a));
  EXPECT_NE(a, b);
}

TEST(MenuItems, ADashMakesASeparatorAndSelectedChecksOneChild) {
  MenuItemRef separator = otherSharedComponents::createMenuItem("-", "", nullptr, false, true);
  EXPECT_EQ(separator->Text, "-");
  EXPECT_EQ(separator->Tag.StringValue(), "");
  // The last two arguments are checked and enabled, in that order. They differ here, so swapping
  // them would fail the test.
  MenuItemRef item = otherSharedComponents::createMenuItem("Paper", "tag1", nullptr, true, false);
  EXPECT_TRUE(item->Checked);
  EXPECT_FALSE(item->Enabled);
  EXPECT_EQ(item->Tag.StringValue(), "tag1");

  MenuItemRef menu = MenuItem::Create("Options");
  for (int i = 0; i < 4; ++i)
    menu->Append(MenuItem::Create("item"));
  // Works like a radio group: the child at the index is checked and the others are cleared. An
  // index of -1 matches no child and so clears the whole menu.
  otherSharedComponents::Selected(menu, 2);
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(menu->Item(i)->Checked, i == 2);
  otherSharedComponents::Selected(menu, -1);
  for (int i = 0; i < 4; ++i)
    EXPECT_FALSE(menu->Item(i)->Checked);
  EXPECT_THROW(otherSharedComponents::Selected(nullptr, 0), NilObjectException);
}

// ---- Folders

// The folder whose writing the access check refuses (CI runs as root).
std::string gUnwritable;
// Refuses just the exact path in `gUnwritable`, and just when the mode is W_OK alone. Other paths,
// including those inside that folder, and other modes get the real answer from the system.
bool refuseWriting(const std::filesystem::path& path, int mode) {
  if (mode == W_OK && path.string() == gUnwritable)
    return false;
  return ::access(path.c_str(), mode) == 0;
}

class Folders : public AppTest {};

TEST_F(Folders, TheUserElementsFolderStartsAsTheDataFolderAndIsMade) {
  FolderItemRef elements = otherSharedComponents::userElementsFolder();
  ASSERT_TRUE(elements);
  EXPECT_EQ(elements->NativePath(), dataFolder()->NativePath());
  EXPECT_TRUE(elements->Directory());
  // With nothing in the way, the folder is made without asking the user.
  EXPECT_TRUE(dialogs.empty());
  EXPECT_EQ(SpecialFolder::UserElements()->NativePath(), elements->NativePath());
  EXPECT_TRUE(otherSharedComponents::usersCustomLayoutsFolder()->Directory());
  EXPECT_EQ(otherSharedComponents::usersCustomLayoutsFolder()->Name(), "Combiner Layouts");
}

TEST_F(Folders, AFileInTheFoldersPlaceAsksForAnotherFolderUntilOneIsUsable) {
  // A plain file under the application's identifier takes the place where the folder would be
  // made.
  makeFile("data/" + App::ApplicationIdentifier(), "not a folder");
  FolderItemRef picked = makeFolder("elsewhere");
  // Cancelling the chooser brings the same question back.
  folderChoices = {nullptr, picked};
  // The choices are used up in order: the first question gets a cancelled chooser, the second gets
  // `picked`, hence two dialogs.
  FolderItemRef elements = otherSharedComponents::userElementsFolder();
  ASSERT_EQ(dialogs.size(), 2u);
  EXPECT_EQ(dialogs[0].Message,
            "There was a problem setting up the Plumora Duvida Documents Folder");
  EXPECT_EQ(dialogs[0].Explanation,
            App::ApplicationIdentifier() +
                " cannot be created because there is a file in it's location, please remove the "
                "file or choose a different folder.");
  EXPECT_EQ(dialogs[0].ActionButton.Caption, "Choose another folder...");
  EXPECT_TRUE(dialogs[0].CancelButton.Visible);
  EXPECT_EQ(dialogs[0].CancelButton.Caption, "Quit");
  ASSERT_TRUE(elements);
  // The picked folder serves as a parent, and a folder of the fixed name is made inside it. The
  // resulting path, not the picked one, goes into the preferences.
  EXPECT_EQ(elements->NativePath(), picked->NativePath() + "/Plumora Duvida");
  EXPECT_TRUE(elements->Directory());
  EXPECT_EQ(Preferences::Value("userElementsFolder", "").StringValue(), elements->NativePath());
}

TEST_F(Folders, AChosenFolderNamedPlumoraDuvidaIsUsedItselfAndStaysInUse) {
  makeFile("data/" + App::ApplicationIdentifier());
  // The name matches in spite of its case, so no second folder is nested inside.
  FolderItemRef picked = makeFolder("mine/PLUMORA duvida");
  folderChoices = {picked};
  EXPECT_EQ(otherSharedComponents::userElementsFolder()->NativePath(), picked->NativePath());
  // A later run starts from the folder chosen, while it can be used.
  otherSharedComponents::ResetFoldersForTesting();
  // The blocking file is still there, so without the stored choice this call would ask again and
  // the count of dialogs would be 2.
  EXPECT_EQ(otherSharedComponents::userElementsFolder()->NativePath(), picked->NativePath());
  EXPECT_EQ(dialogs.size(), 1u);
}

TEST_F(Folders, AProtectedParentNamesTheParentAndQuitEndsTheProgram) {
  FolderItemRef data = temp("data");
  // The parent is refused, not the folder to be made, so the explanation begins with "data"
  // instead of the application's identifier.
  gUnwritable = data->NativePath();
  FolderItem::SetAccessCheckForTesting(&refuseWriting);
  answers = {"cancel"};
  // Quitting yields null, so a caller has to be ready for no folder at all.
  EXPECT_EQ(otherSharedComponents::userElementsFolder(), nullptr);
  ASSERT_EQ(dialogs.size(), 1u);
  EXPECT_EQ(dialogs[0].Explanation,
            "data is read/write protected, please either allow reading & writing to this folder "
            "or choose a different folder.");
  EXPECT_EQ(app().QuitCode(), 0);
  EXPECT_EQ(folderChooserShown, 0);
}

TEST_F(Folders, TheDocumentsFolderIsMadeOnceAndKept) {
  FolderItemRef documents = otherSharedComponents::DefaultPlumDocumentsFolder();
  ASSERT_TRUE(documents && documents->Directory());
  EXPECT_EQ(documents->Name(), "My Plumora Duvida");
  documents->Delete();
  // The second call answers with the path it already had and does not make the deleted folder
  // again.
  EXPECT_EQ(otherSharedComponents::DefaultPlumDocumentsFolder()->NativePath(),
            documents->NativePath());
  EXPECT_FALSE(documents->Exists());
}

// ---- Icons and aliases

TEST(SystemImages, ACocoaNameAndItsConstantNameGiveTheSamePicture) {
  // The constant's name loses its "ImageName" and becomes "NSFolder", so both lookups end at one
  // picture.
  PictureRef folder = otherSharedComponents::systemImageFromName("NSFolder");
  PictureRef constant = otherSharedComponents::systemImageFromName("NSImageNameFolder");
  ASSERT_TRUE(folder);
  ASSERT_TRUE(constant);
  EXPECT_EQ(folder->Width(), constant->Width());
  EXPECT_EQ(folder->image(), constant->image());
  EXPECT_EQ(otherSharedComponents::systemImageFromName("NSNoSuchImage"), nullptr);
  // Only the first "ImageName" goes.
  EXPECT_EQ(otherSharedComponents::systemImageFromName("NSImageNameImageNameFolder"), nullptr);
}

class Aliases : public AppTest {};

TEST_F(Aliases, ALinkLeadsToItsTargetAndABrokenOneStaysItself) {
  FolderItemRef photo = makeFile("photo.jpg");
  FolderItemRef link = temp("photo alias");
  std::filesystem::create_symlink(photo->path(), link->path());
  EXPECT_EQ(otherSharedComponents::resolveAlias(link)->NativePath(), photo->NativePath());
  // For anything but a working link the item passed in comes back, not a new one for the same
  // path.
  EXPECT_EQ(otherSharedComponents::resolveAlias(photo), photo);
  // Deleting the target leaves the link dangling, which is not treated as an error.
  photo->Delete();
  FolderItemRef broken = otherSharedComponents::resolveAlias(link);
  EXPECT_EQ(broken, link);
  EXPECT_TRUE(broken->IsSymlink());
  EXPECT_THROW(otherSharedComponents::resolveAlias(nullptr), NilObjectException);
}

TEST_F(Aliases, AFilesIconIsDrawnAtTheSizeAskedFor) {
  FolderItemRef photo = makeFile("photo.jpg");
  for (int size : {16, 512}) {
    CGImagePtr icon = otherSharedComponents::iconForFile(photo, size);
    ASSERT_TRUE(icon) << size;
    EXPECT_EQ(icon->Width(), size);
    EXPECT_EQ(icon->Height(), size);
  }
  EXPECT_THROW(otherSharedComponents::iconForFile(nullptr, 16), NilObjectException);
}

} // namespace
