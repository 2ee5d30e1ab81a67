// Menu enabling: what applies to the mode, the selection, the document, the
// undo history and the clipboard is switched on; everything else stays as
// the menu update left it (disabled).
#include "mainwindow/MainWindow.h"

#include "app/App.h"
#include "app/menus/Menus.h"
#include "app/menus/ToolButtons.h"
#include "crop/CropModule.h"
#include "document/FolderitemExtensions.h"
#include "platform/framework/Clipboard.h"
#include "platform/framework/Keyboard.h"
#include "platform/framework/Text.h"
#include "text/EffectModuleText.h"

namespace {

// A name for a menu caption: each "&" shows as one.
std::string captionName(const std::string& name) {
  // Qt reads a single "&" in a caption as a shortcut marker, so A & B has to be passed as A && B.
  return "\"" + ReplaceAllB(name, "&", "&&") + "\"";
}

// The first line of the clipboard's text, at most 40 characters, for a caption.
std::string pasteName(const std::string& text) {
  // Cutting at the line feed and then at the carriage return covers both characters alone and the
  // pair. Text that starts with a line break gives an empty name.
  QString line = QString::fromStdString(text).section('\n', 0, 0).section('\r', 0, 0);
  constexpr int kLongest = 40;
  // A line of exactly 40 stays whole; one of 41 becomes its first 40 plus an ellipsis.
  if (line.size() > kLongest)
    line = line.left(kLongest) + QChar(0x2026);
  // Ampersands are doubled after the cut, so the doubles don't count towards the limit and no pair
  // is split.
  return captionName(line.toStdString());
}

// The window's menu items by name; an item the bar lacks is skipped.
struct Items {
  const MainWindow& window;
  // Looks the item up anew on each call and may return null, which the helpers below test for.
  MenuItemRef item(const char* name) const { return window.MenuBarItem(name); }
  void enable(const char* name, bool on = true) const {
    if (MenuItemRef i = item(name))
      i->Enabled = on;
  }
  void check(const char* name, bool on) const {
    if (MenuItemRef i = item(name))
      i->Checked = on;
  }
  void caption(const char* name, const std::string& text) const {
    if (MenuItemRef i = item(name))
      i->Text = text;
  }
};

} // namespace

// Crop mode has no flag of its own: it lasts as long as the selected effect is a CropModule. No
// selection gives false.
bool MainWindow::cropping() const {
  return static_cast<bool>(std::dynamic_pointer_cast<CropModule>(myProcessor().SelectedEffect()));
}

// Sets the state common to all modes first, then hands over to the part for the current
// DisplayPane. The order matters, because the mode parts replace captions that are reset here.
void MainWindow::Event_EnableMenuItems() {
  const Items items{*this};

  Clipboard clip;
  if (cropping()) {
    // The crop tool owns the photo: nothing offers to open another or close it.
    items.enable("FileOpen", false);
    // Close and Open are switched off explicitly, since merely not enabling them would leave
    // whatever state they already had.
    items.enable("FileClose", false);
    if (MenuItemRef recent = items.item("FileOpenRecent"))
      for (int i = 0; i < recent->Count(); ++i)
        recent->Item(i)->Enabled = false;
    // Leaving here also skips the captions and check marks, which keep their last state during a
    // crop.
    return;
  }
  items.check("ViewBeforeAfter", MyDisplay().ShowBefore);
  items.check("ViewShowHiddenFiles", imageBrowser().showInvisibles);
  if (PreviewTitle().Count() == 3) {
    items.check("Viewstyles", PreviewTitle().Segment[0]->Selected);
    items.check("Viewadvanced", PreviewTitle().Segment[3]->Selected);
  }
  const int32_t n = imageBrowser().SelectedCount();
  // Back to the plain captions on each pass; otherwise a file name added for an earlier selection
  // would remain after the selection or mode changed.
  items.caption("EditPaste", Menus::kEditPaste());
  items.caption("EditCopy", Menus::kEditCopy());
  items.caption("FileQuickLook", Menus::kQuickLook());

  // No Bluetooth sender, no Bluetooth item.
  if (MenuItemRef bluetooth = items.item("menuShareBluetoothDevice"))
    bluetooth->Visible = !FolderitemExtensions::BluetoothSender().empty();
  items.enable("FileNewFromClipboard", clip.PictureAvailable());
  items.enable("FileNewFromiSight");
  items.caption("FileClose", Menus::kFileClose());
  // The three display modes exclude each other: mode 2 checks ViewIconOnly and unchecks the other
  // two. Size is independent of them.
  const int32_t m = ToolButtons::DisplayMode(&rbToolBar());
  const int32_t s = ToolButtons::DisplaySize(&rbToolBar());
  items.check("ViewIconText", m == 1);
  items.check("ViewIconOnly", m == 2);
  items.check("ViewTextOnly", m == 3);
  items.check("ViewUseSmallSize", s == 2);

  // 1 is the editor, 0 the browser and 2 the print layouts.
  if (DisplayPane == 1) {
    enableEditorItems(clip);
  } else if (DisplayPane == 0) {
    enableBrowserItems(clip, n);
  } else if (DisplayPane == 2) {
    items.enable("FilePrint");
    items.caption("FileClose", Menus::kFileClosePrintLayouts());
    // Save exports the page, as Export... does.
    items.enable("FileSave");
    items.enable("FileSaveACopyAs");
    items.enable("EditPaste", clip.PictureAvailable());
  }
}

