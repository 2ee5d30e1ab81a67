/*
 * Border icons fill a Qt list whose rows each carry an index into a parallel vector of borders,
 * which is how a selected row leads back to its border. Changes of the selection, by the user or
 * by name, reach the owner through SelectionChanged, and a right click goes to the owner's menu
 * callbacks instead. Owners obtain the list from a factory that prefers an installed maker.
 */
#include "borders/BorderIconList.h"

#include <QContextMenuEvent>
#include <QMouseEvent>

namespace {

IBorderBrowser::Maker& installed() {
  static IBorderBrowser::Maker maker;
  return maker;
}

// Two lines of caption under each icon, in a cell twice the icon's width.
constexpr int kCaptionHeight = 36;

} // namespace

// Without a maker, or after SetMaker was given an empty one, the plain list is made.
IBorderBrowserPtr IBorderBrowser::Make(QWidget* parent) {
  if (installed())
    return installed()(parent);
  return std::make_unique<BorderIconList>(parent);
}

void IBorderBrowser::SetMaker(Maker maker) {
  installed() = std::move(maker);
}

BorderIconList::BorderIconList(QWidget* parent) : QListWidget(parent) {
  setViewMode(QListView::IconMode);
  setMovement(QListView::Static);
  setResizeMode(QListView::Adjust);
  setWrapping(true);
  setWordWrap(true);
  setTextElideMode(Qt::ElideNone);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setFocusPolicy(Qt::NoFocus);
  IconSize(iconSize_);
  // The callback is looked up when the signal arrives, so the owner can set it after construction.
  connect(this, &QListWidget::itemSelectionChanged, this, [this] {
    if (SelectionChanged)
      SelectionChanged();
  });
}

void BorderIconList::Mode(int32_t mode) {
  setViewMode(mode == 0 ? QListView::IconMode : QListView::ListMode);
}

// Sizes below 16 become 16. A size of 64 gives cells 128 wide and 108 high (64 + 36 + 8). AddItem
// scales pictures to the size of the moment, so set it before filling the list.
void BorderIconList::IconSize(int32_t size) {
  iconSize_ = std::max(16, size);
  setIconSize(QSize(iconSize_, iconSize_));
  setGridSize(QSize(iconSize_ * 2, iconSize_ + kCaptionHeight + 8));
}

void BorderIconList::AllowMultiSelect(bool allow) {
  setSelectionMode(allow ? QAbstractItemView::ExtendedSelection
                         : QAbstractItemView::SingleSelection);
}

void BorderIconList::UseFocusRing(bool use) {
  setAttribute(Qt::WA_MacShowFocusRect, use);
}

void BorderIconList::hAlignColumns(bool centred) {
  // A centred grid leaves the spare width on both sides alike.
  setViewportMargins(centred ? 0 : 14, 0, 0, 0);
}

// Rows hold indexes into borders_, so the two are emptied together.
void BorderIconList::RemoveAllItems() {
  clear();
  borders_.clear();
}

void BorderIconList::AddItem(const Entry& entry) {
  // Passing the list as parent appends the row and hands its ownership to the list.
  auto* row = new QListWidgetItem(QString::fromStdString(entry.Name), this);
  if (entry.image) {
    QImage shown = entry.image->ToARGB32().scaled(iconSize_, iconSize_, Qt::KeepAspectRatio,
                                                  Qt::SmoothTransformation);
    row->setIcon(QIcon(QPixmap::fromImage(shown)));
  }
  row->setTextAlignment(Qt::AlignHCenter | Qt::AlignTop);
  row->setData(Qt::UserRole, static_cast<int>(borders_.size()));
  borders_.push_back(entry.item);
  // Selecting comes last because it can call SelectionChanged at once, and a handler that asks for
  // SelectedItem must find the border already in borders_.
  row->setSelected(entry.Selected);
}

void BorderIconList::Update() {
  viewport()->update();
}

void BorderIconList::HighLightItem(const std::string& name, bool partial) {
  const QString wanted = QString::fromStdString(name);
  QListWidgetItem* first = nullptr;
  bool changed = false;
  {
    // One change of the selection, reported once.
    const QSignalBlocker quiet(this);
    for (int i = 0; i < count(); ++i) {
      QListWidgetItem* row = item(i);
      const bool match = partial ? row->text().contains(wanted) : row->text() == wanted;
      // Compares with the state before the call, so choosing what is already selected reports
      // nothing.
      changed = changed || row->isSelected() != match;
      row->setSelected(match);
      if (match && !first)
        first = row;
    }
  }
  if (first)
    scrollToItem(first);
  Update();
  // The blocked signal is not sent later, so the callback is called directly.
  if (changed && SelectionChanged)
    SelectionChanged();
}

int32_t BorderIconList::SelectedCount() {
  return static_cast<int32_t>(selectedItems().size());
}

// Counts selected rows from the top of the list, not in the order they were picked: with rows 2
// and 5 selected, index 1 is row 5. An index out of range gives nullptr.
BorderModuleItemRef BorderIconList::SelectedItem(int32_t index) {
  QList<QListWidgetItem*> rows;
  for (int i = 0; i < count(); ++i)
    if (item(i)->isSelected())
      rows << item(i);
  if (index < 0 || index >= rows.size())
    return nullptr;
  const int at = rows[index]->data(Qt::UserRole).toInt();
  return at >= 0 && at < static_cast<int>(borders_.size()) ? borders_[static_cast<size_t>(at)]
                                                           : nullptr;
}

void BorderIconList::mousePressEvent(QMouseEvent* e) {
  // A contextual click acts on the selection as it is.
  if (e->button() == Qt::RightButton)
    return;
  QListWidget::mousePressEvent(e);
}

void BorderIconList::contextMenuEvent(QContextMenuEvent* e) {
  contextualClick(e->pos());
}

void BorderIconList::contextualClick(const QPoint& at) {
  if (!ConstructContextualMenu)
    return;
  MenuItemRef base = MenuItem::Create("");
  if (!ConstructContextualMenu(base, at.x(), at.y()))
    return;
  // The owner gets the point in the view's coordinates, but the menu opens at a screen position.
  const QPoint global = viewport()->mapToGlobal(at);
  MenuItemRef chosen = base->PopUp(global.x(), global.y());
  if (chosen && ContextualMenuAction)
    ContextualMenuAction(chosen);
}
