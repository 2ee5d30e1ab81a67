// The source list beside the photo browser: sections with a heading and their
// entries, drawn as the system's source lists are (blue-grey background, bold
// grey capitals with a disclosure triangle, 16-pixel icons, a blue gradient
// behind the selected row, an eject button at the right end of volumes). The
// rows are rebuilt from the sections by updateList; what the user does reaches
// the owner through the events below. GUI thread only; the owner (the main
// window) creates it as a child and fills item.
#pragma once

#include <QAbstractScrollArea>
#include <QImage>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/SideBarCollection.h"
#include "platform/framework/FolderItem.h"
#include "platform/framework/Graphics.h"
#include "platform/framework/Localization.h"
#include "platform/framework/Variant.h"

class SideBarDeviceTimer;

class Sidebar : public QAbstractScrollArea {
  Q_OBJECT
public:
  static PD_LOCALIZED(kPlaces, "Sidebar.kPlaces", "Places");
  static PD_LOCALIZED(kDevices, "Sidebar.kDevices", "Devices");

  static constexpr int kRowHeight = 20;
  // The places file works on this section.
  static constexpr size_t kPlacesSection = 2;

  explicit Sidebar(QWidget* parent = nullptr);
  ~Sidebar() override; // stops the device poll; raises no Close

  // The sections in display order.
  std::vector<SideBarCollectionRef> item;
  // The row under the pointer, -1 below the last row.
  int32_t mouseOverRow = 0;

  // The four eject pictures (16 x 16): plain dark, disc grey, plain light,
  // disc blue; built once per run.
  static const std::vector<QImage>& EjectIcon();

  // Throws every row away and makes them again from the sections; no row is
  // selected afterwards and nothing is reported.
  virtual void updateList();
  // Selects the first row that CompareItems matches with value, reporting
  // nothing; no row matching leaves none selected, nil changes nothing.
  virtual void highlightItem(const Variant& value);
  // The section of a row: the nearest heading at or above it; nil for none.
  virtual SideBarCollectionRef Parent(int32_t row) const;
  // Expands or collapses section index unless ExpandItem vetoes it; rebuilds.
  virtual void ExpandedItem(int32_t index, bool value);
  virtual bool ExpandedItem(int32_t index) const;
  // The places section to and from the places file.
  virtual void SaveList(const FolderItemRef& file);
  virtual void LoadList(const FolderItemRef& file);

  // The rows as the list box holds them: column 0 the drawn text, column 1
  // the kind ("Header", "Item", "Blank"); the tag is the row's section or entry.
  int32_t ListCount() const { return static_cast<int32_t>(rows_.size()); }
  std::string Cell(int32_t row, int32_t column) const;
  SideBarItemRef RowTag(int32_t row) const;
  // The selected row, -1 when none; setting it reports the choice as the user's.
  int32_t ListIndex() const { return selected_; }
  void ListIndex(int32_t row);
  // The row at (x, y) of the viewport, -1 where there is none.
  int32_t RowFromXY(int x, int y) const;
  // Left edge of the eject area, in cell coordinates.
  int32_t ejectButtonLeft() const { return ejectButtonLeft_; }
  // The row whose context menu is being shown, -1 when none.
  int32_t rightClickRow() const { return rightlickrow; }
  SideBarDeviceTimer* DeviceTimer() const { return myDeviceTimer.get(); }

  // The list's opening (runs once, before it first shows) and closing.
  void EnsureOpen();
  void EnsureClosed();

  // Events to the owner. Those with a result count as False without a handler.
  // The user chose an entry (false), or clicked the eject area of an entry row (true).
  std::function<void(const SideBarItemRef& entry, bool ejectArea)> itemSelected;
  std::function<void()> Open;
  // Per entry row painted: true when the owner took the row's right end
  // (picture index 2 on a selected row, else 0; the eject area in cell coordinates).
  std::function<bool(const SideBarItemRef& entry, int32_t pictureIndex, ::Graphics& g, int32_t x,
                     int32_t y, int32_t width, int32_t height)>
      DrawExtendedIcon;
  std::function<bool(const Variant& rowTag, const Variant& value)> CompareItems;
  std::function<void(const SideBarItemRef& entry, const SideBarCollectionRef& section)> RightClick;
  // True vetoes the expansion or collapse of the section.
  std::function<bool(const SideBarCollectionRef& section)> ExpandItem;
  std::function<void()> Close;
  // The user removed a place from the list.
  std::function<void()> ListChanged;

protected:
  void paintEvent(QPaintEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void contextMenuEvent(QContextMenuEvent* e) override;
  // The focus ring comes and goes with the focus.
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;

private:
  struct Row {
    std::string text;
    std::string kind;
    SideBarItemRef tag;
  };

  void refillDevices(SideBarCollection& devices);
  // Cell click; true when handled (the selection does not move).
  bool cellClick(int32_t row, int x);
  void selectionChanged();
  void contextualClick(int x, int y);
  void paintRow(QPainter& p, int32_t row, int top, int width);
  void updateScrollRange();

  std::vector<Row> rows_;
  int32_t selected_ = -1;
  bool intUpdating = false;
  bool rebuilding_ = false; // the list is "hidden" while its rows are made
  int32_t ejectButtonLeft_ = 0;
  int32_t rightlickrow = -1;
  bool opened_ = false;
  bool closed_ = false;
  std::unique_ptr<SideBarDeviceTimer> myDeviceTimer;
};
