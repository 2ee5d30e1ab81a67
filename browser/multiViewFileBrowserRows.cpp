/*
 * Holds the browser's entries as a flat table model of four columns: name, kind, size and date.
 * Rows keep raw values; the shown text and the sort keys are made from them on request. Append()
 * adds at the end without regard to the sort order, so a sorted list needs sort() again
 * afterwards. Changes to the rows are announced through the model's signals, which is how attached
 * views and their selections keep up.
 */
#include "browser/multiViewFileBrowserRows.h"

#include <algorithm>
#include <cstdio>
#include <numeric>

#include "browser/multiViewFileBrowser.h"
#include "document/FolderitemExtensions.h"
#include "platform/framework/Text.h"

namespace {

constexpr int kColumns = 4;

// Four-digit year, then month, day, hour, minute and second of two digits each.
std::string dateKey(const Date& d) {
  char key[32];
  // The fixed width makes text order equal time order: 5 March 2024, 14:07:09 gives
  // "20240305140709".
  std::snprintf(key, sizeof key, "%04d%02d%02d%02d%02d%02d", d.Year(), d.Month(), d.Day(), d.Hour(),
                d.Minute(), d.Second());
  return key;
}

// The text starts with a bare number, followed by the readable form after a space. With the
// default words, a count of 3 gives "3 3 Items" and a count of 1 gives "1 1 Item".
std::string sizeText(multiViewFileBrowserRows::SizeForm form, double size) {
  using Form = multiViewFileBrowserRows::SizeForm;
  switch (form) {
  case Form::kBytes: {
    char digits[32];
    std::snprintf(digits, sizeof digits, "%.0f", size);
    return std::string(digits) + " " + FolderitemExtensions::AsFileSize(size, ".00");
  }
  case Form::kDash:
    return "0 --";
  case Form::kCount: {
    const std::string n = std::to_string(static_cast<long long>(size));
    return n + " " + n + " " +
           (size == 1 ? multiViewFileBrowser::kitem() : multiViewFileBrowser::kItems());
  }
  case Form::kNone:
    break;
  }
  return "";
}

} // namespace

multiViewFileBrowserRows::multiViewFileBrowserRows(QObject* parent)
    : QAbstractTableModel(parent), alignments_(kColumns) {}

void multiViewFileBrowserRows::Append(const Row& row) {
  const QString kind = ReadableQString(row.kind);
  // Maps each kind to itself, so rows of the same kind share one QString buffer instead of holding
  // a copy each.
  auto shared = kinds_.constFind(kind);
  if (shared == kinds_.constEnd())
    shared = kinds_.insert(kind, kind);
  const int at = static_cast<int>(rows_.size());
  beginInsertRows(QModelIndex(), at, at);
  rows_.push_back({row.entry, row.name, *shared, row.date, row.size, row.sizeForm});
  endInsertRows();
}

// A row out of range gives an empty Variant. The reference points into rows_, so it must not be
// held across an append, a removal or a sort.
const Variant& multiViewFileBrowserRows::Entry(int row) const {
  static const Variant none;
  return row >= 0 && row < static_cast<int>(rows_.size()) ? rows_[static_cast<size_t>(row)].entry
                                                          : none;
}

QString multiViewFileBrowserRows::Text(int row, int column) const {
  if (row < 0 || row >= static_cast<int>(rows_.size()))
    return {};
  const Kept& r = rows_[static_cast<size_t>(row)];
  switch (column) {
  case 0:
    return ReadableQString(r.name);
  case 1:
    return r.kind;
  case 2:
    return ReadableQString(sizeText(r.sizeForm, r.size));
  case 3:
    return r.date ? ReadableQString(dateKey(*r.date) + " " +
                                    FolderitemExtensions::RelativeDateTime(*r.date))
                  : QString();
  default:
    return {};
  }
}

// Names and kinds compare without regard to case. Sizes compare as numbers, so 9 comes before 10,
// and whatever their form: a count of 3 sorts below a file of 500 bytes. A row with no date has an
// empty key and sorts before the dated ones.
QVariant multiViewFileBrowserRows::sortKey(const Kept& r, int column) const {
  switch (column) {
  case 0:
    return QString::fromStdString(FoldCase(r.name));
  case 1:
    return QString::fromStdString(FoldCase(r.kind.toStdString()));
  case 2:
    return r.size;
  case 3:
    return QString::fromStdString(r.date ? dateKey(*r.date) : "");
  default:
    return {};
  }
}

