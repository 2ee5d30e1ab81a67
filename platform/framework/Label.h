// The framework's Label: one line (or several) of plain text in a font of the
// framework's names ("System", "SmallSystem"). Only the GUI thread may touch it.
#pragma once

#include <QLabel>
#include <string>

class Label : public QLabel {
  Q_OBJECT
public:
  explicit Label(QWidget* parent = nullptr);

  std::string Text() const { return text().toStdString(); }
  void Text(const std::string& text);
  // "System" or "SmallSystem"; another name is the font's family.
  std::string TextFont() const { return font_; }
  void TextFont(const std::string& name);
  bool Selectable() const;
  void Selectable(bool on);

Q_SIGNALS:
  // The label's first showing.
  void Open();

protected:
  void showEvent(QShowEvent* e) override;

private:
  std::string font_ = "System";
  bool opened_ = false;
};
