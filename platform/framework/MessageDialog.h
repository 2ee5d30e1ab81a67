// The framework's MessageDialog: a modal question with a message, an
// explanation below it, an icon and up to three buttons (action, cancel and
// alternate); showing it answers the button the user pressed.
#pragma once

#include <functional>
#include <string>

class QWidget;

class MessageDialogButton {
public:
  std::string Caption;
  bool Visible = false;
};

class MessageDialog {
public:
  enum Graphic { GraphicNote, GraphicCaution, GraphicStop, GraphicQuestion };

  std::string Title;
  std::string Message;
  std::string Explanation;
  Graphic Icon = GraphicCaution;
  MessageDialogButton ActionButton{"OK", true};
  MessageDialogButton CancelButton{"Cancel", false};
  MessageDialogButton AlternateActionButton{"Don't Save", false};

  // Application-modal; returns once the user has answered, with the button
  // pressed (one of this dialog's three).
  const MessageDialogButton* ShowModal();
  // As a sheet of parent (window-modal); ShowModal when parent is nil.
  const MessageDialogButton* ShowModalWithin(QWidget* parent);
};

// Hands every dialog to sink instead of showing it (tests), which answers the
// action button; an empty function restores it.
void SetMessageDialogSinkForTesting(std::function<void(const MessageDialog&)> sink);
// As the sink, but the test answers: it returns one of the dialog's buttons.
using MessageDialogAnswer = std::function<const MessageDialogButton*(const MessageDialog&)>;
void SetMessageDialogAnswerForTesting(MessageDialogAnswer answer);
