/*
 * Lays out a path as a row of items, with optional back and forward buttons, and paints it. layOut
 * fills buttonWidths, hidden_, collapsed_ and shown_, which painting, hit tests and the key walk
 * then read. A press or drag just marks a place in selectedID; release acts on it, raising Action
 * for an item or stepping through the history. history and future are stacks of FullPath
 * snapshots, and a step takes one from the first stack and saves the current path on the other.
 */
#include "uikit/controls/ifkPathBar.h"

#include <algorithm>
#include <cmath>

#include "platform/framework/Exceptions.h"
#include "platform/framework/SystemColors.h"
#include "platform/framework/Text.h"
#include "uikit/controls/ifkColors.h"
#include "uikit/windows/InterfaceKitSupport.h"

using namespace InterfaceKitSupport;

namespace {

int truncated(double v) {
  return SafeInt(std::trunc(v));
}

// A context to measure captions with outside a paint.
Graphics& measuring() {
  // Kept for the life of the program. One pixel is enough, since the picture serves to measure
  // text and is not shown.
  static PictureRef p = Picture::Create(1, 1, 32);
  return p->graphics();
}

} // namespace

ifkPathBar::ifkPathBar(QWidget* parent) : Canvas(parent) {}

void ifkPathBar::Style(int32_t style) {
  mStyle = style;
  Update();
}

void ifkPathBar::Background(bool on) {
  mBackground = on;
  Update();
}

void ifkPathBar::hasNavButtons(bool on) {
  mhasNavButtons = on;
  Update();
}

int32_t ifkPathBar::iconSize() const {
  switch (mStyle) {
  case 1:
    return 14;
  case 2:
  case 3:
    return 16;
  default:
    return 0;
  }
}

void ifkPathBar::Event_Open() {
  EraseBackground = false;
  // A stop of the Tab walk; a click, as on a button, leaves the keys where they were.
  setFocusPolicy(Qt::TabFocus);
  UseFocusRing = false;
  createbGaphics();
  navIcons[0] = buttonIcon(ifkButtonIconID::ArrowLeft);
  navIcons[1] = buttonIcon(ifkButtonIconID::ArrowRight);
  if (Open)
    Open();
}

// layOut measures with the font g carries, so Update calls this first. The defaults are written
// anew because the measuring context is kept between calls and may hold another style's font.
void ifkPathBar::setFont(::Graphics& g) const {
  g.TextFont = "System";
  g.TextSize = 0;
  if (mBackground && mStyle == 1) {
    g.TextFont = "SmallSystem";
    g.TextSize = 11;
  } else if (mBackground && mStyle == 2) {
    g.TextFont = "System";
    g.TextSize = 12;
  }
}

