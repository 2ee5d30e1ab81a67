/*
 * Draws the effect stack as a list in which the selected module opens into a block of control
 * rows, and edits the stack and those controls by mouse and keyboard. A press sets mouseStatus: 0
 * for a press on a row, 1 once it has become a move, 2 for a control, 3 for the Reset button; the
 * drag and the release act on it, and the release sets it back to 0. The paint stores the block's
 * place and the control column, which the mouse handlers then test against. Drag changes are
 * gathered into one render by a timer. ItemValueChanged, itemEnabledChanged and ItemMoved go out
 * before a change, Changed after it.
 */
#include "mainwindow/EffectStackEditor.h"

#include <QPaintEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/EffectModuleDivider.h"
#include "engine/plumoraProcessorLite.h"
#include "mainwindow/EditorDisplay.h"
#include "platform/framework/Keyboard.h"
#include "platform/framework/SystemColors.h"
#include "platform/framework/Text.h"
#include "uikit/controls/ifkColors.h"
#include "uikit/windows/InterfaceKitSupport.h"

namespace {

// The button starts 65 pixels from the right edge and is 60 wide, which leaves a gap of 5.
constexpr int32_t kResetButtonWidth = 60;
constexpr int32_t kResetButtonRight = 65;
// The pressable columns of the enable box, wider than the mark itself, which is centred in a 24
// pixel square starting at 4.
constexpr int32_t kEnableBoxLeft = 4;
constexpr int32_t kEnableBoxRight = 20;
constexpr int32_t kNameLeft = 24;
// Within the gaps beside a slider: its caption ends 10 pixels left of it, the panel 10 right.
constexpr int32_t kSliderMargin = 4;
constexpr char kUpArrow = 30;
constexpr char kDownArrow = 31;
constexpr char kSpace = 32;

// A null reference is not a divider: dynamic_cast of a null pointer gives null.
bool isDivider(const effectModuleRef& m) {
  return dynamic_cast<EffectModuleDivider*>(m.get()) != nullptr;
}

// The colour of the same hue and saturation with an HSV value 0.33 lower.
Color darker(const Color& c) {
  QColor q = c.ToQColor();
  float h, s, v, a;
  q.getHsvF(&h, &s, &v, &a);
  q.setHsvF(h, s, std::max(0.0f, v - 0.33f), a);
  return Color::FromQColor(q);
}

} // namespace

EffectStackEditor::EffectStackEditor(QWidget* parent) : Canvas(parent) {
  // Every paint fills the panel first: the preview it overlaps by a column is
  // not redrawn beneath it on each change.
  setAttribute(Qt::WA_OpaquePaintEvent);
  renderTimer_.setSingleShot(true);
  // An interval of 0 fires once the events already waiting are handled, so a burst of drag steps
  // ends in one render.
  renderTimer_.setInterval(0);
  connect(&renderTimer_, &QTimer::timeout, this, &EffectStackEditor::flushRender);
}

void EffectStackEditor::Event_Open() {
  EraseBackground = false;
  AcceptFocus(true);
}

void EffectStackEditor::Repaint() {
  update();
}

void EffectStackEditor::_AboutToChange(effectModule& module) {
  Q_EMIT ItemValueChanged(&module);
  // A change a module makes on its own counts as every other one.
  Q_EMIT Changed();
}

// The last index, not the number of entries: loops run to it inclusively, and -1 means an empty
// list or no processor.
int32_t EffectStackEditor::count() const {
  return myProcessor ? myProcessor->Count() : -1;
}

effectModuleRef EffectStackEditor::entry(int32_t index) const {
  return myProcessor ? myProcessor->item(index) : nullptr;
}

// Whether the scroll bar is enabled decides if yOffset counts at all; RecalibrateScrollBar
// switches it.
bool EffectStackEditor::scrolling() const {
  return myScrollBar && myScrollBar->isEnabled();
}

// Renders now and takes the place of any render still waiting. The pending marks are cleared
// before UpdatePreview, so a request made during the render is not lost but starts a new one.
void EffectStackEditor::render(bool full) {
  renderPending_ = false;
  renderTimer_.stop();
  // Asked for now, the rows are drawn by the preview's paint with it, in one
  // flush to the screen.
  if (!rowsPending_.isEmpty())
    update(rowsPending_);
  rowsPending_ = QRegion();
  if (myProcessor)
    myProcessor->UpdatePreview(full);
}

void EffectStackEditor::requestRender() {
  renderPending_ = true;
  if (!renderTimer_.isActive())
    renderTimer_.start();
}

void EffectStackEditor::flushRender() {
  if (renderPending_)
    render();
}

