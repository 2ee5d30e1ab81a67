/*
 * Gathers pictures from files and folders into a numbered set and paints them as thumbnails on a
 * white page, shows a picture fitted to a shared quick-look window, and keeps the open file info
 * windows alive. Folders are walked recursively down to single files, whose items land in the
 * dictionary that the paint handler reads. Appending does not ask for a repaint; updatelistboxlist
 * does, so it belongs after a batch of appends.
 */
#include "mainwindow/HostedStubs.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <algorithm>
#include <filesystem>

#include "app/SharedWindow.h"
#include "browser/browserItem.h"
#include "document/FolderitemExtensions.h"
#include "foundation_bridge/CoreFoundation.h"
#include "mainwindow/MainWindow.h"
#include "platform/framework/Graphics.h"
#include "platform/framework/MenuBar.h"
#include "platform/framework/Text.h"
#include "sidebar/iPhotoItem.h"

// --- StubCombiner ---

StubCombiner::StubCombiner(QWidget* parent)
    : ContainerControl(parent), textTypeFace(this), layoutSelector(this), imageList(this),
      ImageListTools(this) {
  textTypeFace.setGeometry(10, 10, 180, 24);
  layoutSelector.setGeometry(200, 10, 580, 100);
  imageList.setGeometry(10, 44, 180, 400);
  ImageListTools.setGeometry(10, 444, 180, 24);
}

void StubCombiner::Configure() {
  // Repeated calls keep the collected items; ResetAll clears the flag, so the next call starts
  // afresh.
  if (Configured)
    return;
  items = Dictionary::Create();
  scannedFolders.clear();
  Configured = true;
  updatelistboxlist();
}

void StubCombiner::Reset() {
  items = nullptr;
  lastimageCount = 0;
  updatelistboxlist();
}

void StubCombiner::ResetAll() {
  ++resets;
  // Stays null until Configure, updatelistboxlist or an append creates it again; painting then
  // stops after the blank page.
  items = nullptr;
  scannedFolders.clear();
  lastimageCount = 0;
  Configured = false;
  update();
}

void StubCombiner::appendCombinerItemRef(const CombinerItemRefRef& ref) {
  if (!ref || !ref->Preview)
    return;
  if (!items)
    items = Dictionary::Create();
  // Finds the next free key. The counter is not advanced after storing: the first item gets key 0,
  // and the next call finds 0 taken and moves on to 1.
  while (items->HasKey(Variant(lastimageCount)))
    ++lastimageCount;
  items->Value(Variant(lastimageCount), Variant(ref));
}

void StubCombiner::appendFolderitem(const FolderItemRef& file) {
  if (!file)
    return;
  FolderItemRef f = file;
  if (f->IsSymlink() && f->Parent())
    f = f->ResolveAlias();
  // Checked after alias resolution, since the target may be missing.
  if (!f || !f->Exists())
    return;
  if (!f->Directory()) {
    appendCombinerItemRef(CombinerItemRef::createWithFolderitem(f));
    return;
  }
  // The canonical path gives a folder one key however it is reached, so a link back to a parent
  // ends the recursion instead of looping. A folder whose path cannot be resolved is skipped.
  std::error_code error;
  const std::string key = std::filesystem::canonical(f->NativePath(), error).string();
  if (error || !scannedFolders.insert(key).second)
    return;
  const int32_t n = f->Count();
  // Item counts from 1, so n itself is included.
  for (int32_t i = 1; i <= n; ++i)
    appendFolderitem(f->Item(i));
}

void StubCombiner::updatelistboxlist() {
  if (!items)
    items = Dictionary::Create();
  update();
}

void StubCombiner::Event_Paint(::Graphics& g) {
  g.ForeColor = Color(0x5A, 0x5A, 0x5A);
  g.FillRect(0, 0, width(), height());
  // At a height of 600 the page is 440 high and 440 * 17 / 22 = 340 wide, which gives three cells
  // per row.
  const int pageH = std::max(0, height() - 160), pageW = pageH * 17 / 22;
  const int pageX = 200 + std::max(0, (width() - 200 - pageW) / 2);
  g.ForeColor = Color(0xFF, 0xFF, 0xFF);
  g.FillRect(pageX, 130, pageW, pageH);
  // The image set's thumbnails in rows of cells across the page.
  if (!items)
    return;
  constexpr int kCell = 110;
  const int perRow = std::max(1, (pageW - 10) / kCell);
  int n = 0;
  for (const Variant& value : items->Values()) {
    auto ref = value.As<CombinerItemRef>();
    // Skipped entries do not advance n, so they leave no gap; the size test also keeps the
    // division below from dividing by zero.
    if (!ref || !ref->Preview || ref->Preview->Width() < 1 || ref->Preview->Height() < 1)
      continue;
    // Fits the longer side into 100 pixels without enlarging: 400 x 200 gets 0.25 and is drawn 100
    // x 50.
    const double scale =
        std::min(1.0, (kCell - 10.0) / std::max(ref->Preview->Width(), ref->Preview->Height()));
    const int x = pageX + 10 + (n % perRow) * kCell, y = 140 + (n / perRow) * kCell;
    // Later cells are in this row or lower, so none of them would fit either.
    if (y + kCell > 130 + pageH)
      break;
    g.DrawPicture(*ref->Preview, x, y, ref->Preview->Width() * scale,
                  ref->Preview->Height() * scale);
    ++n;
  }
}

