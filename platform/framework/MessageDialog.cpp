#include "platform/framework/MessageDialog.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <mutex>

#include "platform/framework/System.h"

namespace {

std::mutex sinkLock;
MessageDialogAnswer& answer() {
  static MessageDialogAnswer a;
  return a;
}

QMessageBox::Icon iconOf(MessageDialog::Graphic g) {
  switch (g) {
  case MessageDialog::GraphicNote:
    return QMessageBox::Information;
  case MessageDialog::GraphicStop:
    return QMessageBox::Critical;
  case MessageDialog::GraphicQuestion:
    return QMessageBox::Question;
  case MessageDialog::GraphicCaution:
    break;
  }
  return QMessageBox::Warning;
}

const MessageDialogButton* show(const MessageDialog& d, QWidget* parent) {
  MessageDialogAnswer recorder;
  {
    std::lock_guard<std::mutex> g(sinkLock);
    recorder = answer();
  }
  if (recorder)
    return recorder(d);
  // Without a running GUI there is no one to ask.
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
    System::DebugLog(d.Message + (d.Message.empty() ? "" : " ") + d.Explanation);
    return d.CancelButton.Visible ? &d.CancelButton : &d.ActionButton;
  }
  QMessageBox box(iconOf(d.Icon), QString::fromStdString(d.Title),
                  QString::fromStdString(d.Message), QMessageBox::NoButton, parent);
  box.setInformativeText(QString::fromStdString(d.Explanation));
  QPushButton* action =
      box.addButton(QString::fromStdString(d.ActionButton.Caption), QMessageBox::AcceptRole);
  QPushButton* alternate =
      d.AlternateActionButton.Visible
          ? box.addButton(QString::fromStdString(d.AlternateActionButton.Caption),
                          QMessageBox::DestructiveRole)
          : nullptr;
  QPushButton* cancel =
      d.CancelButton.Visible
          ? box.addButton(QString::fromStdString(d.CancelButton.Caption), QMessageBox::RejectRole)
          : nullptr;
  box.setDefaultButton(action);
  box.setEscapeButton(cancel ? cancel : action);
  if (parent)
    box.setWindowModality(Qt::WindowModal);
  box.exec();
  if (box.clickedButton() == alternate && alternate)
    return &d.AlternateActionButton;
  if (box.clickedButton() == cancel && cancel)
    return &d.CancelButton;
  return &d.ActionButton;
}

} // namespace

const MessageDialogButton* MessageDialog::ShowModal() {
  return show(*this, nullptr);
}

const MessageDialogButton* MessageDialog::ShowModalWithin(QWidget* parent) {
  return show(*this, parent);
}

void SetMessageDialogSinkForTesting(std::function<void(const MessageDialog&)> s) {
  if (!s) {
    SetMessageDialogAnswerForTesting(nullptr);
    return;
  }
  SetMessageDialogAnswerForTesting([s = std::move(s)](const MessageDialog& d) {
    s(d);
    return &d.ActionButton;
  });
}

void SetMessageDialogAnswerForTesting(MessageDialogAnswer a) {
  std::lock_guard<std::mutex> g(sinkLock);
  answer() = std::move(a);
}
