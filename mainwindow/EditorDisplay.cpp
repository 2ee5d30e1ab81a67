/*
 * Fits the processor's preview into a back buffer, shows it, and passes mouse, wheel and key input
 * to the selected effect module. Update composes at once and repaints just what changed; an
 * ordinary paint composes for itself unless a render is running or blockRefresh holds it back.
 * Composing also sets drawX, drawY, drawW and drawH, by which the handlers place the pointer on
 * the picture, so presses, drags and moves are dropped until a picture has been composed. A
 * handler ends in render when the module's result may have changed, and in Repaint when a redraw
 * is enough.
 */
#include "mainwindow/EditorDisplay.h"

#include <QBackingStore>
#include <QPaintEvent>
#include <QWheelEvent>
#include <algorithm>

#include "engine/plumoraProcessorLite.h"
#include "platform/framework/Text.h"
#include "uikit/windows/InterfaceKitSupport.h"

namespace {

// Both sides together: a fitted preview keeps 10 pixels clear at each edge.
constexpr int kMargin = 20;
constexpr int kSettleMs = 3;
constexpr double kBeforeScale = 0.4;
const Color kGradientTop(3, 3, 3);
const Color kGradientBottom(80, 81, 96);

// Cursor situations handed to the module.
constexpr int32_t kCursorEntered = 1;
constexpr int32_t kCursorLeft = 2;
constexpr int32_t kCursorPressed = 3;
constexpr int32_t kCursorReleased = 5;

void drawFrame(Graphics& g, int32_t x, int32_t y, int32_t w, int32_t h) {
  g.ForeColor = Color(255, 255, 255);
  g.DrawRect(x, y, w, h);
}

} // namespace

EditorDisplay::EditorDisplay(QWidget* parent) : Canvas(parent) {
  // Every paint covers the whole canvas from the buffer: nothing beneath is drawn first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  // Without tracking Qt sends moves only while a button is down, and the module would get no hover
  // moves.
  setMouseTracking(true);
  settle_.setSingleShot(true);
  settle_.setInterval(kSettleMs);
  connect(&settle_, &QTimer::timeout, this, &EditorDisplay::settle);
}

void EditorDisplay::Event_Open() {
  AcceptFocus(true);
  EraseBackground = false;
  Q_EMIT Opened();
}

// Lays out and draws the buffer, and records in changed_ what a repaint must cover. With no
// picture a full compose leaves the bare gradient, while a picture-only one changes nothing and
// leaves changed_ empty.
void EditorDisplay::compose(bool pictureOnly) {
  blockRefresh = false;
  changed_ = QRect();
  const int32_t W = width();
  const int32_t H = height();
  if (W <= 0 || H <= 0)
    return;
  if (!buffer_ || buffer_->Width() != W || buffer_->Height() != H) {
    buffer_ = std::make_shared<Picture>(W, H, 32);
    // A new buffer holds no gradient yet, so a picture-only request becomes a full one.
    pictureOnly = false;
  }
  if (!pictureOnly) {
    changed_ = QRect(0, 0, W, H);
    onTop_ = nullptr;
  }
  Graphics g(*buffer_);
  if (!pictureOnly)
    InterfaceKitSupport::DrawGradient(&g, 0, 0, W, H, kGradientTop, kGradientBottom, 0);
  // Before the first render there is nothing to show.
  const bool rendered = myProcessor && myProcessor->Document && myProcessor->Document->PreviewAfter;
  const PictureRef picture = rendered ? shown_.Get(myProcessor->Preview()) : nullptr;
  if (!picture || picture->Width() < 1 || picture->Height() < 1)
    return;

  const int32_t pw = picture->Width();
  const int32_t ph = picture->Height();
  const bool exact = W == pw + kMargin && H == ph + kMargin;
  double s = 1;
  if (exact) {
    drawW = pw;
    drawH = ph;
  } else {
    // The smaller of the two ratios wins. A 1600 x 800 picture on an 820 x 620 canvas gets 800 /
    // 1600 = 0.5 and is drawn 800 x 400 at (10, 110).
    s = static_cast<double>(W - kMargin) / pw;
    if (H - kMargin < s * ph)
      s = static_cast<double>(H - kMargin) / ph;
    drawW = SafeInt(pw * s);
    drawH = SafeInt(s * ph);
  }
  const PictureRef before =
      myProcessor->Document ? shown_.Get(myProcessor->Document->PreviewBefore) : nullptr;
  const int32_t bw = before ? SafeInt(before->Width() * s * kBeforeScale) : 0;
  const int32_t bh = before ? SafeInt(s * before->Height() * kBeforeScale) : 0;
  drawX = (W - drawW) / 2;
  drawY = (H - drawH) / 2;
  if (ShowBefore) {
    // With room beside it the preview moves right to let the before picture in; otherwise it goes
    // to the right edge and the two may overlap. On an 820 wide canvas, a preview 400 wide with a
    // before picture of 160 moves from 210 to 210 + 80 + 20 = 310, and the before picture lands at
    // 130.
    if (bw + kMargin < W - drawW)
      drawX = SafeInt(drawX + bw / 2.0 + kMargin);
    else
      drawX = W - (drawW + 10);
  }

  if (!pictureOnly)
    InterfaceKitSupport::DrawDropShadow(&g, drawX, drawY, drawW, drawH, 0, 5, 5, 0);
  changed_ |= QRect(drawX, drawY, drawW, drawH);
  // The before picture may overlap the preview and is drawn over it.
  const bool beforeShown = ShowBefore && before && bw > 0 && bh > 0;
  // Only an unscaled preview with no before picture may stay out of the buffer: the paint draws
  // onTop_ last and would cover a before picture that overlaps it.
  if (drawW == pw && drawH == ph && !beforeShown) {
    onTop_ = picture;
    onTopAt_ = QRect(drawX, drawY, drawW, drawH);
  } else {
    onTop_ = nullptr;
    if (exact)
      g.DrawPicture(*picture, drawX, drawY);
    else
      g.DrawPicture(*picture, drawX, drawY, drawW, drawH);
    drawFrame(g, drawX, drawY, drawW, drawH);
  }

  if (beforeShown) {
    const int32_t bx = std::max(drawX - bw - kMargin, 10);
    const int32_t by = (H - bh) / 2;
    if (!pictureOnly)
      InterfaceKitSupport::DrawDropShadow(&g, bx, by, bw, bh, 0, 5, 5, 0);
    g.DrawPicture(*before, bx, by, bw, bh);
    drawFrame(g, bx, by, bw, bh);
    changed_ |= QRect(bx, by, bw, bh);
  }
}

