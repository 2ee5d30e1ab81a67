// A translucent dark palette window (heads-up display) that draws all of its
// chrome: a black rounded panel whose opacity is a preference, an 18-pixel
// title band, a round close box and, when ResizableHUD, a resize grip. A
// press anywhere else moves the window. Subclasses draw their content in
// Event_Paint after the chrome; the window's mouse events are its own.
// GUI thread only; coordinates are pixels from the content's top-left corner.
#pragma once

#include "graphics/CGColor.h"
#include "platform/framework/Window.h"

class HUDWindow : public Window {
  Q_OBJECT
public:
  explicit HUDWindow(QWidget* parent = nullptr);

  bool ResizableHUD = false;
  // While true, painting draws nothing and raises no Event_Paint.
  bool freezeBackground = false;

  // Every HUD window's panel colour: black at the "HUDTransparency"
  // preference's alpha (0.8 without one); made on first use and kept.
  static CGColorPtr HUDColor();
  static CGColorPtr ControlHUDColor();
  static void ControlHUDColor(const CGColorPtr& color);
  // The panel's alpha; assigning replaces the colour and stores the preference.
  static float Transparency();
  static void Transparency(float alpha);
  // Drops the cached colours (tests start afresh).
  static void ResetColorsForTesting();

protected:
  void handleOpen() final;
  bool handleMouseDown(int x, int y) final;
  void handleMouseDrag(int x, int y) final;
  void handleMouseUp(int x, int y) final;
  void handlePaint(::Graphics& g) final;

private:
  // The window manager drives the move or resize of the current press.
  bool systemDrives_ = false;
};