// Makes the row fit in stages: captions go from the root onward, then whole items, then the last
// caption is cut. In the result buttonWidths[0] is the left edge of the row and buttonWidths[i +
// 1] the width of item i, 0 when it is hidden.
void ifkPathBar::layOut(::Graphics& g) {
  const int32_t start = mhasNavButtons ? 72 : 5;
  // The left start plus 5 pixels on the right: a bar 400 wide leaves 323 with buttons and 390
  // without.
  const int32_t available = Width() - (mhasNavButtons ? 77 : 10);
  std::vector<double> captions;
  int32_t total = 0;
  for (const auto& it : item) {
    const double w = it ? g.StringWidth(it->Caption) : 0;
    captions.push_back(w);
    total = truncated(total + 24 + w);
    if (it && it->icon)
      total += iconSize() + 2;
  }
  const size_t n = item.size();
  collapsed_.assign(n, false);
  hidden_.assign(n, false);
  shown_.clear();
  for (const auto& it : item)
    shown_.push_back(it ? it->Caption : std::string());
  // The captions go from the root onward, all but the current item's.
  for (size_t i = 0; i + 1 < n && total > available; ++i) {
    // Captions of 60, 80 and 70 without icons make 282. With 200 available, dropping the first
    // leaves 222 and dropping the second 142, where the loop stops.
    total = truncated(total - captions[i]);
    collapsed_[i] = true;
  }
  // The width without a caption: 24, or with an icon of 16 pixels 42, which adds the icon and a
  // gap of 2.
  auto base = [&](size_t i) { return item[i] && item[i]->icon ? iconSize() + 26 : 24; };
  auto width = [&](size_t i) {
    const bool caption = item[i] && !collapsed_[i] && !item[i]->Caption.empty();
    return caption ? truncated(base(i) + captions[i]) : base(i);
  };
  auto row = [&] {
    int32_t sum = 0;
    for (size_t i = 0; i < n; ++i)
      sum += hidden_[i] ? 0 : width(i);
    return sum;
  };
  // The items leave from the root until the current item's caption has room
  // for a few letters; it is cut short to what fits, and while even that row
  // is too wide more items leave, so that the current item always shows.
  if (n > 0 && row() > available) {
    const size_t last = n - 1;
    // What is left for the last caption after the other visible items and the last item's own
    // base. With 100 available and one other item of 24, that is 100 - 24 - 24 = 52.
    auto captionRoom = [&] { return available - (row() - width(last)) - base(last); };
    // A caption shorter than the sample asks just for its own width, so no more items are hidden
    // than it needs.
    const int32_t wanted = std::min(truncated(captions[last]), truncated(g.StringWidth("Mmmm…")));
    for (size_t i = 0; i < last && captionRoom() < wanted; ++i)
      hidden_[i] = true;
    const int32_t room = captionRoom();
    std::string cut = room > 0 ? ClipString(g, shown_[last], room) : std::string();
    // The clipped text is measured again, and a round drops one letter before the ellipsis:
    // "Docu…" becomes "Doc…".
    while (Len(cut) > 1 && g.StringWidth(cut) > room)
      cut = ::Left(cut, Len(cut) - 2) + "…";
    if (Len(cut) > 1) {
      shown_[last] = cut;
      captions[last] = g.StringWidth(cut);
    } else {
      collapsed_[last] = true;
    }
  }
  // Runs after the cut, because width now counts the shortened caption. The last item is outside
  // the loop and so stays even when it alone is too wide.
  for (size_t i = 0; i + 1 < n && row() > available; ++i)
    hidden_[i] = true;
  buttonWidths.assign(n + 1, 0);
  buttonWidths[0] = start;
  for (size_t i = 0; i < n; ++i)
    buttonWidths[i + 1] = hidden_[i] ? 0 : width(i);
}

void ifkPathBar::Update() {
  // Before the control opens, the setters just store their values; the first layout comes later.
  if (!IsOpen())
    return;
  if (mStyle == 0)
    mStyle = 2;
  ::Graphics& g = measuring();
  setFont(g);
  layOut(g);
  // This merely schedules the paint. The layout above is already new, so a click that comes before
  // the paint meets the new items.
  QWidget::update();
}

void ifkPathBar::Event_Paint(::Graphics& g) {
  if (mStyle == 0)
    mStyle = 2;
  draw(g);
}

