// The framework's Rectangle control: a filled box with a border whose top-left
// and bottom-right edges have colours of their own; it may hold controls.
// Only the GUI thread may touch it.
#pragma once

#include "platform/framework/Color.h"
#include "platform/framework/RectControl.h"

class Rectangle : public RectControl {
  Q_OBJECT
public:
  explicit Rectangle(QWidget* parent = nullptr);

  Color FillColor = Color(0xFF, 0xFF, 0xFF);
  int BorderWidth = 1;
  Color TopLeftColor;
  Color BottomRightColor;

Q_SIGNALS:
  // The rectangle's first showing.
  void Open();

protected:
  void Event_Open() override { Q_EMIT Open(); }
  void Event_Paint(::Graphics& g) override;
};
