// The save dialog's chooser: Qt's own dialog in which a package (a folder
// holding a folder "Contents" whose extension is one the dialog offers) is
// one file: opening or choosing it picks it instead of going into it, and a
// chosen package that exists is replaced only once the user agrees.
#pragma once

#include <QFileDialog>
#include <QString>
#include <QStringList>

class PackageFileDialog : public QFileDialog {
  Q_OBJECT
public:
  // extensions without points; the dialog is never the desktop's own, whose
  // choosing cannot be taken over.
  PackageFileDialog(QWidget* parent, const QString& caption, QStringList extensions);

  // The path chosen when the dialog was accepted; empty otherwise.
  QString Chosen() const;

  static bool IsPackage(const QString& path, const QStringList& extensions);

public Q_SLOTS:
  void accept() override;

private:
  void directoryEntered_(const QString& folder);

  QStringList extensions_;
  QString package_;
};
