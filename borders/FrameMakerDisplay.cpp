/*
 * Hands the canvas's presses and drags to the window's handlers; a press without a handler is not
 * kept.
 */
#include "borders/FrameMakerDisplay.h"

FrameMakerDisplay::FrameMakerDisplay(QWidget* parent) : Canvas(parent) {
  setFocusPolicy(Qt::NoFocus);
}

bool FrameMakerDisplay::Event_MouseDown(int x, int y) {
  return MouseDown && MouseDown(x, y, IsContextualClick());
}

void FrameMakerDisplay::Event_MouseDrag(int x, int y) {
  if (MouseDrag)
    MouseDrag(x, y);
}
