#include "platform/framework/FileDialogs.h"

#include <QApplication>
#include <QFileDialog>

namespace {

std::function<FolderItemRef(const std::string&)>& openAnswer() {
  static std::function<FolderItemRef(const std::string&)> a;
  return a;
}

std::function<FolderItemRef(const std::string&)>& saveAnswer() {
  static std::function<FolderItemRef(const std::string&)> a;
  return a;
}

bool haveGui() {
  return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

} // namespace

FolderItemRef GetOpenFolderItem(const std::string& filter, const std::string& prompt) {
  (void)filter;
  if (openAnswer())
    return openAnswer()(prompt);
  if (!haveGui())
    return nullptr;
  const QString path = QFileDialog::getOpenFileName(nullptr, QString::fromStdString(prompt));
  return path.isEmpty() ? nullptr : FolderItem::FromPath(path.toStdString());
}

FolderItemRef GetSaveFolderItem(const std::string& filter, const std::string& defaultName) {
  (void)filter;
  if (saveAnswer())
    return saveAnswer()(defaultName);
  if (!haveGui())
    return nullptr;
  const QString path =
      QFileDialog::getSaveFileName(nullptr, QString(), QString::fromStdString(defaultName));
  return path.isEmpty() ? nullptr : FolderItem::FromPath(path.toStdString());
}

void SetOpenFolderItemAnswerForTesting(std::function<FolderItemRef(const std::string&)> a) {
  openAnswer() = std::move(a);
}

void SetSaveFolderItemAnswerForTesting(std::function<FolderItemRef(const std::string&)> a) {
  saveAnswer() = std::move(a);
}
