#include "platform/framework/FileChooser.h"

#include <QApplication>
#include <QFileIconProvider>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QStyle>
#include <algorithm>
#include <cerrno>
#include <filesystem>

#include "platform/framework/FileAccess.h"
#include "platform/framework/MessageDialog.h"
#include "platform/framework/SpecialFolder.h"
#include "platform/framework/Text.h"

namespace {

namespace fs = std::filesystem;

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

bool digit(char c) {
  return c >= '0' && c <= '9';
}

// <0, 0, >0 as the desktop's choosers order names: letters without regard
// to case, each run of digits by its value ("photo2" before "photo10").
int naturalCompare(std::string_view a, std::string_view b) {
  size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    const bool numbers = digit(a[i]) && digit(b[j]);
    size_t ie = i, je = j;
    while (ie < a.size() && digit(a[ie]) == digit(a[i]))
      ++ie;
    while (je < b.size() && digit(b[je]) == digit(b[j]))
      ++je;
    if (numbers) {
      size_t is = i, js = j; // leading zeros say nothing of the value
      while (is + 1 < ie && a[is] == '0')
        ++is;
      while (js + 1 < je && b[js] == '0')
        ++js;
      if (ie - is != je - js)
        return ie - is < je - js ? -1 : 1;
      if (const int c = a.substr(is, ie - is).compare(b.substr(js, je - js)))
        return c;
    } else if (const int c = TextCompare(a.substr(i, ie - i), b.substr(j, je - j))) {
      return c;
    }
    i = ie;
    j = je;
  }
  if (i < a.size() || j < b.size())
    return i < a.size() ? 1 : -1;
  // Equal so far ("photo01" and "photo1", "A" and "a"): still one order.
  if (const int c = TextCompare(a, b))
    return c;
  return a.compare(b);
}

// The folder's path with "." and ".." taken out and no separator at its end.
FolderItemRef normalFolder(const FolderItemRef& folder) {
  fs::path p = folder->path().lexically_normal();
  std::string text = p.string();
  while (text.size() > 1 && text.back() == '/')
    text.pop_back();
  return text == folder->NativePath() ? folder : FolderItem::FromPath(text);
}

// Whether the folder's contents can be listed and reached.
bool readable(const FolderItem& folder) {
  return folder.Directory() && folder.IsReadable() && folder.IsSearchable();
}

// The item of the folder with these bytes, else one whose shown name the
// text is; the bytes as a new name when neither is there.
FolderItemRef childShownAs(const FolderItemRef& folder, const std::string& text) {
  FolderItemRef child = folder->Child(text);
  if (child && child->Exists())
    return child;
  for (const FolderItemRef& item : folder->Items())
    if (item && ReadableText(item->Name()) == text)
      return item;
  return child;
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
  QHeaderView& heading = *entries.header();
  heading.setStretchLastSection(false);
  heading.setSectionResizeMode(NameColumn, QHeaderView::Stretch);
  heading.setSectionResizeMode(SizeColumn, QHeaderView::ResizeToContents);
  heading.setSectionsClickable(true);
  heading.setSortIndicatorShown(true);
  heading.setSortIndicator(sortColumn_, sortOrder_);
  entries.installEventFilter(this);
  places.setMaximumWidth(150);

  showHidden.setText(tr("Show &Hidden Files"));
  showHidden.setCheckable(true);
  showHidden.setShortcut(QKeySequence(Qt::CTRL | Qt::Key_H));
  showHidden.setShortcutContext(Qt::WindowShortcut);
  addAction(&showHidden);
  entries.setContextMenuPolicy(Qt::ActionsContextMenu);
  entries.addAction(&showHidden);

  completer.setModel(&completions_);
  completer.setCaseSensitivity(Qt::CaseInsensitive);
  completer.setCompletionMode(QCompleter::PopupCompletion);
  completer.setModelSorting(QCompleter::UnsortedModel);
  completer.setWidget(&name);
  popup_ = completer.popup();
  popup_->installEventFilter(this);
  // The field's own shortcuts (Ctrl+A, ...) stay its own; Ctrl+H is the window's.
  name.installEventFilter(this);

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
    if (f && !ShowFolder(f))
      lookIn.setCurrentIndex(0);
  });
  connect(&places, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
    const int row = places.row(item);
    if (row >= 0 && static_cast<size_t>(row) < placeFolders_.size())
      ShowFolder(placeFolders_[static_cast<size_t>(row)]);
  });
  connect(&places, &QListWidget::itemClicked, &places, &QListWidget::itemActivated);
  connect(&kinds, &QComboBox::currentIndexChanged, this, &FileChooser::relist);
  connect(&heading, &QHeaderView::sectionClicked, this, &FileChooser::sortBy);
  connect(&showHidden, &QAction::toggled, this, &FileChooser::relist);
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
  connect(&name, &QLineEdit::textEdited, this, &FileChooser::complete);
  connect(&completer, qOverload<const QString&>(&QCompleter::activated), &name,
          &QLineEdit::setText);
  connect(&open, &QPushButton::clicked, this, &FileChooser::accept);
  connect(&cancel, &QPushButton::clicked, this, &FileChooser::reject);

  FolderItemRef start;
  for (const FolderItemRef& f : {folder, lastFolder(), SpecialFolder::Pictures()})
    if (!start && f && readable(*f))
      start = f;
  if (!ShowFolder(start ? start : SpecialFolder::UserHome()) && !folder_)
    ShowFolder(FolderItem::FromPath("/"));
  name.setFocus();
}