void ifkPathBar::draw(::Graphics& g) {
  const ifkThemeState enabled = EnabledStatus(this);
  // Background.
  if (mBackground && mStyle == 1) {
    setFont(g);
    DrawGradient(&g, 0, 0, Width(), Height(), RGB(0xDC, 0xDC, 0xDC), RGB(0x95, 0x94, 0x95), 0);
  } else if (mBackground && mStyle == 2) {
    setFont(g);
    g.ForeColor = enabled == ifkThemeState::Active ? RGB(0xD6, 0xDD, 0xE5) : FillColor();
    g.FillRect(0, 0, Width(), Height());
  } else if (!mBackground) {
    g.ClearRect(0, 0, Width(), Height());
  }
  // Measured again with the paint's own context, so the widths fit the text as it is drawn here.
  layOut(g);

  // The code below uses the pictures 0 to 8 by index. Without the full set the navigation buttons
  // and the style 1 segments are left out, while item icons and captions still show.
  const bool haveArt = bGraphics.size() == 9;
  // Navigation buttons.
  if (mhasNavButtons && haveArt) {
    g.UseOldRenderer = true;
    const bool backPressed = selectedID == kBackButton;
    if (backPressed) {
      g.DrawPicture(*bGraphics[4], 9, 5);
      g.DrawPicture(*bGraphics[5], 13, 5, 23, 19);
    } else {
      g.DrawPicture(*bGraphics[0], 9, 5);
      g.DrawPicture(*bGraphics[1], 12, 5, 24, 19);
    }
    const bool forwardPressed = selectedID == kForwardButton;
    if (forwardPressed) {
      g.DrawPicture(*bGraphics[8], FutureButtonLeft() + 23, 5);
      g.DrawPicture(*bGraphics[5], FutureButtonLeft(), 5, 23, 19);
    } else {
      g.DrawPicture(*bGraphics[2], FutureButtonLeft() + 24, 5);
      g.DrawPicture(*bGraphics[1], FutureButtonLeft(), 5, 24, 19);
    }
    g.ForeColor = RGB(0x3F, 0x40, 0x3F);
    g.DrawLine(35, 5, 35, 22);
    auto navIcon = [&](int index, bool empty, bool pressed, int x, int y) {
      const PictureRef& icon = navIcons[static_cast<size_t>(index)];
      if (!icon)
        return;
      // An empty stack greys its arrow, in step with ButtonAtXY, which reports no hit on that
      // button.
      if (enabled == ifkThemeState::Inactive || empty)
        g.DrawPicture(*AsDisabledIcon(*icon), x, y);
      else if (pressed)
        g.DrawPicture(*AsPressedIcon(*icon), x, y);
      else
        g.DrawPicture(*icon, x, y);
    };
    if (navIcons[0]) {
      // Centred in 27 by 18 pixels from 9, 5: an arrow 9 wide lands at x 18, and the other, placed
      // from the same numbers, at 45.
      const int x = (27 - navIcons[0]->Width()) / 2 + 9;
      const int y = (18 - navIcons[0]->Height()) / 2 + 5;
      navIcon(0, history.empty(), backPressed, x, y);
      navIcon(1, future.empty(), forwardPressed, x + 27, y);
    }
    g.UseOldRenderer = false;
  }

  // Items.
  const Color textColour =
      enabled == ifkThemeState::Active ? ifkColors::TextActive() : ifkColors::TextDisabled();
  int32_t x = buttonWidths[0];
  for (size_t i = 0; i < item.size(); ++i) {
    const SegmentViewPieceRef& it = item[i];
    const int32_t w = buttonWidths[i + 1];
    if (!it || hidden_[i]) {
      // A hidden item adds 0 here, while a null one adds its 24 pixels and leaves a gap.
      x += w;
      continue;
    }
    const bool pressed = selectedID == static_cast<int32_t>(i);
    // An item whose left neighbour is hidden begins the visible row, so it takes the opening
    // picture and not a joint.
    const bool first = i == 0 || hidden_[i - 1];
    if (mStyle == 1 && haveArt) {
      g.UseOldRenderer = true;
      if (first)
        g.DrawPicture(*bGraphics[pressed ? 4 : 0], x, 5);
      else {
        // The joint belongs to two items, so its picture depends on both: 6 when the left one is
        // pressed, 7 when this one is, 3 when neither is.
        const bool before = selectedID == static_cast<int32_t>(i) - 1;
        g.DrawPicture(*bGraphics[before ? 6 : pressed ? 7 : 3], x - 5, 5);
      }
      if (w - 6 > 0)
        g.DrawPicture(*bGraphics[pressed ? 5 : 1], x + 3, 5, w - 6, 19);
      if (i + 1 == item.size())
        g.DrawPicture(*bGraphics[pressed ? 8 : 2], x + w - 3, 5);
      g.UseOldRenderer = false;
    }
    int32_t textStart = x + 12;
    if (it->icon) {
      // Wide pictures shrink and narrow ones are not enlarged. In style 2 a picture 32 wide is
      // drawn at 16, with its top at 1 + 5 = 6.
      const int32_t size = std::min(iconSize(), it->icon->Width());
      const int32_t top = (18 - size) / 2 + 5;
      PictureRef shown = it->icon;
      if (enabled == ifkThemeState::Inactive)
        shown = AsDisabledIcon(*it->icon);
      else if (pressed)
        shown = AsPressedIcon(*it->icon);
      g.DrawPicture(*shown, x + 12, top, size, size);
      // Counts the reserved size, not the drawn one, as layOut does. With 16 the caption starts 30
      // pixels in, and 12 of the 42 remain after it.
      textStart = x + iconSize() + 14;
    }
    if (!collapsed_[i]) {
      const double ascent = g.TextAscent();
      const double textHeight = g.TextHeight();
      // Centres the text in the 18 pixels from y 5: a height of 14 and an ascent of 11 give 2 + 11
      // + 5 = 18.
      const int32_t baseline = truncated((18 - textHeight) / 2 + ascent + 5);
      if (mStyle == 2 && pressed) {
        g.ForeColor = ifkColors::iAppsHighLightColor();
        g.FillRoundRect(textStart - 3, baseline - ascent, truncated(g.StringWidth(shown_[i]) + 6),
                        textHeight, textHeight, textHeight);
      }
      g.ForeColor = textColour;
      g.DrawString(shown_[i], textStart, baseline);
    }
    if (mStyle == 2 && i + 1 < item.size()) {
      g.ForeColor = textColour;
      g.FillPolygon({double(x + w - 4), 12, double(x + w), 14, double(x + w - 4), 16});
    }
    x += w;
  }

  // The frame comes after the items, so they cannot paint over it.
  if (mBackground) {
    g.ForeColor = ifkColors::FrameActive();
    g.DrawRect(0, 0, Width(), Height());
    if (mStyle == 1) {
      g.ForeColor = RGB(0x53, 0x53, 0x53);
      g.DrawLine(0, Height() - 1, Width(), Height() - 1);
    }
  }
  if (hasFocus() && enabled == ifkThemeState::Active)
    if (const int32_t at = focused(); at != -1)
      if (QPainter* p = g.Handle())
        DrawFocusRing(*p, stopBounds(at), palette());
}

