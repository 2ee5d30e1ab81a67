/*
 * Sends left presses and keys from both the box and its inner line edit through pressed and keyed,
 * so the owner's MouseDown and KeyDown are asked first wherever the event landed. A true answer
 * ends the event there; otherwise Qt's own handling follows.
 */
#include "uikit/controls/ifkFontComboBox.h"

#include <QCompleter>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTimer>

#include "platform/framework/FontList.h"
#include "platform/framework/Keyboard.h"
#include "uikit/controls/ifkFontComboBoxMenu.h"

ifkFontComboBox::ifkFontComboBox(QWidget* parent) : QComboBox(parent) {
  setEditable(true);
  // Without this, Return would add a typed name to the rows.
  setInsertPolicy(QComboBox::NoInsert);
  lineEdit()->installEventFilter(this);
}

void ifkFontComboBox::Text(const std::string& text) {
  setEditText(QString::fromStdString(text));
}

void ifkFontComboBox::Populate() {
  // A second run would add the fonts again as duplicate rows.
  if (populated != 0)
    return;
  for (int i = 0; i < FontCount(); ++i)
    addItem(QString::fromStdString(Font(i)));
  populated = 1;
}

void ifkFontComboBox::showEvent(QShowEvent* e) {
  if (!opened_) {
    opened_ = true;
    // Typed text completes from the rows.
    completer()->setCompletionMode(QCompleter::InlineCompletion);
    completer()->setCaseSensitivity(Qt::CaseInsensitive);
    if (Open)
      Open();
  }
  QComboBox::showEvent(e);
}

bool ifkFontComboBox::pressed(int x, int y, QPoint global) {
  if (MouseDown && MouseDown(x, y))
    return true;
  // The last 22 pixels open the menu: in a box 200 wide, x from 178 on. Popup serves events while
  // it waits, so MenuOpen keeps a further press from opening it again.
  if (x > width() - 23 && !MenuOpen) {
    MenuOpen = true;
    // Cleared however the pop-up ends.
    struct Closed {
      bool& open;
      ~Closed() { open = false; }
    } closed{MenuOpen};
    ifkFontComboBoxMenu* menu = ifkFontComboBoxMenu::Instance();
    // The screen point less the local one is the box's top-left corner. A press at 190, 10 that is
    // 590, 310 on the screen gives left 400 and, with a height of 24, top 324, just under the box.
    const int left = global.x() - x;
    const int top = global.y() - y + height();
    const std::string chosen = menu->Popup(left, top, width(), Text());
    Text(chosen);
    return true;
  }
  return false;
}

void ifkFontComboBox::mousePressEvent(QMouseEvent* e) {
  const QPoint at = e->position().toPoint();
  if (e->button() == Qt::LeftButton && pressed(at.x(), at.y(), e->globalPosition().toPoint())) {
    e->accept();
    return;
  }
  QComboBox::mousePressEvent(e);
}

bool ifkFontComboBox::keyed(QKeyEvent* e) {
  const std::string key = Keyboard::KeyText(*e);
  if (key.empty())
    return false;
  Keyboard::EventModifiers held(e->modifiers());
  if (KeyDown && KeyDown(key))
    return true;
  // Return keeps the name shown, in its row's spelling when it is one: the
  // font menu and the completion set the text without moving the selection.
  if (key == "\r") {
    // MatchFixedString ignores case, so a typed "arial" finds the row "Arial". A name without a
    // row stays as typed.
    const int row = findText(currentText(), Qt::MatchFixedString);
    if (row >= 0) {
      setCurrentIndex(row);
      Text(itemText(row).toStdString());
    }
    // The combo box's own handling of Return ends the selection: select once it is done.
    QTimer::singleShot(0, this, [this] {
      lineEdit()->setSelection(0, static_cast<int>(lineEdit()->text().size()));
    });
  }
  return false;
}

void ifkFontComboBox::keyPressEvent(QKeyEvent* e) {
  if (keyed(e))
    return;
  QComboBox::keyPressEvent(e);
}

bool ifkFontComboBox::eventFilter(QObject* watched, QEvent* e) {
  if (watched == lineEdit()) {
    if (e->type() == QEvent::MouseButtonPress) {
      auto* m = static_cast<QMouseEvent*>(e);
      // The line edit reports its own coordinates, while pressed compares x with the width of the
      // box.
      const QPoint at = lineEdit()->mapTo(this, m->position().toPoint());
      if (m->button() == Qt::LeftButton && pressed(at.x(), at.y(), m->globalPosition().toPoint()))
        return true;
    } else if (e->type() == QEvent::KeyPress) {
      if (keyed(static_cast<QKeyEvent*>(e)))
        return true;
    }
  }
  return QComboBox::eventFilter(watched, e);
}
