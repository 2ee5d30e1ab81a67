// The framework's cooperative thread. Here a Thread runs its Run event
// synchronously when started; nothing runs in the background.
#pragma once

class Thread {
public:
  enum State { Running = 0, Waiting = 1, Suspended = 2, Sleeping = 3, NotRunning = 4 };
  virtual ~Thread() = default;

  void Run() {
    state_ = Running;
    RunEvent();
    state_ = NotRunning;
  }
  State CurrentState() const { return state_; }

protected:
  virtual void RunEvent() {}

private:
  State state_ = NotRunning;
};
