/*
 * Stands between the framework and a window subclass: each framework event does the base work
 * first or last, then reaches the subclass through its Event_ hook. Opening a window gives it an
 * entry in the Window menu, a permitted close takes it back, and a count shared by all windows
 * bounds the search for entries. The window commands are bound by item name in the constructor and
 * act on state that the minimize, restore and maximize events keep. Attributes go straight to the
 * window manager, while the border thickness and the toolbar's saved enabling are held here.
 */
#include "uikit/windows/ifkWindow.h"

#include <QAction>
#include <QEvent>
#include <cmath>

#include "platform/carbon/MacWindows.h"
#include "platform/corefoundation/SystemLibraries.h"
#include "platform/framework/MenuBar.h"
#include "platform/framework/MessageDialog.h"
#include "platform/framework/Toolbar.h"
#include "uikit/windows/InterfaceKitSupport.h"
#include "uikit/windows/ToolbarMenuTexts.h"
#include "uikit/windows/WindowMenuItem.h"

namespace {

// Window attribute bits as the system numbers them.
constexpr int32_t kToolbarButtonBit = 7;
// Bits whose names say No or DoesNot are set to refuse a feature, so their getters and setters
// below negate the value; the others pass it through unchanged.
constexpr int32_t kNoTitleBarBit = 10;
constexpr int32_t kTexturedSquareCornersBit = 11;
constexpr int32_t kNoTitleBarSeparatorBit = 12;
constexpr int32_t kNoShadowBit = 22;
constexpr int32_t kHideOnFullScreenBit = 27;
constexpr int32_t kDoesNotHideOnApplicationHideBit = 33;

// Compares window addresses through the entry's tag. A nil item, or a tag that holds something
// other than a WindowTag, answers false.
bool isThisWindow(const MenuItemRef& item, const Window* w) {
  auto tag = item ? item->Tag.As<WindowTag>() : nullptr;
  return tag && tag->Target == w;
}

} // namespace

// Shared by all windows: it tells the first window from later ones and is the upper bound of the
// search in RemoveFromWindowMenu.
int32_t ifkWindow::windowMenuItemCount = 0;

// The handlers call virtual methods when the item is chosen, not now, so a subclass's override of
// a command is the one that runs.
ifkWindow::ifkWindow(QWidget* parent) : Window(parent) {
  AddMenuHandler("WindowMinimize", [this](MenuItem&) { return WindowMinimize(); });
  AddMenuHandler("WindowZoom", [this](MenuItem&) { return WindowZoom(); });
  AddMenuHandler("FileClose", [this](MenuItem&) { return FileClose(); });
  AddMenuHandler("ViewHideToolbar", [this](MenuItem&) { return ViewHideToolbar(); });
  AddMenuHandler("EditSpecialCharacters", [this](MenuItem&) { return EditSpecialCharacters(); });
}

// Covers a window destroyed without handleClose; after a normal close the image pointer is already
// null and this does nothing.
ifkWindow::~ifkWindow() {
  releaseShapeImage();
}

// --- Events ---

void ifkWindow::handleMinimize() {
  isMinimized = true;
  isMaximized = false;
  Event_Minimize();
}

// Clears both flags, so a window restored from either state is offered Minimize and Maximize again
// by the commands.
void ifkWindow::handleRestore() {
  isMinimized = false;
  isMaximized = false;
  Event_Restore();
}

void ifkWindow::handleMaximize() {
  isMinimized = false;
  isMaximized = true;
  Event_Maximize();
}