FolderItemRef FileChooser::Chosen() const {
  return result() == QDialog::Accepted ? chosen_ : nullptr;
}

bool FileChooser::isPackage(const FolderItem& item) const {
  return item.IsPackage() && endsWithAny(item.Name(), packageExtensions_);
}

bool FileChooser::shows(const FolderItem& item) const {
  if ((!item.Visible() && !showHidden.isChecked()) || !item.Exists() ||
      FileAccess::IsSpecial(item.NativePath()))
    return false;
  if (item.Directory() && !isPackage(item))
    return true;
  const int row = kinds.currentIndex();
  if (row < 0 || static_cast<size_t>(row) >= kinds_.size() ||
      kinds_[size_t(row)].extensions.isEmpty())
    return true;
  return endsWithAny(item.Name(), kinds_[size_t(row)].extensions);
}

bool FileChooser::ShowFolder(const FolderItemRef& given) {
  if (!given || !given->Directory())
    return false;
  const FolderItemRef folder = normalFolder(given);
  if (!readable(*folder)) {
    // Its names may still list: what they stand for cannot be reached.
    std::error_code listing;
    fs::directory_iterator(folder->path(), listing);
    MessageDialog d;
    d.Icon = MessageDialog::GraphicCaution;
    d.Message = tr("The folder \"%1\" cannot be shown.")
                    .arg(shown(ShownName(folder->Name())))
                    .toStdString();
    d.Explanation = tr("Its contents could not be read: %1.")
                        .arg(QString::fromStdString(
                            FileAccess::DescribeError(listing ? listing.value() : EACCES)))
                        .toStdString();
    d.ShowModalWithin(this);
    return false;
  }
  folder_ = folder;
  lookIn.clear();
  for (FolderItemRef f = folder; f; f = f->Parent())
    lookIn.addItem(f->NativePath() == "/" ? QStringLiteral("/") : shown(f->NativePath()));
  up.setEnabled(folder->Parent() != nullptr);
  completedFolder_.clear();
  completions_.setStringList({});
  entries.clear();
  relist();
  return true;
}

void FileChooser::sortBy(int column) {
  const Column c = column == SizeColumn ? SizeColumn : NameColumn;
  sortOrder_ = c == sortColumn_ && sortOrder_ == Qt::AscendingOrder ? Qt::DescendingOrder
                                                                    : Qt::AscendingOrder;
  sortColumn_ = c;
  entries.header()->setSortIndicator(sortColumn_, sortOrder_);
  relist();
}

