// The window's menu commands, bound by item name: one handler answers an
// item wherever it is chosen (the menu bar, a toolbar drop-down, the
// browser's contextual menu).
#include "mainwindow/MainWindow.h"

namespace {

// Ties menu item names to member functions of the window through one static table. AddMenuHandlers
// walks the table and registers a small forwarding function for each row, while BoundMenuNames
// returns the same names followed by those the window base handles. A new command therefore needs
// just one row here to appear in both. The handlers take no argument and answer with a bool, which
// is passed back unchanged to whoever invoked the item.
struct Binding {
  const char* name;
  bool (MainWindow::*handler)();
};

// The table is built on the first call and lives until the program ends, so references to it and
// its rows stay valid.
const std::vector<Binding>& bindings() {
  // The spelling of a name is its only link to the menu item and to the enabling code.
  // RotateAndFlipFlipVertially, for instance, is written the same way there; changing it in one
  // place alone would leave the item without its handler or never enabled.
  static const std::vector<Binding> table = {
      {"ViewIconText", &MainWindow::_ViewIconText_Action},
      {"ViewIconOnly", &MainWindow::_ViewIconOnly_Action},
      {"ViewTextOnly", &MainWindow::_ViewTextOnly_Action},
      {"ViewUseSmallSize", &MainWindow::_ViewUseSmallSize_Action},
      {"FileClose", &MainWindow::_FileClose_Action},
      {"ViewFullScreen", &MainWindow::_ViewFullScreen_Action},
      {"ViewBeforeAfter", &MainWindow::_ViewBeforeAfter_Action},
      {"Viewstyles", &MainWindow::_Viewstyles_Action},
      {"Viewadvanced", &MainWindow::_Viewadvanced_Action},
      {"FileSaveStyleAs", &MainWindow::_FileSaveStyleAs_Action},
      {"FileRevertToOriginal", &MainWindow::_FileRevertToOriginal_Action},
      {"FileApplyLastStyle", &MainWindow::_FileApplyLastStyle_Action},
      {"RotateAndFlipRotate90", &MainWindow::_RotateAndFlipRotate90_Action},
      {"RotateAndFlipRotate180", &MainWindow::_RotateAndFlipRotate180_Action},
      {"RotateAndFlipRotate270", &MainWindow::_RotateAndFlipRotate270_Action},
      {"RotateAndFlipFlipHorizontally", &MainWindow::_RotateAndFlipFlipHorizontally_Action},
      {"RotateAndFlipFlipVertially", &MainWindow::_RotateAndFlipFlipVertially_Action},
      {"EditChangeOrientationTo", &MainWindow::_EditChangeOrientationTo_Action},
      {"EditCrop", &MainWindow::_EditCrop_Action},
      {"EditUndo", &MainWindow::_EditUndo_Action},
      {"EditRedo", &MainWindow::_EditRedo_Action},
      {"EditCut", &MainWindow::_EditCut_Action},
      {"EditCopy", &MainWindow::_EditCopy_Action},
      {"EditPaste", &MainWindow::_EditPaste_Action},
      {"EditPasteStyle", &MainWindow::_EditPasteStyle_Action},
      {"EditClearStyle", &MainWindow::_EditClearStyle_Action},
      {"EditRemove", &MainWindow::_EditRemove_Action},
      {"EditSelectAll", &MainWindow::_EditSelectAll_Action},
      {"EditSelectNone", &MainWindow::_EditSelectNone_Action},
      {"FileNewFromClipboard", &MainWindow::_FileNewFromClipboard_Action},
      {"FileNewFromiSight", &MainWindow::_FileNewFromiSight_Action},
      {"FileOpen", &MainWindow::_FileOpen_Action},
      {"FileSave", &MainWindow::_FileSave_Action},
      {"FileSaveACopyAs", &MainWindow::_FileSaveACopyAs_Action},
      {"FileGetInfo", &MainWindow::_FileGetInfo_Action},
      {"FileAddToFavorites", &MainWindow::_FileAddToFavorites_Action},
      {"FileQuickLook", &MainWindow::_FileQuickLook_Action},
      {"FileShowOriginal", &MainWindow::_FileShowOriginal_Action},
      {"FileShowInFinder", &MainWindow::_FileShowInFinder_Action},
      {"FileAddToSideBar", &MainWindow::_FileAddToSideBar_Action},
      {"FileMoveToTrash", &MainWindow::_FileMoveToTrash_Action},
      {"FilePrint", &MainWindow::_FilePrint_Action},
      {"ViewBrowseMyDuvida", &MainWindow::_ViewBrowseMyDuvida_Action},
      {"ViewAsIcons", &MainWindow::_ViewAsIcons_Action},
      {"ViewAsList", &MainWindow::_ViewAsList_Action},
      {"ViewAsColumns", &MainWindow::_ViewAsColumns_Action},
      {"ViewShowHiddenFiles", &MainWindow::_ViewShowHiddenFiles_Action},
      {"ShareViaPlumCard", &MainWindow::_ShareViaPlumCard_Action},
      {"menuShareviaemail", &MainWindow::_menuShareviaemail_Action},
      {"menuskFileShareFacebook", &MainWindow::_menuskFileShareFacebook_Action},
      {"menuskFileShareFlickr", &MainWindow::_menuskFileShareFlickr_Action},
      {"shareViaTwitter", &MainWindow::_shareViaTwitter_Action},
      {"menuskFileShareAddtoiPhoto", &MainWindow::_menuskFileShareAddtoiPhoto_Action},
      {"ShareAddtoAperture", &MainWindow::_ShareAddtoAperture_Action},
      {"menuskFileShareSetasDesktopPicture",
       &MainWindow::_menuskFileShareSetasDesktopPicture_Action},
      {"FileSharecurrentiChat", &MainWindow::_FileSharecurrentiChat_Action},
      {"menuShareBluetoothDevice", &MainWindow::_menuShareBluetoothDevice_Action}};
  return table;
}

// Bound by the window base.
const char* const kInherited[] = {"WindowMinimize", "WindowZoom", "ViewHideToolbar",
                                  "EditSpecialCharacters"};

} // namespace

// The names come in table order with the inherited ones last. Duplicates are not filtered out, so
// a name should not stand in both lists.
const std::vector<std::string>& MainWindow::BoundMenuNames() {
  // The initialiser runs once, and later calls return the same vector. It can be filled before any
  // window exists, as it needs no instance.
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    for (const Binding& b : bindings())
      out.push_back(b.name);
    // These names are listed but have no row in the table, so AddMenuHandlers registers nothing
    // for them.
    for (const char* name : kInherited)
      out.push_back(name);
    return out;
  }();
  return names;
}

// Meant to run once for each window, since there is no check for names already registered.
void MainWindow::AddMenuHandlers() {
  // The member pointer is copied into the lambda, but the window is held as a bare this, so the
  // handlers must not be called after the window is gone. The MenuItem argument is dropped: a
  // handler cannot tell whether it was chosen from the menu bar, a toolbar drop-down or the
  // contextual menu.
  for (const Binding& b : bindings())
    AddMenuHandler(b.name, [this, handler = b.handler](MenuItem&) { return (this->*handler)(); });
}

// Bound like the others so that the name counts as known to the window. The false result matters:
// returning true would report the command as done although nothing was moved.
bool MainWindow::_FileMoveToTrash_Action() {
  // The browser's own handler of the name does the work.
  return false;
}
