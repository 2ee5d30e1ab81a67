// The interface kit's path bar: one row of items from the root to the current
// place, with back and forward buttons over a history of earlier paths, in
// three looks (1 a row of buttons built from nine shared pieces, 2 a flat row,
// 3 plain). A stop of the Tab walk: the arrow keys move its focus mark over
// the buttons and items, Space and Return press the one marked. Owned by its
// parent widget; GUI thread only.
#pragma once

#include <array>
#include <functional>
#include <vector>

#include "platform/framework/Canvas.h"
#include "platform/framework/Collection.h"
#include "platform/framework/Picture.h"
#include "uikit/controls/SegmentViewPiece.h"

class ifkPathBar : public Canvas {
  Q_OBJECT
public:
  explicit ifkPathBar(QWidget* parent = nullptr);

  // A release over an item.
  std::function<void(const SegmentViewPieceRef& item)> Action;
  std::function<void()> Open;
  // After GoBack or GoForward brought a path back: its last item's tag and
  // the scroll position stored with it.
  std::function<void(const Variant& tag, int32_t scrollPosition)> NavButtonClicked;
  // Asked when a step through the history stores the current path; 0 unanswered.
  std::function<int32_t()> GetCurrentScrollPosition;

  // The path, root first.
  std::vector<SegmentViewPieceRef> item;

  // Lays the bar out at once and asks for it to be painted; nothing before it has opened.
  void Update();
  void GoBack();
  void GoForward();
  // Empties the path; neither redraws nor touches the layout or the history.
  void RemoveWholePath();
  void AddItem(const std::string& caption, const PictureRef& icon, const Variant& tag);
  void AddItem(const SegmentViewPieceRef& piece, bool redraw);
  // 0 before the root, the number of items after the last; OutOfBoundsException otherwise.
  void Insert(int32_t index, const SegmentViewPieceRef& piece, bool redraw);
  // The index of the last item; -1 when the bar is empty.
  int32_t Count() const { return static_cast<int32_t>(item.size()) - 1; }
  // A snapshot: element 1 the scroll position, then the path's own records.
  CollectionRef FullPath(int32_t scrollPosition) const;
  // Sets the path from a snapshot and records the one shown.
  void FullPath(const CollectionRef& snapshot);
  // Records the shown path (when there is one) and ends the forward history.
  void AddHistory(int32_t scrollPosition);

  int32_t Style() const { return mStyle; }
  void Style(int32_t style);
  bool Background() const { return mBackground; }
  void Background(bool on);
  bool hasNavButtons() const { return mhasNavButtons; }
  void hasNavButtons(bool on);

protected:
  void Event_Open() override;
  void Event_Paint(::Graphics& g) override;
  bool Event_MouseDown(int x, int y) override;
  void Event_MouseDrag(int x, int y) override;
  void Event_MouseUp(int x, int y) override;
  bool Event_KeyDown(const std::string& key) override;
  void Event_GotFocus() override;
  void Event_LostFocus() override;

private:
  friend class ifkPathBarTestAccess;
  static constexpr int32_t kBackButton = -1010;
  static constexpr int32_t kForwardButton = -1011;

  int32_t iconSize() const;
  int32_t ButtonAtXY(int32_t x, int32_t y) const;
  // What a release over hit does: a step through the history or the item's Action.
  void release(int32_t hit);
  // What the keys can mark, left to right: the buttons with a history to
  // step through, then the shown items.
  std::vector<int32_t> stops() const;
  // The marked stop: the one chosen by the arrows while it is still there,
  // else the current place.
  int32_t focused() const;
  // A stop's rectangle in the control.
  QRect stopBounds(int32_t stop) const;
  static int32_t FutureButtonLeft() { return 35; }
  void FullPath(const CollectionRef& snapshot, bool fromHistory);
  // Brings back the last path of one list and records the shown one in the other.
  void step(std::vector<CollectionRef>& from, std::vector<CollectionRef>& to);
  static void createbGaphics();
  // The widths and the collapsed items of the current path in the current font.
  void layOut(::Graphics& g);
  void setFont(::Graphics& g) const;
  void draw(::Graphics& g);

  std::vector<CollectionRef> history;
  bool mhasNavButtons = false;
  int32_t selectedID = -1;
  int32_t mStyle = 0;
  std::vector<int32_t> buttonWidths{0};
  std::array<PictureRef, 2> navIcons;
  std::vector<CollectionRef> future;
  bool mBackground = false;
  std::vector<bool> collapsed_;
  // Items left out of a bar too narrow for even the collapsed row.
  std::vector<bool> hidden_;
  // The captions as drawn: the current item's may end in "…".
  std::vector<std::string> shown_;
  int32_t focus_ = -1;

  // The nine pieces every path bar shares, built by the first that opens.
  static std::vector<PictureRef> bGraphics;
};
