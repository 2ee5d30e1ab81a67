// The browser's rows as the list view reads them: one entry a row with what
// its four columns (name, kind, size, date modified) show, kept in few bytes
// (a kind's text once for all its rows; the cells' texts made when asked
// for), so that a folder of many thousand entries costs little beyond its
// entries. Sorts by any column as the list's headings ask. GUI thread only.
#pragma once
#include "platform/framework/Date.h"
#include "platform/framework/Variant.h"
#include <QAbstractTableModel>
#include <QHash>
#include <QString>
#include <optional>
#include <string>
#include <vector>

class multiViewFileBrowserRows : public QAbstractTableModel {
  Q_OBJECT
public:
  // What the size cell of a row shows.
  enum class SizeForm : uint8_t {
    kNone,  // nothing
    kBytes, // the byte count and the size for people
    kDash,  // a folder's or an alias's "--"
    kCount, // a group's count of items
  };
  struct Row {
    Variant entry;
    std::string name;
    std::string kind;
    SizeForm sizeForm = SizeForm::kNone;
    double size = 0; // bytes or items; the size column's sort key
    std::optional<Date> date;
  };
  // The key a cell sorts on.
  static constexpr int SortRole = Qt::UserRole;

  explicit multiViewFileBrowserRows(QObject* parent = nullptr);

  void Append(const Row& row);
  const Variant& Entry(int row) const;
  // The cell's text as the list draws it (the size and date cells begin with
  // their sort key, which the painter leaves out).
  QString Text(int row, int column) const;
  // The four headings and their alignments.
  void SetHeadings(const QStringList& headings);
  void SetHeadingAlignment(int column, Qt::Alignment alignment);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  bool removeRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;
  // Stable: rows of the same key keep their order, in either direction.
  void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

private:
  struct Kept {
    Variant entry;
    std::string name;
    QString kind; // shared with every row of the same kind
    std::optional<Date> date;
    double size = 0;
    SizeForm sizeForm = SizeForm::kNone;
  };
  QVariant sortKey(const Kept& row, int column) const;

  std::vector<Kept> rows_;
  QHash<QString, QString> kinds_;
  QStringList headings_;
  std::vector<Qt::Alignment> alignments_;
};
