// Saving the edited photo, the question before a changed photo goes, the
// changed mark and the title strip.
#include <gtest/gtest.h>

#include "app/SharedWindow.h"
#include "export/SaveAsCopy.h"

#include "app/App.h"
#include "app/menus/ToolButtons.h"
#include "app/otherSharedComponents.h"
#include "document/FolderitemExtensions.h"
#include "platform/framework/SaveAsDialog.h"
#include "tests/mainwindow/MainWindowTestSupport.h"

namespace {

// Every save dialog a test triggers is answered by a handler that notes what the dialog offered
// and hands back choice. A test therefore sets choice before it saves, and reads the shown fields
// and saveDialogs afterwards. Tests use either a real document, to check the package on disk, or
// the fake one, whose saves are only counted.
class Saving : public MainWindowTest {
protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    // The handler writes into this fixture through the captured pointer, so it must not stay
    // installed longer than the fixture lives.
    SaveAsDialog::SetAnswerForTesting([this](const SaveAsDialog& d) -> FolderItemRef {
      shownFilter = d.Filter ? d.Filter->Name : "";
      shownName = d.SuggestedFileName;
      shownFolder = d.InitialFolder;
      ++saveDialogs;
      return choice;
    });
  }
  void TearDown() override {
    // Cleared before the base class tears down; a later dialog would otherwise write into a
    // destroyed fixture.
    SaveAsDialog::SetAnswerForTesting(nullptr);
    MainWindowTest::TearDown();
  }

  // A real document of a small picture in the editor, changed and never saved.
  PlumoraDocumentRef realDocument(const std::string& name = "Beach") {
    PlumoraDocumentRef doc = PlumoraDocument::CreateWithImage(Picture::Create(40, 30, 32), name);
    // EXPECT rather than ASSERT, because gtest's ASSERT macros return without a value and cannot
    // stand in a function that returns one.
    EXPECT_NE(doc, nullptr);
    // The processor gets the document before pane 1, the editor, comes up, so the editor opens on
    // this picture.
    processor().Document = doc;
    w().SwapDisplay(1);
    finishSlides();
    return doc;
  }
  // An existing document package of another photo, with one file of its own.
  FolderItemRef existingPackage(const std::string& relative) {
    makeFolder(relative + "/Contents");
    makeFile(relative + "/Contents/PkgInfo", "????????");
    // These 13 bytes identify the old package: tests look for them, or for their length, to tell
    // whether it was replaced, moved or left alone.
    makeFile(relative + "/Settings", "the old photo");
    return temp(relative);
  }
  bool save() { return w().SaveMethod(); }

  // Null, the starting value, makes the dialog count as cancelled.
  FolderItemRef choice;
  std::string shownFilter, shownName;
  FolderItemRef shownFolder;
  // Never set back within a test, so an unchanged count after a second save proves that no
  // question was asked.
  int saveDialogs = 0;
};

TEST_F(Saving, ANeverSavedDocumentSuggestsItsNameInTheUsersDocumentsFolder) {
  PlumoraDocumentRef doc = realDocument("Beach & Sea");
  EXPECT_FALSE(save()) << "cancelled";
  EXPECT_EQ(saveDialogs, 1);
  EXPECT_EQ(shownFilter, "Plumora Duvida Document");
  // The ampersand stays single in the suggested file name, unlike in the title strip, where it is
  // doubled.
  EXPECT_EQ(shownName, "Beach & Sea.plumPhoto");
  ASSERT_NE(shownFolder, nullptr);
  EXPECT_EQ(shownFolder->NativePath(),
            otherSharedComponents::DefaultPlumDocumentsFolder()->NativePath());
  EXPECT_TRUE(shownFolder->Directory()) << "made when missing";
  // A cancelled dialog must leave no trace: the document has no file, is still changed and does
  // not enter the recent list.
  EXPECT_EQ(doc->File, nullptr);
  EXPECT_TRUE(doc->Dirty);
  EXPECT_TRUE(app().RecentItem().empty());
}

TEST_F(Saving, TheFirstSaveWritesThePackageOfTheChosenNameAndRemembersIt) {
  PlumoraDocumentRef doc = realDocument();
  makeFolder("docs");
  // Another file the user picked keeps its bytes: the package is made beside it.
  choice = makeFile("docs/Holiday.jpg", "jpeg bytes");
  EXPECT_TRUE(save());
  // The extension of the picked file is replaced and its folder kept: docs/Holiday.jpg leads to
  // docs/Holiday.plumPhoto.
  const FolderItemRef package = temp("docs/Holiday.plumPhoto");
  EXPECT_TRUE(FolderitemExtensions::Package(*package));
  EXPECT_EQ(bytesOf(choice), "jpeg bytes");
  ASSERT_NE(doc->File, nullptr);
  EXPECT_EQ(doc->File->NativePath(), package->NativePath());
  EXPECT_EQ(doc->Name, "Holiday");
  EXPECT_FALSE(doc->Dirty);
  EXPECT_FALSE(w().Modified());
  // ASSERT, since calling front() on an empty list is undefined.
  ASSERT_FALSE(app().RecentItem().empty());
  EXPECT_NE(app().RecentItem().front().find("Holiday.plumPhoto"), std::string::npos);
  EXPECT_EQ(w().PreviewTitle().Segment[1]->Caption, "Holiday");
  EXPECT_NE(w().PreviewTitle().Segment[1]->icon, nullptr) << "the package's own icon";

  // From now on saving writes there without a question.
  w().SetDirty(true);
  EXPECT_TRUE(save());
  // Still the one dialog of the first save: the document now has a File, and the second save goes
  // straight to it.
  EXPECT_EQ(saveDialogs, 1);
}

