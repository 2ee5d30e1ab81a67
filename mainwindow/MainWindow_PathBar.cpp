// The path bar's entries and back and forward buttons, the divider between
// the sidebar and the browser, the layouts editor's call for the browser, and
// the binding of the browse side's events.
#include "mainwindow/MainWindow.h"

// A segment's Tag holds the place that DisplayPath stored in it (a folder, an album, a roll or a
// collection), so a click shows that place without parsing the caption. The toolbar is brought up
// to date afterwards, from the selection the browser then has.
void MainWindow::myPathBar_Action(const SegmentViewPieceRef& piece) {
  if (!piece)
    return;
  imageBrowser().DisplayItem(piece->Tag);
  updateBrowserToolButtons();
}

void MainWindow::myPathBar_NavButtonClicked(const Variant& place, int32_t scrollPosition) {
  // The flag covers both calls, so that the change of place and the scroll count as one update. It
  // is cleared outright below, not put back to its former value, so this must not run inside
  // another stretch that holds it.
  updating = true;
  imageBrowser().DisplayItem(place);
  // The position belongs to the place just shown, so it can only be set after DisplayItem.
  imageBrowser().ScrollPosition(scrollPosition);
  updating = false;
  updateBrowserToolButtons();
}

// Gives the path bar a position in the same measure that myPathBar_NavButtonClicked later hands
// back to the browser.
int32_t MainWindow::myPathBar_GetCurrentScrollPosition() {
  return imageBrowser().ScrollPosition();
}

void MainWindow::sourceDivider_Open() {
  ifkSplitter& divider = sourceDivider();
  divider.Style = 1;
  divider.AddControl(&mySideBar(), 3);
  divider.AddControl(&imageBrowser(), 1);
  divider.AddControl(&Rectangle3(), 1);
  divider.AddControl(&myPathBar(), 1);
  limitSourceDivider();
}

// Maximum is a plain number worked out from the present geometry, so this has to run again
// whenever the browser's right edge moves.
void MainWindow::limitSourceDivider() {
  // A drag keeps the divider's far edge at or before Maximum (window
  // coordinates); the browser's left edge keeps its distance from the divider's.
  ifkSplitter& divider = sourceDivider();
  const QWidget& browser = imageBrowser();
  const int browserRight = browser.mapTo(&content_, QPoint(browser.width(), 0)).x();
  const int gap = browser.x() - divider.x();
  // With the browser's right edge at 1000, a gap of 8, a divider 8 wide and a least width of 300,
  // Maximum is 700: the divider stops at 692 and the browser keeps 700 to 1000. In a very narrow
  // window the sum can fall to zero or below, hence the floor of 1.
  divider.Maximum = std::max(1, browserRight - kLeastBrowserWidth - gap + divider.width());
}

// SwapDisplay can leave the mode unchanged, as ShowFolder allows for, so the browser is not
// certain to be showing afterwards.
void MainWindow::myCombiner_ShowBrowser() {
  SwapDisplay(0);
}

// Run this once, before the controls raise their events: an Open raised earlier finds no handler.
// A second run would merely replace the assigned callbacks, but would double the Qt connections
// and so call those slots twice.
void MainWindow::connectBrowseSide() {
  Sidebar& bar = mySideBar_;
  bar.Open = [this] { mySideBar_Open(); };
  bar.Close = [this] { mySideBar_Close(); };
  // Callbacks such as this one return the handler's answer to the control, so the lambda must pass
  // it on.
  bar.ExpandItem = [this](const SideBarCollectionRef& s) { return mySideBar_ExpandItem(s); };
  bar.ListChanged = [this] { mySideBar_ListChanged(); };
  bar.itemSelected = [this](const SideBarItemRef& entry, bool eject) {
    mySideBar_itemSelected(entry, eject);
  };
  bar.CompareItems = [this](const Variant& row, const Variant& place) {
    return mySideBar_CompareItems(row, place);
  };
  bar.RightClick = [this](const SideBarItemRef& entry, const SideBarCollectionRef& s) {
    mySideBar_RightClick(entry, s);
  };
  bar.DrawExtendedIcon = [this](const SideBarItemRef& entry, int32_t state, ::Graphics& g,
                                int32_t x, int32_t y, int32_t w, int32_t h) {
    return mySideBar_DrawExtendedIcon(entry, state, g, x, y, w, h);
  };
  // Under Qt's default connection type, a signal emitted from another thread is delivered through
  // the window's own event loop, so the slot may touch controls.
  connect(&myIPhotoReader_, &ThreadediPhotoReader::Completed, this,
          &MainWindow::myIPhotoReader_Completed);

  multiViewFileBrowser& browser = imageBrowser_;
  connect(&browser, &multiViewFileBrowser::modeChanged, this,
          &MainWindow::imageBrowser_modeChanged);
  connect(&browser, &multiViewFileBrowser::ListChanged, this,
          &MainWindow::imageBrowser_ListChanged);
  connect(&browser, &multiViewFileBrowser::SelectionChanged, this,
          &MainWindow::imageBrowser_SelectionChanged);
  connect(&browser, &multiViewFileBrowser::StartedToUpdateThumbnails, this,
          &MainWindow::imageBrowser_StartedToUpdateThumbnails);
  connect(&browser, &multiViewFileBrowser::FinishedUpdatingThumbnails, this,
          &MainWindow::imageBrowser_FinishedUpdatingThumbnails);
  connect(&browser, &multiViewFileBrowser::QuickLookAction, this,
          &MainWindow::imageBrowser_QuickLookAction);
  connect(&browser, &multiViewFileBrowser::OpenItem, this, &MainWindow::imageBrowser_OpenItem);
  browser.ConstructContextualMenu = [this](MenuItem& base, int x, int y) {
    return imageBrowser_ConstructContextualMenu(base, x, y);
  };
  browser.ContextualMenuAction = [this](const MenuItemRef& chosen) {
    return imageBrowser_ContextualMenuAction(chosen);
  };
  browserViewStyle_.Action = [this](const SegmentViewPieceRef& p) { browserViewStyle_Action(p); };
  iconSize_.ValueChanged = [this] { iconSize_ValueChanged(); };

  ifkSearchField& field = browserSearchField_;
  field.Open = [this] { browserSearchField_Open(); };
  field.TextChanged = [this] { browserSearchField_TextChanged(); };
  field.MenuAction = [this](const MenuItemRef& chosen) { browserSearchField_MenuAction(chosen); };
  field.CancelClicked = [this] { return browserSearchField_CancelClicked(); };
  connect(&mySpotlightSearch_, &SpotlightQuery::Completed, this,
          &MainWindow::mySpotlightSearch_Completed);

  myPathBar_.Action = [this](const SegmentViewPieceRef& p) { myPathBar_Action(p); };
  myPathBar_.NavButtonClicked = [this](const Variant& place, int32_t scroll) {
    myPathBar_NavButtonClicked(place, scroll);
  };
  myPathBar_.GetCurrentScrollPosition = [this] { return myPathBar_GetCurrentScrollPosition(); };
  sourceDivider_.Open = [this] { sourceDivider_Open(); };
  myCombiner_.ShowBrowser = [this] { myCombiner_ShowBrowser(); };
}
