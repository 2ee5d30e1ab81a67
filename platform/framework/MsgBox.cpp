#include "platform/framework/MsgBox.h"

#include <mutex>

#include "platform/framework/MessageDialog.h"

namespace {

std::mutex sinkLock;
std::function<void(const std::string&)>& sink() {
  static std::function<void(const std::string&)> s;
  return s;
}

} // namespace

void MsgBox(const std::string& text) {
  std::function<void(const std::string&)> recorder;
  {
    std::lock_guard<std::mutex> g(sinkLock);
    recorder = sink();
  }
  if (recorder) {
    recorder(text);
    return;
  }
  MessageDialog d;
  d.Icon = MessageDialog::GraphicNone;
  d.Message = text;
  d.ShowModal();
}

void SetMsgBoxSinkForTesting(std::function<void(const std::string&)> s) {
  std::lock_guard<std::mutex> g(sinkLock);
  sink() = std::move(s);
}