void multiViewFileBrowserRows::SetHeadings(const QStringList& headings) {
  headings_ = headings;
  Q_EMIT headerDataChanged(Qt::Horizontal, 0, kColumns - 1);
}

void multiViewFileBrowserRows::SetHeadingAlignment(int column, Qt::Alignment alignment) {
  if (column < 0 || column >= kColumns)
    return;
  alignments_[static_cast<size_t>(column)] = alignment;
  Q_EMIT headerDataChanged(Qt::Horizontal, column, column);
}

int multiViewFileBrowserRows::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int multiViewFileBrowserRows::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kColumns;
}

QVariant multiViewFileBrowserRows::data(const QModelIndex& index, int role) const {
  // Also refuses rows and columns out of range, so the row can index rows_ directly below.
  if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
    return {};
  if (role == Qt::DisplayRole || role == Qt::EditRole)
    return Text(index.row(), index.column());
  if (role == SortRole)
    return sortKey(rows_[static_cast<size_t>(index.row())], index.column());
  return {};
}

QVariant multiViewFileBrowserRows::headerData(int section, Qt::Orientation orientation,
                                              int role) const {
  if (orientation != Qt::Horizontal || section < 0 || section >= kColumns)
    return QAbstractTableModel::headerData(section, orientation, role);
  if (role == Qt::DisplayRole)
    return section < headings_.size() ? headings_[section] : QString();
  // An alignment of zero counts as unset and falls through to the empty answer, leaving the choice
  // to the header.
  if (role == Qt::TextAlignmentRole && alignments_[static_cast<size_t>(section)])
    return QVariant::fromValue(alignments_[static_cast<size_t>(section)]);
  return {};
}

Qt::ItemFlags multiViewFileBrowserRows::flags(const QModelIndex& index) const {
  if (!index.isValid())
    return Qt::NoItemFlags;
  return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled;
}

bool multiViewFileBrowserRows::removeRows(int row, int count, const QModelIndex& parent) {
  // A range that runs past the end is refused whole: row 8 with count 3 in a table of 10 removes
  // nothing.
  if (parent.isValid() || row < 0 || count < 1 || row + count > static_cast<int>(rows_.size()))
    return false;
  // The model call takes the last row inclusive, the erase an end past it: row 2 with count 3
  // announces 2 to 4 and erases up to 5.
  beginRemoveRows(QModelIndex(), row, row + count - 1);
  rows_.erase(rows_.begin() + row, rows_.begin() + row + count);
  endRemoveRows();
  return true;
}

void multiViewFileBrowserRows::sort(int column, Qt::SortOrder order) {
  if (column < 0 || column >= kColumns || rows_.size() < 2)
    return;
  // Keys are made once per row, since the sort compares each row many times and folding case or
  // formatting a date every time would be slow.
  std::vector<QVariant> keys;
  keys.reserve(rows_.size());
  for (const Kept& r : rows_)
    keys.push_back(sortKey(r, column));
  auto less = [&](size_t a, size_t b) {
    return QVariant::compare(keys[a], keys[b]) == QPartialOrdering::Less;
  };
  std::vector<size_t> sorted(rows_.size());
  std::iota(sorted.begin(), sorted.end(), size_t(0));
  // Descending order swaps the arguments instead of reversing an ascending result, so rows with
  // equal keys keep their present order in both directions.
  if (order == Qt::AscendingOrder)
    std::stable_sort(sorted.begin(), sorted.end(), less);
  else
    std::stable_sort(sorted.begin(), sorted.end(), [&](size_t a, size_t b) { return less(b, a); });

  // Must go out before the rows move and before the persistent indexes are read, because selection
  // models save their ranges as persistent indexes when they receive it.
  Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
  std::vector<int> movedTo(rows_.size());
  std::vector<Kept> reordered;
  reordered.reserve(rows_.size());
  for (size_t k = 0; k < sorted.size(); ++k) {
    // The inverse of sorted, from old row to new: sorted {2, 0, 1} gives movedTo {1, 2, 0}.
    movedTo[sorted[k]] = static_cast<int>(k);
    reordered.push_back(std::move(rows_[sorted[k]]));
  }
  rows_ = std::move(reordered);
  // Each persistent index is pointed at its row's new place, matched by position in the two lists.
  // Without this the selection would stay on the old row numbers and so cover other entries.
  const QModelIndexList from = persistentIndexList();
  QModelIndexList to;
  to.reserve(from.size());
  for (const QModelIndex& i : from)
    to.push_back(index(movedTo[static_cast<size_t>(i.row())], i.column()));
  changePersistentIndexList(from, to);
  Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}