TEST_F(Saving, ReplacingAPackageHandsTheOldOneToTheTrash) {
  PlumoraDocumentRef doc = realDocument();
  const FolderItemRef old = existingPackage("docs/Beach.plumPhoto");
  // Picking the existing package itself is what makes this save a replacement.
  choice = old;
  EXPECT_TRUE(save());
  EXPECT_TRUE(FolderitemExtensions::Package(*temp("docs/Beach.plumPhoto")));
  EXPECT_FALSE(temp("docs/Beach.plumPhoto/Settings")->Length() == 13)
      << "the new package stands at the place";
  // The trash has the usual desktop layout: the item lies under files, and a .trashinfo of the
  // same name under info records it.
  const FolderItemRef trashed = temp("data/Trash/files/Beach.plumPhoto");
  EXPECT_EQ(bytesOf(trashed->Child("Settings")), "the old photo");
  EXPECT_TRUE(temp("data/Trash/info/Beach.plumPhoto.trashinfo")->Exists());
  // The flag must be down again after the save, or later saves of this document would go on
  // sending packages to the trash.
  EXPECT_FALSE(doc->TrashReplaced) << "only for that save";
}

TEST_F(Saving, AFailedWriteLeavesTheOldPackageTheRecentListAndTheTitle) {
  PlumoraDocumentRef doc = realDocument();
  const FolderItemRef old = existingPackage("docs/Beach.plumPhoto");
  // Static, so that the lambda below can use it without a capture. The value is assigned
  // separately because a static initialiser runs only once, and a repeated run may have another
  // temporary folder.
  static std::string lockedFolder;
  lockedFolder = temp("docs")->NativePath();
  FolderItem::SetAccessCheckForTesting([](const std::filesystem::path& p, int mode) {
    // Refuses only writing, and only to the docs folder itself; reading it and access to all other
    // paths still succeed. Unlike changed permission bits, this also works when the tests run as
    // root.
    return !(p.string() == lockedFolder && (mode & W_OK));
  });
  choice = old;
  const std::string titleBefore = w().PreviewTitle().Segment[1]->Caption;
  EXPECT_FALSE(save());
  EXPECT_EQ(bytesOf(old->Child("Settings")), "the old photo");
  EXPECT_FALSE(temp("data/Trash/files/Beach.plumPhoto")->Exists());
  EXPECT_TRUE(app().RecentItem().empty());
  EXPECT_EQ(w().PreviewTitle().Segment[1]->Caption, titleBefore);
  // File must stay null after a failure. Had it been set before the write, the next save would go
  // to that place without asking.
  EXPECT_EQ(doc->File, nullptr) << "the next save asks again";
  EXPECT_EQ(doc->Name, "Beach");
  EXPECT_TRUE(doc->Dirty);
  EXPECT_TRUE(w().Modified());
  EXPECT_FALSE(dialogs.empty()) << "the writer said why";

  // With the access check lifted, the second failure can come only from the path, which runs
  // through a regular file.
  FolderItem::SetAccessCheckForTesting(nullptr);
  makeFile("afile");
  choice = temp("afile/Beach.plumPhoto");
  EXPECT_FALSE(save()) << "a parent that is a regular file";
  EXPECT_EQ(doc->File, nullptr);
  // Two dialogs for two failed saves: the first failure did not make the document remember its
  // place.
  EXPECT_EQ(saveDialogs, 2);
}

TEST_F(Saving, PrintAndLayoutsExportsTheLayoutAndTheBrowserSavesNothing) {
  auto doc = inEditor(true, true);
  w().SwapDisplay(2);
  finishSlides();
  EXPECT_FALSE(save());
  EXPECT_TRUE(SharedWindow<SaveAsCopy>::Exists()) << "the layout goes to the Export dialog";
  // Asked again because a failed EXPECT does not end the test; the shared dialog is closed here so
  // that it does not stay open.
  if (SharedWindow<SaveAsCopy>::Exists())
    SaveAsCopy::Instance().Close();
  EXPECT_EQ(doc->saves, 0);
  EXPECT_TRUE(doc->Dirty);
  // The way to the browser asks first: Don't Save.
  answers = {"alternate"};
  // Leaving with a changed document brings up the sheet, so its answer has to be queued before
  // this call.
  w().SwapDisplay(0);
  finishSlides();
  ASSERT_EQ(w().DisplayPane, 0);
  EXPECT_FALSE(save());
  EXPECT_EQ(doc->saves, 0);
  EXPECT_EQ(saveDialogs, 0);
}

