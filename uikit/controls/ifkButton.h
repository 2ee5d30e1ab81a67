// The interface kit's button: a canvas that paints a theme button face into
// its window and its caption and icon over it. One class serves push, toggle
// and sticky buttons in eighteen styles and up to four sizes, with the space
// bar and an optional pop-up menu. Owned by its parent widget; GUI thread only.
#pragma once

#include <functional>
#include <string>

#include "platform/framework/Canvas.h"
#include "platform/framework/MenuItem.h"
#include "platform/framework/Picture.h"

class ifkButton : public Canvas {
  Q_OBJECT
public:
  explicit ifkButton(QWidget* parent = nullptr);

  // Events for the owner; an empty one is not raised (and answers false).
  std::function<void()> Action;
  std::function<void()> GotFocus;
  std::function<void()> lostFocus;
  // True: the owner handles this press, its drags and its release.
  std::function<bool(int x, int y)> MouseDown;
  std::function<void(int x, int y)> MouseDrag;
  std::function<void(int x, int y)> MouseUP;
  std::function<void()> Open;
  std::function<void()> MouseEnter;
  std::function<void()> MouseExit;
  // The control's own drawing, after face, caption and icon.
  std::function<void(::Graphics& g)> Paint;
  std::function<void()> Resized;
  // After the pop-up menu closes: the chosen item, nil when it was dismissed.
  std::function<void(const MenuItemRef& item)> MenuAction;

  std::string Caption() const { return mCaption; }
  void Caption(const std::string& text);
  PictureRef icon() const { return micon; }
  void icon(const PictureRef& picture);
  std::string TextFont() const { return mTextFont; }
  void TextFont(const std::string& font);
  int32_t TextSize() const { return mTextSize; }
  void TextSize(int32_t size);
  // 0 to 8: centred, left or right (by code mod 3), middle, top or bottom (by code / 3).
  int32_t TextAlignment() const { return mTextAlignment; }
  void TextAlignment(int32_t alignment);
  // 0 push, 1 toggle, 2 sticky.
  int32_t Type() const { return mType; }
  void Type(int32_t type);
  // 0 the control's height, 1 regular, 2 small, 3 mini; raises Resized.
  int32_t Size() const { return mSize; }
  void Size(int32_t size);
  // 0 to 17, the theme family (push, check box, radio, bevel, ...).
  int32_t Style() const { return mStyle; }
  void Style(int32_t style);
  // 0 off, 1 on, 2 mixed; a negative value is ignored.
  int32_t IntegerValue() const { return mValue; }
  void IntegerValue(int32_t value);
  // Reads true for any value but 0; writing does not redraw.
  bool Value() const { return mValue != 0; }
  void Value(bool on) { mValue = on ? 1 : 0; }

  // Read at the next draw or click.
  bool Default = false;
  int32_t iconPlacement = 0; // 1: icon above the caption
  bool Bold = false;
  bool Italic = false;
  bool UnderLine = false;
  MenuItemRef Menu;

  // Presses the button from code: pressed look, Action, idle look.
  void Push();

protected:
  // The height the face and the caption box are drawn at.
  virtual int32_t getDrawHeight();
  virtual void drawButton();
  // Repaints the whole control; the flag says whether content (not just state) changed.
  virtual void update(bool contentChanged);

  void Event_Open() override;
  void Event_Paint(::Graphics& g) override;
  bool Event_MouseDown(int x, int y) override;
  void Event_MouseDrag(int x, int y) override;
  void Event_MouseUp(int x, int y) override;
  void Event_MouseEnter() override;
  void Event_MouseExit() override;
  bool Event_KeyDown(const std::string& key) override;
  void Event_GotFocus() override;
  void Event_LostFocus() override;
  bool Event_ConstructContextualMenu(MenuItem& base, int x, int y) override;

  // 0 idle, 1 pressed, 2 pressed by a contextual click, 3 hovered.
  int32_t mouseStatus = 0;

private:
  bool inside(int x, int y) const;
  // The theme kind and caption offset of the current style and size.
  void kindAndOffset(int32_t& kind, int32_t& offset) const;

  int32_t mKind = 0;
  int32_t mValue = 0;
  bool hasFocus = false;
  std::string mCaption;
  std::string mTextFont;
  int32_t mTextSize = 0;
  int32_t mTextAlignment = 0;
  PictureRef micon;
  bool customControl = false;
  int32_t mType = 0;
  int32_t mStyle = 0;
  int32_t mSize = 0;
};
