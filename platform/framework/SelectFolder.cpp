/*
 * Returns the stored function's answer if there is one, else runs Qt's folder chooser without a
 * parent window.
 */
#include "platform/framework/SelectFolder.h"

#include <QApplication>
#include <QFileDialog>

namespace {

std::function<FolderItemRef()>& answer() {
  static std::function<FolderItemRef()> a;
  return a;
}

} // namespace

FolderItemRef SelectFolder() {
  if (answer())
    return answer()();
  if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
    return nullptr;
  const QString chosen = QFileDialog::getExistingDirectory(nullptr);
  // Qt reports a cancel as an empty string.
  if (chosen.isEmpty())
    return nullptr;
  return FolderItem::FromPath(chosen.toStdString());
}

void SetSelectFolderAnswerForTesting(std::function<FolderItemRef()> a) {
  answer() = std::move(a);
}