// --- The quick-look window ---

StubQuickLook::StubQuickLook() {
  Title("Quick Look");
  resize(640, 480);
}

StubQuickLook& StubQuickLook::Instance() {
  return SharedWindow<StubQuickLook>::Instance();
}

void StubQuickLook::DisplayFile(const PictureRef& picture, bool fullScreen,
                                const std::string& title) {
  if (picture) {
    UpdateTitle(title);
    items.push_back(picture);
  }
  if (fullScreen)
    FullScreenMode(true);
  Refresh();
}

void StubQuickLook::DisplayFile(const Variant& item, bool fullScreen, const std::string& title) {
  FolderItemRef file = item.As<FolderItem>();
  if (const auto entry = item.As<browserItem>())
    file = entry->File();
  else if (const auto photo = item.As<iPhotoItem>())
    file = photo->File();
  PictureRef picture = item.As<Picture>();
  // A picture held by the item itself wins over loading one from its file; folders are not opened.
  if (!picture && file && !file->Directory())
    picture = CoreFoundation::OpenPictureUsingNSImage(file, true);
  DisplayFile(picture, fullScreen, file ? file->Name() : title);
}

void StubQuickLook::FullScreenMode(bool on) {
  fullScreenMode = on;
  FullScreen(on);
  Refresh();
}

void StubQuickLook::Event_Paint(::Graphics& g) {
  g.ForeColor = Color(0, 0, 0);
  g.FillRect(0, 0, Width(), Height());
  if (items.empty() || !items.front() || items.front()->Width() < 1)
    return;
  const Picture& p = *items.front();
  // The smaller ratio keeps the whole picture visible, and small pictures are enlarged. In a 640 x
  // 480 area, 1280 x 720 gets 0.5 and is drawn 640 x 360, 60 pixels from the top.
  const double scale = std::min(double(Width()) / p.Width(), double(Height()) / p.Height());
  const int dw = std::max(1, SafeInt(p.Width() * scale)),
            dh = std::max(1, SafeInt(p.Height() * scale));
  g.DrawPicture(p, (Width() - dw) / 2, (Height() - dh) / 2, dw, dh);
}

void StubQuickLook::keyPressEvent(QKeyEvent* e) {
  // Outside full screen these keys go to the base class like any other.
  if (fullScreenMode &&
      (e->key() == Qt::Key_Escape || e->key() == Qt::Key_F || e->key() == Qt::Key_Space)) {
    Close();
    return;
  }
  ifkWindow::keyPressEvent(e);
}

namespace {
// Dropped with the shared windows, before the application object goes.
std::vector<std::shared_ptr<StubFileInfoWindow>>& infoPanels() {
  static std::vector<std::shared_ptr<StubFileInfoWindow>> panels;
  // A static initialiser runs once, so the release is registered on the first call only.
  static const bool registered = (AddSharedWindowRelease([] { panels.clear(); }), true);
  (void)registered;
  return panels;
}
} // namespace

StubFileInfoWindow::StubFileInfoWindow() {
  resize(260, 400);
}

StubFileInfoWindow& StubFileInfoWindow::Show(const FolderItemRef& file) {
  auto& panels = infoPanels();
  // Closed panels are freed here, not on closing, so a reference returned earlier can dangle once
  // its panel is closed and another is shown.
  std::erase_if(panels, [](const auto& p) { return p->IsClosed(); });
  panels.push_back(std::make_shared<StubFileInfoWindow>());
  StubFileInfoWindow& panel = *panels.back();
  panel.OpenNow();
  panel.displayFolderitem(file);
  return panel;
}

// The pointers are borrowed; the shared list keeps ownership.
std::vector<StubFileInfoWindow*> StubFileInfoWindow::Open() {
  std::vector<StubFileInfoWindow*> open;
  for (const auto& p : infoPanels())
    if (!p->IsClosed())
      open.push_back(p.get());
  return open;
}

void StubFileInfoWindow::displayFolderitem(const FolderItemRef& f) {
  file = f;
  Title((f ? f->Name() : std::string()) + " info");
  Show();
}