// Sets the range from the height of the content. Six entries (N = 5) in rows of, say, 25 need 150;
// with one of them open on 4 controls it is 25 * 5 + 25 * 4 + 50 = 275, one row more than the rows
// themselves fill. A panel 200 high then scrolls by up to 75.
void EffectStackEditor::RecalibrateScrollBar() {
  if (!myScrollBar)
    return;
  const int32_t N = count();
  int32_t E = kRowHeight * N + kRowHeight;
  if (selectedEffect != -1 && selectedEffect <= N)
    if (const effectModuleRef m = entry(selectedEffect))
      E = kRowHeight * N + kRowHeight * m->ControlCount() + 2 * kRowHeight;
  if (height() < E) {
    myScrollBar->setMaximum(E - height());
    myScrollBar->setEnabled(true);
  } else {
    // When everything fits, the position goes back to 0, so a list that was scrolled does not stay
    // shifted.
    myScrollBar->setEnabled(false);
    myScrollBar->setValue(0);
    myScrollBar->setMaximum(0);
  }
}

// The height of one row, given that of the row before. The callers start with 0, so a moved first
// entry takes no height at all, and any later one takes a plain row.
int32_t EffectStackEditor::rowHeight(int32_t index, int32_t previous) const {
  if (index != selectedEffect)
    return kRowHeight;
  // A moved entry keeps the height of the row before it.
  if (mouseStatus == 1)
    return previous;
  const effectModuleRef m = entry(index);
  return m ? kRowHeight + kRowHeight * m->ControlCount() : previous;
}

// In content coordinates, without the scroll offset. With rows of 25 and entry 1 open on 3
// controls, entry 3 starts at 25 + 100 + 25 = 150.
int32_t EffectStackEditor::rowTop(int32_t index) const {
  int32_t T = 0;
  int32_t h = 0;
  for (int32_t i = 0; i < index && i <= count(); ++i) {
    h = rowHeight(i, h);
    T += h;
  }
  return T;
}

int32_t EffectStackEditor::rowAtXY(int32_t, int32_t y) const {
  // y comes in as a panel pixel and is turned into a content position, as rowTop counts.
  if (scrolling())
    y += yOffset;
  int32_t T = 0;
  int32_t h = 0;
  for (int32_t i = 0; i <= count(); ++i) {
    h = rowHeight(i, h);
    // Both ends are included and the first match wins, so the line between two rows belongs to the
    // upper one. Below the last row the answer is -1.
    if (T <= y && y <= T + h)
      return i;
    T += h;
  }
  return -1;
}

// --- Paint ---

void EffectStackEditor::paintEvent(QPaintEvent* e) {
  // Kept so that the drawing can skip rows outside it. It is one rectangle around the whole
  // region: two rows far apart bring in those between them.
  painting_ = e->rect();
  Canvas::paintEvent(e);
  painting_ = QRect();
}

bool EffectStackEditor::painted(int32_t top, int32_t height) const {
  // Outside a paint every row is drawn.
  return painting_.isEmpty() || painting_.intersects(QRect(0, top, width(), height));
}

Color EffectStackEditor::textColour() const {
  return Active() && Enabled() ? TextColor() : DisabledTextColor();
}

