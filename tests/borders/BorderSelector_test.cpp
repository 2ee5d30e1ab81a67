/*
 * Drives the border selector window as a user would: choosing, editing, adding, mailing and
 * removing borders, then checking the module, the library, the files on disk and what the user was
 * told. The library is the global list BorderStorage::item, which the fixture fills with two saved
 * borders, and the selector is a single shared window reached through Instance(). File choices are
 * answered by hooks that must be set before the action that asks. The modal editor is answered by
 * answerEditor, which must be queued before the action too, since that action returns only when
 * the editor has closed.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <filesystem>

#include "borders/BorderSelector.h"
#include "borders/BorderStorage.h"
#include "borders/EffectModuleBorder.h"
#include "borders/FrameMaker.h"
#include "platform/framework/MenuPresenter.h"
#include "platform/framework/OpenFileDialog.h"
#include "tests/borders/BordersTestSupport.h"
#include "tests/document/DocumentTestSupport.h"
#include "tests/support/ClaimedJpeg.h"
#include "tests/support/StandInPrograms.h"

namespace {

// Presses a button of the next modal editor once the event loop runs it.
void answerEditor(bool save, const std::function<void(FrameMaker&)>& before = {}) {
  // A zero timer fires in the next event loop to run, which is the editor's own modal loop, so the
  // editor is already the active modal widget. The lambda outlives this call and therefore holds
  // copies of both arguments.
  QTimer::singleShot(0, [save, before] {
    auto* editor = qobject_cast<FrameMaker*>(QApplication::activeModalWidget());
    ASSERT_NE(editor, nullptr);
    // A new border's picture is read while the editor shows.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !editor->Reading(); }, 30000));
    if (before)
      before(*editor);
    (save ? editor->ifkSaveButton : editor->ifkCancel).click();
    // A click that leaves the editor open would keep the modal loop, and with it the test, waiting
    // for ever; rejecting it ends the loop.
    if (editor->isVisible())
      editor->reject();
  });
}

class Selector : public ::testing::Test {
protected:
  Selector() {
    BorderStorage::UsersCustomBorderFolder = fixture.userBorders();
    for (const char* name : {"One", "Two"}) {
      BorderModuleItemRef b = MakeBorder(name, QuadrantPicture(200, 100), 0);
      b->Preview = CGImage::CreateWithRBPictureIgnoreMask(QuadrantPicture(32, 32));
      b->GenerateFile();
      EXPECT_TRUE(b->Save());
      // The large picture is dropped, so a later hasHighRes() tells whether an edit left one
      // loaded.
      b->DischargeHighRes();
      BorderStorage::item.push_back(b);
    }
    // Made once the library is filled: a test that sets no border of its own starts with item[0]
    // selected in the module.
    module = effectModule::Make<EffectModuleBorder>();
    module->ResetSettings();
    fixture.host->processor.SelectedEffect(module);
  }
  // Runs before the members are destroyed, so the host is still there when closing stores the
  // window's bounds. Existing() is used because Instance() would open a window just to close it.
  // The hooks are global and would otherwise reach into the next test.
  ~Selector() override {
    if (BorderSelector* open = BorderSelector::Existing())
      open->Close();
    SetOpenFolderItemAnswerForTesting(nullptr);
    SetMenuPresenterFakeForTesting(nullptr);
  }
  // Segment 0 is the add button and segment 1 shows the count.
  std::string CountCaption(BorderSelector& s) { return s.ifkSegmentView1.Segment[1]->Caption; }

  BordersFixture fixture;
  Shown shown;
  QTemporaryDir dir;
  std::shared_ptr<EffectModuleBorder> module;
};

TEST_F(Selector, ChooseListsTheLibraryWithTheModulesBorderSelected) {
  BorderSelector& selector = BorderSelector::Instance();
  selector.Choose(module.get());
  EXPECT_TRUE(selector.isVisible());
  EXPECT_TRUE(fixture.host->BorderSelectorOpen());
  EXPECT_EQ(CountCaption(selector), "2 Borders");
  ASSERT_EQ(selector.myViewer().SelectedCount(), 1);
  EXPECT_EQ(selector.myViewer().SelectedItem(0), BorderStorage::item[0]);
  // "[*]" is Qt's placeholder for the modified mark in a window title, not part of the visible
  // text.
  EXPECT_EQ(selector.windowTitle().remove("[*]").toStdString(), "Borders");
  EXPECT_EQ(selector.ifkSegmentView1.Segment[0]->Caption, "Add Border...");
  // Showing the selection the module already has is not a change, so the document stays clean.
  EXPECT_EQ(fixture.host->dirtied, 0);
  EXPECT_EQ(module->selectedBorder, BorderStorage::item[0]);
}

TEST_F(Selector, TheCountHasOneWordingForEveryNumber) {
  // Going from 1 to 0 only shrinks the list; growing it with resize would add null borders for
  // Update to meet. One border is still counted as "1 Borders".
  for (size_t keep : {size_t(1), size_t(0)}) {
    BorderStorage::item.resize(keep);
    BorderSelector& selector = BorderSelector::Instance();
    selector.Update();
    EXPECT_EQ(CountCaption(selector), std::to_string(keep) + " Borders");
  }
}

TEST_F(Selector, AChoiceSetsTheBorderRendersAndMarksTheDocumentChanged) {
  BorderSelector& selector = BorderSelector::Instance();
  selector.Choose(module.get());
  selector.myViewer().HighLightItem("Two", false);
  EXPECT_EQ(module->selectedBorder, BorderStorage::item[1]);
  EXPECT_EQ(fixture.host->processor.previewUpdates, 1);
  EXPECT_EQ(fixture.host->dirtied, 1);
  // A name that matches nothing clears the selection. That is a choice like any other: the module
  // loses its border and the document is marked changed.
  selector.myViewer().HighLightItem("nothing", false);
  EXPECT_EQ(module->selectedBorder, nullptr);
  EXPECT_EQ(fixture.host->dirtied, 2);

  // Here the change comes from the module. Update brings the viewer into line with it and must not
  // report the new selection back as a choice, so dirtied stays at 2.
  module->SetBorder(BorderStorage::item[1]);
  selector.Update();
  EXPECT_EQ(module->selectedBorder, BorderStorage::item[1]);
  EXPECT_EQ(fixture.host->dirtied, 2);
  ASSERT_EQ(selector.myViewer().SelectedCount(), 1);
  EXPECT_EQ(selector.myViewer().SelectedItem(0), BorderStorage::item[1]);
}

TEST_F(Selector, WithoutABorderModuleTheWindowClosesAndIsNotShown) {
  // The processor has no effect selected, and that decides: Choose closes the window although it
  // is handed a border module.
  fixture.host->processor.SelectedEffect(nullptr);
  BorderSelector& selector = BorderSelector::Instance();
  selector.Choose(module.get());
  EXPECT_TRUE(selector.IsClosed());
  EXPECT_FALSE(selector.isVisible());
  EXPECT_FALSE(fixture.host->BorderSelectorOpen());
  // A closed window is not used again; the next Instance() is a new one.
  EXPECT_NE(&BorderSelector::Instance(), &selector);
}

// The open selector is let go when the windows are released, before the
// application object goes.
TEST_F(Selector, TheOpenWindowEndsWhenTheWindowsAreReleased) {
  // QPointer turns null when its object is destroyed, so the check below proves that the window is
  // gone and not just hidden.
  const QPointer<BorderSelector> selector = &BorderSelector::Instance();
  selector->Choose(module.get());
  ASSERT_TRUE(selector->isVisible());
  ReleaseSharedWindows();
  EXPECT_FALSE(selector);
  EXPECT_FALSE(BorderSelector::Existing());
}

TEST_F(Selector, ClosingKeepsTheBoundsForTheNextWindow) {
  BorderSelector& first = BorderSelector::Instance();
  first.Choose(module.get());
  first.resize(300, 250);
  // Taken while the window is open, as closing it is what writes this text to the preferences. The
  // next window reads its size from there.
  const std::string dims = first.Dimensions();
  first.Close();
  EXPECT_EQ(fixture.host->PreferenceValue(BorderSelector::kDimensionsKey, "").StringValue(), dims);
  BorderSelector& second = BorderSelector::Instance();
  EXPECT_EQ(second.Width(), 300);
  EXPECT_EQ(second.Height(), 250);
}

TEST_F(Selector, TheContextualMenuIsOfferedOnlyForASelection) {
  BorderSelector& selector = BorderSelector::Instance();
  module->SetBorder(nullptr);
  selector.Choose(module.get());
  MenuItemRef base = MenuItem::Create("");
  // With nothing selected the method returns false and must leave the menu empty.
  EXPECT_FALSE(selector.myViewer_ConstructContextualMenu(base, 5, 5));
  EXPECT_EQ(base->Count(), 0);

  selector.myViewer().HighLightItem("One", false);
  EXPECT_TRUE(selector.myViewer_ConstructContextualMenu(base, 5, 5));
  ASSERT_EQ(base->Count(), 5);
  EXPECT_EQ(base->Item(0)->Text, "Edit This Border...");
  EXPECT_EQ(base->Item(0)->Tag.StringValue(), "EDIT");
  EXPECT_EQ(base->Item(1)->Text, "-");
  EXPECT_EQ(base->Item(2)->Tag.StringValue(), "SHARE");
  EXPECT_EQ(base->Item(4)->Text, "&Remove");
  EXPECT_EQ(base->Item(4)->Tag.StringValue(), "REMOVE");
}

TEST_F(Selector, AnEditSavedWritesTheBorderAndACancelledOneNothing) {
  BorderSelector& selector = BorderSelector::Instance();
  selector.Choose(module.get());
  const BorderModuleItemRef one = BorderStorage::item[0];
  const std::string before = ReadWhole(*one->File);
  MenuItemRef edit = MenuItem::Create("Edit");
  // The action is picked by the tag, not by the text: the real item reads "Edit This Border...",
  // and this one works with "Edit".
  edit->Tag = Variant("EDIT");

  // The cancelled edit comes first, while the file still holds what the fixture wrote, so its
  // bytes can be compared. The large picture loaded for editing must be released after either
  // answer.
  answerEditor(false, [](FrameMaker& e) { e.name.setText("Renamed"); });
  EXPECT_TRUE(selector.myViewer_ContextualMenuAction(edit));
  EXPECT_EQ(one->Name, "One");
  EXPECT_EQ(ReadWhole(*one->File), before);
  EXPECT_FALSE(one->hasHighRes());

  answerEditor(true, [](FrameMaker& e) { e.name.setText("Renamed"); });
  selector.myViewer().HighLightItem("One", false);
  EXPECT_TRUE(selector.myViewer_ContextualMenuAction(edit));
  EXPECT_EQ(one->Name, "Renamed");
  EXPECT_FALSE(one->hasHighRes());
  // Read back from disk, as the name in memory would be right even if nothing had been saved.
  BorderModuleItem reread;
  ASSERT_TRUE(reread.Load(one->File));
  EXPECT_EQ(reread.Name, "Renamed");
  EXPECT_TRUE(shown.boxes.empty());
}

// An edit of a built-in border, in a folder the user may not write, is saved
// as a new border of the user's own; the built-in one keeps its file and its
// details. A cancelled edit makes nothing.
TEST_F(Selector, AnEditOfABuiltInBorderIsSavedAsTheUsersOwn) {
  BorderModuleItemRef shipped = MakeBorder("Plum Pearls", QuadrantPicture(200, 100), 3);
  shipped->Creator = "Kelvanto";
  const FolderItemRef builtIn = fixture.builtInBorders();
  ASSERT_TRUE(shipped->Save(builtIn->Child("09_Plum_Pearls.plumBorder")));
  // Save with a target does not stand in for this: File is what the editor's save and the byte
  // comparison below go by.
  shipped->File = builtIn->Child("09_Plum_Pearls.plumBorder");
  shipped->DischargeHighRes();
  const std::string shippedID = shipped->ID;
  const std::string bytes = ReadWhole(*shipped->File);
  const QString install = QString::fromStdString(builtIn->NativePath());
  // File and folder are both made read-only. A folder that could still be written would let the
  // file be replaced, whatever its own permissions.
  QFile::setPermissions(QString::fromStdString(shipped->File->NativePath()), QFile::ReadOwner);
  QFile::setPermissions(install, QFile::ReadOwner | QFile::ExeOwner);
  BorderStorage::item.insert(BorderStorage::item.begin(), shipped);
  const size_t listed = BorderStorage::item.size();
  BorderSelector& selector = BorderSelector::Instance();
  selector.Choose(module.get());
  selector.myViewer().HighLightItem("Plum Pearls", false);
  MenuItemRef edit = MenuItem::Create("Edit");
  edit->Tag = Variant("EDIT");

  answerEditor(false, [](FrameMaker& e) { e.name.setText("Plum Pearls Mine"); });
  EXPECT_TRUE(selector.myViewer_ContextualMenuAction(edit));
  EXPECT_EQ(BorderStorage::item.size(), listed);

  answerEditor(true, [](FrameMaker& e) {
    e.name.setText("Plum Pearls Mine");
    e.typeMenu.ListIndex(5);
  });
  selector.myViewer().HighLightItem("Plum Pearls", false);
  EXPECT_TRUE(selector.myViewer_ContextualMenuAction(edit));
  // Entries can be deleted only from a folder that may be written, so the right is given back
  // before anything has to clear it.
  QFile::setPermissions(install, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  EXPECT_TRUE(shown.boxes.empty()) << "nothing failed";
  // Compared inside EXPECT_TRUE, so a mismatch prints the message and not two binary files.
  EXPECT_TRUE(ReadWhole(*shipped->File) == bytes) << "the built-in file is never written";
  EXPECT_EQ(shipped->Name, "Plum Pearls");
  EXPECT_EQ(shipped->Type, 3);
  ASSERT_EQ(BorderStorage::item.size(), listed + 1);
  const BorderModuleItemRef mine = BorderStorage::item.back();
  EXPECT_EQ(mine->Name, "Plum Pearls Mine");
  ASSERT_TRUE(mine->File);
  EXPECT_EQ(mine->File->Parent()->NativePath(),
            BorderStorage::UsersCustomBorderFolder->NativePath());
  EXPECT_NE(mine->ID, shippedID) << "a border of its own";
  BorderModuleItem reread;
  ASSERT_TRUE(reread.LoadDrawable(mine->File)) << reread.LastFailure;
  EXPECT_EQ(reread.Name, "Plum Pearls Mine");
  EXPECT_EQ(reread.Type, 5);
  EXPECT_EQ(reread.Creator, "Kelvanto");
}

TEST_F(Selector, AddingABorderFileMovesItUnderAFreeName) {
  BorderModuleItem outside;
  outside.Name = "Outside";
  const FolderItemRef chosen = ItemIn(dir, "One.plumBorder");
  ASSERT_TRUE(outside.Save(chosen));
  const std::string taken = BorderStorage::item[0]->File->Name();
  // Has the same file name as the first border in the user's folder, so moving it there must find
  // a free name: " 2" is added before the extension and the existing file is kept.
  const FolderItemRef same = ItemIn(dir, taken);
  ASSERT_TRUE(outside.Save(same));
  SetOpenFolderItemAnswerForTesting([&](const std::string& filter, const std::string& prompt) {
    // rfind with position 0 looks at the start alone, so this checks that the filter begins with
    // the text.
    EXPECT_EQ(filter.rfind("Plumora Duvida Border;", 0), 0u);
    EXPECT_EQ(prompt, BorderSelector::kSelectMessage());
    return same;
  });
  BorderSelector& selector = BorderSelector::Instance();
  selector.Choose(module.get());
  selector.ifkSegmentView1_Action(selector.ifkSegmentView1.Segment[0]);
  EXPECT_FALSE(ItemIn(dir, taken)->Exists());
  // Count() gives the last index, not the number of borders: 2 here means three, as the caption
  // says, and item[2] is the new one.
  ASSERT_EQ(BorderStorage::Count(), 2);
  EXPECT_EQ(BorderStorage::item[2]->Name, "Outside");
  EXPECT_EQ(BorderStorage::item[2]->File->NameWithoutExtension(),
            BorderStorage::item[0]->File->NameWithoutExtension() + " 2");
  EXPECT_EQ(CountCaption(selector), "3 Borders");

  // A file that does not exist adds nothing and is told in one box.
  SetOpenFolderItemAnswerForTesting(
      [&](const std::string&, const std::string&) { return ItemIn(dir, "gone.plumBorder"); });
  selector.ifkSegmentView1_Action(selector.ifkSegmentView1.Segment[0]);
  EXPECT_EQ(BorderStorage::Count(), 2);
  EXPECT_EQ(shown.boxes.size(), 1u);
}

// A border file whose frame claims more than a frame may have: added, it is
// refused with why and stays where it was; listed already, choosing it says
// why nothing is drawn.
TEST_F(Selector, ABorderWhoseFrameCannotBeDrawnIsNotAddedAndChoosingItSaysWhy) {
  const FolderItemRef chosen =
      WriteFile(dir, "Vast.plumBorder", BorderFileBytes("KVPLBORD", 1, JpegClaiming(9000, 10), ""));
  // Both messages below wrap this same reason, so it starts in lower case and has no full stop.
  // The claimed width of 9000 breaks the limit of 8192; the height of 10 does not.
  const std::string why = "the Border file's frame picture is too large: it claims 9000 x 10 "
                          "pixels, and a frame may have at most 8192 pixels on a side";

  SetOpenFolderItemAnswerForTesting([&](const std::string&, const std::string&) { return chosen; });
  BorderSelector& selector = BorderSelector::Instance();
  selector.Choose(module.get());
  selector.ifkSegmentView1_Action(selector.ifkSegmentView1.Segment[0]);
  EXPECT_TRUE(chosen->Exists());
  EXPECT_EQ(BorderStorage::Count(), 1);
  ASSERT_EQ(shown.boxes.size(), 1u);
  EXPECT_EQ(shown.boxes[0],
            "The border file \"Vast.plumBorder\" could not be added because " + why + ".");

  // One that reached the user's folder some other way is listed all the same.
  BorderModuleItemRef listed = std::make_shared<BorderModuleItem>();
  // Load accepts the file although its frame is too large, so a border that cannot be drawn can
  // still be listed.
  ASSERT_TRUE(listed->Load(chosen));
  BorderStorage::item.push_back(listed);
  selector.Update();
  // Read after Update, so the difference below counts the choice alone. The border is still set
  // and rendered once; the box comes on top of that.
  const int renders = fixture.host->processor.previewUpdates;
  selector.myViewer().HighLightItem("Sea", false);
  EXPECT_EQ(module->selectedBorder, listed);
  EXPECT_EQ(fixture.host->processor.previewUpdates, renders + 1);
  ASSERT_EQ(shown.boxes.size(), 2u);
  EXPECT_EQ(shown.boxes[1], "The border \"Sea\" cannot be drawn because " + why + ".");
}

TEST_F(Selector, APictureBecomesANewBorderOnlyWhenTheEditorSaves) {
  const FolderItemRef picture = ItemIn(dir, "Sunset Frame.png");
  ASSERT_TRUE(
      QuadrantPicture(120, 80)->image().save(QString::fromStdString(picture->NativePath())));
  SetOpenFolderItemAnswerForTesting(
      [&](const std::string&, const std::string&) { return picture; });
  BorderSelector& selector = BorderSelector::Instance();
  selector.Choose(module.get());
  // Cancelling leaves the last index at 1, so the new border is listed only once the editor has
  // saved.
  answerEditor(false);
  selector.ifkSegmentView1_Action(selector.ifkSegmentView1.Segment[0]);
  EXPECT_EQ(BorderStorage::Count(), 1);

  answerEditor(true);
  selector.ifkSegmentView1_Action(selector.ifkSegmentView1.Segment[0]);
  ASSERT_EQ(BorderStorage::Count(), 2);
  const BorderModuleItemRef made = BorderStorage::item[2];
  EXPECT_EQ(made->Name, "Sunset Frame");
  ASSERT_NE(made->File, nullptr);
  // The file name is made from the picture's name with the space turned into an underscore, while
  // Name keeps the space. Unlike an added border file, the picture stays where it was.
  EXPECT_EQ(made->File->Name(), "Sunset_Frame.plumBorder");
  EXPECT_TRUE(made->File->Exists());
  EXPECT_TRUE(picture->Exists());
  EXPECT_EQ(CountCaption(selector), "3 Borders");
}

// A picture cut short, chosen by Add Border..., is told as an open of it
// is, naming the file and why, over the selector, which stays as it was.
TEST_F(Selector, ACutShortPictureIsToldAndTheSelectorStaysAsItWas) {
  const FolderItemRef picture = ItemIn(dir, "Torn Frame.png");
  ASSERT_TRUE(
      QuadrantPicture(120, 80)->image().save(QString::fromStdString(picture->NativePath())));
  // Half the file keeps the PNG signature, so it is recognised as a PNG and then found damaged.
  std::filesystem::resize_file(picture->NativePath(),
                               std::filesystem::file_size(picture->NativePath()) / 2);
  SetOpenFolderItemAnswerForTesting(
      [&](const std::string&, const std::string&) { return picture; });
  BorderSelector& selector = BorderSelector::Instance();
  // The second border is set because the first is the default: a selection that was reset would
  // show.
  module->SetBorder(BorderStorage::item[1]);
  selector.Choose(module.get());
  // No answerEditor is queued, so the picture has to be refused without the editor opening;
  // nothing here would close it.
  selector.ifkSegmentView1_Action(selector.ifkSegmentView1.Segment[0]);
  ASSERT_EQ(shown.dialogs.size(), 1u);
  EXPECT_EQ(shown.dialogs[0].Message,
            "Plumora Duvida Was Unable To Open The File \"Torn Frame.png\".");
  EXPECT_EQ(shown.dialogs[0].Explanation,
            "The file couldn't be used because the file's PNG data is damaged.");
  EXPECT_TRUE(shown.boxes.empty());
  EXPECT_TRUE(selector.isVisible());
  EXPECT_EQ(BorderStorage::Count(), 1);
  EXPECT_EQ(CountCaption(selector), "2 Borders");
  ASSERT_EQ(selector.myViewer().SelectedCount(), 1);
  EXPECT_EQ(selector.myViewer().SelectedItem(0), BorderStorage::item[1]);
  EXPECT_EQ(module->selectedBorder, BorderStorage::item[1]);
  EXPECT_TRUE(picture->Exists());
}

// A border e-mailed through a mail tool that gives up says why.
TEST_F(Selector, ABorderThatCouldNotBeMailedSaysWhy) {
  StandInPrograms programs;
  // A script of this name takes the place of the mail program and ends with a failure code.
  programs.Install("xdg-email", "exit 3");
  BorderSelector& selector = BorderSelector::Instance();
  module->SetBorder(BorderStorage::item[1]);
  selector.Choose(module.get());
  MenuItemRef share = MenuItem::Create("Share");
  share->Tag = Variant("SHARE");
  EXPECT_TRUE(selector.myViewer_ContextualMenuAction(share));
  // The action returns before the mail program has ended, so the box arrives later through the
  // event loop.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !shown.boxes.empty(); }, 10000));
  EXPECT_EQ(shown.boxes, std::vector<std::string>{
                             "Unable to send \"" + BorderStorage::item[1]->File->Name() +
                             "\" by e-mail: no e-mail program is set up on this computer to take "
                             "it."});
}

TEST_F(Selector, ABorderThatCannotGoToTheTrashStaysListed) {
  SetMessageDialogAnswerForTesting([](const MessageDialog&) { return nullptr; });
  BorderModuleItemRef lost = BorderStorage::item[1];
  // The file does not exist, so moving it to the trash fails. The border must then stay in the
  // list, and the box must name it.
  lost->File = BorderStorage::UsersCustomBorderFolder->Child("missing.plumBorder");
  BorderSelector& selector = BorderSelector::Instance();
  module->SetBorder(lost);
  selector.Choose(module.get());
  MenuItemRef remove = MenuItem::Create("Remove");
  remove->Tag = Variant("REMOVE");
  EXPECT_TRUE(selector.myViewer_ContextualMenuAction(remove));
  // The fixture's destructor resets the other two hooks but not this one, so it is cleared here.
  SetMessageDialogAnswerForTesting(nullptr);
  EXPECT_EQ(BorderStorage::Count(), 1);
  ASSERT_EQ(shown.boxes.size(), 1u);
  EXPECT_NE(shown.boxes[0].find("Two"), std::string::npos);
}

} // namespace
