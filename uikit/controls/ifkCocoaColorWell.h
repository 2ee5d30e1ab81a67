// A colour swatch toggle bound to the shared colour panel: switched on, it
// shows the panel with its colour and takes the colours picked there, raising
// Changed; at most one Cocoa well is on across the program, and the panel
// closing switches it off. Owned by its parent widget; GUI thread only.
#pragma once

#include <QPointer>
#include <memory>

#include "uikit/controls/ifkButton.h"
#include "uikit/windows/NSColorPanelObserver.h"

class ifkCocoaColorWellLink;

class ifkCocoaColorWell : public ifkButton {
  Q_OBJECT
public:
  explicit ifkCocoaColorWell(QWidget* parent = nullptr);

  // After each colour the panel gives it.
  std::function<void()> Changed;
  // At the end of the well's own opening.
  std::function<void()> Open;

  Color colorValue() const { return mcolorValue; }
  // Rebuilds the swatch; raises nothing.
  void colorValue(const Color& c);
  // As the plain well's, but a well too small for a 1 by 1 swatch shows none.
  void recreateColorBlock();
  // A colour from the panel: sets it, then raises Changed.
  void _SetColorValue(const Color& c);

  // The well the panel feeds; nil until a Cocoa well is first clicked.
  static QPointer<ifkCocoaColorWell> selectedButton;
  // The one panel observer of every Cocoa well; made when the first one opens.
  static std::shared_ptr<ifkCocoaColorWellLink> myNSColorPanel;

private:
  using ifkButton::Action;
  using ifkButton::Paint;
  using ifkButton::Resized;

  Color mcolorValue;
};

// Hands the panel's colours to the selected well while it is on, and
// switches it off when the panel closes.
class ifkCocoaColorWellLink : public NSColorPanelObserver {
protected:
  void Event_ColorChanged(const RGBAColorRef& color) override;
  void Event_PanelClosed() override;
};
