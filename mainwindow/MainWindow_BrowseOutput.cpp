// The browser side of the main window: the bar under the browser, the
// browser's selection and opening events, and the way back to the editor.
#include "mainwindow/MainWindow.h"

#include "styles/RuzUvozoRididiStorage.h"

#include "app/App.h"
#include "app/ProgressDialog.h"
#include "app/menus/ToolButtons.h"
#include "document/FolderitemExtensions.h"
#include "document/InternalFileTypes.h"
#include "platform/framework/MessageDialog.h"
#include "platform/framework/SystemColors.h"
#include "platform/framework/Text.h"
#include "uikit/controls/ifkColors.h"
#include "uikit/windows/InterfaceKitSupport.h"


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

bool MainWindow::_FileAddToSideBar_Action() {
  return false;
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