// Sets the framework's items before raising Event_EnableMenuItems, so the subclass has the last
// word on each. An item that the menu bar lacks is skipped.
void ifkWindow::handleEnableMenuItems() {
  if (MenuItemRef item = MenuBar::Item("WindowMinimize"))
    item->Enabled = MinimizeButton();
  if (MenuItemRef item = MenuBar::Item("WindowZoom"))
    item->Enabled = MaximizeButton();
  if (MenuItemRef item = MenuBar::Item("FileClose"))
    item->Enabled = CloseButton();
  if (MenuItemRef item = MenuBar::Item("ViewHideToolbar")) {
    item->Enabled = HasToolBar();
    item->Text = ToolbarVisible() ? Menus::kViewHideToolBar() : Menus::kViewHideToolBarHidden();
  }
  Event_EnableMenuItems();
}

// The entry exists before Event_Open runs, so the subclass can already change its title or use
// myWindowMenuItem there.
void ifkWindow::handleOpen() {
  AddToWindowMenu();
  Event_Open();
}

void ifkWindow::handleClose() {
  releaseShapeImage();
  Event_Close();
}

// A true answer from the subclass vetoes the close and leaves everything as it was. Otherwise the
// entry goes now, before handleClose, and the flag is set for any permitted close, whatever
// appQuitting says.
bool ifkWindow::handleCancelClose(bool appQuitting) {
  if (Event_CancelClose(appQuitting))
    return true;
  isAppQuitting = true;
  RemoveFromWindowMenu();
  return false;
}

void ifkWindow::handleActivate() {
  Event_Activate();
  // The chrome of Style 1 is painted differently for an active window, hence the full repaint.
  Refresh(true);
  if (myWindowMenuItem)
    myWindowMenuItem->Checked = true;
}

void ifkWindow::handleDeactivate() {
  Event_Deactivate();
  // After a permitted close the entry has been closed, though myWindowMenuItem still points to it;
  // the flag keeps the check mark from being changed then.
  if (!isAppQuitting && myWindowMenuItem)
    myWindowMenuItem->Checked = false;
}

void ifkWindow::handleResized() {
  Event_Resized();
}
void ifkWindow::handleResizing() {
  Event_Resizing();
}

// --- Window menu and commands ---

void ifkWindow::AddToWindowMenu() {
  MenuItemRef item;
  // Only the first window takes over the menu's existing element 0; each later window, or a first
  // one that finds no such element, gets a new entry.
  if (windowMenuItemCount == 0)
    item = MenuBar::Element("WindowMenuItem", 0);
  if (!item)
    item = WindowMenuItem::Create();
  myWindowMenuItem = item;
  item->Text = Title();
  // The tag is how isThisWindow later recognises the entry as this window's.
  item->Tag = Variant(std::make_shared<WindowTag>(this));
  ++windowMenuItemCount;
}

// Closes the entries tagged with this window, then its own if the search did not reach it. Say
// windows A, B and C hold elements 0, 1 and 2: when A closes, the count drops to 2, so closing C
// searches only 1 and 0, and the last step closes element 2. removedOwn keeps an entry from being
// closed twice.
void ifkWindow::RemoveFromWindowMenu() {
  bool removedOwn = false;
  for (int32_t i = windowMenuItemCount - 1; i >= 0; --i) {
    MenuItemRef element = MenuBar::Element("WindowMenuItem", i);
    if (element && !element->Tag.IsNull() && isThisWindow(element, this)) {
      if (element == myWindowMenuItem)
        removedOwn = true;
      element->Close();
    }
  }
  --windowMenuItemCount;
  // Elements keep their numbers, so the window's own can lie at or above the count.
  if (myWindowMenuItem && !removedOwn)
    myWindowMenuItem->Close();
}

void ifkWindow::changeEvent(QEvent* e) {
  Window::changeEvent(e);
  // The entry reads as the title, whoever sets it and when.
  if (e->type() == QEvent::WindowTitleChange && myWindowMenuItem)
    myWindowMenuItem->Text = Title();
}

void ifkWindow::UpdateTitle(const std::string& title) {
  if (myWindowMenuItem)
    myWindowMenuItem->Text = title;
  Title(title);
}

bool ifkWindow::WindowMinimize() {
  if (isMinimized)
    Restore();
  else
    Minimize();
  return false;
}

