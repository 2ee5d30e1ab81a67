// The interface kit's font box: an editable combo box that completes typed
// font names from its rows and opens the font menu window from its right end.
// Owned by its parent widget; GUI thread only.
#pragma once

#include <QComboBox>
#include <functional>
#include <string>

class ifkFontComboBox : public QComboBox {
  Q_OBJECT
public:
  explicit ifkFontComboBox(QWidget* parent = nullptr);

  std::function<void()> Open;
  // True consumes the key (a one-character text).
  std::function<bool(const std::string& key)> KeyDown;
  // True consumes the click (x and y in the box's coordinates).
  std::function<bool(int x, int y)> MouseDown;

  // While the font menu window this box opened is up.
  bool MenuOpen = false;

  // Fills the rows with the installed fonts, once.
  void Populate();

  std::string Text() const { return currentText().toStdString(); }
  void Text(const std::string& text);

protected:
  void showEvent(QShowEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

private:
  friend class ifkFontComboBoxTestAccess;
  // True when the press was handled here.
  bool pressed(int x, int y, QPoint global);
  // True when the key was handled here.
  bool keyed(QKeyEvent* e);

  int32_t populated = 0;
  bool opened_ = false;
};
