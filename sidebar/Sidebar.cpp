#include "sidebar/Sidebar.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <algorithm>

#include "app/App.h"
#include "platform/framework/Keyboard.h"
#include "platform/framework/RectControl.h"
#include "platform/framework/SystemColors.h"
#include "platform/framework/Text.h"
#include "sidebar/SideBarDeviceTimer.h"
#include "uikit/controls/ifkColors.h"

namespace {

constexpr const char* kHeader = "Header";
constexpr const char* kItem = "Item";
constexpr const char* kBlank = "Blank";

// One eject picture: the glyph (a triangle over a bar), on a disc or alone.
QImage ejectPicture(QRgb glyph, std::optional<QRgb> disc) {
  QImage image(16, 16, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setPen(Qt::NoPen);
  if (disc) {
    p.setBrush(QColor(*disc));
    p.drawEllipse(QRectF(0, 0, 16, 16));
  }
  p.setBrush(QColor(glyph));
  const QPointF triangle[] = {{8, 3}, {13, 8}, {3, 8}};
  p.drawPolygon(triangle, 3);
  p.drawRect(QRectF(3, 10, 10, 2));
  return image;
}

QColor rgb(uint32_t v) {
  return QColor(QRgb(0xFF000000u | v));
}

} // namespace

Sidebar::Sidebar(QWidget* parent) : QAbstractScrollArea(parent) {
  setFocusPolicy(Qt::StrongFocus);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  viewport()->setMouseTracking(true);
  setFont(::Graphics::FontFor("SmallSystem", 0, false, false, false));
  connect(verticalScrollBar(), &QScrollBar::valueChanged, viewport(),
          qOverload<>(&QWidget::update));
}

Sidebar::~Sidebar() {
  if (myDeviceTimer)
    myDeviceTimer->Mode(Timer::ModeOff);
}

const std::vector<QImage>& Sidebar::EjectIcon() {
  static const std::vector<QImage> pictures = {
      ejectPicture(0x4A4D4F, std::nullopt), ejectPicture(0xF4F6F8, 0x808489),
      ejectPicture(0xD0DEF0, std::nullopt), ejectPicture(0xCFDDF0, 0x214472)};
  return pictures;
}

void Sidebar::EnsureOpen() {
  if (opened_)
    return;
  opened_ = true;
  myDeviceTimer = std::make_unique<SideBarDeviceTimer>();
  myDeviceTimer->mySideBar = this;
  myDeviceTimer->lastVolumes = SideBarDeviceTimer::MountedVolumes();
  myDeviceTimer->Period(1000);
  myDeviceTimer->Mode(Timer::ModeMultiple);
  EjectIcon();
  if (Open)
    Open();
}

void Sidebar::EnsureClosed() {
  if (!opened_ || closed_)
    return;
  closed_ = true;
  if (myDeviceTimer)
    myDeviceTimer->Mode(Timer::ModeOff);
  myDeviceTimer.reset();
  if (Close)
    Close();
}

void Sidebar::showEvent(QShowEvent* e) {
  QAbstractScrollArea::showEvent(e);
  if (!rebuilding_)
    EnsureOpen();
}

// Rows.

void Sidebar::updateList() {
  rebuilding_ = true; // the list counts as hidden: nothing is reported
  rows_.clear();
  selected_ = -1;
  for (const SideBarCollectionRef& section : item) {
    if (!section || !section->Visible)
      continue;
    rows_.push_back({section->Caption, kHeader, section});
    if (section->ItemsVisible) {
      if (section->Caption == kDevices())
        refillDevices(*section);
      for (const SideBarItemRef& entry : section->item)
        rows_.push_back({entry->Caption, kItem, entry});
    }
    rows_.push_back({"", kBlank, nullptr});
  }
  rebuilding_ = false;
  if (isHidden() && parentWidget())
    show();
  updateScrollRange();
  viewport()->update();
}

void Sidebar::refillDevices(SideBarCollection& devices) {
  devices.RemoveAllItems();
  SideBarCollectionRef computer = App::Instance().myComputer();
  if (!computer)
    return;
  auto entry = std::make_shared<SideBarItem>();
  entry->Caption = computer->Caption;
  entry->icon = computer->icon;
  entry->Tag = Variant(computer);
  devices.AddItem(entry);
  for (const SideBarItemRef& volume : computer->item)
    devices.AddItem(volume);
}

void Sidebar::highlightItem(const Variant& value) {
  if (value.IsNull())
    return;
  for (int32_t row = 0; row < ListCount(); ++row) {
    if (CompareItems && CompareItems(Variant(rows_[size_t(row)].tag), value)) {
      intUpdating = true;
      ListIndex(row);
      intUpdating = false;
      return;
    }
  }
  // A place no row stands for: none is highlighted.
  if (selected_ >= 0) {
    selected_ = -1;
    viewport()->update();
  }
}

SideBarCollectionRef Sidebar::Parent(int32_t row) const {
  if (row < 0)
    return nullptr;
  for (int32_t r = std::min(row, ListCount() - 1); r >= 0; --r)
    if (rows_[size_t(r)].kind == kHeader)
      return std::dynamic_pointer_cast<SideBarCollection>(rows_[size_t(r)].tag);
  return nullptr;
}

void Sidebar::ExpandedItem(int32_t index, bool value) {
  if (index < 0 || size_t(index) >= item.size() || !item[size_t(index)])
    return;
  const SideBarCollectionRef& section = item[size_t(index)];
  if (ExpandItem && ExpandItem(section))
    return;
  section->ItemsVisible = value;
  updateList();
}

bool Sidebar::ExpandedItem(int32_t index) const {
  return index >= 0 && size_t(index) < item.size() && item[size_t(index)] &&
         item[size_t(index)]->ItemsVisible;
}

std::string Sidebar::Cell(int32_t row, int32_t column) const {
  if (row < 0 || row >= ListCount())
    return {};
  if (column == 0)
    return rows_[size_t(row)].text;
  if (column == 1)
    return rows_[size_t(row)].kind;
  return {};
}

SideBarItemRef Sidebar::RowTag(int32_t row) const {
  return row >= 0 && row < ListCount() ? rows_[size_t(row)].tag : nullptr;
}

void Sidebar::ListIndex(int32_t row) {
  if (row < 0 || row >= ListCount() || row == selected_)
    return;
  selected_ = row;
  viewport()->update();
  selectionChanged();
}

int32_t Sidebar::RowFromXY(int x, int y) const {
  if (x < 0 || y < 0 || x >= viewport()->width())
    return -1;
  const int32_t row = (y + verticalScrollBar()->value()) / kRowHeight;
  return row < ListCount() ? row : -1;
}

void Sidebar::updateScrollRange() {
  const int content = ListCount() * kRowHeight;
  verticalScrollBar()->setRange(0, std::max(0, content - viewport()->height()));
  verticalScrollBar()->setPageStep(viewport()->height());
  verticalScrollBar()->setSingleStep(kRowHeight);
}

void Sidebar::resizeEvent(QResizeEvent* e) {
  QAbstractScrollArea::resizeEvent(e);
  updateScrollRange();
}

// Interaction.

bool Sidebar::cellClick(int32_t row, int x) {
  const Row& r = rows_[size_t(row)];
  if (r.kind == kHeader) {
    auto section = std::dynamic_pointer_cast<SideBarCollection>(r.tag);
    if (x < 22 && section && !(ExpandItem && ExpandItem(section))) {
      section->ItemsVisible = !section->ItemsVisible;
      updateList();
    }
    return true;
  }
  if (r.kind == kBlank)
    return true;
  if (!r.tag)
    return false;
  if (x > ejectButtonLeft_) {
    SideBarItemRef entry = r.tag;
    if (itemSelected)
      itemSelected(entry, true);
    return true;
  }
  return false;
}

void Sidebar::selectionChanged() {
  if (intUpdating || rebuilding_ || selected_ < 0)
    return;
  if (SideBarItemRef tag = rows_[size_t(selected_)].tag)
    if (itemSelected)
      itemSelected(tag, false);
}

void Sidebar::mousePressEvent(QMouseEvent* e) {
  const QPoint at = e->position().toPoint();
  if (e->button() == Qt::RightButton) {
    contextualClick(at.x(), at.y());
    e->accept();
    return;
  }
  if (e->button() != Qt::LeftButton)
    return;
  setFocus(Qt::MouseFocusReason);
  ejectButtonLeft_ = viewport()->width() - 20;
  const int32_t row = RowFromXY(at.x(), at.y());
  if (row < 0)
    return; // the selection is required: empty space keeps it
  if (!cellClick(row, at.x()))
    ListIndex(row);
}

void Sidebar::contextualClick(int x, int y) {
  rightlickrow = RowFromXY(x, y);
  if (rightlickrow >= 0 && rows_[size_t(rightlickrow)].kind == kItem) {
    SideBarItemRef entry = rows_[size_t(rightlickrow)].tag;
    SideBarCollectionRef section = Parent(rightlickrow);
    viewport()->repaint(); // the highlight shows while the owner's menu is open
    if (RightClick)
      RightClick(entry, section);
  }
  rightlickrow = -1;
  viewport()->update();
}

void Sidebar::contextMenuEvent(QContextMenuEvent* e) {
  e->accept();
}

void Sidebar::mouseMoveEvent(QMouseEvent* e) {
  const QPoint at = e->position().toPoint();
  mouseOverRow = RowFromXY(at.x(), at.y());
}

void Sidebar::keyPressEvent(QKeyEvent* e) {
  const std::string key = Keyboard::KeyText(*e);
  // Backspace (the Mac delete key) and forward delete both remove a place.
  if ((key == "\x08" || key == "\x7F") && selected_ >= 0) {
    SideBarCollectionRef section = Parent(selected_);
    if (section && section->Caption == kPlaces()) {
      if (SideBarItemRef entry = rows_[size_t(selected_)].tag)
        section->RemoveItem(entry);
      updateList();
      if (ListChanged)
        ListChanged();
    }
    e->accept();
    return;
  }
  if (key == "\x1E" || key == "\x1F") { // up, down: the next place, headings and gaps passed
    const int32_t step = key == "\x1E" ? -1 : 1;
    int32_t next = selected_ < 0 ? (step > 0 ? 0 : ListCount() - 1) : selected_ + step;
    while (next >= 0 && next < ListCount() && rows_[size_t(next)].kind != kItem)
      next += step;
    if (next >= 0 && next < ListCount()) {
      ListIndex(next);
      const int top = next * kRowHeight, bar = verticalScrollBar()->value();
      if (top < bar)
        verticalScrollBar()->setValue(top);
      else if (top + kRowHeight > bar + viewport()->height())
        verticalScrollBar()->setValue(top + kRowHeight - viewport()->height());
    }
    e->accept();
    return;
  }
  QAbstractScrollArea::keyPressEvent(e);
}

// Painting.

void Sidebar::focusInEvent(QFocusEvent* e) {
  QAbstractScrollArea::focusInEvent(e);
  viewport()->update();
}

void Sidebar::focusOutEvent(QFocusEvent* e) {
  QAbstractScrollArea::focusOutEvent(e);
  viewport()->update();
}

void Sidebar::paintEvent(QPaintEvent*) {
  QPainter p(viewport());
  const int width = viewport()->width();
  const int offset = verticalScrollBar()->value();
  ejectButtonLeft_ = width - 20;
  const bool active = isEnabled() && isActiveWindow();
  // Below the last row the list shows its plain background.
  p.fillRect(viewport()->rect(), active ? rgb(0xD6DDE5) : FillColor().ToQColor());
  const int first = offset / kRowHeight;
  const int last = std::min(ListCount() - 1, (offset + viewport()->height()) / kRowHeight);
  for (int32_t row = first; row <= last; ++row) {
    p.save();
    p.translate(0, row * kRowHeight - offset);
    p.setClipRect(0, 0, width, kRowHeight);
    paintRow(p, row, 0, width);
    p.restore();
  }
  if (hasFocus())
    RectControl::DrawFocusRing(p, viewport()->rect(), palette());
}

void Sidebar::paintRow(QPainter& p, int32_t row, int, int width) {
  const int h = kRowHeight;
  const bool selected = row == selected_;
  const bool active = isEnabled() && isActiveWindow();
  // Background.
  if (selected) {
    p.setPen(rgb(0x4580C8));
    p.drawLine(0, 0, width, 0);
    for (int i = 0; i < h; ++i) {
      const double t = double(i) / double(h - 1);
      auto channel = [t](int s, int e) { return static_cast<int>(s + (e - s) * t); };
      p.setPen(QColor(channel(93, 25), channel(148, 86), channel(214, 173)));
      p.drawLine(0, i + 1, width, i + 1);
    }
  } else {
    p.fillRect(0, 0, width, h, active ? rgb(0xD6DDE5) : FillColor().ToQColor());
  }
  // Text.
  if (row == rightlickrow) {
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(rgb(0x1F5CCF), 2));
    p.setBrush(rgb(0xC6D6F2));
    p.drawRoundedRect(QRectF(1, 1, width - 2, h - 2), 4, 4);
    p.setBrush(Qt::NoBrush);
    p.setRenderHint(QPainter::Antialiasing, false);
  }
  const Row& r = rows_[size_t(row)];
  if (r.kind == kBlank || !r.tag)
    return;
  QFont font = ::Graphics::FontFor("SmallSystem", 0, false, false, false);
  QFont bold = font;
  bold.setBold(true);
  const QFontMetrics metrics(font);
  const int y = (h + metrics.ascent() - metrics.descent()) / 2; // the text's baseline
  if (r.kind == kHeader) {
    auto section = std::dynamic_pointer_cast<SideBarCollection>(r.tag);
    const QColor grey = rgb(0x606E80);
    p.setFont(bold);
    p.setPen(grey);
    p.drawText(22, y, QString::fromStdString(Uppercase(section ? section->Caption : r.text)));
    const int t = (h - 8) / 2;
    p.setPen(Qt::NoPen);
    p.setBrush(grey);
    if (section && section->ItemsVisible) {
      const QPoint down[] = {{11, t}, {19, t}, {15, t + 8}};
      p.drawPolygon(down, 3);
    } else {
      const QPoint right[] = {{11, t}, {19, t + 4}, {11, t + 8}};
      p.drawPolygon(right, 3);
    }
    p.setBrush(Qt::NoBrush);
    return;
  }
  const SideBarItemRef& entry = r.tag;
  if (entry->icon)
    p.drawImage(23, (h - 16) / 2, entry->icon->ToARGB32());
  bool took = false;
  if (DrawExtendedIcon) {
    p.save();
    ::Graphics g(p, width, h);
    took = DrawExtendedIcon(entry, selected ? 2 : 0, g, ejectButtonLeft_, 2, 16, 16);
    p.restore();
  }
  const int limit = std::max(0, (took ? ejectButtonLeft_ : width) - 43);
  const QString caption = ReadableQString(entry->Caption);
  if (selected) {
    p.setFont(bold);
    const QString shown = QFontMetrics(bold).elidedText(caption, Qt::ElideRight, limit);
    p.setPen(ifkColors::TextActive().ToQColor());
    p.drawText(43, y + 1, shown);
    p.setPen(ifkColors::TextSelected().ToQColor());
    p.drawText(43, y, shown);
  } else {
    p.setFont(font);
    const QString shown = metrics.elidedText(caption, Qt::ElideRight, limit);
    p.setPen((isEnabled() ? ifkColors::TextActive() : ifkColors::TextDisabled()).ToQColor());
    p.drawText(43, y, shown);
  }
}