void EditorDisplay::Update(bool pictureOnly) {
  compose(pictureOnly);
  // repaint paints before it returns, so fresh_ keeps Event_Paint from composing the same picture
  // a second time, and is cleared right after for later paints.
  fresh_ = true;
  if (!changed_.isEmpty())
    repaint(changed_);
  if (pictureOnly)
    settle_.start();
  fresh_ = false;
}

// The window system copies a shown picture out of the window's pixels after
// the paint, and the next paint over them first waits until it has. Between
// moves the wait costs nothing: a paint that draws nothing takes it there.
void EditorDisplay::settle() {
  QWidget* top = window();
  QBackingStore* store = top ? top->backingStore() : nullptr;
  // beginPaint may clear the region of a window with an alpha channel, and nothing here would draw
  // it again.
  if (!store || !isVisible() || top->testAttribute(Qt::WA_TranslucentBackground))
    return;
  store->beginPaint(QRect(mapTo(top, QPoint(0, 0)), size()));
  store->endPaint();
}

void EditorDisplay::Event_Resized() {
  Q_EMIT Resized();
}

void EditorDisplay::Repaint() {
  blockRefresh = false;
  update();
}

void EditorDisplay::Event_Paint(::Graphics& g) {
  const bool rendering = myProcessor && myProcessor->Running();
  // While the processor runs, the paint shows the last buffer. blockRefresh does the same for one
  // paint, but not when there is no buffer to show.
  if (!fresh_ && !rendering && (!blockRefresh || !buffer_))
    compose(false);
  blockRefresh = false;
  // A paint of the preview alone needs nothing of the buffer.
  if (buffer_ && !(onTop_ && onTopAt_.contains(painting_.boundingRect())))
    g.DrawPicture(*buffer_, 0, 0);
  if (onTop_) {
    g.DrawPicture(*onTop_, onTopAt_.x(), onTopAt_.y());
    drawFrame(g, onTopAt_.x(), onTopAt_.y(), onTopAt_.width(), onTopAt_.height());
  }
}

void EditorDisplay::paintEvent(QPaintEvent* e) {
  // Kept for Event_Paint, which is given no region of its own.
  painting_ = e->region();
  Canvas::paintEvent(e);
  painting_ = QRegion();
}

// Draws a preview held in onTop_ into the buffer first, so the caller gets the complete picture.
// onTop_ is then dropped, and the next paint takes everything from the buffer.
const PictureRef& EditorDisplay::BackBuffer() const {
  if (onTop_ && buffer_) {
    Graphics g(*buffer_);
    g.DrawPicture(*onTop_, onTopAt_.x(), onTopAt_.y());
    drawFrame(g, onTopAt_.x(), onTopAt_.y(), onTopAt_.width(), onTopAt_.height());
    onTop_ = nullptr;
  }
  return buffer_;
}

