/*
 * Ties the wells of the program to one panel observer. A click moves selectedButton to the clicked
 * well, and the panel's colour and close events come back through that pointer. Colours set in
 * code go through colorValue, which is silent; those from the panel go through _SetColorValue,
 * which also raises Changed.
 */
#include "uikit/controls/ifkCocoaColorWell.h"

#include "uikit/controls/ifkColorWell.h"
#include "uikit/windows/NSColorPanel.h"

QPointer<ifkCocoaColorWell> ifkCocoaColorWell::selectedButton;
std::shared_ptr<ifkCocoaColorWellLink> ifkCocoaColorWell::myNSColorPanel;

ifkCocoaColorWell::ifkCocoaColorWell(QWidget* parent) : ifkButton(parent) {
  ifkButton::Open = [this] {
    Style(3);
    Type(1);
    Caption("");
    colorValue(RGB(0, 0, 0));
    if (!myNSColorPanel)
      myNSColorPanel = std::make_shared<ifkCocoaColorWellLink>();
    if (Open)
      Open();
  };
  ifkButton::Action = [this] {
    // Writing Value does not redraw, so the well that loses the panel needs the Refresh to look
    // off.
    if (selectedButton && selectedButton != this) {
      selectedButton->Value(false);
      selectedButton->Refresh();
    }
    selectedButton = this;
    if (Value()) {
      NSColorPanel::Show();
      NSColorPanel::SetColor(RGBAColor::Create(mcolorValue));
    } else {
      NSColorPanel::Close();
    }
  };
  ifkButton::Resized = [this] { recreateColorBlock(); };
  // The button's Paint is the well's, and does nothing.
  ifkButton::Paint = [](::Graphics&) {};
}

void ifkCocoaColorWell::colorValue(const Color& c) {
  mcolorValue = c;
  recreateColorBlock();
}

void ifkCocoaColorWell::recreateColorBlock() {
  const QSize size = ColorWellSwatchSize(Width(), Height(), getDrawHeight());
  // A null icon takes the old swatch away: a well 10 pixels wide gives a width of 0.
  icon(size.width() >= 1 && size.height() >= 1
           ? ColorWellSwatch(mcolorValue, size.width(), size.height())
           : nullptr);
}

void ifkCocoaColorWell::_SetColorValue(const Color& c) {
  colorValue(c);
  if (Changed)
    Changed();
}

void ifkCocoaColorWellLink::Event_ColorChanged(const RGBAColorRef& color) {
  // Only a well that is on takes the panel's colours.
  ifkCocoaColorWell* well = ifkCocoaColorWell::selectedButton;
  if (well && well->Value() && color)
    well->_SetColorValue(color->ColorValue());
}

void ifkCocoaColorWellLink::Event_PanelClosed() {
  ifkCocoaColorWell* well = ifkCocoaColorWell::selectedButton;
  // After a click that switched the well off, Value is already false and nothing is left to do.
  if (well && well->Value()) {
    well->Value(false);
    well->Refresh();
  }
}