// Lays out and draws the rows from top to bottom, leaving a gap for the selected module, which is
// drawn last so that it lies over its neighbours while it is moved. Also refreshes selRowTop,
// selRowheight, ControlLeft and ControlWidth for the mouse handlers, even when the rows themselves
// are skipped.
void EffectStackEditor::Event_Paint(::Graphics& g) {
  if (height() != 0)
    RecalibrateScrollBar();
  const int W = g.Width();
  const int H = g.Height();
  const Color T = textColour();
  g.ForeColor = ifkColors::DocumentWindowBackground();
  g.FillRect(0, 0, W, H);
  g.TextSize = 0;
  const int B = SafeInt((kRowHeight - g.TextHeight()) / 2 + g.TextAscent());
  const int32_t D = mouseStatus == 1 ? rowAtXY(0, LastY) : -1;
  // A panel 300 wide gets its controls from 110 to 290: the left third holds the captions, and 10
  // pixels stay free at the right.
  ControlLeft = SafeInt(W / 3.0 + 10);
  ControlWidth = W - ControlLeft - 10;
  int y = scrolling() ? -yOffset : 0;
  // A selected divider has no block to open and is drawn as an ordinary divider row.
  const bool blockShown = myProcessor && !isDivider(myProcessor->SelectedEffect());

  for (int32_t i = 0; i <= count(); ++i) {
    const effectModuleRef m = entry(i);
    if (!m)
      continue;
    // A move in progress opens an empty row where the entry would be dropped.
    if (i == D)
      y += kRowHeight;
    if (i == selectedEffect && blockShown) {
      if (mouseStatus == 1) {
        // The moved entry hangs on the pointer with its heading alone and takes no place in the
        // list, so y stays as it is.
        selRowTop = SafeInt(LastY - 12.5);
        selRowheight = kRowHeight;
      } else {
        selRowheight = kRowHeight + kRowHeight * m->ControlCount();
        selRowTop = y;
        y += selRowheight;
      }
    } else if (!painted(y, kRowHeight)) {
      // A skipped row must still move y on, or the rows after it would be drawn too high.
      y += kRowHeight;
    } else if (auto* divider = dynamic_cast<EffectModuleDivider*>(m.get())) {
      g.ForeColor = ifkColors::listRowColorOdd();
      g.FillRect(0, y, W, kRowHeight);
      g.Bold = true;
      g.ForeColor = T;
      if (divider->Icon)
        g.DrawPicture(*divider->Icon, 5, y + 2);
      g.DrawString(m->Name, kNameLeft, y + B);
      g.TextSize = 0;
      g.Bold = false;
      y += kRowHeight;
    } else {
      drawCheckBox(g, 8, y + 4, m->Enabled(), false);
      g.ForeColor = T;
      g.DrawString(m->Name, kNameLeft, y + B);
      y += kRowHeight;
    }
    if (painted(y, 1)) {
      g.ForeColor = ifkColors::FrameInactive();
      g.DrawLine(0, y, W, y);
    }
  }

  if (selectedEffect >= 0 && blockShown && entry(selectedEffect))
    drawSelectedModule(g, W, B, T);

  // The frame line runs down column 0 and is needed only when the paint reaches that column.
  if (painting_.isEmpty() || painting_.left() <= 0) {
    g.ForeColor = ifkColors::FrameActive();
    g.DrawLine(0, 0, 0, H);
  }
}

void EffectStackEditor::drawSelectedModule(::Graphics& g, int W, int B, const Color& T) {
  const effectModuleRef m = entry(selectedEffect);
  const int S = selRowTop;
  const int K = selRowheight;
  g.ForeColor = FillColor();
  g.FillRect(0, S, W, K);
  g.ForeColor = ifkColors::FrameActive();
  if (painted(S - 1, 1))
    g.DrawLine(0, S - 1, W, S - 1);
  if (painted(S + K, 1))
    g.DrawLine(0, S + K, W, S + K);
  // Taller than one row means that the module has controls and is not being moved; only then is
  // there a Reset button. Otherwise ResetButtonLeft keeps its last value.
  if (K != kRowHeight)
    ResetButtonLeft = W - kResetButtonRight;
  if (painted(S, kRowHeight))
    drawSelectedHeading(g, W, B, T, *m);
  if (mouseStatus == 1)
    return;

  for (int32_t k = 0; k < m->ControlCount(); ++k) {
    // Row 0 of the block is the heading, so control k lies k + 1 rows below the top.
    const int R = S + kRowHeight * (k + 1);
    if (!painted(R, kRowHeight))
      continue;
    g.ForeColor = T;
    drawControlRow(g, W, B, *m, k, R);
  }
}

void EffectStackEditor::drawSelectedHeading(::Graphics& g, int W, int B, const Color& T,
                                            effectModule& m) {
  const int S = selRowTop;
  const int K = selRowheight;
  InterfaceKitSupport::DrawGradient(&g, 0, S, W, kRowHeight, HighlightColor(),
                                    ifkColors::iAppsHighLightColor(), 0, 1.0f, 1.0f);
  if (K != kRowHeight)
    drawWhiteButton(g, ResetButtonLeft, S + 2, kResetButtonWidth, 20, "Reset", mouseStatus == 3);
  // Set before the name is clipped, since ClipString has to measure it in the bold face it is
  // drawn in.
  g.Bold = true;
  // A long name ends in an ellipsis before "Reset".
  const int room = (K != kRowHeight ? ResetButtonLeft - 6 : W - 4) - kNameLeft;
  const std::string name = InterfaceKitSupport::ClipString(g, m.Name, room);
  g.ForeColor = HighlightColor();
  // The name is drawn twice, first in the highlight colour one pixel lower, which gives it an
  // embossed edge.
  g.DrawString(name, kNameLeft, S + B + 1);
  g.ForeColor = T;
  drawCheckBox(g, 8, S + 4, m.Enabled(), false);
  g.DrawString(name, kNameLeft, S + B);
  g.Bold = false;
}

