// A small progress indicator: a rounded outline the size of the control with
// a pill-shaped fill whose width is value out of maximum, both in barColor.
// Display only: it takes no input. GUI thread only.
#pragma once

#include <cstdint>

#include "platform/framework/Canvas.h"
#include "platform/framework/Color.h"

class roundedProgressBar : public Canvas {
  Q_OBJECT
public:
  explicit roundedProgressBar(QWidget* parent = nullptr);

  int32_t maximum() const { return mmaximum; }
  void maximum(int32_t v);
  int32_t value() const { return mvalue; }
  void value(int32_t v);
  Color barColor() const { return mbarColor; }
  void barColor(const Color& c);
  int32_t penSize() const { return mpenSize; }
  void penSize(int32_t v);

  // The fill's width for a paint of the given width (0 when maximum is not positive).
  int32_t FillWidth(int32_t width) const;

protected:
  void Event_Paint(::Graphics& g) override;
  // Input stops here: none of it reaches the window.
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void wheelEvent(QWheelEvent* e) override;

private:
  int32_t mmaximum = 0;
  int32_t mvalue = 0;
  Color mbarColor;
  int32_t mpenSize = 3;
};
