// The interface kit's label: one line placed left, centred or right, or a
// block wrapped to the width, plain, engraved or as a link that opens its
// address when clicked. Owned by its parent widget; GUI thread only.
#pragma once

#include <functional>
#include <string>

#include "platform/framework/Canvas.h"
#include "platform/framework/Color.h"
#include "platform/framework/Localization.h"

class ifkStaticText : public Canvas {
  Q_OBJECT
public:
  explicit ifkStaticText(QWidget* parent = nullptr);

  PD_LOCALIZED(kLinksTo, "ifkStaticText.kLinksTo", "Links to \"<url>\"");

  // True: the owner handled the click (and gets its drag and release).
  std::function<bool(int x, int y)> MouseDown;
  std::function<void()> Open;
  std::function<void()> MouseEnter;

  // Read at the next redraw.
  std::string TextFont = "System";
  int32_t TextSize = 0;
  Color TextColor = RGB(0, 0, 0);
  bool Underline = false;
  bool Bold = false;
  bool Italic = false;
  // 0 plain, 1 link, 2 engraved; others draw plain.
  int32_t Effect = 0;
  // 0 left, 1 centre, 2 right; others left. Not used for MultiLine.
  int32_t Alignment = 0;
  bool MultiLine = false;

  std::string URL() const { return mUrl; }
  // A non-empty address makes the label a link for good; an empty one changes nothing.
  void URL(const std::string& url);
  std::string Text() const { return mText; }
  void Text(const std::string& text);
  // Asks for a redraw.
  void Update();

protected:
  void Event_Open() override;
  void Event_Paint(::Graphics& g) override;
  bool Event_MouseDown(int x, int y) override;
  void Event_MouseEnter() override;

private:
  std::string mText;
  std::string mUrl;
};
