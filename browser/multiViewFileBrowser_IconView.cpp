// The icon grid: its geometry, painting, labels, scroll bar and hit test.
#include <QIcon>
#include <QPainter>
#include <cmath>

#include "browser/IBrowserPhotoLibrary.h"
#include "browser/multiViewFileBrowser.h"
#include "platform/framework/SystemColors.h"
#include "platform/framework/Text.h"
#include "uikit/controls/ifkColors.h"

namespace {

// Walks the cells as the grid places them: (x, y) of each cell in turn.
template <typename Visit>
void walkCells(const multiViewFileBrowser::Grid& grid, int width, int count, Visit visit) {
  // The pen starts at the left margin and moves one cell right at a time, and the wrap test gives
  // the same columns as Grid::N. With M 14, CW 104 and width 500, the cell after x 326 would end
  // at 534, past 486, so the fifth cell starts a new row.
  int x = grid.M;
  int y = grid.y0;
  for (int i = 0; i < count; ++i) {
    if (!visit(i, x, y))
      return;
    x += grid.CW;
    if (width - grid.M < x + grid.CW) {
      x = grid.M;
      y += grid.CH;
    }
  }
}

// Measured on a small scratch picture, so a grid can be laid out when no paint is under way. The
// font and size must match those of IconView_Paint, or hit tests would work with other row heights
// than the drawn ones.
void measure(int S, int& T, int& A) {
  Picture scratch(10, 10, 32);
  ::Graphics g(scratch);
  g.TextFont = "System";
  g.TextSize = multiViewFileBrowser::LabelPointSize(S);
  T = static_cast<int>(g.TextHeight());
  A = static_cast<int>(g.TextAscent());
}

} // namespace

// Scales by the width first and by the height when that comes out too tall; small pictures are
// enlarged as well. A 128 by 64 picture in a square of 64 gives 64 by 32 at (0, 16). Both w and h
// must be above zero, which the callers test first.
QRect multiViewFileBrowser::FitInSquare(int side, int w, int h) {
  double scale = double(side) / w;
  if (h * scale > side)
    scale = double(side) / h;
  const int dw = static_cast<int>(w * scale);
  const int dh = static_cast<int>(h * scale);
  return {(side - dw) / 2, (side - dh) / 2, dw, dh};
}

int multiViewFileBrowser::LabelPointSize(int S) {
  return S > 64 ? 13 : S > 20 ? 11 : 9;
}

// With S 64, width 500, text height 15 and 10 entries, CW is 104, CH 102, N 4, and the 3 rows make
// CT 326. Centred columns get a margin of 42, others 14. It reads no widget, so callers pass the
// scroll value and text sizes in.
multiViewFileBrowser::Grid multiViewFileBrowser::LayoutGrid(int S, int width, int height, int count,
                                                            bool hAlign, int scroll, int textHeight,
                                                            int ascent) {
  Grid g;
  g.S = S;
  g.T = textHeight;
  g.A = ascent;
  const int gridSize = S + 32;
  g.CW = (S + 8) + (gridSize - S);
  g.CH = S + 8 + 2 * textHeight;
  g.LW = g.CW - 8;
  g.IX = (g.CW - S) / 2;
  // The 28 is a margin of 14 on either side. One column is kept however narrow the view is, since
  // N is a divisor below and in Cell.
  g.N = std::max(static_cast<int>(std::floor(double(width - 28) / g.CW)), 1);
  const int rows = (count + g.N - 1) / g.N;
  g.CT = g.CH * rows + 20;
  g.M = hAlign ? static_cast<int>(std::trunc((width - g.CW * g.N) / 2.0)) : 14;
  g.y0 = height < g.CT ? 10 - scroll : 10;
  return g;
}

QPoint multiViewFileBrowser::Grid::Cell(int i) const {
  return {M + (i % N) * CW, y0 + (i / N) * CH};
}

// Besides returning the grid, this refreshes gridSize and iconsPerRow; the key handler steps up
// and down by iconsPerRow.
multiViewFileBrowser::Grid multiViewFileBrowser::gridPass() {
  int T = 0, A = 0;
  measure(iconViewSize, T, A);
  Grid g = LayoutGrid(iconViewSize, IconView.width(), IconView.height(), Count(), hAlignColumns,
                      IconViewScrollbar.value(), T, A);
  gridSize = iconViewSize + 32;
  iconsPerRow = g.N;
  return g;
}

