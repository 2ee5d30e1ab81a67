// The interface kit's segmented control: segments side by side in one
// canvas, selected by clicks and keys in single, toggle or momentary mode,
// drawn as theme segments, theme buttons or the palette looks. Owned by its
// parent widget; GUI thread only.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/framework/Canvas.h"
#include "platform/framework/Picture.h"
#include "uikit/controls/SegmentViewPiece.h"

class ifkSegmentView : public Canvas {
  Q_OBJECT
public:
  explicit ifkSegmentView(QWidget* parent = nullptr);

  // After a release on a segment or a space-bar activation, once the
  // selection has followed the mode.
  std::function<void(const SegmentViewPieceRef& segment)> Action;
  // At the end of the control's opening; owners add their segments here.
  std::function<void()> Open;
  // On a press on a hittable segment; true keeps it from looking pressed.
  std::function<bool(int x, int y, const SegmentViewPieceRef& segment)> MouseDown;

  // Left to right; owners change the records in place.
  std::vector<SegmentViewPieceRef> Segment;
  // 0 single selection, 1 toggle, 2 momentary.
  int32_t Mode = 0;
  std::string TextFont = "System";
  int32_t TextSize = 0;

  void AddSegment(const std::string& caption, const PictureRef& icon, const Variant& tag);
  // The index of the last segment, -1 when there is none.
  int32_t Count() const { return static_cast<int32_t>(Segment.size()) - 1; }
  SegmentViewPieceRef SelectedSegment() const;
  SegmentViewPieceRef SegmentByTag(const Variant& tag) const;
  void update(bool flag = true);

  // 0 the control's height, 1 normal, 2 small, 3 mini; redraws.
  int32_t Size() const { return mSize; }
  void Size(int32_t size);
  // 0 theme segments, 1 textured, 2 theme buttons, 3 palette look, 4 palette
  // background with hovering buttons; rebuilds the artwork, does not redraw.
  int32_t Style() const { return mStyle; }
  void Style(int32_t style);

protected:
  // The hittable segment at x; nil between, on an edge or past the segments.
  SegmentViewPieceRef selectSeg(int32_t x);

  void Event_Open() override;
  void Event_Paint(::Graphics& g) override;
  bool Event_MouseDown(int x, int y) override;
  void Event_MouseDrag(int x, int y) override;
  void Event_MouseUp(int x, int y) override;
  void Event_MouseMove(int x, int y) override;
  void Event_MouseExit() override;
  bool Event_KeyDown(const std::string& key) override;
  void Event_GotFocus() override;
  void Event_LostFocus() override;

private:
  friend class ifkSegmentViewTestAccess;
  void drawSegments();
  void buildfakePalletGraphics();
  void applyMode(const SegmentViewPieceRef& s);
  int32_t widthOf(const SegmentViewPiece& s) const;
  int32_t segmentHeight() const;

  int32_t mStyle = 0;
  int32_t mSize = 0;
  // The keyboard focus index.
  int32_t mValue = 0;
  SegmentViewPieceRef previouslySelected;
  bool hasFocus = false;
  // The width of every automatic segment as the last paint computed it.
  double autoSegWidth = 0;
  PictureRef fakePalletGraphics;
  int32_t mouseOverSeg = -1;
};