// The places the arrow keys visit, from left to right; a button with an empty stack is not one.
// hidden_ can be shorter than item after an AddItem without redraw, hence the second bound.
std::vector<int32_t> ifkPathBar::stops() const {
  std::vector<int32_t> out;
  if (mhasNavButtons && !history.empty())
    out.push_back(kBackButton);
  if (mhasNavButtons && !future.empty())
    out.push_back(kForwardButton);
  for (size_t i = 0; i < item.size() && i < hidden_.size(); ++i)
    if (item[i] && !hidden_[i])
      out.push_back(static_cast<int32_t>(i));
  return out;
}

int32_t ifkPathBar::focused() const {
  const std::vector<int32_t> all = stops();
  if (all.empty())
    return -1;
  // A focus_ that matches no stop, such as -1 or an item that has gone, falls back to the last
  // stop.
  return std::find(all.begin(), all.end(), focus_) != all.end() ? focus_ : all.back();
}

QRect ifkPathBar::stopBounds(int32_t stop) const {
  if (stop == kBackButton)
    return QRect(9, 5, 27, 19);
  if (stop == kForwardButton)
    return QRect(FutureButtonLeft(), 5, 27, 19);
  // Adds up the slots before the stop: with buttonWidths 5, 40, 60, stop 1 starts at 45 and is 60
  // wide.
  int32_t left = buttonWidths.empty() ? 0 : buttonWidths[0];
  for (int32_t i = 0; i < stop && static_cast<size_t>(i + 1) < buttonWidths.size(); ++i)
    left += buttonWidths[static_cast<size_t>(i) + 1];
  const size_t slot = static_cast<size_t>(stop) + 1;
  return QRect(left, 5, slot < buttonWidths.size() ? buttonWidths[slot] : 0, 19);
}

