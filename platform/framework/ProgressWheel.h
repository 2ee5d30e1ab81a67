// The framework's ProgressWheel: a small spinning activity indicator, turning
// while it is shown. Only the GUI thread may touch it.
#pragma once

#include <QTimer>
#include <QWidget>

class ProgressWheel : public QWidget {
  Q_OBJECT
public:
  explicit ProgressWheel(QWidget* parent = nullptr);

protected:
  void paintEvent(QPaintEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void hideEvent(QHideEvent* e) override;

private:
  QTimer spin_;
  int step_ = 0;
};
