#include "mainwindow/HostedStubs.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <algorithm>

#include "app/SharedWindow.h"
#include "document/FolderitemExtensions.h"
#include "mainwindow/MainWindow.h"
#include "platform/framework/Graphics.h"
#include "platform/framework/MenuBar.h"
#include "platform/framework/Text.h"

namespace {
constexpr int kRow = 20;
constexpr int kTopMargin = 6;
} // namespace

// --- StubSidebar ---

StubSidebar::StubSidebar(QWidget* parent) : Canvas(parent) {}

void StubSidebar::Event_Paint(::Graphics& g) {
  g.ForeColor = Color(0xE3, 0xE8, 0xEE);
  g.FillRect(0, 0, width(), height());
  g.ForeColor = Color(0xB0, 0xB4, 0xBA);
  g.FillRect(width() - 1, 0, 1, height());
}

// --- StubFileBrowser ---

StubFileBrowser::StubFileBrowser(QWidget* parent) : Canvas(parent) {
  MenuBar::SetControlHandler(this, "FileMoveToTrash",
                             [this](MenuItem&) { return moveSelectionToTrash(); });
}

void StubFileBrowser::Mode(int32_t mode) {
  mode_ = mode;
  if (modeChanged)
    modeChanged();
}

void StubFileBrowser::DisplayItem(const Variant& place) {
  items.clear();
  selection.clear();
  currentView = place;
  auto folder = place.As<FolderItem>();
  if (folder && folder->Directory() && !folder->IsReadable())
    throw RuntimeException("The folder cannot be read.");
  if (folder && folder->Directory())
    for (int i = 1; i <= folder->Count(); ++i)
      if (FolderItemRef child = folder->Item(i); child && (showInvisibles || child->Visible())) {
        auto entry = std::make_shared<StubBrowserItem>();
        entry->Name = child->Name();
        entry->item = child;
        items.push_back(entry);
      }
  update();
  if (ListChanged)
    ListChanged(place, static_cast<int32_t>(items.size()));
}

std::string StubFileBrowser::GetViewInfo() const {
  const std::string total = Str(static_cast<long long>(items.size()));
  if (selection.empty())
    return total + " " + kItems();
  return Str(static_cast<long long>(selection.size())) + " of " + total + " " + kItems();
}

Variant StubFileBrowser::SelectedItem(int32_t index) const {
  return index >= 0 && index < SelectedCount() ? selection[static_cast<size_t>(index)] : Variant();
}

bool StubFileBrowser::moveSelectionToTrash() {
  for (const Variant& v : selection) {
    auto entry = v.As<StubBrowserItem>();
    if (!entry || !entry->item || entry->item->Directory())
      continue;
    if (FolderitemExtensions::MoveToTrash(*entry->item).empty()) {
      std::erase(items, entry);
      ++trashed;
    }
  }
  selection.clear();
  update();
  if (SelectionChanged)
    SelectionChanged();
  return true;
}

std::shared_ptr<StubBrowserItem> StubFileBrowser::itemAt(int y) const {
  const int row = (y - kTopMargin) / kRow;
  return y >= kTopMargin && row < static_cast<int>(items.size()) ? items[static_cast<size_t>(row)]
                                                                 : nullptr;
}

bool StubFileBrowser::Event_MouseDown(int, int y) {
  selection.clear();
  if (auto entry = itemAt(y))
    selection.push_back(Variant(entry));
  update();
  if (SelectionChanged)
    SelectionChanged();
  return false;
}

void StubFileBrowser::mouseDoubleClickEvent(QMouseEvent* e) {
  if (auto entry = itemAt(static_cast<int>(e->position().y())); entry && OpenItem)
    OpenItem(Variant(entry));
}

void StubFileBrowser::Event_Paint(::Graphics& g) {
  g.ForeColor = Color(0xFF, 0xFF, 0xFF);
  g.FillRect(0, 0, width(), height());
  g.TextSize = 12;
  int y = kTopMargin;
  for (const auto& entry : items) {
    if (y + kRow > height())
      break;
    const bool selected = std::any_of(selection.begin(), selection.end(), [&](const Variant& v) {
      return v.As<StubBrowserItem>() == entry;
    });
    if (selected) {
      g.ForeColor = Color(0x3C, 0x78, 0xD8);
      g.FillRect(0, y, width(), kRow);
    }
    g.ForeColor = selected ? Color(0xFF, 0xFF, 0xFF) : Color(0x20, 0x20, 0x20);
    g.DrawString(entry->Name, 12, y + 15);
    y += kRow;
  }
}

// --- StubCombiner ---

StubCombiner::StubCombiner(QWidget* parent)
    : ContainerControl(parent), textTypeFace(this), layoutSelector(this), imageList(this),
      ImageListTools(this) {
  textTypeFace.setGeometry(10, 10, 180, 24);
  layoutSelector.setGeometry(200, 10, 580, 100);
  imageList.setGeometry(10, 44, 180, 400);
  ImageListTools.setGeometry(10, 444, 180, 24);
}

void StubCombiner::Event_Paint(::Graphics& g) {
  g.ForeColor = Color(0x5A, 0x5A, 0x5A);
  g.FillRect(0, 0, width(), height());
  const int pageH = std::max(0, height() - 160), pageW = pageH * 17 / 22;
  g.ForeColor = Color(0xFF, 0xFF, 0xFF);
  g.FillRect(200 + std::max(0, (width() - 200 - pageW) / 2), 130, pageW, pageH);
}

// --- The border selector and the quick-look window ---

StubBorderSelector::StubBorderSelector() {
  Title("Borders");
  resize(420, 320);
}

StubBorderSelector& StubBorderSelector::Instance() {
  return SharedWindow<StubBorderSelector>::Instance();
}

bool StubBorderSelector::Exists() {
  return SharedWindow<StubBorderSelector>::Exists();
}

bool StubBorderSelector::Event_CancelClose(bool) {
  MainWindow::Instance().BorderSelectorOpen = false;
  return false;
}
