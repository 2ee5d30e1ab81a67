// The browser side of the main window: the bar under the browser, the
// browser's selection and opening events, and the way back to the editor.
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

// ---- Menu handlers

bool MainWindow::_ViewBrowseMyDuvida_Action() {
  if (DisplayPane == 0) {
    if (Document()) {
      SwapDisplay(1);
      SetDirty(LastDirty);
    }
  } else {
    SwapDisplay(0);
  }
  return true;
}
