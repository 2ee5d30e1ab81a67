// The framework's ProgressWheel: a small spinning wheel that turns while it
// is shown, saying that work goes on without telling how far. GUI thread only.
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
  QTimer turn_;
  int step_ = 0;
};
