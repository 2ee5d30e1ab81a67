/*
 * Draws the thumbnail strip and turns presses and wheel turns into selections, scroll bar moves
 * and calls to the host. Painting and hit testing both take their start from firstSlotLeft, so a
 * press finds the slot that was drawn there. Scrolling goes round through the host: the wheel
 * moves the host's scroll bar, the host writes tileOffset, and the next paint shifts the slots by
 * it. The bar's range depends on the item count, the category column and the strip's width, so
 * items added in a batch need updateScrollBar afterwards.
 */
#include "styles/templateSelector.h"

#include <QWheelEvent>

#include "engine/SharedZevevadOzevaru.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/PictureFile.h"
#include "platform/framework/Text.h"
#include "styles/IStylesHost.h"
#include "uikit/windows/InterfaceKitSupport.h"

namespace {

constexpr Color kHighlight(0x71, 0x75, 0x7B);
constexpr Color kShadow(0x7F, 0x7F, 0x7F);
constexpr Color kDarkText(0x3B, 0x3B, 0x3B);
constexpr Color kLightText(0xEC, 0xEA, 0xE4);
// What a disabled bar draws over its background: faded, at lower contrast.
constexpr double kDisabledTransparency = 60;

// Gives nil when there is no resources folder or no such file in it; the callers keep that nil and
// draw without the picture.
PictureRef resourcePicture(const char* name) {
  FolderItemRef resources = IStylesHost::Current().ResourcesFolder();
  FolderItemRef file = resources ? resources->Child(name) : nullptr;
  return file ? OpenResourcePicture(*file) : nullptr; // no codec plug-in at start
}

// The background stretched over the rectangle, without smoothing.
void drawBackground(::Graphics& g, const Picture& background, int width) {
  g.UseOldRenderer = true;
  g.DrawPicture(background, 0, 0, width, templateSelector::kHeight, 0, 0, background.Width(),
                background.Height());
  g.UseOldRenderer = false;
}

// The text twice, one pixel apart: first in under at y + 1, then in over at y.
void drawEmbossed(::Graphics& g, const std::string& text, double x, double y, const Color& under,
                  const Color& over) {
  g.ForeColor = under;
  g.DrawString(text, x, y + 1);
  g.ForeColor = over;
  g.DrawString(text, x, y);
}

} // namespace

templateSelector::templateSelector(QWidget* parent) : Canvas(parent) {}

templateSelector::~templateSelector() = default;

void templateSelector::Event_Open() {
  EraseBackground = false;
  UseFocusRing = false;
  // The pictures are static, so a strip that opens later finds them loaded. A load that gave nil
  // is tried again by the next strip to open.
  if (!Tiledbackground)
    Tiledbackground = resourcePicture("StyleBarbackground.png");
  if (!cutoffline)
    cutoffline = resourcePicture("StationeryCutLine.png");
  if (Open)
    Open();
}

// The scroll offset counts only while the slots overflow the width; once all fit, a leftover
// tileOffset is ignored. Ten items beside the category column need 10 * 128 + 165 = 1445 pixels:
// at width 800 and offset 200 the first slot starts at 165 - 200 = -35, at width 1500 it starts at
// 165.
int32_t templateSelector::firstSlotLeft(int32_t width) const {
  return width < Count() * kSlotWidth + categoryWidth() ? categoryWidth() - tileOffset
                                                        : categoryWidth();
}

void templateSelector::Event_Paint(::Graphics& g) {
  // Without the background nothing is drawn at all, neither thumbnails nor categories.
  if (!Tiledbackground)
    return;
  const int width = g.Width();
  drawBackground(g, *Tiledbackground, width);
  const double faded = isEnabled() ? 0 : kDisabledTransparency;
  g.Transparency = faded;
  g.TextFont = "SmallSystem";
  g.TextSize = 0;
  g.Bold = true;
  // A new width changes how far the slots overflow, so the scroll bar is sized here, on the first
  // paint after a resize.
  if (width != lastWidth) {
    updateScrollBar();
    lastWidth = width;
  }

  const double th = g.TextHeight();
  const double ascent = g.TextAscent();
  int32_t x = firstSlotLeft(width);
  for (int32_t i = 0; i < Count(); ++i, x += kSlotWidth) {
    const TemplateSelectorItem& it = item[static_cast<size_t>(i)];
    if (i == SelectedItem) {
      g.ForeColor = kHighlight;
      g.FillRoundRect(x, kSelectionTop, kSlotWidth, kSelectionHeight, kSelectionArc, kSelectionArc);
    }
    // Skips slots wholly under the category column or past the right edge, and items without a
    // picture. A slot partly under the column is drawn in full; the column is painted over it
    // later.
    if (x + kSlotWidth <= categoryWidth() || x >= width || !it.Preview)
      continue;
    const int w = it.Preview->Width(), h = it.Preview->Height();
    const int px = x + (kSlotWidth - w) / 2;
    // Picture and one line of caption are centred together in the height: a picture 80 high with
    // text 13 high starts at (123 - 80 - 13) / 2 = 15.
    const int py = static_cast<int>((kHeight - h - th) / 2);
    if (it.DropShadow) {
      g.ForeColor = kShadow;
      // The shadow shows one pixel at either side of the picture and two below it; the picture
      // then covers the rest.
      g.FillRect(px - 1, py + 2, w + 2, h);
    }
    g.DrawPicture(*it.Preview, px, py);
    const std::string caption = InterfaceKitSupport::ClipString(g, it.Caption, kCaptionWidth);
    const int baseline = static_cast<int>(py + h + ascent + th / 2);
    const int left = static_cast<int>((px + w / 2) - g.StringWidth(caption) / 2);
    if (i == SelectedItem)
      drawEmbossed(g, caption, left, baseline, kDarkText, kLightText);
    else
      drawEmbossed(g, caption, left, baseline, kLightText, kDarkText);
  }

  if (!hasCategories())
    return;
  // The column must be opaque even on a disabled strip, or the thumbnails scrolled beneath it
  // would show through. The fading returns for the category names.
  g.Transparency = 0;
  drawBackground(g, *Tiledbackground, kCategoryColumnWidth);
  if (myScrollBar && myScrollBar->value() != 0 && cutoffline)
    g.DrawPicture(*cutoffline, categoryWidth(), 0);
  g.Transparency = faded;
  g.TextFont = "System";
  g.TextSize = 0;
  g.Bold = false;
  // Measured once in the plain font, before the selected row turns bold, so all rows share one
  // spacing.
  const double rowBaseline =
      (kCategoryRowHeight - g.TextHeight()) / 2 + g.TextAscent() + kCategoryTop;
  for (size_t i = 0; i < Catergory.size(); ++i) {
    const int top = kCategoryTop + kCategoryRowHeight * static_cast<int>(i);
    const int baseline = static_cast<int>(rowBaseline) + kCategoryRowHeight * static_cast<int>(i);
    if (static_cast<int32_t>(i) == selectedCategory) {
      g.ForeColor = kHighlight;
      g.FillRoundRect(kCategoryHighlightLeft, top, kCategoryHighlightWidth, kCategoryRowHeight,
                      kCategoryRowHeight, kCategoryRowHeight);
      g.Bold = true;
      drawEmbossed(g, Catergory[i], kCategoryTextLeft, baseline, kShadow, kLightText);
      g.Bold = false;
    } else {
      drawEmbossed(g, Catergory[i], kCategoryTextLeft, baseline, kLightText, kDarkText);
    }
  }
}

