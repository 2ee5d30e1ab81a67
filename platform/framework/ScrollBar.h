// The framework's ScrollBar over QScrollBar: horizontal when wider than high,
// with the framework's focus ring while it has the keyboard focus. Only the
// GUI thread may touch it.
#pragma once

#include <QScrollBar>

class ScrollBar : public QScrollBar {
  Q_OBJECT
public:
  explicit ScrollBar(QWidget* parent = nullptr);

  int Minimum() const { return minimum(); }
  void Minimum(int v) { setMinimum(v); }
  int Maximum() const { return maximum(); }
  void Maximum(int v) { setMaximum(v); }
  int Value() const { return value(); }
  void Value(int v) { setValue(v); }
  int LineStep() const { return singleStep(); }
  void LineStep(int v) { setSingleStep(v); }
  int PageStep() const { return pageStep(); }
  void PageStep(int v) { setPageStep(v); }
  bool LiveScroll() const { return hasTracking(); }
  void LiveScroll(bool on) { setTracking(on); }

protected:
  void resizeEvent(QResizeEvent* e) override;
  void paintEvent(QPaintEvent* e) override;
};
