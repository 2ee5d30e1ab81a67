/*
 * Runs a pop-up list as a blocking call. Popup fills and places the window, then waits in a nested
 * event loop that closeEvent ends. A click or key writes its choice to rvalue before closing, and
 * Popup returns what rvalue then holds. An instance serves one Popup and is then dropped from
 * shared.
 */
#include "uikit/controls/ifkFontComboBoxMenu.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

#include "platform/framework/FontList.h"
#include "platform/framework/Screen.h"
#include "platform/framework/Text.h"
#include "uikit/windows/InterfaceKitSupport.h"

namespace {

constexpr int kRowHeight = 18;

// The QPointer turns null when the window is deleted, so Instance then makes a new one instead of
// returning a dangling pointer.
QPointer<ifkFontComboBoxMenu>& shared() {
  static QPointer<ifkFontComboBoxMenu> instance;
  return instance;
}

} // namespace

ifkFontComboBoxMenu* ifkFontComboBoxMenu::Instance() {
  if (!shared())
    shared() = new ifkFontComboBoxMenu;
  return shared();
}

ifkFontComboBoxMenu::ifkFontComboBoxMenu() : QWidget(nullptr, Qt::Popup | Qt::FramelessWindowHint) {
  setWindowTitle(QStringLiteral("fontMenu"));
  setMinimumSize(64, 64);
  resize(300, 300);
  Listbox1 = new QListWidget(this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(Listbox1);
  Listbox1->setSelectionMode(QAbstractItemView::SingleSelection);
  Listbox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Listbox1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  Listbox1->setUniformItemSizes(true);
  // The list holds the keyboard focus, so the filter is where this window sees Return and Escape
  // before the list does.
  Listbox1->installEventFilter(this);
  connect(Listbox1, &QListWidget::itemClicked, this, &ifkFontComboBoxMenu::Listbox1_CellClick);
  InterfaceKitSupport::_ChangeWindowStyle(this, 0x800000, false);
  InterfaceKitSupport::_ChangeWindowStyle(this, 0x400000, false);
}

int32_t ifkFontComboBoxMenu::isOnScreen() {
  return InterfaceKitSupport::isOnScreen(this);
}

std::string ifkFontComboBoxMenu::Popup(int32_t x, int32_t y, int32_t width,
                                       const std::string& fontName) {
  Listbox1->hide();
  Listbox1->clear();
  // Sorted as the framework sorts texts, without regard to case.
  std::vector<std::string> names;
  for (int i = 0; i < FontCount(); ++i)
    names.push_back(Font(i));
  // Names that compare equal keep the order of the font list, because the sort is stable.
  std::stable_sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    return TextCompare(a, b) < 0;
  });
  for (const std::string& font : names) {
    const QString name = QString::fromStdString(font);
    auto* row = new QListWidgetItem(name, Listbox1);
    // Each row in the face it names, at the list's own size.
    QFont face(name);
    // A new QFont starts with the application's default size, not the list's.
    face.setPointSizeF(Listbox1->font().pointSizeF());
    row->setFont(face);
    row->setSizeHint(QSize(0, kRowHeight));
  }
  const int rows = Listbox1->count() * kRowHeight;
  // Placed before the screen is looked up, since isOnScreen asks about this window and would
  // otherwise judge its old position.
  move(x, y);
  resize(std::max(width, minimumWidth()), height());
  const Screen screen = ScreenAt(isOnScreen());
  const int bottom = screen.AvailableTop + screen.AvailableHeight;
  const int below = bottom - y;
  int top = y;
  int h = 0;
  // Rows that do not fit below y push the window up. With an available area from 0 to 1000 and y
  // 700, 30 rows need 540 pixels, so h is 540 and top 460; 100 rows need 1800, so h is 1000 and
  // top 0.
  if (rows < below) {
    h = below;
  } else {
    h = std::min(rows, screen.AvailableHeight);
    top = bottom - h;
  }
  setGeometry(x, top, std::max(width, minimumWidth()), std::max(h, minimumHeight()));
  // Set before the window shows, so closing it without a choice returns the name passed in.
  rvalue = fontName;
  Listbox1->setFocus();
  Listbox1->clearSelection();
  Listbox1->setCurrentItem(nullptr);
  for (int i = 0; i < Listbox1->count(); ++i)
    if (TextEquals(Listbox1->item(i)->text().toStdString(), fontName)) {
      Listbox1->setCurrentRow(i);
      Listbox1->scrollToItem(Listbox1->item(i));
      break;
    }
  Listbox1->show();
  show();
  // Waits here until the window closes, serving events meanwhile.
  QEventLoop loop;
  loop_ = &loop;
  // A window that is already closed would not quit the loop again, and the wait would not end.
  if (isVisible())
    loop.exec();
  loop_ = nullptr;
  // Closed: the next Popup works on a new instance.
  if (shared() == this)
    shared() = nullptr;
  // Deletion waits until control is back in an event loop, so rvalue can still be read for the
  // return.
  deleteLater();
  return rvalue;
}

void ifkFontComboBoxMenu::closeEvent(QCloseEvent* e) {
  QWidget::closeEvent(e);
  if (loop_)
    loop_->quit();
}

void ifkFontComboBoxMenu::Listbox1_CellClick(QListWidgetItem* row) {
  if (row)
    rvalue = row->text().toStdString();
  // Closing ends the wait in Popup, so rvalue has to be set before this call.
  close();
}

bool ifkFontComboBoxMenu::Listbox1_KeyDown(int key) {
  switch (key) {
  case Qt::Key_Enter:
  case Qt::Key_Return:
    // With no row selected the name given in stays.
    if (QListWidgetItem* row = Listbox1->currentItem(); row && row->isSelected())
      rvalue = row->text().toStdString();
    close();
    return true;
  case Qt::Key_Escape:
    close();
    return true;
  default:
    return false;
  }
}

bool ifkFontComboBoxMenu::eventFilter(QObject* watched, QEvent* e) {
  if (watched == Listbox1 && e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    // Line feed (Ctrl+J) chooses as Return does.
    const int key =
        k->key() == Qt::Key_J && (k->modifiers() & Qt::ControlModifier) ? Qt::Key_Return : k->key();
    if (Listbox1_KeyDown(key))
      return true;
  }
  return QWidget::eventFilter(watched, e);
}
