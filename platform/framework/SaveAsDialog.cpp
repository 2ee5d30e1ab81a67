#include "platform/framework/SaveAsDialog.h"

#include <QApplication>
#include <QFileDialog>

namespace {

std::function<FolderItemRef(const SaveAsDialog&)>& answer() {
  static std::function<FolderItemRef(const SaveAsDialog&)> a;
  return a;
}

} // namespace

FolderItemRef SaveAsDialog::ShowModal(QWidget* parent) {
  if (answer())
    return answer()(*this);
  if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
    return nullptr;
  QFileDialog dialog(parent, QString::fromStdString(Title));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  if (Filter) {
    dialog.setNameFilter(QString::fromStdString(Filter->ToString()));
    const auto extensions = Filter->ExtensionList();
    if (!extensions.empty())
      dialog.setDefaultSuffix(QString::fromStdString(extensions.front()));
  }
  dialog.selectFile(QString::fromStdString(SuggestedFileName));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
    return nullptr;
  return FolderItem::FromPath(dialog.selectedFiles().front().toStdString());
}

void SaveAsDialog::SetAnswerForTesting(std::function<FolderItemRef(const SaveAsDialog&)> a) {
  answer() = std::move(a);
}