void EffectStackEditor::drawControlRow(::Graphics& g, int W, int B, effectModule& m, int32_t k,
                                       int R) {
  const EffectModuleControlRef row = m.item[static_cast<size_t>(k)];
  // The caption, unless the paint is of the control alone.
  const bool captionPainted = painting_.isEmpty() || painting_.left() < ControlLeft - kSliderMargin;
  if (captionPainted && row->Type != EffectModuleControl::kCheckBox &&
      row->Type != EffectModuleControl::kPushButton) {
    // Captions are aligned right, ending 10 pixels before the control. Check boxes write theirs
    // beside the box, and push buttons show their value as text instead.
    const int w = SafeInt(g.StringWidth(row->Caption));
    g.DrawString(row->Caption, ControlLeft - w - 10, R + B);
  }
  const bool pressed = mouseStatus == 2 && k == selectedControl;
  switch (row->Type) {
  case EffectModuleControl::kText:
    g.DrawString(m.ControlValue(k).StringValue(), ControlLeft, R + g.TextAscent());
    break;
  case EffectModuleControl::kSlider: {
    if (row->DrawLine > 0) {
      const Color noted = g.ForeColor;
      // DrawLine is a fraction of the slider's width: 0.5 with the controls at 110 and 180 wide
      // marks x = 200. It is drawn before the slider, which therefore lies over it.
      const int x = SafeInt(ControlLeft + ControlWidth * row->DrawLine);
      g.ForeColor = LightBevelColor();
      g.PenWidth = 2;
      g.DrawLine(x, SafeInt(R + 12.5), x, R + 24);
      g.ForeColor = DarkBevelColor();
      g.PenWidth = 1;
      g.DrawLine(x, SafeInt(R + 12.5), x, R + 23);
      g.ForeColor = noted;
    }
    // The final -1 leaves out the second handle, which only a range has.
    drawSlider(g, ControlLeft, R, ControlWidth, kRowHeight, m.ControlValue(k).IntegerValue(), 0,
               -1);
    break;
  }
  case EffectModuleControl::kCheckBox:
    drawCheckBox(g, ControlLeft + 4, R + 4, m.ControlValue(k).BooleanValue(), pressed);
    g.DrawString(row->Caption, ControlLeft + 20, R + B);
    break;
  case EffectModuleControl::kPushButton:
    drawWhiteButton(g, SafeInt((W - ControlWidth) / 2.0), R + 1, ControlWidth, 24,
                    m.ControlValue(k).StringValue(), pressed);
    break;
  case EffectModuleControl::kColorWell:
    // SelectedColorWell may be unset; no well is then drawn as selected.
    drawColorWell(g, ControlLeft, R + 1, 60, 22, m.ControlValue(k).ColorValue(),
                  SelectedColorWell && SelectedColorWell(k));
    break;
  case EffectModuleControl::kPopupMenu:
    drawMenu(g, ControlLeft, R + 1, ControlWidth, m.ControlValue(k).StringValue(), pressed);
    break;
  case EffectModuleControl::kRange: {
    const PairRef pair = m.ControlValue(k).As<Pair>();
    drawSlider(g, ControlLeft, R, ControlWidth, kRowHeight, pair ? pair->Left.IntegerValue() : 0, 0,
               pair ? pair->Right.IntegerValue() : 0);
    break;
  }
  default:
    break;
  }
}

// --- Theme parts, drawn with the widget's style ---

namespace {

// The theme state: inactive while the panel is disabled or its window inactive.
void applyState(QStyleOption& opt, const RectControl& panel, bool pressed) {
  opt.state = QStyle::State_None;
  if (InterfaceKitSupport::EnabledStatus(&panel) == InterfaceKitSupport::ifkThemeState::Active) {
    opt.state |= QStyle::State_Enabled | QStyle::State_Active;
    if (pressed)
      opt.state |= QStyle::State_Sunken;
    else
      opt.state |= QStyle::State_Raised;
  }
}

} // namespace

void EffectStackEditor::drawCheckBox(::Graphics& g, int x, int y, bool checked, bool pressed) {
  QPainter* p = g.Handle();
  if (!p)
    return;
  QStyleOptionButton opt;
  opt.initFrom(this);
  applyState(opt, *this, pressed);
  opt.state |= checked ? QStyle::State_On : QStyle::State_Off;
  const int iw = style()->pixelMetric(QStyle::PM_IndicatorWidth, &opt, this);
  const int ih = style()->pixelMetric(QStyle::PM_IndicatorHeight, &opt, this);
  // The size of the indicator depends on the style, so it is centred in a fixed 24 pixel square
  // and keeps its place under every style.
  const QRect bounds(x - 4, y - 4, 24, 24);
  opt.rect = QRect(bounds.center().x() - iw / 2, bounds.center().y() - ih / 2, iw, ih);
  // A style may leave its own pen, brush or clip in the painter; save and restore keep them out of
  // the drawing that follows.
  p->save();
  style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &opt, p, this);
  p->restore();
}

