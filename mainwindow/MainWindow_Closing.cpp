// Closing and quitting: a close leaves print and layouts or the editor, and
// in the browser it quits; the quit asks to save, stores the window's
// settings and writes them out, once per quit. The crop palette follows the
// window's activation.
#include "mainwindow/MainWindow.h"

#include <QApplication>
#include <QTimer>

#include "app/App.h"
#include "app/Preferences.h"
#include "app/menus/ToolButtons.h"
#include "crop/CropEditor.h"
#include "styles/RuzUvozoRididiStorage.h"
#include "uikit/windows/AnimationCore.h"

bool MainWindow::Event_CancelClose(bool appQuitting) {
  if (!appQuitting) {
    if (DisplayPane == 1) {
      // The question's Cancel keeps the editor.
      SwapDisplay(0);
      return true;
    }
    if (DisplayPane == 2) {
      SwapDisplay(myCombiner().PreviousDisplayPane);
      myCombiner().ResetAll();
      return true;
    }
    // The browser: the application's quit asks every window, this one with
    // its quitting flag, once the close under way has ended.
    QTimer::singleShot(0, this, [] { App::Instance().FileQuit_Action(); });
    return true;
  }
  if (quitDone_)
    return false;
  return quitSequence();
}

bool MainWindow::quitSequence() {
  // A confirmed print is finished first, its page sent or its file written
  // (the window goes on, its progress shown); the quit comes again then.
  if (myCombiner().AfterPrinting([] { App::Instance().FileQuit_Action(); }))
    return true;
  if (!leavePhoto(Leaving::ForTheQuit))
    return true;
  AnimationCore::Stop();
  // Images on their way into the layouts are given up.
  myCombiner().CancelAdding();
  FolderItemRef folder = imageBrowser().currentView.As<FolderItem>();
  if (!folder)
    if (auto entry = imageBrowser().currentView.As<browserItem>())
      folder = entry->File();
  Preferences::Value("imageBrowser.currentView") = folder ? folder->NativePath() : "Default";
  Preferences::Value("rbToolBar.Mode") = ToolButtons::DisplayMode(&rbToolBar());
  Preferences::Value("rbToolBar.Size") = ToolButtons::DisplaySize(&rbToolBar());
  Preferences::Value("MainWindow.Dimensions") = Dimensions();
  Preferences::Value("RuzUvozoRididiStorage.currentCategory") =
      RuzUvozoRididiStorage::currentCategory;
  Preferences::Synchronize();
  quitDone_ = true;
  return false;
}

bool MainWindow::_FileClose_Action() {
  Close();
  return false;
}

void MainWindow::Event_Activate() {
  if (gone_ || DisplayPane != 1 || !cropping())
    return;
  if (CropEditor::Exists() && !CropEditor::Shared().Visible())
    CropEditor::Shared().setVisible(true);
}

void MainWindow::Event_Deactivate() {
  if (gone_ || !cropping() || !CropEditor::Exists())
    return;
  // A click on the palette activates it: it stays for that click.
  CropEditor& palette = CropEditor::Shared();
  if (palette.Visible() && QApplication::activeWindow() != &palette)
    palette.Hide();
}
