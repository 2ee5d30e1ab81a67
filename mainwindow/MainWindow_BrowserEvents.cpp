// The window's answers to the photo browser and the bar under it: the view
// style, the icon size, the contextual menu, a new place, the selection, the
// thumbnail progress, quick look and opening an item.
#include "mainwindow/MainWindow.h"

#include <QTimer>
#include <cerrno>
#include <filesystem>

#include "app/Preferences.h"
#include "app/menus/Captions.h"
#include "app/menus/Menus.h"
#include "app/otherSharedComponents.h"
#include "platform/framework/Clipboard.h"
#include "platform/framework/FileAccess.h"
#include "platform/framework/MenuBar.h"
#include "platform/framework/MessageDialog.h"
#include "platform/framework/SystemColors.h"
#include "platform/framework/Text.h"
#include "uikit/controls/ifkColors.h"
#include "uikit/windows/InterfaceKitSupport.h"

namespace {
constexpr char kOpenTag[] = "OPEN";
} // namespace

// ---- The bar under the browser

void MainWindow::Rectangle3_Open() {
  Rectangle3().TopLeftColor = Rectangle3().BottomRightColor = ifkColors::FrameActive();
  Rectangle3().FillColor = FillColor();
}

void MainWindow::fitBrowserBottomBar() {
  // What does not fit gives way in this order: the thumbnail message, the
  // icon-size slider (narrower, then gone), the search field (narrower),
  // the view switch, the search field. Nothing is drawn over another.
  constexpr int kGap = 10, kMargin = 18, kSearch = 150, kMinSearch = 70, kSlider = 100,
                kMinSlider = 50, kSliderGap = 12;
  const int right = Rectangle3_.width() - kMargin;
  const QRect view(15, 9, 80, 23);
  const bool viewShown = view.right() + kGap + kMinSearch <= right;
  const int free = viewShown ? view.right() + 1 + kGap : view.left();
  const int search = std::clamp(right - free, 0, kSearch);
  const int sliderRoom = right - search - kSliderGap - free;
  const int slider = sliderRoom >= kMinSlider ? std::min(sliderRoom, kSlider) : 0;
  const int sliderLeft = right - search - kSliderGap - slider;
  // A control that gives way is hidden, so that it holds no focus stop either.
  browserViewStyle_.setVisible(viewShown);
  iconSize_.setGeometry(sliderLeft, 10, std::max(slider, 1), 23);
  iconSize_.setVisible(slider > 0);
  browserSearchField_.setGeometry(right - search, 10, std::max(search, 1), 23);
  browserSearchField_.setVisible(search >= kMinSearch);
  // The thumbnail progress keeps its place while it has room left of the controls.
  const int limit = (slider > 0 ? sliderLeft : right - search) - kGap;
  thumbnailUpdatingWheel_.setGeometry(153, 13, 153 + 16 <= limit ? 16 : 0, 16);
  const int message = std::min(130, limit - 181);
  thumbnailUpdatingMessage_.setGeometry(181, 12, message >= 40 ? message : 0, 20);
}

void MainWindow::thumbnailUpdatingMessage_Open() {
  thumbnailUpdatingMessage().Text(multiViewFileBrowser::kUpdatingThumbnailCaption());
}

void MainWindow::browserViewStyle_Open() {
  using namespace InterfaceKitSupport;
  browserViewStyle().AddSegment("", buttonIcon(ifkButtonIconID::IconViewMode), Variant(0));
  browserViewStyle().AddSegment("", buttonIcon(ifkButtonIconID::ListViewMode), Variant(1));
  browserViewStyle().AddSegment("", buttonIcon(ifkButtonIconID::ColumnViewMode), Variant(2));
}

void MainWindow::browserViewStyle_Action(const SegmentViewPieceRef& piece) {
  if (piece)
    imageBrowser().Mode(piece->Tag.IntegerValue());
}

void MainWindow::iconSize_ValueChanged() {
  if (updating)
    return;
  imageBrowser().IconSize(iconSize().value());
  Preferences::Value("imageBrowser.IconSize") = Variant(iconSize().value());
}

// ---- The browser's events

void MainWindow::imageBrowser_modeChanged() {
  multiViewFileBrowser& browser = imageBrowser();
  const int32_t mode = browser.Mode();
  for (const SegmentViewPieceRef& segment : browserViewStyle().Segment)
    if (segment)
      segment->Selected = segment->Tag.IntegerValue() == mode;
  const char* views[] = {"ViewAsIcons", "ViewAsList", "ViewAsColumns"};
  if (MenuBar::Current())
    for (int32_t i = 0; i < 3; ++i)
      if (MenuItemRef view = MenuBarItem(views[i]))
        view->Checked = i == mode;
  Preferences::Value("imageBrowser.mode") = Variant(mode);
  Preferences::Synchronize();
  browserViewStyle().update();
  iconSize().Minimum = browser.minIconSize();
  iconSize().Maximum = browser.maxIconSize();
  iconSize().value(browser.IconSize());
}