// Fills two lines word by word and drops what the second cannot hold. With LW 96, a space of 4 and
// words 40, 40 and 45 wide, the first two share a line (44 + 40 is 84) and the third, at 88 + 45,
// goes to the second.
std::pair<std::string, std::string>
multiViewFileBrowser::BreakLabel(const std::string& text, int LW, int CW,
                                 const std::function<double(const std::string&)>& width) {
  if (!(LW < width(text)))
    return {text, ""};
  const int SP = static_cast<int>(width(" "));
  std::string lines[2];
  int line = 0;
  double used = 0;
  size_t start = 0;
  for (;;) {
    const size_t end = text.find(' ', start);
    const std::string word = text.substr(start, end == std::string::npos ? end : end - start);
    const int ww = static_cast<int>(width(word));
    if (used + ww <= LW) {
      if (!lines[line].empty())
        lines[line] += " ";
      lines[line] += word;
      // The space after the word is counted already, so the next test adds only the next word's
      // own width.
      used += ww + SP;
    } else if (ww <= LW) {
      if (line == 1)
        break;
      lines[1] = word;
      used = ww + SP;
      line = 1;
    } else {
      // A word wider than the label: as many characters as fit at its mean width.
      const QString w = ReadableQString(word);
      // A word of 20 characters that is 200 wide has a mean of 10, so 9 fit in 96. The cut counts
      // QString units, not UTF-8 bytes.
      const int k = static_cast<int>(std::floor(LW / (double(ww) / std::max<int>(w.size(), 1))));
      if (line == 0 && used == 0) {
        lines[0] = w.left(k).toStdString();
        const QString rest = w.mid(k);
        lines[1] = static_cast<int>(width(rest.toStdString())) <= CW ? rest.toStdString()
                                                                     : rest.left(k).toStdString();
      } else if (line == 0) {
        lines[1] = w.left(k).toStdString();
      }
      break;
    }
    if (end == std::string::npos)
      break;
    start = end + 1;
  }
  return {lines[0], lines[1]};
}

void multiViewFileBrowser::UpdateIconView() {
  IconView.update();
}

void multiViewFileBrowser::IconViewScrollbar_ValueChanged() {
  // Painting sets the bar's maximum, which can move its value and lead here; intUpdating keeps
  // that from asking for another paint during the running one.
  if (!intUpdating)
    UpdateIconView();
  cellsMoved();
}

void multiViewFileBrowser::IconView_Paint(::Graphics& g) {
  const int S = iconViewSize;
  g.TextFont = "System";
  g.TextSize = LabelPointSize(S);
  const int W = IconView.width();
  const int H = IconView.height();
  Grid grid = LayoutGrid(S, W, H, Count(), hAlignColumns, IconViewScrollbar.value(),
                         static_cast<int>(g.TextHeight()), static_cast<int>(g.TextAscent()));
  gridSize = S + 32;
  iconsPerRow = grid.N;
  g.ForeColor = ifkColors::DocumentWindowBackground();
  g.FillRect(0, 0, W, H);
  QRect band;
  if (iconViewDragMode == 1) {
    const CGRect r = DragRect();
    band = QRect(int(r.origin.x), int(r.origin.y), int(r.size.width), int(r.size.height));
    g.ForeColor = FillColor();
    g.FillRect(band.x(), band.y(), band.width(), band.height());
  }
  intUpdating = true;
  if (H < grid.CT) {
    IconViewScrollbar.setMaximum(grid.CT - H);
    // A lower maximum can pull the value down, so y0 is worked out again from the bar. With CT 326
    // and H 300 the maximum is 26; an older value of 100 becomes 26 and y0 becomes -16.
    grid.y0 = 10 - IconViewScrollbar.value();
    IconViewScrollbar.setSingleStep(grid.CH / 2);
    IconViewScrollbar.setPageStep(H);
  } else {
    IconViewScrollbar.setMaximum(0);
    grid.y0 = 10;
  }
  intUpdating = false;

  const std::vector<bool> selectedRows = SelectedRows();
  walkCells(grid, W, Count(), [&](int i, int x, int y) {
    const Variant e = item(i);
    auto photo = e.As<IBrowserPhoto>();
    auto group = e.As<IBrowserPhotoGroup>();
    // A library photo's preview is the thumbnail pass's, kept as a file's
    // thumbnail is: the paint reads no file.
    if (!(y + grid.CH > 0 && y < H))
      return true;
    const bool selected = selectedRows[size_t(i)];
    if (selected) {
      g.ForeColor = ifkColors::IconLabelBackgroundSelected();
      g.FillRoundRect(x + grid.IX - 4, y + 2, S + 8, S + 4, 12, 12);
    }
    std::string label;
    ExtendedPictureRef image;
    IconRef icon = nullptr;
    bool dimmed = false;
    if (auto b = e.As<browserItem>()) {
      label = b->Name;
      image = b->image;
      if (!image) {
        if (!b->iconRef)
          b->GetIconRef();
        icon = b->iconRef;
      }
      dimmed = !b->Visible();
    } else if (photo) {
      label = photo->PhotoCaption();
      image = photo->KeptPreview();
    } else if (group) {
      label = group->GroupName();
      if (IBrowserPhotoRef first = group->FirstPhoto())
        image = first->KeptPreview();
    } else if (auto collection = e.As<browserItemCollection>()) {
      label = collection->Name;
    }
    if (!image && !icon) {
      if (genericIcon)
        g.DrawPicture(*genericIcon, x + grid.IX, y + 4, S, S);
    } else if (image && image->Width() > 0 && image->Height() > 0) {
      const QRect fit = FitInSquare(S, image->Width(), image->Height());
      if (PictureRef p = shownThumbnails_.Get(image->Picture()))
        g.DrawPicture(*p, x + grid.IX + fit.x(), y + 4 + fit.y(), fit.width(), fit.height());
    } else if (icon) {
      const QPixmap pm =
          IconRefGetQIcon(icon).pixmap(S, S, dimmed ? QIcon::Disabled : QIcon::Normal);
      // This draws on the underlying painter, past g's own offset, so the device origin is added
      // by hand. The target is S by S whatever size of pixmap the icon returns.
      g.Handle()->drawPixmap(
          QRectF(g.DeviceOrigin().x() + x + (grid.CW - S) / 2, g.DeviceOrigin().y() + y + 4, S, S),
          pm, pm.rect());
    }
    paintLabel(g, grid, x, y, label, dimmed, selected);
    return true;
  });

  if (iconViewDragMode == 1) {
    g.ForeColor = FillColor();
    g.DrawRect(band.x(), band.y(), band.width(), band.height());
  }
}