void FileChooser::relist() {
  if (!folder_)
    return;
  // The entry under the cursor stays there across a new order or filter.
  const FolderItemRef current = selected();
  // Each entry's kind, shown name and size once: a folder may hold many thousands.
  struct Row {
    FolderItemRef item;
    bool folder;
    std::string name;
    uint64_t size;
  };
  std::vector<Row> rows;
  for (const FolderItemRef& item : folder_->Items())
    if (item && shows(*item)) {
      const bool folder = item->Directory() && !isPackage(*item);
      rows.push_back({item, folder, ReadableText(item->Name()), folder ? 0 : item->Length()});
    }
  // Folders first in either order, each part by the column; folders have no
  // size, so by size they keep their names' order.
  const bool bySize = sortColumn_ == SizeColumn;
  const bool descending = sortOrder_ == Qt::DescendingOrder;
  std::sort(rows.begin(), rows.end(), [&](const Row& a, const Row& b) {
    if (a.folder != b.folder)
      return a.folder;
    if (bySize && a.folder)
      return naturalCompare(a.name, b.name) < 0;
    int c = bySize && a.size != b.size ? (a.size < b.size ? -1 : 1) : 0;
    if (c == 0)
      c = naturalCompare(a.name, b.name);
    return descending ? c > 0 : c < 0;
  });
  const QFileIconProvider icons;
  const QIcon folderIcon = icons.icon(QFileIconProvider::Folder);
  const QIcon fileIcon = icons.icon(QFileIconProvider::File);
  listed_.clear();
  const QSignalBlocker quiet(entries); // the field keeps what the user typed
  entries.clear();
  QTreeWidgetItem* again = nullptr;
  for (const Row& r : rows) {
    listed_.push_back(r.item);
    auto* row = new QTreeWidgetItem(&entries);
    row->setText(NameColumn, QString::fromStdString(r.name));
    row->setIcon(NameColumn, r.folder ? folderIcon : fileIcon);
    if (!r.item->Directory())
      row->setText(SizeColumn, sizeText(r.size));
    row->setTextAlignment(SizeColumn, Qt::AlignRight | Qt::AlignVCenter);
    if (current && r.item->path() == current->path())
      again = row;
  }
  if (again)
    entries.setCurrentItem(again);
}

FolderItemRef FileChooser::selected() const {
  const int row = entries.indexOfTopLevelItem(entries.currentItem());
  return row >= 0 && static_cast<size_t>(row) < listed_.size() ? listed_[size_t(row)] : nullptr;
}

FolderItemRef FileChooser::typed(const QString& text) const {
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
  FolderItemRef at = folder_;
  if (path == "~" || path.rfind("~/", 0) == 0) {
    at = SpecialFolder::UserHome();
    path = path.substr(1);
  }
  if (!path.empty() && path[0] == '/')
    at = FolderItem::FromPath("/");
  // Part by part, each a name of the folder before it as the list shows them.
  for (const std::string& part : Split(path, "/")) {
    if (part.empty() || part == ".")
      continue;
    if (part == "..") {
      at = normalFolder(at);
      if (FolderItemRef parent = at->Parent())
        at = parent;
      continue;
    }
    at = childShownAs(at, part);
    if (!at)
      return nullptr;
  }
  return at;
}

void FileChooser::complete(const QString& text) {
  const qsizetype slash = text.lastIndexOf('/');
  const QString folderPart = text.left(slash + 1);
  if (folderPart != completedFolder_ || completions_.rowCount() == 0) {
    completedFolder_ = folderPart;
    QStringList found;
    FolderItemRef folder = folder_;
    // What the folder part names, read as Open would read it.
    if (!folderPart.isEmpty())
      folder = typed(folderPart);
    if (folder && readable(*folder)) {
      struct Entry {
        std::string name;
        bool folder;
      };
      std::vector<Entry> names;
      for (const FolderItemRef& item : folder->Items())
        if (item && shows(*item))
          names.push_back({ReadableText(item->Name()), item->Directory() && !isPackage(*item)});
      std::sort(names.begin(), names.end(),
                [](const Entry& a, const Entry& b) { return naturalCompare(a.name, b.name) < 0; });
      for (const Entry& e : names)
        found << folderPart + QString::fromStdString(e.name) + (e.folder ? "/" : "");
    }
    completions_.setStringList(found);
  }
  completer.setCompletionPrefix(text);
  if (text.size() > folderPart.size() && completer.completionCount() > 0)
    completer.complete();
  else
    completer.popup()->hide();
}

bool FileChooser::take(const FolderItemRef& item) {
  if (!item || !item->Exists())
    return false;
  if (item->Directory() && !isPackage(*item)) {
    if (ShowFolder(item))
      name.clear();
    return true;
  }
  chosen_ = item;
  lastFolder() = folder_;
  QDialog::accept();
  return true;
}

void FileChooser::accept() {
  const FolderItemRef item = name.text().isEmpty() ? selected() : typed(name.text());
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
  // Return over the completions with none of them chosen opens what was typed.
  if (event->type() == QEvent::KeyPress && popup_ && watched == popup_) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
        !popup_->currentIndex().isValid()) {
      popup_->hide();
      accept();
      return true;
    }
  }
  if (watched == &name && event->type() == QEvent::ShortcutOverride) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->keyCombination() == QKeyCombination(Qt::ControlModifier, Qt::Key_H))
      return true; // not the field's: the window's shortcut runs
  }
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
