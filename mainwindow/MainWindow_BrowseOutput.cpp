// The browser side of the main window and its document actions: the least
// the frame relies on (the save question, saving, opening a photo or a
// folder, the view modes and the browser's toolbar items).
#include "mainwindow/MainWindow.h"

#include "styles/RuzUvozoRididiStorage.h"

#include "app/App.h"
#include "app/ProgressDialog.h"
#include "app/menus/ToolButtons.h"
#include "document/FolderitemExtensions.h"
#include "document/InternalFileTypes.h"
#include "export/SaveAsCopy.h"
#include "platform/framework/MessageDialog.h"
#include "platform/framework/SystemColors.h"
#include "platform/framework/Text.h"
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

void MainWindow::OpenBrowserItem(const Variant& item) {
  auto entry = item.As<browserItem>();
  FolderItemRef file = entry ? entry->File() : item.As<FolderItem>();
  if (!file)
    return;
  file = file->ResolveAlias();
  if (file->Directory()) {
    imageBrowser().DisplayItem(Variant(file));
    DisplayPath(Variant(file), false, 0);
    return;
  }
  if (!AskToSave())
    OpenImage(file, nullptr, "");
}

void MainWindow::PrintMethod() {
  if (DisplayPane != 2)
    SwapDisplay(2);
}

void MainWindow::QuickLookMethod() {}
void MainWindow::GetInfoMethod() {}
void MainWindow::AddFavoritesMethod() {}
bool MainWindow::testInternetConnection(::Window*) {
  return true;
}
void MainWindow::share(const std::string&) {}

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

void MainWindow::Rectangle3_Open() {
  Rectangle3().TopLeftColor = Rectangle3().BottomRightColor = ifkColors::FrameActive();
  Rectangle3().FillColor = FillColor();
}

void MainWindow::thumbnailUpdatingMessage_Open() {}

void MainWindow::browserViewStyle_Open() {
  using namespace InterfaceKitSupport;
  browserViewStyle().AddSegment("", buttonIcon(ifkButtonIconID::IconViewMode), Variant(0));
  browserViewStyle().AddSegment("", buttonIcon(ifkButtonIconID::ListViewMode), Variant(1));
  browserViewStyle().AddSegment("", buttonIcon(ifkButtonIconID::ColumnViewMode), Variant(2));
  browserViewStyle().Segment[0]->Selected = true;
  browserViewStyle().Action = [this](const SegmentViewPieceRef& piece) {
    imageBrowser().Mode(piece->Tag.IntegerValue());
  };
}

void MainWindow::sourceDivider_Open() {
  sourceDivider().Style = 1;
  sourceDivider().AddControl(&mySideBar(), 3);
  for (QWidget* w : {static_cast<QWidget*>(&imageBrowser()), static_cast<QWidget*>(&Rectangle3()),
                     static_cast<QWidget*>(&myPathBar())})
    sourceDivider().AddControl(w, 1);
}

void MainWindow::imageBrowser_SelectionChanged() {
  updateBrowserToolButtons();
  infotext().Text(imageBrowser().GetViewInfo());
}

void MainWindow::imageBrowser_OpenItem(const Variant& item) {
  OpenBrowserItem(item);
}

// ---- Menu handlers

bool MainWindow::_FileSaveACopyAs_Action() {
  // The edited photo goes to the Export dialog; the layout page waits for
  // the layouts editor.
  if (DisplayPane == 1)
    SaveAsCopy::Instance().ShowFromMainWindowEditor(myProcessor());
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
bool MainWindow::_FileQuickLook_Action() {
  QuickLookMethod();
  return false;
}
bool MainWindow::_FileShowOriginal_Action() {
  return DisplayPane == 0;
}
bool MainWindow::_FileShowInFinder_Action() {
  return true;
}
bool MainWindow::_FileAddToSideBar_Action() {
  return false;
}
bool MainWindow::_FilePrint_Action() {
  PrintMethod();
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

bool MainWindow::_ShareViaPlumCard_Action() {
  return true;
}
bool MainWindow::_menuShareviaemail_Action() {
  return true;
}
bool MainWindow::_menuskFileShareFacebook_Action() {
  return testInternetConnection(this);
}
bool MainWindow::_menuskFileShareFlickr_Action() {
  return testInternetConnection(this);
}
bool MainWindow::_shareViaTwitter_Action() {
  return true;
}
bool MainWindow::_menuskFileShareAddtoiPhoto_Action() {
  return true;
}
bool MainWindow::_ShareAddtoAperture_Action() {
  return true;
}
bool MainWindow::_menuskFileShareSetasDesktopPicture_Action() {
  return true;
}
bool MainWindow::_FileSharecurrentiChat_Action() {
  return true;
}
bool MainWindow::_menuShareBluetoothDevice_Action() {
  return true;
}
