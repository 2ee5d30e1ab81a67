// The controls every log-in window of the uploaders holds: the log-in view,
// the Cancel button, the spinning wheel and bar that follow each page load,
// and the timer that looks at a completed page 500 ms later. Built into the
// window with its frame ("Log-in to <service>", 1024 by 592, hidden,
// resizable, centred on the main screen). GUI thread only.
#pragma once

#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <string>

#include "platform/framework/ControlLocks.h"
#include "platform/framework/ProgressWheel.h"
#include "sharing/flushableHTMLViewer.h"

class Window;

class LoginControls {
public:
  // Lays the controls out in window and sets its frame; cancel runs on the
  // Cancel button (and Escape), look runs when the page timer fires.
  void Build(Window& window, const std::string& title, std::function<void()> cancel,
             std::function<void()> look);
  // Follows the window's new size.
  void Resized(int width, int height) { locks.Apply(width, height); }

  flushableHTMLViewer* HTMLViewer1 = nullptr;
  QPushButton* cancelButton = nullptr;
  ProgressWheel* ProgressWheel1 = nullptr;
  QProgressBar* ProgressBar1 = nullptr;
  QTimer handleWebPageResponse;
  ControlLocks locks;

  // The page-watching handlers the three windows share.
  void documentBegin();
  void documentProgressChanged(int percent);
  void documentComplete();
};