TEST_F(Saving, FileSaveSavesAndLeavesTheCommandToOthers) {
  auto doc = inEditor(true, true);
  // False although the save took place: the return value tells whether the command was used up,
  // not whether the photo was written.
  EXPECT_FALSE(w()._FileSave_Action());
  EXPECT_EQ(doc->saves, 1);
  EXPECT_FALSE(doc->Dirty);
}

struct AskCase {
  // Becomes the end of the test's name, as in Sheet/AskingToSave.Answers/Cancel, so it must be
  // unique and made of letters and digits.
  const char* name;
  bool dirty;
  const char* answer; // the sheet's button; "" asks nothing
  // Matters only after "action", since the other answers never reach the save dialog.
  bool dialogCancelled;
  // AskToSave returns true when the caller must stop: after Cancel, or after Save followed by a
  // cancelled save dialog.
  bool expected;
  int saves;
};

class AskingToSave : public Saving, public ::testing::WithParamInterface<AskCase> {};

TEST_P(AskingToSave, Answers) {
  const AskCase& c = GetParam();
  auto doc = giveDocument(400, 300, c.dirty);
  w().SwapDisplay(1);
  finishSlides();
  if (*c.answer)
    answers.push_back(c.answer);
  // For SaveDialogCancelled choice stays null: the sheet's Save button opens the dialog, that is
  // cancelled, and AskToSave returns true with 0 saves.
  if (!c.dialogCancelled)
    choice = temp("Beach.plumPhoto");
  EXPECT_EQ(w().AskToSave(), c.expected);
  EXPECT_EQ(dialogs.size(), *c.answer ? 1u : 0u);
  EXPECT_EQ(doc->saves, c.saves);
  if (std::string(c.answer) == "alternate") {
    EXPECT_TRUE(doc->Dirty) << "the caller decides";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Sheet, AskingToSave,
    ::testing::Values(AskCase{"Clean", false, "", false, false, 0},
                      AskCase{"Cancel", true, "cancel", false, true, 0},
                      AskCase{"DontSave", true, "alternate", false, false, 0},
                      AskCase{"SaveDialogCancelled", true, "action", true, true, 0},
                      AskCase{"Saved", true, "action", false, false, 1}),
    [](const ::testing::TestParamInfo<AskCase>& i) { return std::string(i.param.name); });

TEST_F(Saving, TheSheetAsksAboutThePhotoInTheEditor) {
  auto doc = giveDocument(400, 300, true);
  doc->Name = "Beach";
  // Starting in the browser shows that AskToSave itself brings the editor forward.
  ASSERT_EQ(w().DisplayPane, 0);
  answers.push_back("cancel");
  EXPECT_TRUE(w().AskToSave());
  EXPECT_EQ(w().DisplayPane, 1) << "shown before the sheet";
  ASSERT_EQ(dialogs.size(), 1u);
  const MessageDialog& d = dialogs[0];
  EXPECT_EQ(d.Message, "Do you want to save the changes you made to the photo Beach?");
  EXPECT_EQ(d.Explanation,
            "If you choose not to save the changes you have made to the photo, they will be lost.");
  EXPECT_EQ(d.Icon, MessageDialog::GraphicQuestion);
  EXPECT_EQ(d.ActionButton.Caption, "&Save");
  EXPECT_EQ(d.CancelButton.Caption, "Cancel");
  EXPECT_TRUE(d.CancelButton.Visible);
  EXPECT_EQ(d.AlternateActionButton.Caption, "&Don't Save");
  EXPECT_TRUE(d.AlternateActionButton.Visible);
}

TEST_F(Saving, TheChangedMarkTheStylesHighlightAndRewind) {
  inEditor(false, true);
  const std::string rewind = id("Rewind");
  // Disabled beforehand, so that finding it enabled below proves SetDirty(false) did it.
  ToolButtons::ChangeButtonEnabled(&w().rbToolBar(), rewind, false);
  w().myStylesBar().SelectedItem = 3;
  w().SetDirty(false);
  EXPECT_TRUE(ToolButtons::itemViaIdentifier(&w().rbToolBar(), rewind)->Enabled());
  EXPECT_EQ(w().myStylesBar().SelectedItem, 3);
  EXPECT_FALSE(w().Modified());
  w().SetDirty(true);
  // A change drops the highlight, as the photo no longer matches the chosen style; marking it
  // clean kept item 3.
  EXPECT_EQ(w().myStylesBar().SelectedItem, -1);
  EXPECT_TRUE(w().Modified());
  EXPECT_TRUE(w().Document()->Dirty);
}

TEST_F(Saving, TheTitleDoublesEveryAmpersand) {
  w().UpdateDocumentTitle("Rock & Roll & Sea", nullptr);
  // Two ampersands in the text catch a replacement that stops after the first, which would give
  // "Rock && Roll & Sea".
  EXPECT_EQ(w().PreviewTitle().Segment[1]->Caption, "Rock && Roll && Sea");
  EXPECT_TRUE(w().PreviewTitle().Segment[1]->Unclickable);
}

} // namespace