// A minimized window has isMaximized false, so the command maximizes it rather than restoring it.
bool ifkWindow::WindowZoom() {
  if (isMaximized)
    Restore();
  else
    Maximize();
  return false;
}

bool ifkWindow::FileClose() {
  Close();
  return false;
}

bool ifkWindow::ViewHideToolbar() {
  ToolbarVisible(!ToolbarVisible());
  return false;
}

bool ifkWindow::EditSpecialCharacters() {
  HICommand command{};
  command.commandID = kHICommandShowCharacterPalette;
  // Only the status for a missing palette brings up the dialog; any other failure passes silently.
  if (ProcessHICommand(&command) == characterPaletteMissingErr) {
    MessageDialog d;
    d.Icon = MessageDialog::GraphicNote;
    d.Message = kNoCharacterChooser();
    d.Explanation = kNoCharacterChooserExplanation();
    d.ShowModalWithin(this);
  }
  return true;
}

bool ifkWindow::Active() {
  return IsWindowActive(this);
}

// --- Attributes ---

bool ifkWindow::Modified() const {
  return IsWindowModified(const_cast<ifkWindow*>(this));
}
void ifkWindow::Modified(bool on) {
  SetWindowModified(this, on);
}

bool ifkWindow::Shadow() const {
  return !InterfaceKitSupport::WindowAttributeTest(const_cast<ifkWindow*>(this), kNoShadowBit);
}
void ifkWindow::Shadow(bool on) {
  InterfaceKitSupport::WindowAttributesChange(this, kNoShadowBit, !on);
}

bool ifkWindow::TitleBar() const {
  return !InterfaceKitSupport::WindowAttributeTest(const_cast<ifkWindow*>(this), kNoTitleBarBit);
}
void ifkWindow::TitleBar(bool on) {
  InterfaceKitSupport::WindowAttributesChange(this, kNoTitleBarBit, !on);
}

bool ifkWindow::HideOnFullScreen() const {
  return InterfaceKitSupport::WindowAttributeTest(const_cast<ifkWindow*>(this),
                                                  kHideOnFullScreenBit);
}
void ifkWindow::HideOnFullScreen(bool on) {
  InterfaceKitSupport::WindowAttributesChange(this, kHideOnFullScreenBit, on);
}

bool ifkWindow::HideOnApplicationHide() const {
  return !InterfaceKitSupport::WindowAttributeTest(const_cast<ifkWindow*>(this),
                                                   kDoesNotHideOnApplicationHideBit);
}
void ifkWindow::HideOnApplicationHide(bool on) {
  InterfaceKitSupport::WindowAttributesChange(this, kDoesNotHideOnApplicationHideBit, !on);
}

bool ifkWindow::ToolBarWidget() const {
  return InterfaceKitSupport::WindowAttributeTest(const_cast<ifkWindow*>(this), kToolbarButtonBit);
}
void ifkWindow::ToolBarWidget(bool on) {
  InterfaceKitSupport::WindowAttributesChange(this, kToolbarButtonBit, on);
}

bool ifkWindow::TitlebarUnifiedWithWindow() const {
  return InterfaceKitSupport::WindowAttributeTest(const_cast<ifkWindow*>(this),
                                                  kNoTitleBarSeparatorBit);
}
void ifkWindow::TitlebarUnifiedWithWindow(bool on) {
  InterfaceKitSupport::WindowAttributesChange(this, kNoTitleBarSeparatorBit, on);
}

bool ifkWindow::TexturedSquareCorners() const {
  return InterfaceKitSupport::WindowAttributeTest(const_cast<ifkWindow*>(this),
                                                  kTexturedSquareCornersBit);
}
void ifkWindow::TexturedSquareCorners(bool on) {
  InterfaceKitSupport::WindowAttributesChange(this, kTexturedSquareCornersBit, on);
}

