#include "platform/framework/PackageFileDialog.h"

#include <QDir>
#include <QFileInfo>
#include <QMessageBox>

PackageFileDialog::PackageFileDialog(QWidget* parent, const QString& caption,
                                     QStringList extensions)
    : QFileDialog(parent, caption), extensions_(std::move(extensions)) {
  setOption(QFileDialog::DontUseNativeDialog);
  connect(this, &QFileDialog::directoryEntered, this, &PackageFileDialog::directoryEntered_);
}

bool PackageFileDialog::IsPackage(const QString& path, const QStringList& extensions) {
  const QFileInfo info(path);
  return info.isDir() && extensions.contains(info.suffix(), Qt::CaseInsensitive) &&
         QFileInfo(QDir(path).filePath("Contents")).isDir();
}

QString PackageFileDialog::Chosen() const {
  if (result() != QDialog::Accepted)
    return {};
  if (!package_.isEmpty())
    return package_;
  const QStringList files = selectedFiles();
  return files.isEmpty() ? QString() : files.front();
}

void PackageFileDialog::accept() {
  const QStringList files = selectedFiles();
  if (files.size() != 1 || !IsPackage(files.front(), extensions_)) {
    QFileDialog::accept();
    return;
  }
  if (acceptMode() == QFileDialog::AcceptSave &&
      QMessageBox::warning(this, windowTitle(),
                           tr("%1 already exists.\nDo you want to replace it?")
                               .arg(QFileInfo(files.front()).fileName()),
                           QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
    return;
  package_ = files.front();
  QDialog::accept();
}

void PackageFileDialog::directoryEntered_(const QString& folder) {
  // Opening a package picks it: the dialog goes back to the folder that holds it.
  if (!IsPackage(folder, extensions_))
    return;
  setDirectory(QFileInfo(folder).absolutePath());
  selectFile(QFileInfo(folder).fileName());
  accept();
}
