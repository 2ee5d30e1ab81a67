// Opening: what the user had at the end of the last run comes back, the
// processor is linked to the preview and the effect panel and started, and
// the window shows the browser.
#include "mainwindow/MainWindow.h"

#include <QApplication>
#include <utility>

#include "app/App.h"
#include "app/Preferences.h"
#include "app/menus/ToolButtons.h"
#include "platform/framework/SpecialFolder.h"
#include "platform/framework/System.h"
#include "platform/framework/Text.h"
#include "styles/RuzUvozoRididiStorage.h"

namespace {

// A folder the user may read, or nil.
FolderItemRef usable(const FolderItemRef& folder) {
  return folder && folder->Exists() && folder->IsReadable() ? folder : nullptr;
}

} // namespace

void MainWindow::Event_Open() {
  openMembers();
  updating = true;
  BottomTitleBarHeight(21);
  const int32_t icon = Preferences::Value("imageBrowser.IconSize", 128).IntegerValue();
  imageBrowser().Mode(Preferences::Value("imageBrowser.mode", 0).IntegerValue());
  imageBrowser().AllowMultiSelect(true);
  iconSize().value(icon);
  imageBrowser().IconSize(icon);

  const std::string path = Preferences::Value("imageBrowser.currentView", "Default").StringValue();
  try {
    // The folder the start was given, else the last place shown.
    FolderItemRef folder = std::exchange(App::Instance().StartFolder, nullptr);
    if (!folder && !Trim(path).empty() && path != "Default")
      folder = FolderItem::FromPath(path);
    if (!folder)
      folder = usable(SpecialFolder::Pictures());
    if (!folder)
      folder = usable(SpecialFolder::Documents());
    if (!folder)
      folder = usable(SpecialFolder::Desktop());
    // A home without those folders is a place to start too.
    if (!folder)
      folder = usable(SpecialFolder::UserHome());
    if (folder) {
      imageBrowser().DisplayItem(Variant(folder));
      DisplayPath(Variant(folder), false, 0);
    }
  } catch (const std::exception&) {
    System::DebugLog("ERROR While trying to display the folder \"" + path + "\"");
  }

  SwapDisplay(0);
  ToolButtons::DisplayMode(&rbToolBar(), Preferences::Value("rbToolBar.Mode", 0).IntegerValue());
  ToolButtons::DisplaySize(&rbToolBar(), Preferences::Value("rbToolBar.Size", 0).IntegerValue());

  myProcessor().myDisplay = &MyDisplay();
  myProcessor().myEffectEditor = &AdvancedPanel();
  MyDisplay().myProcessor = &myProcessor();
  AdvancedPanel().myProcessor = &myProcessor();
  AdvancedPanel().myScrollBar = &EffectScrollbar();
  myProcessor().Startup();
  BlendMode().ListIndex(0);
  myStylesBar().myScrollBar = &styleSlider();
  const bool stylesShown = PreviewTitle().Count() >= 0 && PreviewTitle().Segment[0]->Selected;
  ShowHideStyles(stylesShown);
  RuzUvozoRididiStorage::currentCategory =
      Preferences::Value("RuzUvozoRididiStorage.currentCategory", 0).IntegerValue();
  App::Instance().MainWindowOpen = true;
  const int designedHeight = Height();
  Dimensions(Preferences::Value("MainWindow.Dimensions", Dimensions()).StringValue());
  const bool heightDesigned = Height() == designedHeight;
  updating = false;
  EnsureIsOnScreen(-1);

  Show();
  // The toolbar's row has its height once shown: the designed height keeps
  // the content 600 high.
  if (heightDesigned)
    fitContent();
  UpdateNow();
  // Shown, the window has its frame: that too stays on the screen.
  FitOnScreen();
  hideParkedPanes();
  Refresh(true);
  QCoreApplication::processEvents();
  if (MenuItemRef aperture = MenuBarItem("ShareAddtoAperture"))
    aperture->Visible = false;
}

void MainWindow::infotext_Open() {
  // The status line belongs to the window in every mode.
  const QRect inWindow(infotext().mapTo(&content_, QPoint(0, 0)), infotext().size());
  locks_[&BrowserSeat()].Set(&infotext(), 0);
  place(infotext(), content_, inWindow.x(), inWindow.y(), inWindow.width(), inWindow.height(),
        ControlLocks::Left | ControlLocks::Right | ControlLocks::Bottom);
  infotext().raise();
}