void EffectStackEditor::drawColorWell(::Graphics& g, int x, int y, int width, int height,
                                      const Color& colour, bool selected) {
  if (QPainter* p = g.Handle()) {
    QStyleOptionButton opt;
    opt.initFrom(this);
    applyState(opt, *this, selected);
    opt.rect = QRect(x, y, width, height);
    p->save();
    style()->drawPrimitive(QStyle::PE_PanelButtonBevel, &opt, p, this);
    p->restore();
  }
  // The caller's colour is put back at the end, since the rows go on drawing with it.
  const Color before = g.ForeColor;
  g.ForeColor = colour;
  g.FillRect(x + 3, y + 3, width - 6, height - 6);
  g.ForeColor = darker(colour);
  g.DrawRect(x + 3, y + 3, width - 6, height - 6);
  g.DrawRect(x + 4, y + 4, width - 8, height - 7);
  g.ForeColor = before;
}

void EffectStackEditor::drawMenu(::Graphics& g, int x, int y, int width, const std::string& text,
                                 bool pressed) {
  if (QPainter* p = g.Handle()) {
    QStyleOptionComboBox opt;
    opt.initFrom(this);
    applyState(opt, *this, pressed);
    opt.rect = QRect(x, y, width, 24);
    opt.subControls = QStyle::SC_ComboBoxFrame | QStyle::SC_ComboBoxArrow;
    opt.editable = false;
    p->save();
    style()->drawComplexControl(QStyle::CC_ComboBox, &opt, p, this);
    p->restore();
  }
  const std::string shown = InterfaceKitSupport::ClipString(g, text, width - 20);
  g.DrawString(shown, x + 8, SafeInt(y + (24 - g.TextHeight()) / 2 + g.TextAscent()));
}

void EffectStackEditor::drawWhiteButton(::Graphics& g, int x, int y, int width, int height,
                                        const std::string& caption, bool pressed) {
  if (QPainter* p = g.Handle()) {
    QStyleOptionButton opt;
    opt.initFrom(this);
    applyState(opt, *this, pressed);
    opt.rect = QRect(x - 1, y + 3, width, height);
    p->save();
    style()->drawControl(QStyle::CE_PushButtonBevel, &opt, p, this);
    p->restore();
  }
  const std::string shown = InterfaceKitSupport::ClipString(g, caption, width - 20);
  const Color before = g.ForeColor;
  g.ForeColor = textColour();
  g.DrawString(shown, SafeInt(x + (width - g.StringWidth(shown)) / 2),
               SafeInt(y + (height - g.TextHeight()) / 2 + g.TextAscent()));
  g.ForeColor = before;
}

void EffectStackEditor::drawSlider(::Graphics& g, int x, int y, int width, int height, int value,
                                   int style, int value2) {
  QPainter* p = g.Handle();
  if (!p)
    return;
  QStyleOptionSlider opt;
  opt.initFrom(this);
  applyState(opt, *this, style == 1);
  // The style measures the filled part of the groove from the rectangle's
  // origin: the slider is drawn at (0, 0) of a moved painter.
  opt.rect = QRect(0, 0, width, height);
  opt.orientation = Qt::Horizontal;
  opt.minimum = 0;
  opt.maximum = 100;
  // The style gets a position from 0 to 100 even when the module holds a value outside that range.
  opt.sliderPosition = opt.sliderValue = std::clamp(value, 0, 100);
  opt.tickPosition = QSlider::NoTicks;
  opt.subControls = QStyle::SC_SliderGroove | QStyle::SC_SliderHandle;
  if (style == 1)
    opt.activeSubControls = QStyle::SC_SliderHandle;
  p->save();
  p->translate(x, y);
  // The parameter named style hides the widget's method, hence this->.
  this->style()->drawComplexControl(QStyle::CC_Slider, &opt, p, this);
  if (value2 >= 0) {
    // Only the handle in the second pass, so the first one and its groove stay. A range of 20 to
    // 70 shows the groove and the handle at 20, then a handle at 70.
    opt.subControls = QStyle::SC_SliderHandle;
    opt.sliderPosition = opt.sliderValue = std::clamp(value2, 0, 100);
    this->style()->drawComplexControl(QStyle::CC_Slider, &opt, p, this);
  }
  p->restore();
}

// --- Interaction ---