void MainWindow::enableEditorItems(Clipboard& clip) {
  const Items items{*this};
  items.enable("EditUndo", UndoGizmo().UndoAvailable());
  items.enable("EditRedo", UndoGizmo().RedoAvailable());
  // The caption follows the Shift key as it is at this moment, so it is only as current as the
  // last menu update.
  if (MenuItemRef copy = items.item("EditCopy"))
    copy->Text = Keyboard::AsyncShiftKey() ? Menus::kEditCopyFullSize() : Menus::kEditCopy();
  items.enable("EditCopy");
  // A selected text effect changes the meaning of the edit commands: Cut becomes available and
  // Paste wants text. With any other selection, a clipboard holding only text leaves Paste off.
  const bool text = static_cast<bool>(
      std::dynamic_pointer_cast<EffectModuleText>(myProcessor().SelectedEffect()));
  if (text)
    items.enable("EditCut");
  items.enable("EditPaste", text ? clip.TextAvailable() : clip.PictureAvailable());
  items.enable("EditPasteStyle", clip.RawDataAvailable("ppPs"));
  items.enable("EditClearStyle");
  // Enabling does not unhide: the Bluetooth item stays invisible if the caller found no sender.
  for (const char* name :
       {"RotateAndFlipRotate90", "RotateAndFlipRotate180", "RotateAndFlipRotate270",
        "RotateAndFlipFlipHorizontally", "RotateAndFlipFlipVertially", "EditChangeOrientationTo",
        "EditCrop", "menuShareBluetoothDevice", "ShareViaPlumCard", "menuShareviaemail"})
    items.enable(name);
  // Hidden rather than left disabled. Nothing in this menu update shows them again, although their
  // handlers remain bound.
  for (const char* name : {"menuskFileShareFlickr", "shareViaTwitter"})
    if (MenuItemRef i = items.item(name))
      i->Visible = false;
  items.enable("menuskFileShareFacebook");
  if (App::Instance().hasiPhoto)
    items.enable("menuskFileShareAddtoiPhoto");
  items.enable("ShareAddtoAperture");
  items.enable("menuskFileShareSetasDesktopPicture");
  items.enable("FileSharecurrentiChat");
  // Rotation counts quarter turns: 1 checks the 90 item, 3 the 270 item, and 0 none. With no
  // document these check marks are left alone and neither Save nor Get Info is enabled here.
  if (PlumoraDocumentRef doc = Document()) {
    items.check("RotateAndFlipRotate90", doc->Rotation == 1);
    items.check("RotateAndFlipRotate180", doc->Rotation == 2);
    items.check("RotateAndFlipRotate270", doc->Rotation == 3);
    items.check("RotateAndFlipFlipHorizontally", doc->Flip == 1);
    items.check("RotateAndFlipFlipVertially", doc->Flip == 2);
    items.check("EditChangeOrientationTo", doc->Orientation == 1);
    items.enable("FileSave", doc->Dirty);
    // GetInfoMethod shows a panel only for a document that has a file, so the item follows the
    // same condition.
    if (doc->File)
      items.enable("FileGetInfo");
  }
  for (const char* name :
       {"FileSaveACopyAs", "FilePrint", "FileSaveStyleAs", "FileRevertToOriginal"})
    items.enable(name);
  items.enable("FileApplyLastStyle", !LastStyle.empty());
  for (const char* name : {"ViewBeforeAfter", "ViewFullScreen", "Viewadvanced", "Viewstyles"})
    items.enable(name);
}

// Takes the number of selected entries as n and adds commands by count: none, exactly one, or
// several.
void MainWindow::enableBrowserItems(Clipboard& clip, int32_t n) {
  const Items items{*this};
  // Enabled with nothing selected too, because GetInfoMethod then falls back to the folder being
  // shown.
  items.enable("FileGetInfo");
  if (n >= 1)
    items.enable("EditCopy");
  if (n == 1) {
    items.enable("FileShowInFinder");
    items.enable("FileAddToFavorites");
    // An entry of another kind, such as an iPhotoItem, fails this cast; it keeps the plain
    // captions but can still be opened in quick look.
    if (auto entry = imageBrowser().SelectedItem(0).As<browserItem>()) {
      items.caption("EditCopy", Menus::kEditCopy() + " " + captionName(entry->Name));
      items.caption("FileQuickLook", Menus::kQuickLook() + " " + captionName(entry->Name));
      const FolderItemRef file = entry->item.As<FolderItem>();
      // The folder and link tests are separate, so an entry that passes both gets both commands.
      if (file && file->Directory())
        items.enable("FileAddToSideBar");
      if (file && file->IsSymlink())
        items.enable("FileShowOriginal");
    }
    items.enable("FileQuickLook");
  }
  // For five entries the caption is the copy word, then 5, then the browser's word for items.
  if (n >= 2)
    items.caption("EditCopy",
                  Menus::kEditCopy() + " " + Str(n) + " " + multiViewFileBrowser::kItems());
  if (n >= 1) {
    items.enable("FileMoveToTrash");
    items.enable("FilePrint");
  }
  for (const char* name : {"ViewAsIcons", "ViewAsList", "ViewAsColumns", "ViewShowHiddenFiles"})
    items.enable(name);
  const bool files = clip.RawDataAvailable("furl");
  items.enable("EditPaste", files);
  // The clipboard text is read only when file data is present, and its first line is what the
  // caption names.
  if (files)
    items.caption("EditPaste", Menus::kEditPaste() + " " + pasteName(clip.Text()));
}
