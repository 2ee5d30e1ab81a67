// The program's thumbnail strip: a horizontal row of small pictures with a
// caption under each, scrolled by a scroll bar its host owns, and, when the
// host gives it category names, a fixed column of categories at its left
// edge. It draws and reports clicks; the host fills it and decides what a
// click means. The editor's styles bar and the layouts editor's layout
// chooser are two of them. GUI thread only; coordinates are the control's
// own pixels, origin at its top left.
#pragma once

#include <QPointer>
#include <QScrollBar>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/framework/Canvas.h"
#include "platform/framework/Localization.h"
#include "platform/framework/Picture.h"
#include "platform/framework/Variant.h"
#include "platform/framework/WheelNotches.h"
#include "styles/TemplateSelectorItem.h"

class QWheelEvent;

class templateSelector : public Canvas {
  Q_OBJECT
public:
  explicit templateSelector(QWidget* parent = nullptr);
  ~templateSelector() override;

  // The height the drawing assumes, and the parts of the strip.
  static constexpr int kHeight = 123;
  static constexpr int kSlotWidth = 128;
  static constexpr int kSelectionTop = 9;
  static constexpr int kSelectionHeight = 105;
  static constexpr int kSelectionArc = 16;
  static constexpr int kLargestPreview = 100;
  static constexpr int kCaptionWidth = 118;
  static constexpr int kCategoryColumnWidth = 165;
  static constexpr int kCategoryRowHeight = 17;
  static constexpr int kCategoryTop = 9;
  static constexpr int kCategoryHighlightLeft = 6;
  static constexpr int kCategoryHighlightWidth = 153;
  static constexpr int kCategoryTextLeft = 14;

  static PD_LOCALIZED(kDeleteConfirmMessage, "templateSelector.kDeleteConfirmMessage",
                      "Are You Sure You Wish To Delete This Style?");
  static PD_LOCALIZED(
      kDeleteConfirmExplaination, "templateSelector.kDeleteConfirmExplaination",
      "Deleting this style will remove it from this computer, this operation cannot be "
      "undone.");

  // The resources "StyleBarbackground.png" and "StationeryCutLine.png",
  // shared by every strip: loaded by the first strip that opens.
  static inline PictureRef Tiledbackground;
  static inline PictureRef cutoffline;

  // The highlighted category row and thumbnail; -1 highlights none.
  int32_t selectedCategory = -1;
  int32_t SelectedItem = -1;
  // The thumbnails' scroll position in pixels; the host writes it from its scroll bar.
  int32_t tileOffset = 0;
  // The host's horizontal scroll bar; without one the strip neither scrolls
  // by the wheel nor draws the cut line.
  QPointer<QScrollBar> myScrollBar;
  // The thumbnails, left to right.
  std::vector<TemplateSelectorItem> item;
  // The category names, top to bottom; hosts fill it directly. The category
  // column exists while it holds any.
  std::vector<std::string> Catergory;

  // Events to the host.
  // A press on a thumbnail slot that holds an item (contextual ones too);
  // true when the host dealt with it, else the strip selects the item.
  std::function<bool(int32_t index)> ItemSelected;
  // A press on a category row; selectedCategory already holds it.
  std::function<void(int32_t index)> ChangedCategory;
  // At the end of the strip's opening.
  std::function<void()> Open;
  // Before each Update redraws the strip.
  std::function<void()> UpdateAboutToHappen;

  // Raises UpdateAboutToHappen, then redraws the whole strip at once.
  void Update();
  // Empties the items and sizes the scroll bar; no repaint, the selection kept.
  void RemoveAllItems();
  int32_t Count() const { return static_cast<int32_t>(item.size()); }
  // Sets the scroll bar's range to what the thumbnails overflow the strip by.
  void updateScrollBar();
  // Takes out the item at index (which must exist) and sizes the scroll
  // bar; SelectedItem keeps its number.
  void Remove(int32_t index);
  bool hasCategories() const { return !Catergory.empty(); }
  int32_t categoryWidth() const { return hasCategories() ? kCategoryColumnWidth : 0; }
  // Appends an item with the caption as its name; a preview larger than 100
  // x 100 is kept as a fitted copy, a smaller one as itself. A nil preview
  // raises NilObjectException and adds nothing. Neither repaints nor sizes
  // the scroll bar: the host does so after a batch.
  void Add(const std::string& caption, const PictureRef& preview, const Variant& tag,
           bool dropShadow);

protected:
  void Event_Open() override;
  void Event_Paint(::Graphics& g) override;
  bool Event_MouseDown(int x, int y) override;
  // A wheel turn of dx and dy notches (down and right positive); always handled.
  virtual bool Event_MouseWheel(int x, int y, int dx, int dy);

  void wheelEvent(QWheelEvent* e) override;

private:
  // Where the first slot starts for a drawing width.
  int32_t firstSlotLeft(int32_t width) const;

  int32_t lastWidth = 0;
  WheelNotches wheel_;
};