int32_t ifkPathBar::ButtonAtXY(int32_t x, int32_t y) const {
  if (y < 5 || y > 23)
    return -1;
  if (mhasNavButtons) {
    if (x >= 9 && x <= 36 && !history.empty())
      return kBackButton;
    if (x >= FutureButtonLeft() && x <= FutureButtonLeft() + 27 && !future.empty())
      return kForwardButton;
  }
  int32_t left = buttonWidths.empty() ? 0 : buttonWidths[0];
  for (size_t i = 1; i < buttonWidths.size(); ++i) {
    // Both edges count and the left item wins: with buttonWidths 5, 40, 60, x 45 is item 0 and x
    // 46 item 1. The test for 0 keeps a hidden item from matching a single pixel.
    if (buttonWidths[i] > 0 && left <= x && x <= left + buttonWidths[i])
      return static_cast<int32_t>(i) - 1;
    left += buttonWidths[i];
  }
  return -1;
}

bool ifkPathBar::Event_MouseDown(int x, int y) {
  const int32_t hit = ButtonAtXY(x, y);
  // Style 1 takes a press even where nothing is hit, so a drag can still move onto an item. Style
  // 2 takes a press on an item just for a contextual click.
  const bool taken = hit == kBackButton || hit == kForwardButton || mStyle == 1 ||
                     (mStyle == 2 && IsContextualClick());
  if (!taken)
    return false;
  selectedID = hit;
  Update();
  return true;
}

void ifkPathBar::Event_MouseDrag(int x, int y) {
  // Off the items this gives -1, so a release there raises nothing.
  const int32_t hit = ButtonAtXY(x, y);
  if (hit != selectedID) {
    selectedID = hit;
    Update();
  }
}

void ifkPathBar::Event_MouseUp(int x, int y) {
  release(ButtonAtXY(x, y));
}

bool ifkPathBar::Event_KeyDown(const std::string& key) {
  const std::vector<int32_t> all = stops();
  if (all.empty())
    return false;
  // focused returns one of these stops when there are some, so the search succeeds and at can be
  // dereferenced below.
  const auto at = std::find(all.begin(), all.end(), focused());
  if (key == "\x1c" || key == "\x1d") {
    const bool left = key == "\x1c";
    // At either end the key is still consumed, though the mark stays.
    if ((left && at == all.begin()) || (!left && at + 1 == all.end()))
      return true;
    focus_ = *(left ? at - 1 : at + 1);
    Update();
    return true;
  }
  if (key == " " || key == "\r" || key == "\x03") {
    // Pressed as a click presses it; the mark then rests on the new place.
    const int32_t pressed = *at;
    focus_ = -1;
    release(pressed);
    return true;
  }
  return false;
}

void ifkPathBar::Event_GotFocus() {
  focus_ = -1;
  Update();
}

void ifkPathBar::Event_LostFocus() {
  Update();
}

// Shared by mouse and keys. selectedID goes back to -1 after the handlers have run, and the last
// Update then clears the pressed look.
void ifkPathBar::release(int32_t hit) {
  selectedID = hit;
  if (selectedID == kBackButton) {
    GoBack();
  } else if (selectedID == kForwardButton) {
    GoForward();
  } else if (selectedID >= 0) {
    Update();
    // The layout may be older than the path: a slot whose item is gone raises nothing.
    if (static_cast<size_t>(selectedID) < item.size() && Action)
      Action(item[static_cast<size_t>(selectedID)]);
  }
  selectedID = -1;
  Update();
}

void ifkPathBar::RemoveWholePath() {
  // The layout keeps its old slots until the next AddItem or Update; history and future stay as
  // they are.
  item.clear();
}

void ifkPathBar::AddItem(const std::string& caption, const PictureRef& icon, const Variant& tag) {
  auto piece = std::make_shared<SegmentViewPiece>();
  piece->Caption = caption;
  piece->icon = icon;
  piece->Tag = tag;
  AddItem(piece, true);
}

