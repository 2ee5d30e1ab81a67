// The framework's Timer over QTimer: off, once or repeating every Period
// milliseconds, raising its Action event on the GUI loop.
#pragma once

#include <QObject>
#include <QTimer>

class Timer : public QObject {
  Q_OBJECT
public:
  enum : int { ModeOff = 0, ModeSingle = 1, ModeMultiple = 2 };

  Timer();
  ~Timer() override = default;

  int Mode() const { return mode_; }
  // Off stops the timer; once or repeating (re)starts it with the period.
  void Mode(int mode);
  int Period() const { return period_; }
  // Below 1 counts as 1; a running timer keeps running at the new period.
  void Period(int milliseconds);
  // One tick, as the timer gives it (tests drive a timer this way).
  void Fire();

Q_SIGNALS:
  // Each tick, after Event_Action: the owner's handler.
  void Action();

protected:
  virtual void Event_Action() {}

private:
  void restart();
  QTimer timer_;
  int mode_ = ModeSingle;
  int period_ = 1000;
};
