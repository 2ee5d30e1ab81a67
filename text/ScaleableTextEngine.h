// The editor of one "Captions & Text" module's text boxes: chooses the box
// being edited, moves and resizes boxes by their frame and handles, places
// the caret and selects by clicks, drags and arrow keys, types, deletes and
// uses the clipboard, paints every box and keeps them all in one settings
// dictionary. Mouse points are fractions of the picture; times are ticks.
// GUI thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/framework/Dictionary.h"
#include "platform/framework/Graphics.h"
#include "platform/framework/Pair.h"
#include "text/ScaleableTextObject.h"

class ScaleableTextEngine {
public:
  virtual ~ScaleableTextEngine() = default;

  // Two presses at one position within this many ticks make a repeat click.
  static constexpr double kRepeatClickTicks = 1000;
  // The smallest width and height a drag leaves a box, in picture fractions.
  static constexpr float kMinimumSize = 0.1f;

  // In painting order: a later box lies over an earlier one.
  std::vector<ScaleableTextObjectRef> item;
  ScaleableTextObjectRef CurrentTextItem;
  int32_t CursorLastBlink = 0;
  // 28 after Shift-Left extended the selection, 29 after Shift-Right.
  int32_t lastKey = 0;
  // The pixel size of the last Paint; nil before the first.
  PairRef SourceSize;
  int32_t ClickCounter = 0;
  // The hit code of the press in progress (ScaleableTextObject::isWithin).
  int32_t DragHandle = 0;
  // Asked for whenever a press leaves a box current: the effect panel's redraw.
  std::function<void()> RepaintPanel;

  int32_t SelStart() const;
  void SelStart(int32_t value);
  int32_t SelLength() const;
  void SelLength(int32_t value);
  DictionaryRef Settings() const;
  // One box for every entry whose key is a whole number (an integer or its
  // decimal text), in ascending key order; values that are not dictionaries
  // are skipped. Leaves no box current.
  void Settings(const DictionaryRef& settings);

  virtual void MouseEnter() {}
  virtual void MouseExit() {}
  // Before the first Paint a press hits nothing and changes nothing. Always true.
  virtual bool MouseDown(float x, float y);
  virtual void MouseDrag(float x, float y);
  virtual void MouseUp(float x, float y);
  // Every box but the current one in its plain form (the overlay form when
  // editing), then the current one (the editing form when editing).
  virtual void Paint(Graphics& g, bool editing);
  // The framework's key text; true when a box is current and took the key.
  virtual bool KeyDown(const std::string& key);
  // Replaces the selection of the current box, or appends past its end.
  virtual void SelText(const std::string& value);
  virtual std::string SelText() const;
  virtual void Clear();
  virtual void Reset();
  virtual void Copy();
  virtual void Cut();
  // The clipboard's text, its CR LF and CR turned into line breaks.
  virtual void Paste();
  virtual bool CutCopyClearAvailable() const;
  virtual void SelectAll();

private:
  int32_t LastSelStart = 0;
  double LastMouseUp = 0;
  PairRef lastMousePos;
};
