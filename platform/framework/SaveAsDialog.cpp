/*
 * Sets up a save chooser from the object's fields, runs it modally and turns the chosen path into
 * a FolderItem. A stored answer function takes precedence and needs no QApplication.
 */
#include "platform/framework/SaveAsDialog.h"

#include "platform/framework/PackageFileDialog.h"
#include "platform/framework/Text.h"
#include <QApplication>

namespace {

// Built on first use, so it does not depend on the order in which statics are initialised.
std::function<FolderItemRef(const SaveAsDialog&)>& answer() {
  static std::function<FolderItemRef(const SaveAsDialog&)> a;
  return a;
}

} // namespace

FolderItemRef SaveAsDialog::ShowModal(QWidget* parent) {
  if (answer())
    return answer()(*this);
  // Widgets need a QApplication; without one the caller gets the same nil as for a cancel.
  if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
    return nullptr;
  QStringList extensions;
  if (Filter)
    for (const std::string& e : Filter->ExtensionList())
      extensions << QString::fromStdString(e);
  PackageFileDialog dialog(parent, QString::fromStdString(Title), extensions);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  if (Filter) {
    dialog.setNameFilter(QString::fromStdString(Filter->ToString()));
    const auto extensions = Filter->ExtensionList();
    // front() needs an element, so a type without extensions sets no default suffix.
    if (!extensions.empty())
      dialog.setDefaultSuffix(QString::fromStdString(extensions.front()));
  }
  if (InitialFolder)
    dialog.setDirectory(QString::fromStdString(InitialFolder->NativePath()));
  // The dialog's field takes UTF-8 only: a name in another encoding is proposed readably.
  dialog.selectFile(QString::fromStdString(ReadableText(SuggestedFileName)));
  dialog.exec();
  const QString chosen = dialog.Chosen();
  return chosen.isEmpty() ? nullptr : FolderItem::FromPath(chosen.toStdString());
}

void SaveAsDialog::SetAnswerForTesting(std::function<FolderItemRef(const SaveAsDialog&)> a) {
  answer() = std::move(a);
}
