#include "mainwindow/MainWindow.h"

#include <QApplication>
#include <QEvent>
#include <QLayout>
#include <QMenuBar>
#include <algorithm>
#include <vector>

#include "app/App.h"
#include "app/GlobalApplicationSpecificProperties.h"
#include "app/SharedWindow.h"
#include "crop/CropEditor.h"
#include "inspectors/QuickLookWindow.h"
#include "platform/framework/MenuBar.h"

namespace {

std::weak_ptr<MainWindow>& sharedSlot() {
  static std::weak_ptr<MainWindow> slot;
  return slot;
}
std::shared_ptr<MainWindow>& ownedSlot() {
  static std::shared_ptr<MainWindow> owned;
  return owned;
}
MainWindow*& liveWindow() {
  static MainWindow* live = nullptr;
  return live;
}
std::function<std::unique_ptr<plumoraProcessorLite>()>& processorMaker() {
  static std::function<std::unique_ptr<plumoraProcessorLite>()> maker;
  return maker;
}

} // namespace

MainWindow::MainWindow()
    : myProcessor_(processorMaker() ? processorMaker()()
                                    : std::make_unique<plumoraProcessorLite>()) {
  liveWindow() = this;
  ICropHost::Install(&cropHost_);
  // Palettes and inspectors stay above the main window.
  Window::FloatingOwner(this);
  Layout();
  CreateControls();
  AddMenuHandlers();
}

MainWindow::~MainWindow() {
  // The window's own events stop before its members go.
  gone_ = true;
  hide();
  if (liveWindow() == this)
    liveWindow() = nullptr;
  if (ICropHost::Installed() == &cropHost_)
    ICropHost::Install(nullptr);
  CropEditor::CloseShared();
  if (Window::FloatingOwner() == this)
    Window::FloatingOwner(nullptr);
  myProcessor_->myDisplay = nullptr;
  myProcessor_->myEffectEditor = nullptr;
}

std::shared_ptr<MainWindow> MainWindow::SharedInstance() {
  if (liveWindow() && sharedSlot().lock().get() == liveWindow())
    return sharedSlot().lock();
  if (!liveWindow()) {
    static const bool registered = (AddSharedWindowRelease([] { ownedSlot().reset(); }), true);
    (void)registered;
    auto made = std::make_shared<MainWindow>();
    sharedSlot() = made;
    ownedSlot() = made;
    made->OpenNow();
    return made;
  }
  // A window made outside the accessor (a test's) is not owned here.
  return std::shared_ptr<MainWindow>(liveWindow(), [](MainWindow*) {});
}

MainWindow& MainWindow::Instance() {
  if (MainWindow* live = liveWindow())
    return *live;
  return *SharedInstance();
}

bool MainWindow::Exists() {
  return liveWindow() != nullptr;
}

void MainWindow::SetProcessorMakerForTesting(
    std::function<std::unique_ptr<plumoraProcessorLite>()> maker) {
  processorMaker() = std::move(maker);
}

MenuItemRef MainWindow::MenuBarItem(const std::string& name, int index) const {
  if (!MenuBar::Current())
    throw NilObjectException();
  return index < 0 ? MenuBar::Item(name) : MenuBar::Element(name, index);
}

int MainWindow::Locks(const QWidget& member) const {
  auto it = locks_.find(member.parentWidget());
  return it == locks_.end() ? 0 : it->second.Sides(&member);
}

void MainWindow::lock(QWidget& member, int side, bool on) {
  ControlLocks& l = locks_[member.parentWidget()];
  const int sides = l.Sides(&member);
  l.Set(&member, on ? sides | side : sides & ~side);
}

