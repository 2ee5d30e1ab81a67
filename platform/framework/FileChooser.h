// The open-file dialog's window: the folders of the file system with every
// name as the file system keeps it, so that a name that is not UTF-8 is listed
// (shown with a readable replacement) and chosen by its own bytes. Folders
// are gone into; a file of the chosen kind, or a package (a folder holding a
// folder "Contents") of an offered extension, is picked. A name typed into
// the field is a shown name of the folder, or a path; the field completes it
// from the names of the folder it leads into. The list sorts by the heading
// clicked, in natural order (2 before 10), and shows hidden entries on
// Ctrl+H. GUI thread only.
#pragma once

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QCompleter>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QStringListModel>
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
  // The list's columns, which its headings sort by.
  enum Column { NameColumn = 0, SizeColumn = 1 };

  // A sheet of parent when one is given; it starts in folder (nil: the folder
  // chosen from last in this run, else Pictures, else the home folder), or in
  // the first of those whose contents can be read.
  FileChooser(QWidget* parent, const QString& prompt, std::vector<Kind> kindRows,
              QStringList packageExtensions, const FolderItemRef& folder);

  // The folder listed now, and what it lists in their order.
  const FolderItemRef& Folder() const { return folder_; }
  const std::vector<FolderItemRef>& Listed() const { return listed_; }
  // The file chosen when the dialog was accepted; nil otherwise.
  FolderItemRef Chosen() const;
  // Lists folder, its path with every "." and ".." resolved; false, having
  // said why, for a folder whose contents cannot be read (then the folder
  // listed stays), and for one that is no folder.
  bool ShowFolder(const FolderItemRef& folder);
  // The column the list is sorted by and its order.
  Column SortColumn() const { return sortColumn_; }
  Qt::SortOrder SortOrder() const { return sortOrder_; }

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
  // Ctrl+H, also in the list's contextual menu.
  QAction showHidden{this};
  // The field's completions: the names the folder its text leads into holds.
  QCompleter completer{this};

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
  // What a text of the field names: an entry by its shown name, else a path
  // whose parts are shown names or bytes.
  FolderItemRef typed(const QString& text) const;
  void relist();
  void sortBy(int column);
  // The completions of the field's text as it is now.
  void complete(const QString& text);

  std::vector<Kind> kinds_;
  QStringList packageExtensions_;
  FolderItemRef folder_;
  std::vector<FolderItemRef> listed_;
  std::vector<FolderItemRef> placeFolders_;
  FolderItemRef chosen_;
  Column sortColumn_ = NameColumn;
  Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
  QStringListModel completions_;
  // The completer's list, which it owns.
  QPointer<QAbstractItemView> popup_;
  // The folder part of the text the completions were made for.
  QString completedFolder_;
};
