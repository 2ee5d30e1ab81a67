// One segment of the segmented view, and one item of the path bar.
#pragma once

#include <memory>
#include <string>

#include "platform/framework/Object.h"
#include "platform/framework/Picture.h"
#include "platform/framework/Variant.h"

class SegmentViewPiece;
using SegmentViewPieceRef = std::shared_ptr<SegmentViewPiece>;

class SegmentViewPiece : public Object {
public:
  std::string Caption;
  bool Selected = false;
  PictureRef icon;
  // A disabled segment is never hit by the mouse and is drawn inactive.
  bool Enabled = true;
  std::string ToolTip;
  // Shown pressed while the mouse is held on it or the space bar acts on it.
  bool Pressed = false;
  // The owner's value for the segment.
  Variant Tag;
  // Fixed width in pixels; -1 shares the free width with the other automatic segments.
  int32_t Width = -1;
  // Never hit by the mouse and passed over by the right arrow key.
  bool Unclickable = false;
  bool Bold = false;
  bool Italic = false;
  bool Underline = false;
};
