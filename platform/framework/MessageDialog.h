// The framework's MessageDialog: a modal note with a message, an explanation
// below it and one button that dismisses it.
#pragma once

#include <functional>
#include <string>

class QWidget;

class MessageDialog {
public:
  std::string Message;
  std::string Explanation;

  // Application-modal; returns once the user has dismissed it.
  void ShowModal();
  // As a sheet of parent (window-modal); ShowModal when parent is nil.
  void ShowModalWithin(QWidget* parent);
};

// Hands every dialog to sink instead of showing it (tests); an empty function restores it.
void SetMessageDialogSinkForTesting(std::function<void(const MessageDialog&)> sink);