bool MainWindow::imageBrowser_ConstructContextualMenu(MenuItem& base, int, int) {
  using otherSharedComponents::createMenuItem;
  Clipboard clip;
  const std::vector<Variant> selected = imageBrowser().SelectedItems();
  const bool files = clip.RawDataAvailable("furl");
  // The menu bar's items are captioned and enabled for the selection as it is now.
  if (MenuBar::Current())
    MenuBar::Update();
  // A menu bar item by name: choosing the entry runs that command.
  auto command = [&](const std::string& name) {
    MenuItemRef bar = MenuBar::Current() ? MenuBarItem(name) : nullptr;
    if (bar)
      base.Append(createMenuItem(bar->Text, name, nullptr, false, bar->Enabled));
  };
  auto separator = [&] { base.Append(createMenuItem("-", "", nullptr, false, true)); };
  if (selected.empty()) {
    command("FileGetInfo");
    separator();
    if (files)
      command("EditPaste");
  } else if (selected.size() == 1) {
    base.Append(createMenuItem(Menus::kFileOpen(), kOpenTag, nullptr, false, true));
    command("FilePrint");
    separator();
    auto entry = selected.front().As<browserItem>();
    FolderItemRef file = entry ? entry->item.As<FolderItem>() : nullptr;
    if (file && file->IsSymlink())
      command("FileShowOriginal");
    command("FileMoveToTrash");
    separator();
    for (const char* name :
         {"FileGetInfo", "FileAddToFavorites", "FileAddToSideBar", "FileQuickLook"})
      command(name);
    separator();
    command("EditCopy");
    if (files)
      command("EditPaste");
    separator();
    command("FileShowInFinder");
  } else {
    command("FilePrint");
    separator();
    command("FileMoveToTrash");
    separator();
    command("FileGetInfo");
    separator();
    command("EditCopy");
    if (files)
      command("EditPaste");
  }
  return true;
}

bool MainWindow::imageBrowser_ContextualMenuAction(const MenuItemRef& chosen) {
  if (!chosen)
    return false;
  const std::string tag = chosen->Tag.StringValue();
  if (tag == kOpenTag) {
    const std::vector<Variant> selected = imageBrowser().SelectedItems();
    if (!selected.empty())
      OpenBrowserItem(selected.front());
    return true;
  }
  MenuItemRef bar = tag.empty() || !MenuBar::Current() ? nullptr : MenuBarItem(tag);
  return bar && MenuBar::Choose(*bar);
}

void MainWindow::imageBrowser_ListChanged(const Variant&, int32_t scrollPosition) {
  multiViewFileBrowser& browser = imageBrowser();
  mySideBar().highlightItem(browser.currentView);
  if (!updating)
    DisplayPath(browser.currentView, false, scrollPosition);
  infotext().Text(browser.GetViewInfo());
  const FolderItemRef folder = browser.currentView.As<FolderItem>();
  // A folder whose names can be read but whose entries cannot be reached lists
  // nothing either.
  if (folder && browser.Count() == 0 && folder->Directory() &&
      (!folder->IsReadable() || !folder->IsSearchable()))
    tellUnreadable(folder);
}

void MainWindow::tellUnreadable(const FolderItemRef& folder) {
  const std::string path = folder->NativePath();
  if (unreadablePending_ == path)
    return;
  unreadablePending_ = path;
  // After the browser's refill, which this handler is part of.
  QTimer::singleShot(0, this, [this, folder] {
    unreadablePending_.clear();
    const FolderItemRef shown = imageBrowser().currentView.As<FolderItem>();
    if (!shown || shown->path() != folder->path())
      return;
    std::error_code listing;
    std::filesystem::directory_iterator(folder->path(), listing);
    MessageDialog d;
    d.Icon = MessageDialog::GraphicCaution;
    d.Message = Replace(kUnreadableFolderMessage(), "<filename>", ShownName(folder->Name()));
    d.Explanation = Replace(kUnreadableFolderExplanation(), "<reason>",
                            FileAccess::DescribeError(listing ? listing.value() : EACCES));
    d.ActionButton.Caption = Captions::kOK();
    d.ShowModalWithin(this);
  });
}

void MainWindow::imageBrowser_SelectionChanged() {
  updateBrowserToolButtons();
  if (DisplayPane == 0)
    infotext().Text(imageBrowser().GetViewInfo());
}

void MainWindow::imageBrowser_StartedToUpdateThumbnails() {
  thumbnailUpdatingMessage().setVisible(true);
  thumbnailUpdatingWheel().setVisible(true);
}

void MainWindow::imageBrowser_FinishedUpdatingThumbnails() {
  imageBrowser().Update();
  thumbnailUpdatingMessage().setVisible(false);
  thumbnailUpdatingWheel().setVisible(false);
}

void MainWindow::imageBrowser_QuickLookAction() {
  QuickLookMethod();
}

void MainWindow::imageBrowser_OpenItem(const Variant& item) {
  OpenBrowserItem(item);
}