std::string EffectStackEditor::shownValue(effectModule& m, int32_t k) {
  // Gives a control's value as text that changes when its drawing would, for comparison before and
  // after a drag step: a slider at 50 gives "50", a range of 20 to 70 gives "20,70".
  const Variant v = m.ControlValue(k);
  switch (m.item[static_cast<size_t>(k)]->Type) {
  case EffectModuleControl::kSlider:
    return std::to_string(v.IntegerValue());
  case EffectModuleControl::kRange: {
    const PairRef pair = v.As<Pair>();
    return pair ? std::to_string(pair->Left.IntegerValue()) + "," +
                      std::to_string(pair->Right.IntegerValue())
                : "";
  }
  case EffectModuleControl::kCheckBox:
    return v.BooleanValue() ? "1" : "0";
  case EffectModuleControl::kColorWell:
    return v.ColorValue().ToHexString();
  default:
    return v.StringValue();
  }
}

QRect EffectStackEditor::changedPart(effectModule& m, int32_t k) const {
  // In panel pixels, as selRowTop already has the scroll offset taken off.
  const int32_t top = selRowTop + kRowHeight * (k + 1);
  const int32_t type = m.item[static_cast<size_t>(k)]->Type;
  // A slider's caption stays as it is: only the slider, with a margin for its handle.
  if (type == EffectModuleControl::kSlider || type == EffectModuleControl::kRange)
    return QRect(ControlLeft - kSliderMargin, top, ControlWidth + 2 * kSliderMargin, kRowHeight);
  return QRect(0, top, width(), kRowHeight);
}

// Finds the row under the pointer and takes one of three ways: the enable box, a press inside the
// row already selected, or the selection of another row. Controls react only in a row that was
// selected before, so the first press on a module merely opens it.
bool EffectStackEditor::Event_MouseDown(int x, int y) {
  if (!myProcessor)
    return false;
  const int32_t W = rowAtXY(x, y);
  if (W == -1 || W > count())
    return false;
  const effectModuleRef m = entry(W);
  if (!m)
    return false;

  // rowTop counts from the top of the content, so y needs the scroll offset added. The height test
  // limits the box to the heading; the same columns beside the control rows do nothing to it.
  const int32_t contentY = y + (scrolling() ? yOffset : 0);
  if (kEnableBoxLeft <= x && x <= kEnableBoxRight && contentY <= rowTop(W) + kRowHeight) {
    // Sent while the module still has its old state, so a listener can note it before the switch.
    Q_EMIT itemEnabledChanged(m.get());
    m->Enabled(!m->Enabled());
    myProcessor->EffectEnabledChanged(W);
    // Turning a module on also selects it, unless the command key is held; turning one off leaves
    // the selection alone.
    if (m->Enabled() && !Keyboard::AsyncCommandKey()) {
      selectedEffect = W;
      RecalibrateScrollBar();
      selectedControl = -1;
      mouseStatus = 0;
      myProcessor->SelectEffect(W);
      LastX = x;
      LastY = y;
    }
    render();
    Q_EMIT Changed();
    Repaint();
    return false;
  }

  if (W == selectedEffect) {
    mouseStatus = 0;
    selectedControl = -1;
    // Must come before the button test: a module without controls has no Reset button, but
    // ResetButtonLeft may still hold the place of an earlier one.
    if (m->ControlCount() < 1) {
      LastX = x;
      LastY = y;
      Repaint();
      return true;
    }
    if (ResetButtonLeft <= x && x <= ResetButtonLeft + kResetButtonWidth &&
        y <= selRowTop + kRowHeight) {
      Q_EMIT ItemValueChanged(m.get());
      // The press only shows the button as pushed; the settings are reset on release.
      mouseStatus = 3;
    } else if (ControlLeft <= x && x <= ControlLeft + ControlWidth && selRowTop + kRowHeight <= y &&
               y <= selRowTop + selRowheight) {
      // The block's bottom line belongs to its last control row.
      selectedControl = std::clamp(
          static_cast<int32_t>(std::floor((y - selRowTop - kRowHeight) / double(kRowHeight))), 0,
          m->ControlCount() - 1);
      mouseStatus = 2;
      // Using a control of a module that is off turns it on first, so the change can be seen.
      if (!m->Enabled()) {
        Q_EMIT itemEnabledChanged(m.get());
        m->Enabled(true);
        myProcessor->EffectEnabledChanged(selectedEffect);
      }
      switch (m->item[static_cast<size_t>(selectedControl)]->Type) {
      case EffectModuleControl::kPopupMenu: {
        // Sent before the menu opens, while the old value still stands.
        Q_EMIT ItemValueChanged(m.get());
        const QPoint at =
            mapToGlobal(QPoint(ControlLeft, selRowTop + kRowHeight + kRowHeight * selectedControl));
        m->fireShowMenu(selectedControl, at.x(), at.y());
        render();
        Q_EMIT Changed();
        // The press ends here and not in a release, so the status is cleared before returning.
        mouseStatus = 0;
        Repaint();
        return false;
      }
      case EffectModuleControl::kSlider:
        // Sent once at the press: the drag steps that follow send none, so a listener gets the
        // value from before the whole drag.
        Q_EMIT ItemValueChanged(m.get());
        break;
      case EffectModuleControl::kRange: {
        Q_EMIT ItemValueChanged(m.get());
        const PairRef pair = m->ControlValue(selectedControl).As<Pair>();
        // Elements 1 and 2 hold the two ends during the drag. Element 0 tells which one moves: -1
        // undecided, 0 the left, 1 the right.
        dubSliderValues[1] = pair ? pair->Left.IntegerValue() : 0;
        dubSliderValues[2] = pair ? pair->Right.IntegerValue() : 0;
        dubSliderValues[0] = -1;
        break;
      }
      default:
        break;
      }
    }
    LastX = x;
    LastY = y;
    Repaint();
    return true;
  }

  selectedEffect = W;
  // Comes before the scrolling below, which may need the larger maximum of the newly opened block.
  RecalibrateScrollBar();
  // The block's lower edge in panel pixels; the rows above it are all single, as only the selected
  // one is open. Entry 3 with 4 controls in rows of 25, not scrolled, ends at 75 + 100 + 25 = 200,
  // so a panel 150 high scrolls by 50.
  const int32_t E = kRowHeight * W + kRowHeight * m->ControlCount() + kRowHeight - yOffset;
  if (height() < E && myScrollBar)
    myScrollBar->setValue(myScrollBar->value() + E - height());
  selectedControl = -1;
  myProcessor->SelectEffect(W);
  mouseStatus = 0;
  if (!m->Enabled()) {
    Q_EMIT itemEnabledChanged(m.get());
    m->Enabled(true);
    myProcessor->EffectEnabledChanged(W);
    Q_EMIT Changed();
    render();
  }
  LastX = x;
  LastY = y;
  Repaint();
  return false;
}

