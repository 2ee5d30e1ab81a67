// The interface kit's pane splitter: a divider the user drags along one axis
// within limits, moving or resizing the controls attached to it by side code.
// Owned by its parent widget; it holds the attached controls weakly and never
// closes them. GUI thread only.
#pragma once

#include <QPointer>
#include <functional>
#include <vector>

#include "platform/framework/Canvas.h"

class ifkSplitter : public Canvas {
  Q_OBJECT
public:
  explicit ifkSplitter(QWidget* parent = nullptr);

  // After every drag step, and first after every Position assignment.
  std::function<void()> Dragging;
  // After the release, and second after every Position assignment.
  std::function<void()> Dragged;
  std::function<void()> Open;

  // 0 left and right (position: Left), 1 up and down (Top), other values never move.
  int32_t Direction = 0;
  int32_t Minimum = 0;
  // A drag keeps the far edge at or before it (when 1 or more); an assignment
  // keeps the position at or before it (when not 0).
  int32_t Maximum = 0;
  // 0 the theme's pane splitter; any other value draws nothing.
  int32_t Style = 0;

  int32_t Position() const;
  void Position(int32_t n);
  // Side codes: 0 moves with the divider, 1 left edge follows, 2 top edge
  // follows, 3 right edge follows, 4 bottom edge follows; others nothing.
  // Anything but a control is ignored; attaching again replaces the code.
  void AddControl(QObject* control, int32_t side);
  void RemoveControl(QObject* control);

protected:
  void Event_Open() override;
  void Event_Paint(::Graphics& g) override;
  bool Event_MouseDown(int x, int y) override;
  void Event_MouseDrag(int x, int y) override;
  void Event_MouseUp(int x, int y) override;
  void Event_MouseEnter() override;

  // The grab point: the press within the control plus the screen position of
  // the space the splitter is placed in.
  int32_t lastX = 0;
  int32_t lastY = 0;
  int32_t lastPosition = 0;

private:
  void AdjustControls(int32_t delta);
  // One drag step to the mouse's screen position.
  void follow(QPoint global);
  QPoint spaceOrigin() const;

  struct Attached {
    QPointer<QWidget> control;
    int32_t side;
  };
  std::vector<Attached> myControls;
};
