/*
 * Paints a text in one of three looks and opens an address on a click. Setting a URL switches
 * Effect to the link look, but the two stay separate: painting goes by Effect, while the click
 * goes by the stored address alone.
 */
#include "uikit/controls/ifkStaticText.h"

#include <cmath>

#include "platform/framework/ShowURL.h"
#include "platform/framework/SystemColors.h"
#include "platform/framework/Text.h"
#include "uikit/controls/ifkColors.h"
#include "uikit/windows/InterfaceKitSupport.h"

using namespace InterfaceKitSupport;

ifkStaticText::ifkStaticText(QWidget* parent) : Canvas(parent) {}

void ifkStaticText::URL(const std::string& url) {
  if (url.empty())
    return;
  mUrl = url;
  Effect = 1;
  HelpTag(Localization::ReplacePlaceholder(kLinksTo(), "<url>", url));
  QWidget::update();
}

void ifkStaticText::Text(const std::string& text) {
  mText = text;
  QWidget::update();
}

void ifkStaticText::Update() {
  QWidget::update();
}

void ifkStaticText::Event_Open() {
  EraseBackground = true;
  if (Open)
    Open();
}

void ifkStaticText::Event_Paint(::Graphics&) {
  ::Graphics& g = *graphics();
  g.ClearRect(0, 0, Width(), Height());
  g.TextFont = TextFont;
  g.TextSize = TextSize;
  g.Bold = Bold;
  g.Underline = Effect == 1 ? true : Underline;
  g.Italic = Italic;
  double x = 0, y = 0;
  if (MultiLine) {
    y = g.TextAscent();
  } else {
    const double w = g.StringWidth(mText);
    // Baseline that centres the line vertically: height 20, text height 12 and ascent 10 give 4 +
    // 10 = 14.
    y = SafeInt(std::trunc((Height() - g.TextHeight()) / 2 + g.TextAscent()));
    if (Alignment == 1)
      x = SafeInt(std::trunc((Width() - w) / 2));
    else if (Alignment == 2)
      x = Width() - w;
  }
  // x is still 0 for a block, so it wraps at the full width.
  const double wrap = MultiLine ? Width() - 2 * x : 0;
  if (Effect == 1) {
    g.ForeColor = RGB(0, 0, 255);
  } else if (Effect == 2) {
    g.ForeColor = LightBevelColor();
    // The light copy goes one pixel lower and must be drawn first, so that the real text covers
    // it.
    g.DrawString(mText, x, y + 1, wrap);
    g.ForeColor = TextColor;
  } else {
    g.ForeColor =
        EnabledStatus(this) == ifkThemeState::Active ? TextColor : ifkColors::TextDisabled();
  }
  g.DrawString(mText, x, y, wrap);
}

bool ifkStaticText::Event_MouseDown(int x, int y) {
  // The owner is asked first; returning true also keeps the link from opening.
  if (MouseDown && MouseDown(x, y))
    return true;
  if (!mUrl.empty())
    ShowURL(mUrl);
  return false;
}

void ifkStaticText::Event_MouseEnter() {
  if (!mUrl.empty() && Effect == 1)
    MouseCursor(std::make_shared<::MouseCursor>(QCursor(Qt::PointingHandCursor)));
  if (MouseEnter)
    MouseEnter();
}
