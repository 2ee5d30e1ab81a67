// Opening photos: image files, document packages old and new, pictures,
// failures that change nothing, and the File menu's ways in.
#include <gtest/gtest.h>

#include <fstream>

#include "app/App.h"
#include "app/ProgressDialog.h"
#include "app/menus/ToolButtons.h"
#include "platform/framework/Clipboard.h"
#include "platform/framework/OpenFileDialog.h"
#include "platform/framework/Screen.h"
#include "tests/mainwindow/MainWindowTestSupport.h"

namespace {

// Runs the main window's ways of opening a photo and checks what each leaves behind: the document
// and its name, the pane shown, the title, the Rewind button and the processor's log of calls.
// Most tests put a photo or package in the temporary folder, pass it to OpenImage or a File menu
// action, and read the window afterwards. What exists only during an opening, such as the progress
// panel's text, is caught through processor().onCall. Questions are answered from the answers
// queue, and the messages that appeared are read from dialogs. The log is cleared just before the
// step under test, so that it holds that step alone.
class OpeningPhotos : public MainWindowTest {
protected:
  // The answer function captures locals of the test body, which are gone when TearDown runs.
  // Taking it out here keeps a later file dialog from calling into them.
  void TearDown() override {
    SetOpenFolderItemAnswerForTesting(nullptr);
    MainWindowTest::TearDown();
  }
  // A document package written by the document itself, its stored name
  // "Stored", its "Settings" version set to version.
  FolderItemRef package(const std::string& relative, uint16_t version) {
    PlumoraDocumentRef doc =
        PlumoraDocument::CreateWithImage(Picture::Create(50, 30, 32), "Stored");
    // The processor's current style is stored so that the package has one to load.
    // AStoredStyleIsLoadedAfterTheReset relies on its being non-empty after reading.
    doc->StyleData = processor().StyleData();
    FolderItemRef target = temp(relative);
    EXPECT_TRUE(doc->Save(target));
    FolderItemRef settings = target->Child("Settings");
    std::string bytes = bytesOf(settings);
    // The first two bytes of "Settings" hold the version, low byte first, so version 3 becomes 03
    // 00. The rest of the file stays as Save wrote it.
    bytes[0] = static_cast<char>(version & 0xff);
    bytes[1] = static_cast<char>(version >> 8);
    // The stream is a temporary, closed at the end of this statement, so the bytes are on disk
    // before the caller opens the package.
    std::ofstream(settings->NativePath(), std::ios::binary | std::ios::trunc) << bytes;
    return target;
  }
  PlumoraDocumentRef shown() { return w().Document(); }
  bool rewindEnabled() {
    return ToolButtons::itemViaIdentifier(&w().rbToolBar(), id("Rewind"))->Enabled();
  }
};

TEST_F(OpeningPhotos, AnImageFileOpensInTheEditorUnderItsName) {
  // Two dots in the name show that only the last extension is dropped: "Sunset.final.jpg" gives
  // "Sunset.final".
  const FolderItemRef file = makePhoto("Sunset.final.jpg");
  std::string progress;
  // The panel is closed again by the time OpenImage returns, so its text has to be taken in the
  // middle of the opening, at the processor's Reset.
  processor().onCall = [&](const std::string& call) {
    if (call == "Reset" && app().progressWindowOpen)
      progress = ProgressDialog::Instance().StatusMessage;
  };
  w().OpenImage(file, nullptr, "");
  ASSERT_NE(shown(), nullptr);
  EXPECT_EQ(w().DisplayPane, 1);
  EXPECT_EQ(shown()->Name, "Sunset.final");
  EXPECT_EQ(shown()->File, nullptr);
  EXPECT_FALSE(shown()->Dirty);
  EXPECT_FALSE(w().Modified());
  EXPECT_EQ(w().PreviewTitle().Segment[1]->Caption, "Sunset.final");
  EXPECT_NE(w().PreviewTitle().Segment[1]->icon, nullptr);
  EXPECT_EQ(progress, "Opening Image Sunset.final...") << "shown while the photo opens";
  EXPECT_FALSE(app().progressWindowOpen) << "closed again";
  EXPECT_FALSE(rewindEnabled()) << "made from an image file";
  EXPECT_TRUE(app().RecentItem().empty()) << "opening adds nothing to Open Recent";
  // One render, and a full one. A second entry here would mean that the photo was drawn twice.
  EXPECT_EQ(processor().previews, std::vector<bool>{true});
}

TEST_F(OpeningPhotos, AFolderHandedToTheWindowShowsInTheBrowserAndThePhotoStays) {
  w().OpenImage(makePhoto("Sunset.jpg"), nullptr, "");
  ASSERT_EQ(w().DisplayPane, 1);
  makeFolder("Trip");
  w().ShowFolder(temp("Trip"));
  finishSlides();
  EXPECT_EQ(w().DisplayPane, 0);
  const FolderItemRef shownFolder = w().imageBrowser().currentView.As<FolderItem>();
  ASSERT_NE(shownFolder, nullptr);
  EXPECT_EQ(shownFolder->NativePath(), temp("Trip")->NativePath());
  EXPECT_TRUE(w().HasDocument());
}

TEST_F(OpeningPhotos, TheStepsRunInOrder) {
  w().OpenImage(makePhoto("first.jpg"), nullptr, "");
  const std::string firstStyle = processor().StyleData();
  // Leaves something behind for the next opening to clear: an undo step, a selected style, the
  // non-live mode and stack 1.
  w().UndoGizmo().Add("step", Variant(1));
  w().myStylesBar().SelectedItem = 2;
  processor().calls.clear();
  processor().nonLiveMode = true;
  processor().ChangeStack(1);
  // Cleared once more because ChangeStack is itself logged.
  processor().calls.clear();
  PlumoraDocumentRef before = shown();

  // Both a file and a ready picture are passed. The name still comes from the file, but unlike an
  // opening with a null picture this one enables Rewind.
  w().OpenImage(makePhoto("second.jpg"), Picture::Create(60, 40, 32), "");
  EXPECT_NE(shown(), before);
  // The stack change renders the new stack at once; the last render is the full one.
  EXPECT_EQ(processor().calls,
            (std::vector<std::string>{"Reset", "ChangeStack 0", "UpdatePreview", "UpdatePreview"}))
      << "a new document's empty style data is not loaded";
  EXPECT_TRUE(processor().previews.back());
  EXPECT_EQ(w().LastStyle, firstStyle) << "captured before the reset";
  EXPECT_FALSE(w().UndoGizmo().UndoAvailable());
  EXPECT_EQ(w().myStylesBar().SelectedItem, -1);
  EXPECT_FALSE(processor().nonLiveMode);
  EXPECT_EQ(shown()->Name, "second");
  EXPECT_TRUE(rewindEnabled()) << "an image file opened from the browser";
}

TEST_F(OpeningPhotos, AStoredStyleIsLoadedAfterTheReset) {
  const FolderItemRef p = package("Kept.plumPhoto", 4);
  processor().calls.clear();
  w().OpenImage(p, nullptr, "");
  ASSERT_NE(shown(), nullptr);
  ASSERT_FALSE(shown()->StyleData.empty());
  // One UpdatePreview, where TheStepsRunInOrder expects two: that test had moved to stack 1 first,
  // so going back to stack 0 rendered as well.
  EXPECT_EQ(processor().calls,
            (std::vector<std::string>{"Reset", "StyleData", "ChangeStack 0", "UpdatePreview"}));
}

TEST_F(OpeningPhotos, APackageShowsItsFilesNameAndAnOldOneIsWrittenAgain) {
  struct Case {
    uint16_t version;
    bool rewritten;
  };
  for (const Case& c : {Case{3, true}, Case{4, false}}) {
    const std::string name = "Version" + std::to_string(c.version) + ".plumPhoto";
    const FolderItemRef p = package(name, c.version);
    // Read before the opening, which may write the file again. For version 3 the first byte goes
    // from 3 to 4 and the contents differ; for version 4 they must stay identical to the byte.
    const std::string before = bytesOf(p->Child("Settings"));
    w().OpenImage(p, nullptr, "");
    ASSERT_NE(shown(), nullptr) << c.version;
    EXPECT_EQ(shown()->Name, "Version" + std::to_string(c.version)) << "not the stored name";
    ASSERT_NE(shown()->File, nullptr);
    EXPECT_EQ(shown()->File->NativePath(), p->NativePath());
    EXPECT_EQ(shown()->FileDataVersion, 4);
    const std::string after = bytesOf(temp(name)->Child("Settings"));
    EXPECT_EQ(after[0], 4) << c.version;
    EXPECT_EQ(after != before, c.rewritten) << c.version;
    EXPECT_TRUE(rewindEnabled()) << "a document package";
    EXPECT_EQ(w().DisplayPane, 1);
  }
}

TEST_F(OpeningPhotos, ALongNameIsCutOnTheOpeningPanel) {
  // A fixed screen of 1440 by 900 makes the width limit below the same on any desktop.
  SetScreenProviderForTesting([] {
    return std::vector<Screen>{{0, 0, 1440, 900, 0, 0, 1440, 900}};
  });
  // With ".jpg" the name has 244 bytes, still under the 255 that common file systems allow.
  const std::string name(240, 'N');
  int width = 0;
  std::string progress;
  processor().onCall = [&](const std::string& call) {
    if (call == "Reset" && app().progressWindowOpen) {
      width = ProgressDialog::Instance().Width();
      progress = ProgressDialog::Instance().StatusMessage;
    }
  };
  w().OpenImage(makePhoto(name + ".jpg"), nullptr, "");
  // Put back before the first assertion, so that a failing one cannot leave the made-up screen to
  // later tests.
  SetScreenProviderForTesting(nullptr);
  ASSERT_FALSE(progress.empty());
  EXPECT_GT(width, 0);
  EXPECT_LE(width, 1440) << "within the screen";
  EXPECT_EQ(progress.rfind("Opening Image NNN", 0), 0u) << progress;
  // The ellipsis is one character of three bytes in UTF-8, hence the 3. The three dots that end an
  // uncut message are also three bytes but do not compare equal.
  EXPECT_EQ(progress.substr(progress.size() - 3), "…") << progress;
  EXPECT_EQ(shown()->Name, name) << "only the panel's text is cut";
}

TEST_F(OpeningPhotos, AFailedOpenChangesNothing) {
  w().OpenImage(makePhoto("kept.jpg"), nullptr, "");
  PlumoraDocumentRef kept = shown();
  // Back to the browser, because an opening that succeeds shows pane 1. Finding pane 0 afterwards
  // then proves that the failed one did not switch.
  w().SwapDisplay(0);
  finishSlides();
  processor().calls.clear();

  makeFile("notes.txt", "not a picture");
  // One package has both of its files with unusable contents, the other has only an empty Contents
  // folder. The missing.jpg of the table is never made.
  makeFolder("Unreadable.plumPhoto/Contents");
  makeFile("Unreadable.plumPhoto/Contents/PkgInfo", "????????");
  makeFile("Unreadable.plumPhoto/Settings", "no");
  makeFolder("NoPkgInfo.plumPhoto/Contents");
  struct Case {
    const char* name;
    const char* reason; // in the dialog's explanation
  };
  for (const Case& c :
       {Case{"notes.txt", "because the file is not an image"},
        Case{"missing.jpg", "no longer exists"}, Case{"Unreadable.plumPhoto", "correct"},
        Case{"NoPkgInfo.plumPhoto", "not a"}}) {
    // The open has ended when its failure is told: no panel stands behind it.
    std::vector<bool> progressAtDialog;
    std::vector<std::string> explanations;
    // The sink runs at the moment the dialog is told, so it sees whether the panel was still open
    // then. Looking after OpenImage returns could not tell the two apart.
    SetMessageDialogSinkForTesting([&](MessageDialog& d) {
      progressAtDialog.push_back(app().progressWindowOpen);
      explanations.push_back(d.Explanation);
    });
    w().OpenImage(temp(c.name), nullptr, "");
    SetMessageDialogSinkForTesting(nullptr);
    EXPECT_EQ(shown(), kept) << c.name;
    EXPECT_EQ(w().DisplayPane, 0) << c.name;
    // An empty log means the failure was found before Reset, so the photo that stays keeps its
    // processor state.
    EXPECT_TRUE(processor().calls.empty()) << c.name;
    ASSERT_EQ(progressAtDialog.size(), 1u) << c.name << ": one standard file error dialog";
    EXPECT_FALSE(progressAtDialog[0]) << c.name;
    EXPECT_NE(explanations[0].find(c.reason), std::string::npos) << c.name << explanations[0];
    EXPECT_FALSE(app().progressWindowOpen) << c.name;
  }
}

TEST_F(OpeningPhotos, APictureBecomesAChangedDocumentWithItsOwnIcon) {
  // Without a file the third argument supplies the name; the calls that pass a file leave it
  // empty.
  w().OpenImage(nullptr, Picture::Create(40, 20, 32), "New Image from Clipboard");
  ASSERT_NE(shown(), nullptr);
  EXPECT_EQ(shown()->Name, "New Image from Clipboard");
  EXPECT_EQ(shown()->File, nullptr);
  EXPECT_TRUE(shown()->Dirty) << "the first question comes before any edit";
  PictureRef icon = w().PreviewTitle().Segment[1]->icon;
  ASSERT_NE(icon, nullptr);
  // The icon keeps the picture's proportions within 16 pixels: 40 x 20 scaled by 0.4 is 16 x 8.
  EXPECT_EQ(icon->Width(), 16);
  EXPECT_EQ(icon->Height(), 8);
  EXPECT_TRUE(rewindEnabled());
}

TEST_F(OpeningPhotos, FileOpenOffersImagesAndDocumentsAndAsksFirst) {
  std::string filter;
  FolderItemRef answer;
  // The answer is captured by reference, so assigning it later changes what the dialog returns. It
  // starts out null, which stands for choosing nothing.
  SetOpenFolderItemAnswerForTesting([&](const std::string& f, const std::string&) {
    filter = f;
    return answer;
  });
  auto doc = giveDocument(400, 300, true);
  EXPECT_TRUE(w()._FileOpen_Action());
  for (const char* type :
       {"Raw Images", "Windows Icon", "JPEG image", "PNG image", "Plumora Duvida Document"})
    EXPECT_NE(filter.find(type), std::string::npos) << type;
  EXPECT_TRUE(dialogs.empty()) << "nothing chosen: nothing asked";

  answer = makePhoto("chosen.jpg");
  // The question comes after the choice of a file. "cancel" leaves the document alone, "alternate"
  // lets the opening go ahead.
  answers.push_back("cancel");
  EXPECT_TRUE(w()._FileOpen_Action());
  EXPECT_EQ(shown(), doc) << "cancelling the sheet keeps the photo";

  answers.push_back("alternate");
  EXPECT_TRUE(w()._FileOpen_Action());
  ASSERT_NE(shown(), doc);
  EXPECT_EQ(shown()->Name, "chosen");
  EXPECT_FALSE(rewindEnabled()) << "the same file from the browser enables it";
}

TEST_F(OpeningPhotos, NewFromClipboardTakesItsPicture) {
  {
    Clipboard c;
    c.SetText("no picture");
  }
  // The action returns false with and without a picture, so the document and the dialogs are what
  // tell the two cases apart.
  EXPECT_FALSE(w()._FileNewFromClipboard_Action());
  EXPECT_EQ(shown(), nullptr);
  EXPECT_TRUE(dialogs.empty());
  {
    Clipboard c;
    c.Picture(Picture::Create(30, 30, 32));
  }
  EXPECT_FALSE(w()._FileNewFromClipboard_Action());
  ASSERT_NE(shown(), nullptr);
  EXPECT_EQ(shown()->Name, "New Image from Clipboard");
  EXPECT_EQ(w().DisplayPane, 1);
}

TEST_F(OpeningPhotos, NewFromISightOnlyAsks) {
  EXPECT_TRUE(w()._FileNewFromiSight_Action()) << "nothing to save";
  auto doc = giveDocument(400, 300, true);
  answers.push_back("cancel");
  EXPECT_FALSE(w()._FileNewFromiSight_Action());
  EXPECT_EQ(shown(), doc);
  EXPECT_EQ(dialogs.size(), 1u);
}

} // namespace