void EffectStackEditor::Event_MouseDrag(int x, int y) {
  if (!myProcessor)
    return;
  switch (mouseStatus) {
  // Small vertical movements stay a click; only beyond kMoveThreshold does the press become a move
  // of the entry.
  case 0:
    if (std::abs(LastY - y) > kMoveThreshold)
      mouseStatus = 1;
    return;
  case 2: {
    const effectModuleRef m = entry(selectedEffect);
    if (!m || selectedControl < 0 || selectedControl >= m->ControlCount())
      return;
    // A change may move other rows of the module too: those that show another value are redrawn.
    std::vector<std::string> shown(static_cast<size_t>(m->ControlCount()));
    for (int32_t k = 0; k < m->ControlCount(); ++k)
      shown[static_cast<size_t>(k)] = shownValue(*m, k);
    // With the controls at 110 and 180 wide, x = 200 gives 0.5 and so the value 50. Left of the
    // control gives 0, right of it 100.
    const double fraction = ControlWidth > 0 ? (x - ControlLeft) / double(ControlWidth) : 0;
    const int32_t v = SafeInt(std::clamp(fraction * 100, 0.0, 100.0));
    // During a control drag LastX holds this value from 0 to 100, not a pixel.
    LastX = v;
    switch (m->item[static_cast<size_t>(selectedControl)]->Type) {
    case EffectModuleControl::kSlider:
      if (v != m->ControlValue(selectedControl).IntegerValue()) {
        m->ControlValue(selectedControl, Variant(v));
        // In non-live mode the value is stored and drawn at once, but the preview waits for the
        // release.
        if (!myProcessor->nonLiveMode)
          requestRender();
      }
      break;
    case EffectModuleControl::kRange:
      // The first step only picks the nearer end and moves nothing. For 20 and 70, v = 40 picks
      // the left; v = 45 is equally far from both, and a tie goes to the right.
      if (dubSliderValues[0] == -1) {
        dubSliderValues[0] =
            std::abs(v - dubSliderValues[1]) < std::abs(v - dubSliderValues[2]) ? 0 : 1;
      } else {
        int32_t& moved = dubSliderValues[dubSliderValues[0] == 0 ? 1 : 2];
        if (v != moved) {
          moved = v;
          m->ControlValue(selectedControl,
                          Variant(Pair::Create(dubSliderValues[1], dubSliderValues[2])));
          if (!myProcessor->nonLiveMode)
            requestRender();
        }
      }
      break;
    default:
      break;
    }
    QRegion rows;
    for (int32_t k = 0; k < m->ControlCount(); ++k)
      if (shownValue(*m, k) != shown[static_cast<size_t>(k)])
        rows |= changedPart(*m, k);
    // With a render to come, the rows wait for it.
    if (renderPending_)
      rowsPending_ |= rows;
    else if (!rows.isEmpty())
      update(rows);
    return;
  }
  case 1:
  case 3:
    // The paint and the release take the drop position from here.
    LastY = y;
    if (myDisplay)
      myDisplay->blockRefresh = true;
    Repaint();
    return;
  default:
    return;
  }
}

