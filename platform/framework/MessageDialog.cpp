#include "platform/framework/MessageDialog.h"

#include <QApplication>
#include <QMessageBox>
#include <mutex>

#include "platform/framework/System.h"

namespace {

std::mutex sinkLock;
std::function<void(const MessageDialog&)>& sink() {
  static std::function<void(const MessageDialog&)> s;
  return s;
}

void show(const MessageDialog& d, QWidget* parent) {
  std::function<void(const MessageDialog&)> recorder;
  {
    std::lock_guard<std::mutex> g(sinkLock);
    recorder = sink();
  }
  if (recorder) {
    recorder(d);
    return;
  }
  // Without a running GUI there is no one to show it to.
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
    System::DebugLog(d.Message + (d.Message.empty() ? "" : " ") + d.Explanation);
    return;
  }
  QMessageBox box(QMessageBox::Warning, QString(), QString::fromStdString(d.Message),
                  QMessageBox::Ok, parent);
  box.setInformativeText(QString::fromStdString(d.Explanation));
  if (parent)
    box.setWindowModality(Qt::WindowModal);
  box.exec();
}

} // namespace

void MessageDialog::ShowModal() {
  show(*this, nullptr);
}

void MessageDialog::ShowModalWithin(QWidget* parent) {
  show(*this, parent);
}

void SetMessageDialogSinkForTesting(std::function<void(const MessageDialog&)> s) {
  std::lock_guard<std::mutex> g(sinkLock);
  sink() = std::move(s);
}
