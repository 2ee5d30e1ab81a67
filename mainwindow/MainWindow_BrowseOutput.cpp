// The browser side of the main window and its document actions: the least
// the frame relies on (the save question, saving, opening a photo or a
// folder, the view modes and the browser's toolbar items).
#include "mainwindow/MainWindow.h"

#include "styles/RuzUvozoRididiStorage.h"

#include "app/App.h"
#include "app/ProgressDialog.h"
#include "app/menus/ToolButtons.h"
#include "borders/BorderStorage.h"
#include "browser/IBrowserPhotoLibrary.h"
#include "browser/browserItem.h"
#include "document/FolderitemExtensions.h"
#include "document/InternalFileTypes.h"
#include "inspectors/FileInfoWindow.h"
#include "inspectors/QuickLookWindow.h"
#include "platform/framework/MessageDialog.h"
#include "platform/framework/System.h"
#include "platform/framework/SystemColors.h"
#include "platform/framework/Text.h"
#include "sidebar/iPhotoItem.h"
#include "uikit/controls/ifkColors.h"
#include "uikit/windows/InterfaceKitSupport.h"

namespace {
std::string itemId(const std::string& name) {
  return App::ApplicationIdentifier() + "." + name;
}
} // namespace

void MainWindow::DisplayPath(const Variant& item, bool, int32_t) {
  ifkPathBar& bar = myPathBar();
  bar.RemoveWholePath();
  std::vector<FolderItemRef> chain;
  for (FolderItemRef f = item.As<FolderItem>(); f; f = f->Parent()) {
    chain.insert(chain.begin(), f);
    if (chain.size() > 64 || !f->Parent() || f->Parent()->path() == f->path())
      break;
  }
  for (const FolderItemRef& f : chain)
    bar.AddItem(f->Name().empty() ? "/" : f->Name(), nullptr, Variant(f));
  bar.Update();
}

bool MainWindow::AskToSave() {
  PlumoraDocumentRef doc = Document();
  if (!doc || !doc->Dirty)
    return false;
  if (DisplayPane != 1)
    SwapDisplay(1);
  MessageDialog d;
  d.Icon = MessageDialog::GraphicCaution;
  d.Message = Replace(kAskToSaveMessage(), "<filename>", doc->Name);
  d.Explanation = kAskToSaveExplaination();
  d.ActionButton.Caption = "Save";
  d.CancelButton.Visible = true;
  d.AlternateActionButton.Caption = "Don't Save";
  d.AlternateActionButton.Visible = true;
  MessageDialogButton* answer = d.ShowModalWithin(this);
  if (answer == &d.CancelButton)
    return true;
  if (answer == &d.AlternateActionButton)
    return false;
  // A save that did not write stops what asked, as a cancel does.
  return !SaveMethod();
}

bool MainWindow::SaveMethod() {
  if (DisplayPane == 2) {
    myCombiner().Savemethod();
    return false;
  }
  PlumoraDocumentRef doc = Document();
  if (!doc || !doc->File)
    return false;
  doc->StyleData = myProcessor().StyleData();
  if (!doc->Save())
    return false;
  SetDirty(false);
  return true;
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
  ToolButtons::ChangeButtonEnabled(&rbToolBar(), itemId("Rewind"), true);
}

void MainWindow::OpenImage(const FolderItemRef& file, const PictureRef& picture,
                           const std::string& name) {
  PlumoraDocumentRef doc;
  if (picture) {
    doc = PlumoraDocument::CreateWithImage(picture, name);
  } else {
    if (!FolderitemExtensions::Validate(file, this, FolderitemExtensions::kModeOpen, nullptr))
      return;
    const std::string shown = name.empty() ? file->NameWithoutExtension() : name;
    ProgressDialog::Instance().Show(Replace(kOpeningImage(), "<filename>", shown),
                                    static_cast<::Window*>(this));
    if (FolderitemExtensions::isFileType(file, InternalFileTypes::PlumoraDuvidaDocument())) {
      doc = std::make_shared<PlumoraDocument>();
      if (!doc->Load(file))
        doc = nullptr;
    } else {
      doc = PlumoraDocument::CreateFromImageFile(file);
    }
    ProgressDialog::Instance().Close();
    if (!doc) {
      FolderitemExtensions::StandardFileErrorDialog(file, FolderitemExtensions::kModeOpen, this,
                                                    "");
      return;
    }
    if (doc->Name.empty())
      doc->Name = shown;
  }
  if (!doc)
    return;
  plumoraProcessorLite& p = myProcessor();
  BorderStorage::Load();
  RuzUvozoRididiStorage::Load();
  updateStylesList();
  LastStyle = p.StyleData();
  UndoGizmo().Reset();
  myStylesBar().SelectedItem = -1;
  p.Reset();
  p.Document = doc;
  if (!doc->StyleData.empty())
    p.StyleData(doc->StyleData);
  UpdateDocumentTitle(doc->Name, nullptr);
  updateProcessorRelatedInterfaceElements(false);
  SwapDisplay(1);
  p.UpdatePreview(true);
}