bool templateSelector::Event_MouseDown(int x, int y) {
  if (x > categoryWidth()) {
    int32_t start = firstSlotLeft(Width());
    for (int32_t i = 0; i < Count(); ++i, start += kSlotWidth) {
      // Both edges count as inside, and the break gives a shared edge to the left slot: unscrolled
      // and without categories, x = 128 selects item 0. The break also ends the walk after the
      // host's handler, which may have changed the items.
      if (start <= x && x <= start + kSlotWidth) {
        if (!(ItemSelected && ItemSelected(i)))
          SelectedItem = i;
        Update();
        break;
      }
    }
  } else {
    for (int32_t i = 0; i < static_cast<int32_t>(Catergory.size()); ++i) {
      const int top = kCategoryTop + kCategoryRowHeight * i;
      if (top <= y && y <= top + kCategoryRowHeight) {
        selectedCategory = i;
        if (ChangedCategory)
          ChangedCategory(i);
        // The host may have refilled the thumbnails for the new category, so the range is worked
        // out after its handler has run.
        updateScrollBar();
        Update();
        break;
      }
    }
  }
  Update();
  return true;
}

bool templateSelector::Event_MouseWheel(int, int, int dx, int dy) {
  // A vertical turn wins over a horizontal one, so an ordinary wheel scrolls the row sideways.
  // QScrollBar keeps the new value within its range.
  const int steps = dy != 0 ? dy : dx;
  if (myScrollBar)
    myScrollBar->setValue(myScrollBar->value() + steps * myScrollBar->singleStep());
  return true;
}

void templateSelector::wheelEvent(QWheelEvent* e) {
  const QPoint notches = wheel_.Take(*e);
  const QPoint at = e->position().toPoint();
  if (!notches.isNull())
    Event_MouseWheel(at.x(), at.y(), notches.x(), notches.y());
  // Accepted even when no whole notch has come together, so the event does not go on to the parent
  // widget.
  e->accept();
}

void templateSelector::Update() {
  if (UpdateAboutToHappen)
    UpdateAboutToHappen();
  repaint(0, 0, width(), height());
}

void templateSelector::RemoveAllItems() {
  item.clear();
  updateScrollBar();
}

void templateSelector::Remove(int32_t index) {
  item.erase(item.begin() + index);
  updateScrollBar();
}

void templateSelector::updateScrollBar() {
  if (!myScrollBar)
    return;
  const int32_t total = Count() * kSlotWidth + categoryWidth();
  // With 1445 pixels of content in a width of 800 the maximum becomes 645, the offset at which the
  // last slot ends at the right edge. When all fits, the bar is touched only if it still had a
  // range.
  if (Width() < total) {
    myScrollBar->setMaximum(total - Width());
  } else if (myScrollBar->maximum() != 0) {
    myScrollBar->setMaximum(0);
    myScrollBar->setValue(0);
  }
}

void templateSelector::Add(const std::string& caption, const PictureRef& preview,
                           const Variant& tag, bool dropShadow) {
  if (!preview)
    throw NilObjectException();
  TemplateSelectorItem it;
  it.Name = caption;
  it.Caption = ShownName(caption);
  it.Tag = tag;
  it.DropShadow = dropShadow;
  // One side over 100 is enough for a scaled copy: 101 x 50 is scaled, while 100 x 100 is kept as
  // the caller's own picture object.
  it.Preview = preview->Width() > kLargestPreview || preview->Height() > kLargestPreview
                   ? SharedZevevadOzevaru::Scale(preview, kLargestPreview, kLargestPreview,
                                                 SharedZevevadOzevaru::kScaleFit)
                   : preview;
  item.push_back(std::move(it));
}