void MainWindow::place(QWidget& member, QWidget& holder, int left, int top, int width, int height,
                       int sides) {
  member.setParent(&holder);
  member.setGeometry(left, top, width, height);
  auto [it, made] = locks_.try_emplace(&holder);
  if (made) {
    it->second.Reset(holder.width(), holder.height());
    holder.installEventFilter(this);
  }
  it->second.Set(&member, sides);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* e) {
  // The search field's system view lies on the content itself: it follows
  // the seat only when told.
  if (watched == &BrowserSeat_ &&
      (e->type() == QEvent::Move || e->type() == QEvent::Show || e->type() == QEvent::Hide))
    browserSearchField_.Update();
  if (e->type() == QEvent::Move &&
      (watched == &BrowserSeat_ || watched == &EditorSeat_ || watched == &myCombiner_))
    hideParkedPanes();
  if (e->type() == QEvent::Resize)
    if (auto it = locks_.find(static_cast<QWidget*>(watched)); it != locks_.end()) {
      const auto* holder = static_cast<QWidget*>(watched);
      it->second.Apply(holder->width(), holder->height());
      if (holder == &Rectangle3_)
        fitBrowserBottomBar();
    }
  if (e->type() == QEvent::Resize && watched == &BrowserSeat_)
    limitSourceDivider();
  return ifkWindow::eventFilter(watched, e);
}

namespace {

// A control that Tab stops at: it takes the focus by Tab, is enabled and has
// a part on the screen.
bool isTabStop(const QWidget& w) {
  return (w.focusPolicy() & Qt::TabFocus) == Qt::TabFocus && w.isEnabled() && !w.focusProxy() &&
         !w.visibleRegion().isEmpty();
}

// The stops inside parent, depth first, siblings in reading order: rows from
// the top (a sibling whose middle lies beside the row's first one shares its
// row), each row from the left.
void readingOrder(const QWidget& parent, std::vector<QWidget*>& stops) {
  std::vector<QWidget*> shown;
  for (QObject* child : parent.children())
    if (auto* w = qobject_cast<QWidget*>(child); w && !w->isWindow() && w->isVisible())
      shown.push_back(w);
  auto byTop = [](const QWidget* a, const QWidget* b) {
    return a->y() != b->y() ? a->y() < b->y() : a->x() < b->x();
  };
  auto byLeft = [](const QWidget* a, const QWidget* b) {
    return a->x() != b->x() ? a->x() < b->x() : a->y() < b->y();
  };
  std::stable_sort(shown.begin(), shown.end(), byTop);
  for (size_t row = 0; row < shown.size();) {
    const int bottom = shown[row]->geometry().bottom();
    size_t end = row + 1;
    while (end < shown.size() && shown[end]->geometry().center().y() <= bottom)
      ++end;
    std::stable_sort(shown.begin() + static_cast<long>(row), shown.begin() + static_cast<long>(end),
                     byLeft);
    row = end;
  }
  for (QWidget* w : shown) {
    if (isTabStop(*w))
      stops.push_back(w);
    readingOrder(*w, stops);
  }
}

} // namespace

bool MainWindow::focusNextPrevChild(bool next) {
  std::vector<QWidget*> stops;
  readingOrder(*this, stops);
  if (stops.empty())
    return false;
  // The stop holding the focus: the focused control or the one it lies in.
  auto at = stops.end();
  for (QWidget* w = QApplication::focusWidget(); w && w != this && at == stops.end();
       w = w->parentWidget())
    at = std::find(stops.begin(), stops.end(), w);
  const size_t n = stops.size();
  size_t to = 0;
  if (at == stops.end())
    to = next ? 0 : n - 1;
  else
    to = (static_cast<size_t>(at - stops.begin()) + (next ? 1 : n - 1)) % n;
  stops[to]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
  return true;
}

int MainWindow::ContentWidth() const {
  return content_.width();
}

int MainWindow::ContentHeight() const {
  return content_.height();
}

PlumoraDocumentRef MainWindow::Document() const {
  return std::dynamic_pointer_cast<PlumoraDocument>(myProcessor().Document);
}

// ---- What the application asks

void MainWindow::Show() {
  // A full-screen view would cover the window and keep its keys.
  QuickLookWindow::LeaveFullScreenViews();
  ifkWindow::Show();
}

bool MainWindow::HasDocument() const {
  return static_cast<bool>(myProcessor().Document);
}

void MainWindow::StylesBarCategory(int32_t category) {
  myStylesBar().selectedCategory = category;
}
