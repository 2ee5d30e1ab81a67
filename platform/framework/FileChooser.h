// The open-file dialog's window: the folders of the file system with every
// name as the file system keeps it, so that a name that is not UTF-8 is listed
// (shown with a readable replacement) and chosen by its own bytes. Folders
// are gone into; a file of the chosen kind, or a package (a folder holding a
// folder "Contents") of an offered extension, is picked. A name typed into
// the field is a shown name of the folder, or a path. GUI thread only.
#pragma once

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>
#include <vector>

#include "platform/framework/FolderItem.h"

class FileChooser : public QDialog {
  Q_OBJECT
public:
  // One entry of the kinds list: its caption and extensions without points
  // (none: every file).
  struct Kind {
    QString caption;
    QStringList extensions;
  };
  // A sheet of parent when one is given; it starts in folder (nil: the folder
  // chosen from last in this run, else Pictures, else the home folder).
  FileChooser(QWidget* parent, const QString& prompt, std::vector<Kind> kindRows,
              QStringList packageExtensions, const FolderItemRef& folder);

  // The folder listed now, and what it lists in their order.
  const FolderItemRef& Folder() const { return folder_; }
  const std::vector<FolderItemRef>& Listed() const { return listed_; }
  // The file chosen when the dialog was accepted; nil otherwise.
  FolderItemRef Chosen() const;
  // Lists folder; nothing for one that is no folder.
  void ShowFolder(const FolderItemRef& folder);

  // The controls, in their order (tests reach them).
  QLabel lookInLabel{this};
  QComboBox lookIn{this};
  QToolButton up{this};
  QListWidget places{this};
  QTreeWidget entries{this};
  QLabel nameLabel{this};
  QLineEdit name{this};
  QPushButton open{this};
  QLabel kindLabel{this};
  QComboBox kinds{this};
  QPushButton cancel{this};

public Q_SLOTS:
  // Open: the entry typed or selected is gone into or picked.
  void accept() override;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  bool isPackage(const FolderItem& item) const;
  bool shows(const FolderItem& item) const;
  // Goes into a folder or picks a file or package; false for nothing.
  bool take(const FolderItemRef& item);
  FolderItemRef selected() const;
  // What the field names: an entry by its shown name, else a path.
  FolderItemRef typed() const;
  void relist();

  std::vector<Kind> kinds_;
  QStringList packageExtensions_;
  FolderItemRef folder_;
  std::vector<FolderItemRef> listed_;
  std::vector<FolderItemRef> placeFolders_;
  FolderItemRef chosen_;
};
