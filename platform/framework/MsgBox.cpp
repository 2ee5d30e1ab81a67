#include "platform/framework/MsgBox.h"

#include <QApplication>
#include <QMessageBox>
#include <mutex>

#include "platform/framework/System.h"

namespace {

std::mutex sinkLock;
std::function<void(const std::string&)>& sink() {
  static std::function<void(const std::string&)> s;
  return s;
}

} // namespace

void MsgBox(const std::string& text) {
  {
    std::lock_guard<std::mutex> g(sinkLock);
    if (sink()) {
      sink()(text);
      return;
    }
  }
  // Without a running GUI there is no one to show it to.
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
    System::DebugLog(text);
    return;
  }
  QMessageBox box(QMessageBox::NoIcon, QString(), QString::fromStdString(text), QMessageBox::Ok);
  box.exec();
}

void SetMsgBoxSinkForTesting(std::function<void(const std::string&)> s) {
  std::lock_guard<std::mutex> g(sinkLock);
  sink() = std::move(s);
}
