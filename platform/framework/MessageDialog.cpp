#include "platform/framework/MessageDialog.h"

#include "platform/framework/Text.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <mutex>

#include "platform/framework/System.h"

namespace {

std::mutex sinkLock;
std::function<void(MessageDialog&)>& sink() {
  static std::function<void(MessageDialog&)> s;
  return s;
}

QMessageBox::Icon iconOf(int32_t icon) {
  switch (icon) {
  case MessageDialog::GraphicNote:
    return QMessageBox::Information;
  case MessageDialog::GraphicCaution:
    return QMessageBox::Warning;
  case MessageDialog::GraphicStop:
    return QMessageBox::Critical;
  case MessageDialog::GraphicQuestion:
    return QMessageBox::Question;
  default:
    return QMessageBox::NoIcon;
  }
}

} // namespace

MessageDialog::MessageDialog() {
  ActionButton.Caption = "OK";
  ActionButton.Default = true;
  CancelButton.Caption = "Cancel";
  CancelButton.Visible = false;
  CancelButton.Cancel = true;
  AlternateActionButton.Caption = "Don't Save";
  AlternateActionButton.Visible = false;
}

MessageDialogButton* MessageDialog::ShowModal() {
  return show(nullptr);
}

MessageDialogButton* MessageDialog::ShowModalWithin(QWidget* parent) {
  return show(parent);
}

MessageDialogButton* MessageDialog::show(QWidget* parent) {
  pressed_ = nullptr;
  std::function<void(MessageDialog&)> recorder;
  {
    std::lock_guard<std::mutex> g(sinkLock);
    recorder = sink();
  }
  if (recorder) {
    recorder(*this);
    return pressed_ ? pressed_ : &ActionButton;
  }
  // Without a running GUI there is no one to ask.
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
    System::DebugLog(Message + (Message.empty() ? "" : " ") + Explanation);
    return CancelButton.Visible ? &CancelButton : &ActionButton;
  }
  QMessageBox box(iconOf(Icon), ReadableQString(Title), ReadableQString(BreakableText(Message)),
                  QMessageBox::NoButton, parent);
  box.setInformativeText(ReadableQString(BreakableText(Explanation)));
  struct Face {
    MessageDialogButton* button;
    QMessageBox::ButtonRole role;
    QPushButton* face = nullptr;
  };
  Face faces[] = {{&AlternateActionButton, QMessageBox::DestructiveRole},
                  {&CancelButton, QMessageBox::RejectRole},
                  {&ActionButton, QMessageBox::AcceptRole}};
  for (Face& f : faces) {
    if (!f.button->Visible)
      continue;
    f.face = box.addButton(ReadableQString(f.button->Caption), f.role);
    if (f.button->Default)
      box.setDefaultButton(f.face);
    if (f.button->Cancel)
      box.setEscapeButton(f.face);
  }
  if (parent)
    box.setWindowModality(Qt::WindowModal);
  box.exec();
  for (Face& f : faces)
    if (f.face && box.clickedButton() == f.face)
      return f.button;
  // Closed without a button: as the cancel button when one shows, else the action.
  return CancelButton.Visible ? &CancelButton : &ActionButton;
}

void SetMessageDialogSinkForTesting(std::function<void(MessageDialog&)> s) {
  std::lock_guard<std::mutex> g(sinkLock);
  sink() = std::move(s);
}

void SetMessageDialogAnswerForTesting(MessageDialogAnswer answer) {
  if (!answer) {
    SetMessageDialogSinkForTesting(nullptr);
    return;
  }
  SetMessageDialogSinkForTesting([answer = std::move(answer)](MessageDialog& d) {
    const MessageDialogButton* chosen = answer(d);
    for (MessageDialogButton* b : {&d.ActionButton, &d.CancelButton, &d.AlternateActionButton})
      if (b == chosen)
        d.Press(*b);
  });
}