void MainWindow::OpenBrowserItem(const Variant& item) {
  auto entry = item.As<browserItem>();
  FolderItemRef file = entry ? entry->File() : item.As<FolderItem>();
  if (!file)
    return;
  file = file->ResolveAlias();
  if (file->Directory()) {
    imageBrowser().DisplayItem(Variant(file));
    return;
  }
  if (!AskToSave())
    OpenImage(file, nullptr, "");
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

void MainWindow::QuickLookMethod() {
  if (imageBrowser().SelectedCount() < 1)
    return;
  QuickLookWindow& look = QuickLookWindow::Instance();
  look.DisplayFile(imageBrowser().SelectedItem(0), false, "");
  look.Show();
}

void MainWindow::GetInfoMethod() {
  if (DisplayPane == 1) {
    PlumoraDocumentRef doc = Document();
    FileInfoWindow::Show(doc ? doc->File : nullptr);
    return;
  }
  if (DisplayPane != 0)
    return;
  if (imageBrowser().SelectedCount() == 0) {
    const Variant& place = imageBrowser().currentView;
    auto entry = place.As<browserItem>();
    if (FolderItemRef folder = entry ? entry->item.As<FolderItem>() : place.As<FolderItem>())
      FileInfoWindow::Show(folder);
    return;
  }
  for (int32_t i = 0; i < imageBrowser().SelectedCount(); ++i) {
    const Variant selected = imageBrowser().SelectedItem(i);
    FolderItemRef file;
    if (auto entry = selected.As<browserItem>())
      file = entry->item.As<FolderItem>();
    else if (auto photo = selected.As<iPhotoItem>())
      file = photo->File();
    else if (auto listed = selected.As<IBrowserPhoto>())
      file = listed->File();
    if (file)
      FileInfoWindow::Show(file);
  }
}
void MainWindow::AddFavoritesMethod() {}

void MainWindow::updateBrowserToolButtons() {
  Toolbar* bar = &rbToolBar();
  const int32_t n = imageBrowser().SelectedCount();
  for (const char* name : {"QuickLook", "getInfo", "favoritesAdd"})
    ToolButtons::ChangeButtonEnabled(bar, itemId(name), n >= 1);
  ToolButtons::ChangeButtonEnabled(bar, itemId("Print"), true);
  auto entry = n == 1 ? imageBrowser().SelectedItem(0).As<browserItem>() : nullptr;
  const FolderItemRef file = entry ? entry->item.As<FolderItem>() : nullptr;
  ToolButtons::ChangeButtonEnabled(bar, itemId("openInEditor"), file && !file->Directory());
}

// ---- Menu handlers

bool MainWindow::_FileNewFromClipboard_Action() {
  return false;
}
bool MainWindow::_FileNewFromiSight_Action() {
  return !AskToSave();
}
bool MainWindow::_FileOpen_Action() {
  return true;
}
bool MainWindow::_FileSave_Action() {
  SaveMethod();
  return false;
}
bool MainWindow::_FileGetInfo_Action() {
  GetInfoMethod();
  return true;
}
bool MainWindow::_FileAddToFavorites_Action() {
  AddFavoritesMethod();
  return true;
}
bool MainWindow::_FileShowOriginal_Action() {
  return DisplayPane == 0;
}
bool MainWindow::_FileShowInFinder_Action() {
  return true;
}

bool MainWindow::_ViewBrowseMyDuvida_Action() {
  if (DisplayPane == 0) {
    if (Document()) {
      SwapDisplay(1);
      SetDirty(LastDirty);
    }
  } else if (!AskToSave()) {
    PlumoraDocumentRef doc = Document();
    LastDirty = doc && doc->Dirty;
    SetDirty(false);
    SwapDisplay(0);
  }
  return true;
}

bool MainWindow::_ViewAsIcons_Action() {
  imageBrowser().Mode(0);
  return true;
}
bool MainWindow::_ViewAsList_Action() {
  imageBrowser().Mode(1);
  return true;
}
bool MainWindow::_ViewAsColumns_Action() {
  imageBrowser().Mode(2);
  return true;
}
bool MainWindow::_ViewShowHiddenFiles_Action() {
  imageBrowser().showInvisibles = !imageBrowser().showInvisibles;
  imageBrowser().DisplayItem(imageBrowser().currentView);
  return false;
}
