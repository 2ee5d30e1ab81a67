// The interface kit's slider: a theme track (slider, progress, relevance or
// scroll bar) in three sizes with optional tick marks, holding one value in
// Minimum..Maximum set by dragging (live or through a ghost thumb) and the
// arrow keys. Owned by its parent widget; GUI thread only.
#pragma once

#include <QPointer>
#include <functional>

#include "platform/framework/Canvas.h"

class QLineEdit;

class ifkSlider : public Canvas {
  Q_OBJECT
public:
  explicit ifkSlider(QWidget* parent = nullptr);

  // After the value changed, by the mouse, a key or the owner's own code.
  std::function<void()> ValueChanged;
  std::function<void()> Open;
  std::function<void()> DraggingStarted;
  // At every release.
  std::function<void()> DraggingStopped;
  // First at every press; true takes the press from the slider.
  std::function<bool(int x, int y)> MouseDown;
  std::function<void(int x, int y)> MouseUp;

  int32_t Minimum = 0;
  // For a progress bar 0 means indeterminate.
  int32_t Maximum = 0;
  bool LiveScroll = false;
  // Tick marks drawn; also the number of keyboard steps across the range.
  int32_t NumTickMarks = 0;
  // 1: the thumb points down toward the ticks; otherwise up.
  int32_t TickDirection = 0;
  // A text field that shows the value as text; nothing flows back.
  QPointer<QLineEdit> connectedControl;

  int32_t value() const { return mValue; }
  // Clamped to Minimum, then to Maximum; a change is mirrored, reported and redrawn.
  void value(int32_t v);
  // 2 small, 3 mini, otherwise regular; redraws.
  int32_t Size() const { return mSize; }
  void Size(int32_t size);
  // 0 slider, 1 progress bar, 2 relevance bar, 3 scroll bar; redraws.
  int32_t Kind() const { return mKind; }
  void Kind(int32_t kind);

protected:
  int32_t GetThumbWidth();
  // The value under a point of the control: the thumb's centre under it.
  int32_t GetValueFromCoords(int32_t x, int32_t y);
  void updateConnectedControl();
  void update(bool flag = true);

  void Event_Open() override;
  void Event_Paint(::Graphics& g) override;
  bool Event_MouseDown(int x, int y) override;
  void Event_MouseDrag(int x, int y) override;
  void Event_MouseUp(int x, int y) override;
  void Event_MouseEnter() override;
  void Event_MouseExit() override;
  bool Event_KeyDown(const std::string& key) override;
  void Event_GotFocus() override;
  void Event_LostFocus() override;

  int32_t prevValue = 0;
  bool ThumbPressed = false;

private:
  friend class ifkSliderTestAccess;
  void drawSlider();

  int32_t mValue = 0;
  int32_t mSize = 0;
  int32_t mKind = 0;
  int32_t ghostValue = 0;
  bool hasFocus = false;
};