// Alpha starts at 1, so a call that leaves it untouched reads as 100. The fraction is dropped: the
// float nearest 0.29 lies just below it and gives 28. The bound of 2e9 keeps the conversion within
// the range of int32_t, and a value beyond it or not finite also reads 100.
int32_t ifkWindow::Transparency() const {
  float alpha = 1;
  GetWindowAlpha(const_cast<ifkWindow*>(this), &alpha);
  const double percent = static_cast<double>(alpha) * 100.0;
  return std::isfinite(percent) && std::fabs(percent) < 2e9 ? static_cast<int32_t>(percent) : 100;
}

void ifkWindow::Transparency(int32_t percent) {
  PD_BIND("Carbon", SetWindowAlpha)(this, static_cast<float>(percent / 100.0));
}

bool ifkWindow::ToolbarVisible() const {
  return IsWindowToolbarVisible(const_cast<ifkWindow*>(this));
}

void ifkWindow::ToolbarVisible(bool on) {
  PD_BIND("Carbon", ShowHideWindowToolbar)(this, on, true);
}

// The value is stored before the availability test, so it reads back even where the border cannot
// be set. The call sends zero for the other three edges.
void ifkWindow::TitleBarHeight(int32_t pixels) {
  mBottomtitlebarheight = pixels;
  if (!SystemLibraries::IsFunctionAvailable("HIWindowSetContentBorderThickness", "Carbon"))
    return;
  const HIContentBorderMetrics m{static_cast<float>(pixels), 0, 0, 0};
  PD_BIND("Carbon", HIWindowSetContentBorderThickness)(this, &m);
}

void ifkWindow::BottomTitleBarHeight(int32_t pixels) {
  mBottomtitlebarheight = pixels;
  if (!SystemLibraries::IsFunctionAvailable("HIWindowSetContentBorderThickness", "Carbon"))
    return;
  const HIContentBorderMetrics m{0, 0, static_cast<float>(pixels), 0};
  PD_BIND("Carbon", HIWindowSetContentBorderThickness)(this, &m);
}

// Nil clears the icon, but a file that does not exist or has no parent leaves the former icon in
// place.
void ifkWindow::Icon(const FolderItemRef& file) {
  if (!file) {
    setWindowFilePath(QString());
    return;
  }
  if (!file->Parent() || !file->Exists())
    return;
  setWindowFilePath(QString::fromStdString(file->NativePath()));
}

// --- Toolbar ---

Toolbar* ifkWindow::toolbar() const {
  // The first Toolbar among the controls wins. The search runs anew on each call, so no pointer to
  // a removed toolbar is kept.
  for (int i = 0; i < ControlCount(); ++i)
    if (auto* t = dynamic_cast<Toolbar*>(Control(i)))
      return t;
  return nullptr;
}

bool ifkWindow::HasToolBar() {
  return toolbar() != nullptr;
}

// States are saved by position: items enabled, disabled, enabled give true, false, true. A second
// call before ActivateToolBar would save false for all of them, which is why the pair cannot nest.
void ifkWindow::DeactivateToolBar() {
  Toolbar* t = toolbar();
  if (!t)
    return;
  const int n = t->Count();
  PreeviousToolBarStates.assign(static_cast<size_t>(n), false);
  for (int i = 0; i < n; ++i) {
    PreeviousToolBarStates[static_cast<size_t>(i)] = t->Item(i)->isEnabled();
    t->Item(i)->setEnabled(false);
  }
}

void ifkWindow::ActivateToolBar() {
  Toolbar* t = toolbar();
  if (!t)
    return;
  // Items that came after the save keep their state.
  const int n = std::min(t->Count(), static_cast<int>(PreeviousToolBarStates.size()));
  for (int i = 0; i < n; ++i)
    t->Item(i)->setEnabled(PreeviousToolBarStates[static_cast<size_t>(i)]);
  // With the list empty, a further call without a new save changes no item.
  PreeviousToolBarStates.clear();
}