void EffectStackEditor::Event_MouseUp(int x, int) {
  if (!myProcessor) {
    mouseStatus = 0;
    return;
  }
  const effectModuleRef m = entry(selectedEffect);
  switch (mouseStatus) {
  case 1: {
    // Uses the position of the last drag step, and mouseStatus must still be 1 so that the moved
    // entry counts as a single row. Taking the entry out shifts those after it up by one: entry 1
    // dropped on row 4 goes to index 3.
    int32_t w = rowAtXY(x, LastY);
    if (selectedEffect < w)
      --w;
    if (m)
      Q_EMIT ItemMoved(m.get(), selectedEffect, w);
    // Below the last row w is -1, which is passed on as it stands; the selection then goes to the
    // last index.
    myProcessor->ChangeItemOrder(selectedEffect, w);
    if (w == -1)
      w = count();
    selectedEffect = w;
    myProcessor->SelectEffect(w);
    render();
    Q_EMIT Changed();
    RecalibrateScrollBar();
    break;
  }
  case 2:
    if (m && selectedControl >= 0 && selectedControl < m->ControlCount()) {
      switch (m->item[static_cast<size_t>(selectedControl)]->Type) {
      case EffectModuleControl::kSlider:
      case EffectModuleControl::kRange:
        // Replaces a render still waiting from the drag, and is the only one in non-live mode.
        render();
        break;
      case EffectModuleControl::kColorWell:
        Q_EMIT ColorWellClicked(selectedControl);
        break;
      case EffectModuleControl::kCheckBox:
        Q_EMIT ItemValueChanged(m.get());
        // Check boxes and push buttons act on release, so the press only shows them as pushed.
        m->ControlValue(selectedControl, Variant(!m->ControlValue(selectedControl).BooleanValue()));
        render();
        break;
      case EffectModuleControl::kPushButton:
        Q_EMIT ItemValueChanged(m.get());
        // The module's answer tells whether the push calls for a new preview.
        if (m->PushButton(selectedControl))
          render();
        break;
      default:
        break;
      }
    }
    Q_EMIT Changed();
    break;
  case 3:
    if (m) {
      Q_EMIT ItemValueChanged(m.get());
      m->ResetSettings();
    }
    render();
    Q_EMIT Changed();
    break;
  default:
    break;
  }
  mouseStatus = 0;
  Repaint();
}

// Moves the bar by whole steps and reports false even when it scrolled.
bool EffectStackEditor::Event_MouseWheel(int, int, int, int deltaY) {
  if (scrolling())
    myScrollBar->setValue(myScrollBar->value() + deltaY * myScrollBar->singleStep());
  return false;
}

void EffectStackEditor::wheelEvent(QWheelEvent* e) {
  const QPoint notches = wheel_.Take(*e);
  const QPoint at = e->position().toPoint();
  if (!notches.isNull())
    Event_MouseWheel(at.x(), at.y(), notches.x(), notches.y());
  // Ignored in every case, so Qt also offers the event to the parent.
  e->ignore();
}

bool EffectStackEditor::Event_KeyDown(const std::string& key) {
  if (myProcessor && key.size() == 1) {
    switch (key[0]) {
    case kUpArrow:
      // Stops at the first entry; with nothing selected (-1) it selects entry 0.
      selectedEffect = std::max(selectedEffect - 1, 0);
      myProcessor->SelectEffect(selectedEffect);
      break;
    case kDownArrow:
      // Stops at the last index; in an empty list, where count() is -1, the selection stays at -1.
      selectedEffect = std::min(selectedEffect + 1, count());
      myProcessor->SelectEffect(selectedEffect);
      break;
    case kSpace:
      if (const effectModuleRef m = myProcessor->SelectedEffect()) {
        // Recorded and marked as the enable box is.
        Q_EMIT itemEnabledChanged(m.get());
        m->Enabled(!m->Enabled());
        render(true);
        Q_EMIT Changed();
      }
      break;
    default:
      break;
    }
  }
  // Other keys are reported as handled too, and lead to nothing but a repaint.
  Repaint();
  return true;
}