// The pointer carries no ownership: each handler asks for it anew and keeps none between events.
effectModule* EditorDisplay::selected() const {
  return myProcessor ? myProcessor->SelectedEffect().get() : nullptr;
}

// The caller must have checked that drawW is above 0. With drawX 10 and drawW 800, x = 410 gives
// 0.5, and x = 0 gives -0.0125, or 0 when clamped.
float EditorDisplay::fractionX(int x, bool clamp) const {
  const double f = static_cast<double>(x - drawX) / drawW;
  return static_cast<float>(clamp ? std::clamp(f, 0.0, 1.0) : f);
}

float EditorDisplay::fractionY(int y, bool clamp) const {
  const double f = static_cast<double>(y - drawY) / drawH;
  return static_cast<float>(clamp ? std::clamp(f, 0.0, 1.0) : f);
}

void EditorDisplay::render() {
  if (myProcessor)
    myProcessor->UpdatePreview(false);
}

bool EditorDisplay::Event_MouseDown(int x, int y) {
  if (!hasFocus())
    setFocus(Qt::MouseFocusReason);
  effectModule* module = selected();
  // drawW and drawH are 0 before the first picture and 0 or less on a canvas no larger than the
  // margin; both are divisors below.
  if (!module || drawW <= 0 || drawH <= 0)
    return false;
  if (x < drawX || x > drawX + drawW || y < drawY || y > drawY + drawH)
    return false;
  LiveDragging = false;
  MouseCursor(module->MouseCursor(kCursorPressed));
  if (!module->MouseDown(fractionX(x, false), fractionY(y, false), LiveDragging))
    return false;
  if (LiveDragging)
    render();
  else
    Repaint();
  return true;
}

void EditorDisplay::Event_MouseDrag(int x, int y) {
  effectModule* module = selected();
  if (!module || drawW <= 0 || drawH <= 0)
    return;
  // Clamped, unlike a press: a drag may leave the picture, and the module then gets its nearest
  // edge.
  module->MouseDrag(fractionX(x, true), fractionY(y, true));
  if (LiveDragging)
    render();
  else
    Repaint();
}

void EditorDisplay::Event_MouseUp(int x, int y) {
  effectModule* module = selected();
  if (!module || drawW <= 0 || drawH <= 0)
    return;
  MouseCursor(module->MouseCursor(kCursorReleased));
  module->MouseUp(fractionX(x, true), fractionY(y, true));
  // Rendered whatever LiveDragging says, since a drag that was not live has only repainted so far.
  render();
}

void EditorDisplay::Event_MouseMove(int x, int y) {
  effectModule* module = selected();
  if (!module || drawW <= 0 || drawH <= 0)
    return;
  bool redraw = false;
  module->fireMouseMove(fractionX(x, false), fractionY(y, false), redraw);
  if (redraw)
    Repaint();
}

void EditorDisplay::Event_MouseEnter() {
  if (effectModule* module = selected()) {
    MouseCursor(module->MouseCursor(kCursorEntered));
    module->fireMouseEnter();
  }
}

void EditorDisplay::Event_MouseExit() {
  if (effectModule* module = selected()) {
    MouseCursor(module->MouseCursor(kCursorLeft));
    module->fireMouseExit();
  }
}

bool EditorDisplay::Event_MouseWheel(int x, int y, int deltaX, int deltaY) {
  effectModule* module = selected();
  if (!module || drawW <= 0 || drawH <= 0)
    return false;
  bool redraw = false;
  // The module gets canvas pixels here, not fractions of the picture.
  const bool taken = module->fireMouseWheel(x, y, deltaX, deltaY, redraw);
  if (redraw)
    Repaint();
  return taken;
}

bool EditorDisplay::Event_KeyDown(const std::string& key) {
  effectModule* module = selected();
  if (!module || drawW <= 0 || drawH <= 0)
    return false;
  bool live = false;
  if (!module->keyPressed(key, live))
    return false;
  if (live)
    render();
  else
    Repaint();
  return true;
}

void EditorDisplay::wheelEvent(QWheelEvent* e) {
  // Less than a whole notch gives a null point; the event is then accepted without asking the
  // module. One that the module declines is ignored, and Qt offers it to the parent.
  const QPoint notches = wheel_.Take(*e);
  const QPoint at = e->position().toPoint();
  if (notches.isNull() || Event_MouseWheel(at.x(), at.y(), notches.x(), notches.y()))
    e->accept();
  else
    e->ignore();
}
