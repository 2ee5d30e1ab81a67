// Keeping the edited photo safe: saving it (asking for a package the first
// time), the question before a changed photo is replaced or closed and the
// one switch every way out of the editor passes, the changed mark and the
// document's name and icon in the editor's title strip.
#include "mainwindow/MainWindow.h"

#include "app/App.h"
#include "app/menus/Captions.h"
#include "app/menus/Menus.h"
#include "app/otherSharedComponents.h"
#include "document/FolderitemExtensions.h"
#include "document/InternalFileTypes.h"
#include "imagefiles/ImageIO.h"
#include "imagefiles/iconObjectExtensions.h"
#include "platform/framework/MessageDialog.h"
#include "platform/framework/SaveAsDialog.h"
#include "platform/framework/Text.h"

namespace FE = FolderitemExtensions;

std::string MainWindow::ToolItemID(const std::string& suffix) {
  return App::ApplicationIdentifier() + "." + suffix;
}

PictureRef MainWindow::SmallIcon(const FolderItemRef& file) {
  if (!file)
    return nullptr;
  iconObjectRef icon = iconObjectExtensions::Icon(file);
  return icon ? icon->BestIcon(16) : nullptr;
}

bool MainWindow::AskToSave() {
  // What is kept is what the user applied, never the pass under way.
  cancelCropping();
  PlumoraDocumentRef doc = Document();
  if (!doc || !doc->Dirty)
    return false;
  if (DisplayPane != 1) {
    SwapDisplay(1);
    Refresh(true);
    UpdateNow();
  }
  MessageDialog d;
  d.Icon = MessageDialog::GraphicQuestion;
  d.Message = Replace(kAskToSaveMessage(), "<filename>", doc->Name);
  d.Explanation = kAskToSaveExplaination();
  d.ActionButton.Caption = Menus::kFileSave();
  d.CancelButton.Caption = Captions::kCancel();
  d.CancelButton.Visible = true;
  d.AlternateActionButton.Caption = Captions::kDontSave();
  d.AlternateActionButton.Visible = true;
  MessageDialogButton* answer = d.ShowModalWithin(this);
  if (answer == &d.CancelButton)
    return true;
  if (answer == &d.AlternateActionButton)
    return false;
  // A save that did not write stops what asked, as a cancel does.
  return !SaveMethod();
}

bool MainWindow::leavePhoto(Leaving to) {
  const int32_t mode = DisplayPane;
  const int32_t previous = myCombiner().PreviousDisplayPane;
  const PlumoraDocumentRef doc = Document();
  const bool changed = doc && doc->Dirty;
  if (AskToSave()) {
    // Kept: the question showed the photo in the editor; the window goes back.
    if (DisplayPane != mode) {
      showMode(mode);
      myCombiner().PreviousDisplayPane = previous;
    }
    return false;
  }
  if (to == Leaving::ForTheBrowser && (mode == 1 || changed)) {
    LastDirty = doc && doc->Dirty;
    SetDirty(false);
  }
  return true;
}

bool MainWindow::SaveMethod() {
  if (DisplayPane == 2) {
    myCombiner().Savemethod();
    return false;
  }
  PlumoraDocumentRef doc = Document();
  if (DisplayPane != 1 || !doc)
    return false;
  const FileTypeRef type = InternalFileTypes::PlumoraDuvidaDocument();
  const std::string extension = ImageIO::FirstExtension(type);
  const std::string formerName = doc->Name;
  const bool firstSave = !doc->File;
  if (firstSave) {
    SaveAsDialog dialog;
    dialog.Filter = type;
    dialog.SuggestedFileName = doc->Name + "." + extension;
    dialog.InitialFolder = otherSharedComponents::DefaultPlumDocumentsFolder();
    const FolderItemRef chosen = dialog.ShowModal(this);
    if (!chosen)
      return false;
    // The writer makes "<name>.plumPhoto" beside what was chosen: that package
    // is the document's file, and only it is ever replaced.
    const FolderItemRef parent = chosen->Parent();
    const std::string name = FE::FileNameWithoutExtension(*chosen);
    const FolderItemRef package = parent ? parent->Child(name + "." + extension) : nullptr;
    if (!package) {
      FE::StandardFileErrorDialog(chosen, FE::kModeSave, this, "");
      return false;
    }
    doc->TrashReplaced = package->Exists() && FE::Package(*package);
    doc->File = package;
    doc->Name = name;
  }
  doc->StyleData = myProcessor().StyleData();
  const bool written = doc->Save();
  doc->TrashReplaced = false;
  if (!written) {
    // The writer has shown why. A first save that failed leaves the document
    // without a file, so that the next save asks again.
    if (firstSave) {
      doc->File = nullptr;
      doc->Name = formerName;
    }
    SetDirty(doc->Dirty);
    return false;
  }
  App::Instance().AddToRecentMenu(doc->File);
  UpdateDocumentTitle(doc->Name, SmallIcon(doc->File));
  SetDirty(doc->Dirty);
  return !doc->Dirty;
}

void MainWindow::SetDirty(bool dirty) {
  PlumoraDocumentRef doc = Document();
  if (!doc)
    return;
  doc->Dirty = dirty;
  if (dirty) {
    myStylesBar().SelectedItem = -1;
    myStylesBar().Update();
  }
  Modified(dirty);
  enableRewind(true);
}

void MainWindow::UpdateDocumentTitle(const std::string& title, const PictureRef& icon) {
  ifkSegmentView& bar = PreviewTitle();
  if (bar.Count() < 1)
    return;
  bar.Segment[1]->Caption = ReplaceAllB(title, "&", "&&");
  bar.Segment[1]->icon = icon;
  bar.Segment[1]->Unclickable = true;
  bar.update();
}

bool MainWindow::_FileSave_Action() {
  SaveMethod();
  return false;
}