void ifkPathBar::AddItem(const SegmentViewPieceRef& piece, bool redraw) {
  item.push_back(piece);
  // One slot more than there are items, for the left edge. A new slot is 0 wide, so ButtonAtXY
  // passes over it until it is measured.
  buttonWidths.resize(item.size() + 1, 0);
  if (redraw)
    Update();
}

void ifkPathBar::Insert(int32_t index, const SegmentViewPieceRef& piece, bool redraw) {
  // An index equal to the size appends; others out of range throw before the path changes.
  if (index < 0 || index > static_cast<int32_t>(item.size()))
    throw OutOfBoundsException("ifkPathBar.Insert: index " + std::to_string(index));
  item.insert(item.begin() + index, piece);
  buttonWidths.resize(item.size() + 1, 0);
  if (redraw)
    Update();
}

CollectionRef ifkPathBar::FullPath(int32_t scrollPosition) const {
  CollectionRef snapshot = Collection::Create();
  // Collections count from 1, so the scroll position is element 1 and the root item element 2;
  // three items make four elements.
  snapshot->Add(Variant(scrollPosition));
  for (const auto& it : item)
    snapshot->Add(Variant(it));
  return snapshot;
}

void ifkPathBar::FullPath(const CollectionRef& snapshot) {
  FullPath(snapshot, false);
}

void ifkPathBar::FullPath(const CollectionRef& snapshot, bool fromHistory) {
  const Collection& s = Deref(snapshot);
  // Parse first: every element after the scroll position must be a path item.
  std::vector<SegmentViewPieceRef> pieces;
  for (int i = 2; i <= s.Count(); ++i) {
    SegmentViewPieceRef p = s.Item(i).As<SegmentViewPiece>();
    if (!p)
      throw TypeMismatchException("ifkPathBar.FullPath: element " + std::to_string(i) +
                                  " is no path item");
    pieces.push_back(p);
  }
  // An equal length with the same caption and tag on the last item counts as the same path, which
  // keeps a repeated call from adding history. next cannot be null, as the loop above has thrown
  // by then.
  if (pieces.size() == item.size()) {
    if (pieces.empty())
      return;
    const SegmentViewPieceRef &now = item.back(), &next = pieces.back();
    if (now && TextEquals(now->Caption, next->Caption) && now->Tag == next->Tag)
      return;
  }
  // Saves the path before it is replaced. A step has already updated both stacks, and AddHistory
  // would empty future under it.
  if (!fromHistory)
    AddHistory(0);
  item = std::move(pieces);
  buttonWidths.resize(item.size() + 1, 0);
  Update();
}

void ifkPathBar::AddHistory(int32_t scrollPosition) {
  if (!item.empty())
    history.push_back(FullPath(scrollPosition));
  // A new path ends the way forward: from A to B, back to A, then to C leaves A in history and
  // drops B from future.
  future.clear();
}

void ifkPathBar::GoBack() {
  step(history, future);
}

void ifkPathBar::GoForward() {
  step(future, history);
}

void ifkPathBar::step(std::vector<CollectionRef>& from, std::vector<CollectionRef>& to) {
  if (!from.empty()) {
    // Kept in a reference of its own, since pop_back destroys the entry.
    const CollectionRef taken = from.back();
    from.pop_back();
    // Saved before FullPath replaces the path. With A and B in history and C showing, going back
    // leaves A in history, shows B and puts C in future.
    to.push_back(FullPath(GetCurrentScrollPosition ? GetCurrentScrollPosition() : 0));
    FullPath(taken, true);
    // Element 1 is the scroll position stored when that path was left, so the owner can restore
    // it.
    if (NavButtonClicked && !item.empty())
      NavButtonClicked(item.back()->Tag, taken->Item(1).IntegerValue());
  }
  // FullPath can return early without a redraw, yet the stacks have changed and with them the look
  // of the buttons.
  Update();
}
