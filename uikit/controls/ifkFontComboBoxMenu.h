// The font menu window: a borderless pop-up list of every installed font,
// sorted, each row in its own face, that hands the chosen name back from
// Popup. One shared instance; it closes on a choice, Escape or a press
// outside it, and is deleted once Popup returns. GUI thread only.
#pragma once

#include <QEventLoop>
#include <QListWidget>
#include <QPointer>
#include <QWidget>
#include <string>

class ifkFontComboBoxMenu : public QWidget {
  Q_OBJECT
public:
  // The open instance, or a new one.
  static ifkFontComboBoxMenu* Instance();

  // Shows the window with its top-left corner at the screen point and the
  // width, reaching to the bottom of the available area of its screen, and
  // waits; the chosen font name, or fontName when none was chosen.
  std::string Popup(int32_t x, int32_t y, int32_t width, const std::string& fontName);

  // The result of the running Popup.
  std::string rvalue;

  QListWidget* Listbox1 = nullptr;

protected:
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

private:
  ifkFontComboBoxMenu();
  int32_t isOnScreen();
  void Listbox1_CellClick(QListWidgetItem* row);
  // True when the key closed the window.
  bool Listbox1_KeyDown(int key);

  QEventLoop* loop_ = nullptr;
};
