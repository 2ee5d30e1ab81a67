#include "platform/framework/FileChooser.h"

#include <QApplication>
#include <QFileIconProvider>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QStyle>
#include <algorithm>

#include "platform/framework/FileAccess.h"
#include "platform/framework/MessageDialog.h"
#include "platform/framework/SpecialFolder.h"
#include "platform/framework/Text.h"

namespace {

constexpr int kWidth = 680;
constexpr int kHeight = 440;

// The folder a choice was last made in, where the next chooser starts.
FolderItemRef& lastFolder() {
  static FolderItemRef folder;
  return folder;
}

QString shown(const std::string& bytes) {
  return QString::fromStdString(ReadableText(bytes));
}

// "12 KB" of a file's length.
QString sizeText(uint64_t bytes) {
  if (bytes < 1024)
    return QString::number(bytes) + " bytes";
  const char* units[] = {"KB", "MB", "GB", "TB"};
  double value = double(bytes) / 1024;
  int unit = 0;
  while (value >= 1024 && unit < 3) {
    value /= 1024;
    ++unit;
  }
  return QString::number(value, 'f', value < 10 ? 1 : 0) + " " + units[unit];
}

bool endsWithAny(const std::string& name, const QStringList& extensions) {
  const QString text = QString::fromStdString(ReadableText(name));
  for (const QString& e : extensions)
    if (text.endsWith("." + e, Qt::CaseInsensitive))
      return true;
  return false;
}

} // namespace

FileChooser::FileChooser(QWidget* parent, const QString& prompt, std::vector<Kind> kindRows,
                         QStringList packageExtensions, const FolderItemRef& folder)
    : QDialog(parent), kinds_(std::move(kindRows)),
      packageExtensions_(std::move(packageExtensions)) {
  setWindowTitle(prompt.isEmpty() ? tr("Open") : prompt);
  if (parent)
    setWindowModality(Qt::WindowModal);
  resize(kWidth, kHeight);

  lookInLabel.setText(tr("Look in:"));
  lookInLabel.setBuddy(&lookIn);
  up.setIcon(style()->standardIcon(QStyle::SP_FileDialogToParent));
  up.setToolTip(tr("Parent Folder"));
  up.setAutoRaise(true);
  nameLabel.setText(tr("File &name:"));
  nameLabel.setBuddy(&name);
  kindLabel.setText(tr("Files of type:"));
  kindLabel.setBuddy(&kinds);
  open.setText(tr("&Open"));
  open.setDefault(true);
  cancel.setText(tr("Cancel"));
  entries.setColumnCount(2);
  entries.setHeaderLabels({tr("Name"), tr("Size")});
  entries.setRootIsDecorated(false);
  entries.setUniformRowHeights(true);
  entries.setAllColumnsShowFocus(true);
  entries.header()->setStretchLastSection(false);
  entries.header()->setSectionResizeMode(0, QHeaderView::Stretch);
  entries.header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
  entries.installEventFilter(this);
  places.setMaximumWidth(150);

  auto* top = new QHBoxLayout;
  top->addWidget(&lookInLabel);
  top->addWidget(&lookIn, 1);
  top->addWidget(&up);
  auto* middle = new QHBoxLayout;
  middle->addWidget(&places);
  middle->addWidget(&entries, 1);
  auto* bottom = new QGridLayout;
  bottom->addWidget(&nameLabel, 0, 0);
  bottom->addWidget(&name, 0, 1);
  bottom->addWidget(&open, 0, 2);
  bottom->addWidget(&kindLabel, 1, 0);
  bottom->addWidget(&kinds, 1, 1);
  bottom->addWidget(&cancel, 1, 2);
  auto* all = new QVBoxLayout(this);
  all->addLayout(top);
  all->addLayout(middle, 1);
  all->addLayout(bottom);
  setTabOrder(&name, &entries);

  for (const Kind& k : kinds_)
    kinds.addItem(k.caption);
  const QFileIconProvider icons;
  const std::pair<QString, FolderItemRef> placeRows[] = {
      {tr("Home"), SpecialFolder::UserHome()},
      {tr("Desktop"), SpecialFolder::Desktop()},
      {tr("Documents"), SpecialFolder::Documents()},
      {tr("Pictures"), SpecialFolder::Pictures()},
      {tr("Computer"), FolderItem::FromPath("/")}};
  for (const auto& [caption, place] : placeRows) {
    if (!place || !place->Directory())
      continue;
    places.addItem(new QListWidgetItem(icons.icon(QFileIconProvider::Folder), caption));
    placeFolders_.push_back(place);
  }

  connect(&up, &QToolButton::clicked, this, [this] {
    if (FolderItemRef parent = folder_ ? folder_->Parent() : nullptr)
      ShowFolder(parent);
  });
  connect(&lookIn, &QComboBox::activated, this, [this](int row) {
    FolderItemRef f = folder_;
    for (int i = 0; i < row && f; ++i)
      f = f->Parent();
    if (f)
      ShowFolder(f);
  });
  connect(&places, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
    const int row = places.row(item);
    if (row >= 0 && static_cast<size_t>(row) < placeFolders_.size())
      ShowFolder(placeFolders_[static_cast<size_t>(row)]);
  });
  connect(&places, &QListWidget::itemClicked, &places, &QListWidget::itemActivated);
  connect(&kinds, &QComboBox::currentIndexChanged, this, &FileChooser::relist);
  connect(&entries, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem*) {
    if (FolderItemRef item = selected())
      take(item);
  });
  connect(&entries, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* now) {
    const FolderItemRef item = selected();
    // A folder leaves the field as it was: Open with it goes into the folder.
    if (now && item && !(item->Directory() && !isPackage(*item)))
      name.setText(shown(item->Name()));
  });
  connect(&open, &QPushButton::clicked, this, &FileChooser::accept);
  connect(&cancel, &QPushButton::clicked, this, &FileChooser::reject);

  FolderItemRef start = folder;
  for (const FolderItemRef& f : {folder, lastFolder(), SpecialFolder::Pictures()})
    if (!start || !start->Directory())
      start = f;
  ShowFolder(start && start->Directory() ? start : SpecialFolder::UserHome());
  name.setFocus();
}

