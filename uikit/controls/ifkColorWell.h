// A colour swatch button that opens the modal colour picker on each click and
// raises Changed when the user confirms a colour. Owned by its parent widget;
// GUI thread only.
#pragma once

#include <QSize>

#include "platform/framework/Localization.h"
#include "uikit/controls/ifkButton.h"

// The swatch both kinds of well show: width by height in the colour, framed
// in the same colour a third of full brightness darker.
PictureRef ColorWellSwatch(const Color& c, int width, int height);
// The swatch's size in a well: 10 pixels less than the well's width and its
// drawing height (its height when that leaves nothing).
QSize ColorWellSwatchSize(int wellWidth, int wellHeight, int drawHeight);

class ifkColorWell : public ifkButton {
  Q_OBJECT
public:
  explicit ifkColorWell(QWidget* parent = nullptr);

  PD_LOCALIZED(kChooseColor, "ifkColorWell.kChooseColor", "Choose A Color");

  // After the user confirmed a colour in the picker.
  std::function<void()> Changed;

  Color colorValue() const { return mcolorValue; }
  // Rebuilds the swatch; raises nothing.
  void colorValue(const Color& c);
  // The swatch: the colour, framed two pixels darker by a third, 5 pixels
  // inside the face; a well too small for a 2 by 2 swatch keeps its old one.
  void recreateColorBlock();

private:
  // The button's events are the well's own.
  using ifkButton::Action;
  using ifkButton::Open;
  using ifkButton::Resized;

  Color mcolorValue;
};