void multiViewFileBrowser::paintLabel(::Graphics& g, const Grid& grid, int x, int y,
                                      const std::string& text, bool dimmed, bool selected) {
  const int LT = y + grid.S + 8;
  // Drawn as plain text: a name is never markup.
  const auto [l1, l2] =
      BreakLabel(text, grid.LW, grid.CW, [&g](const std::string& s) { return g.StringWidth(s); });
  const int w1 = static_cast<int>(g.StringWidth(l1));
  const double w2f = g.StringWidth(l2);
  const int wm = std::max(w1, static_cast<int>(w2f));
  const int B = l2.empty() ? grid.T : 2 * grid.T;
  // Dimmed is tested before selected, so a selected invisible entry keeps its grey label without a
  // highlight; only the round square behind its icon shows the selection.
  if (dimmed) {
    g.ForeColor = ifkColors::TextDisabled();
  } else if (selected) {
    g.ForeColor = ifkColors::iAppsHighLightColor();
    g.FillRoundRect(static_cast<int>(x + (grid.CW - wm) / 2.0 - 4), LT, wm + 8, B, 12, 12);
    g.ForeColor = ifkColors::TextSelected();
  } else {
    g.ForeColor = ifkColors::TextActive();
  }
  g.DrawString(l1, x + (grid.CW - w1) / 2, LT + grid.A);
  if (!l2.empty())
    g.DrawString(l2, x + static_cast<int>((grid.CW - w2f) / 2), LT + grid.A + grid.T);
}

int32_t multiViewFileBrowser::itemInIconViewAtXY(int px, int py) {
  const Grid grid = gridPass();
  const int W = IconView.width();
  const int H = IconView.height();
  int found = -1;
  int x = grid.M;
  int y = grid.y0;
  for (int i = 0; i < Count(); ++i) {
    const int bottom = y + grid.CH;
    const int right = x + grid.CW;
    // The whole cell counts as a hit, margins around the icon included. The edges are inclusive,
    // so a point on the line between two cells goes to the earlier one, which is found first. Only
    // cells at least partly in view are tested, and empty space gives -1.
    if (bottom > 0 && y < H && x <= px && px <= right && y <= py && py <= bottom) {
      found = i;
      break;
    }
    if (W - grid.M < right + grid.CW) {
      x = grid.M;
      y = bottom;
    } else {
      x = right;
    }
    if (y > H)
      break;
  }
  return found;
}
