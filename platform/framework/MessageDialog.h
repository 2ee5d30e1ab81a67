// The framework's MessageDialog: a modal question with an icon, a message, an
// explanation below it and up to three buttons (action, cancel and
// alternate); showing it answers the button the user pressed.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

class QWidget;

// One button of a dialog: its text, whether it shows, and whether Return
// (Default) or Escape (Cancel) presses it.
class MessageDialogButton {
public:
  std::string Caption;
  bool Visible = true;
  bool Default = false;
  bool Cancel = false;
};

class MessageDialog {
public:
  enum : int32_t {
    GraphicNone = -1,
    GraphicNote = 0,
    GraphicCaution = 1,
    GraphicStop = 2,
    GraphicQuestion = 3
  };

  MessageDialog();

  int32_t Icon = GraphicNote;
  std::string Title;
  std::string Message;
  std::string Explanation;
  // "OK", shown, the default; "Cancel", hidden, the cancel button; "Don't
  // Save", hidden.
  MessageDialogButton ActionButton;
  MessageDialogButton CancelButton;
  MessageDialogButton AlternateActionButton;

  // Application-modal; returns once the user has pressed a button, and
  // answers that button (one of the three above). Without a running GUI
  // nobody is asked: the cancel button when it shows, else the action button.
  MessageDialogButton* ShowModal();
  // As a sheet of parent (window-modal); ShowModal when parent is nil.
  MessageDialogButton* ShowModalWithin(QWidget* parent);

  // What the user (or a test sink in the user's place) pressed; a sink that
  // presses nothing answers the action button.
  void Press(MessageDialogButton& button) { pressed_ = &button; }

private:
  MessageDialogButton* show(QWidget* parent);
  MessageDialogButton* pressed_ = nullptr;
};

// Hands every dialog to sink instead of showing it (tests): the sink reads it
// and may Press one of its buttons. An empty function restores the dialog.
void SetMessageDialogSinkForTesting(std::function<void(MessageDialog&)> sink);
// As the sink, but the test answers by returning one of the dialog's buttons
// (nil for the action button).
using MessageDialogAnswer = std::function<const MessageDialogButton*(const MessageDialog&)>;
void SetMessageDialogAnswerForTesting(MessageDialogAnswer answer);