FolderItemRef FileChooser::Chosen() const {
  return result() == QDialog::Accepted ? chosen_ : nullptr;
}

bool FileChooser::isPackage(const FolderItem& item) const {
  return item.IsPackage() && endsWithAny(item.Name(), packageExtensions_);
}

bool FileChooser::shows(const FolderItem& item) const {
  if (!item.Visible() || !item.Exists() || FileAccess::IsSpecial(item.NativePath()))
    return false;
  if (item.Directory() && !isPackage(item))
    return true;
  const int row = kinds.currentIndex();
  if (row < 0 || static_cast<size_t>(row) >= kinds_.size() ||
      kinds_[size_t(row)].extensions.isEmpty())
    return true;
  return endsWithAny(item.Name(), kinds_[size_t(row)].extensions);
}

void FileChooser::ShowFolder(const FolderItemRef& folder) {
  if (!folder || !folder->Directory())
    return;
  folder_ = folder;
  lookIn.clear();
  for (FolderItemRef f = folder; f; f = f->Parent())
    lookIn.addItem(f->NativePath() == "/" ? QStringLiteral("/") : shown(f->NativePath()));
  up.setEnabled(folder->Parent() != nullptr);
  relist();
}

void FileChooser::relist() {
  if (!folder_)
    return;
  // Each entry's kind and shown name once: a folder may hold many thousands.
  struct Row {
    FolderItemRef item;
    bool folder;
    std::string name;
  };
  std::vector<Row> rows;
  for (const FolderItemRef& item : folder_->Items())
    if (item && shows(*item))
      rows.push_back({item, item->Directory() && !isPackage(*item), ReadableText(item->Name())});
  // Folders first, each part by name.
  std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
    if (a.folder != b.folder)
      return a.folder;
    return TextCompare(a.name, b.name) < 0;
  });
  const QFileIconProvider icons;
  const QIcon folderIcon = icons.icon(QFileIconProvider::Folder);
  const QIcon fileIcon = icons.icon(QFileIconProvider::File);
  listed_.clear();
  entries.clear();
  for (const Row& r : rows) {
    listed_.push_back(r.item);
    auto* row = new QTreeWidgetItem(&entries);
    row->setText(0, QString::fromStdString(r.name));
    row->setIcon(0, r.folder ? folderIcon : fileIcon);
    if (!r.item->Directory())
      row->setText(1, sizeText(r.item->Length()));
    row->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
  }
}

FolderItemRef FileChooser::selected() const {
  const int row = entries.indexOfTopLevelItem(entries.currentItem());
  return row >= 0 && static_cast<size_t>(row) < listed_.size() ? listed_[size_t(row)] : nullptr;
}

FolderItemRef FileChooser::typed() const {
  const QString text = name.text();
  if (text.isEmpty())
    return nullptr;
  // A shown name of the folder stands for that entry, whatever its bytes.
  const FolderItemRef current = selected();
  if (current && shown(current->Name()) == text)
    return current;
  for (const FolderItemRef& item : listed_)
    if (shown(item->Name()) == text)
      return item;
  std::string path = text.toStdString();
  if (path == "~" || path.rfind("~/", 0) == 0)
    path = SpecialFolder::UserHome()->NativePath() + path.substr(1);
  else if (path[0] != '/')
    path = folder_->NativePath() + "/" + path;
  return FolderItem::FromPath(path);
}

bool FileChooser::take(const FolderItemRef& item) {
  if (!item || !item->Exists())
    return false;
  if (item->Directory() && !isPackage(*item)) {
    name.clear();
    ShowFolder(item);
    return true;
  }
  chosen_ = item;
  lastFolder() = folder_;
  QDialog::accept();
  return true;
}

void FileChooser::accept() {
  const FolderItemRef item = name.text().isEmpty() ? selected() : typed();
  if (!item)
    return;
  if (take(item))
    return;
  MessageDialog d;
  d.Icon = MessageDialog::GraphicCaution;
  d.Message = tr("The file \"%1\" was not found.").arg(name.text()).toStdString();
  d.Explanation = tr("Check the name, or choose the file in the list.").toStdString();
  d.ShowModalWithin(this);
}

bool FileChooser::eventFilter(QObject* watched, QEvent* event) {
  if (watched == &entries && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Backspace ||
        (key->key() == Qt::Key_Up && (key->modifiers() & Qt::AltModifier))) {
      up.click();
      return true;
    }
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      if (FolderItemRef item = selected())
        take(item);
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}
