// The toolbar: the row of each mode, the View menu's display mode and size,
// and what a pressed item does.
#include "mainwindow/MainWindow.h"

#include <QToolButton>

#include "app/App.h"
#include "app/menus/Menus.h"
#include "app/menus/ToolButtons.h"

namespace {

using Factory = ToolButtons::Item (*)();

// The rows, in order.
const std::vector<Factory>& row(int32_t mode) {
  using namespace ToolButtons;
  // Each table holds functions rather than finished buttons, so every rebuild makes new items. The
  // tables are static, which keeps the returned reference valid after the call.
  static const std::vector<Factory> browser = {Kelvanto,     FlexibleSpace, QuickLook,
                                               Info,         FavoritesAdd,  Seperator,
                                               PrintLayouts, FlexibleSpace, Editor};
  static const std::vector<Factory> editor = {Browser,      FlexibleSpace, Save,    Copy,  Share,
                                              PrintLayouts, Rewind,        Undo,    Space, Rotate,
                                              Crop,         FlexibleSpace, Kelvanto};
  static const std::vector<Factory> print = {
      Kelvanto, Space,     Save,         FlexibleSpace, FlexibleSpace,
      Options,  PageSetup, PrintLayouts, Space,         ClosePrintLayout};
  static const std::vector<Factory> none;
  switch (mode) {
  case 0:
    return browser;
  case 1:
    return editor;
  case 2:
    return print;
  default:
    // An unknown mode gives an empty row, and buildToolbar then leaves the bar without items.
    return none;
  }
}

} // namespace

// Replaces all items by the row of the given mode: 0 for the browser, 1 for the editor, 2 for the
// print layout.
void MainWindow::buildToolbar(int32_t mode) {
  Toolbar& bar = rbToolBar();
  // A placeholder goes in at index 0 and stays until the new row is complete, so the bar is never
  // empty in between. The old items are removed from the end down to index 1, since removing one
  // shifts those after it: with 9 old items, indexes 9 to 1 go.
  bar.Insert(0, ToolButtons::TempHolder());
  for (int i = bar.Count() - 1; i >= 1; --i)
    bar.Remove(i);
  for (Factory make : row(mode)) {
    ToolButtons::Item item = make();
    if (mode == 2 && item->Name() == App::ApplicationIdentifier() + ".save") {
      // In the print layout, the save button is captioned as saving a copy and is enabled from the
      // start.
      item->Caption(Menus::kFileSaveCopyAs());
      item->Enabled(true);
    } else if (mode == 2 && item->Name() == App::ApplicationIdentifier() + ".Print") {
      item->Caption(ToolButtons::printCaption());
      item->HelpTag(ToolButtons::printHelpTag());
    }
    bar.Append(std::move(item));
  }
  bar.Remove(0);
  // Rewind stays as the photo's history left it.
  if (mode == 1)
    ToolButtons::ChangeButtonEnabled(&bar, ToolItemID("Rewind"), rewindEnabled_);
  // The toolbar's buttons are stops of the Tab walk as well.
  for (QToolButton* button : bar.findChildren<QToolButton*>())
    if (button->objectName() != QLatin1String("qt_toolbar_ext_button"))
      button->setFocusPolicy(Qt::TabFocus);
}

void MainWindow::enableRewind(bool on) {
  // Remembered as well as applied, because the button is made anew with each editor row and
  // buildToolbar then needs the last state.
  rewindEnabled_ = on;
  ToolButtons::ChangeButtonEnabled(&rbToolBar(), ToolItemID("Rewind"), on);
}

bool MainWindow::_ViewIconText_Action() {
  ToolButtons::DisplayMode(&rbToolBar(), 1);
  return true;
}

bool MainWindow::_ViewIconOnly_Action() {
  ToolButtons::DisplayMode(&rbToolBar(), 2);
  return true;
}

bool MainWindow::_ViewTextOnly_Action() {
  ToolButtons::DisplayMode(&rbToolBar(), 3);
  return true;
}

bool MainWindow::_ViewUseSmallSize_Action() {
  // A toggle: size 2 goes back to 1, and any other size becomes 2.
  ToolButtons::DisplaySize(&rbToolBar(), ToolButtons::DisplaySize(&rbToolBar()) == 2 ? 1 : 2);
  return true;
}

void MainWindow::rbToolBar_Action(ToolButton* item) {
  if (!item || !Active())
    return;
  const std::string prefix = App::ApplicationIdentifier() + ".";
  const std::string name = item->Name();
  // While cropping, the crop button is the only one that answers, so no other command can change
  // the photo or the display in the middle of a crop.
  if (cropping()) {
    if (name == prefix + "crop")
      CropMethod();
    return;
  }
  if (name == prefix + "backToBrowser") {
    SwapDisplay(0);
  } else if (name == prefix + "openInEditor") {
    // With several items selected, only the first is opened. With none, the press does nothing.
    if (imageBrowser().SelectedCount() > 0)
      OpenBrowserItem(imageBrowser().SelectedItem(0));
  } else if (name == prefix + "Rewind") {
    PerformRewind();
  } else if (name == prefix + "Print") {
    PrintMethod();
  } else if (name == prefix + "QuickLook") {
    QuickLookMethod();
  } else if (name == prefix + "save") {
    SaveMethod();
  } else if (name == prefix + "crop") {
    CropMethod();
  } else if (name == prefix + "getInfo") {
    GetInfoMethod();
  } else if (name == prefix + "favoritesAdd") {
    AddFavoritesMethod();
  } else if (name == prefix + "undo") {
    if (UndoGizmo().UndoAvailable())
      UndoGizmo().Undo();
  } else if (name == prefix + "Options") {
    myCombiner().OptionsMethod();
  } else if (name == prefix + "PageSetup") {
    myCombiner().PageSetupMethod();
  } else if (name == prefix + "ClosePrintLayout") {
    // The pane to return to is read before ResetAll runs, so the reset has no say in where the
    // user lands.
    SwapDisplay(myCombiner().PreviousDisplayPane);
    myCombiner().ResetAll();
  }
}
