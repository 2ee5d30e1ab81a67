#include "platform/framework/OpenFileDialog.h"

#include <QApplication>
#include <QStringList>

#include "platform/framework/FileType.h"
#include "platform/framework/PackageFileDialog.h"
#include "platform/framework/Text.h"

namespace {

std::function<FolderItemRef(const std::string&, const std::string&)>& answer() {
  static std::function<FolderItemRef(const std::string&, const std::string&)> a;
  return a;
}

// One Qt name filter per registered type of the filter, after one of them
// all; extensions receives every extension named.
QString nameFilters(const std::string& filter, QStringList& extensions) {
  QStringList entries, every;
  for (const std::string& name : Split(filter, ";")) {
    FileTypeRef type = FileType::RegisteredNamed(Trim(name));
    if (!type)
      continue;
    QStringList patterns;
    for (const std::string& extension : type->ExtensionList()) {
      patterns << "*." + QString::fromStdString(extension);
      extensions << QString::fromStdString(extension);
    }
    if (patterns.isEmpty())
      continue;
    every << patterns;
    entries << QString::fromStdString(type->Name) + " (" + patterns.join(' ') + ")";
  }
  if (!every.isEmpty())
    entries.prepend(QObject::tr("All Readable Files") + " (" + every.join(' ') + ")");
  entries << QObject::tr("All Files") + " (*)";
  return entries.join(";;");
}

} // namespace

FolderItemRef GetOpenFolderItem(const std::string& filter, const std::string& prompt,
                                QWidget* parent, const FolderItemRef& initialFolder) {
  if (answer())
    return answer()(filter, prompt);
  if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
    return nullptr;
  QStringList extensions;
  const QString filters = nameFilters(filter, extensions);
  PackageFileDialog dialog(parent, QString::fromStdString(prompt), extensions);
  dialog.setFileMode(QFileDialog::ExistingFile);
  if (initialFolder)
    dialog.setDirectory(QString::fromStdString(initialFolder->NativePath()));
  dialog.setNameFilter(filters);
  dialog.exec();
  const QString chosen = dialog.Chosen();
  return chosen.isEmpty() ? nullptr : FolderItem::FromPath(chosen.toStdString());
}

void SetOpenFolderItemAnswerForTesting(
    std::function<FolderItemRef(const std::string&, const std::string&)> a) {
  answer() = std::move(a);
}
