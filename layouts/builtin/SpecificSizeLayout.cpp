/*
 * Fills a page with copies of the images at one size in inches. The constructor fills the preset
 * list shared by the layouts of this kind and takes its starting size from it. CustomApply turns
 * the size into pixels through the page setup, then moves one cell along the row and down the
 * page, drawing cut marks and picture at each stop.
 */
#include "layouts/builtin/SpecificSizeLayout.h"

#include "graphics/CoreGraphics.h"
#include "layouts/CombinerItemRef.h"
#include "layouts/CombinerRenderingOptions.h"
#include "platform/framework/Graphics.h"
#include "platform/framework/System.h"
#include "platform/framework/Text.h"

namespace {

// The eight cut marks of a copy at cell, each half a gap long in the gap around it.
void cutMarks(Graphics& g, const CoreGraphics::CGRect& cell, float w, float h, int gx, int gy) {
  // With gy = 20 a mark is 10 long and starts 15 above the cell, so 5 pixels of the gap stay clear
  // at either end of it.
  const int lv = SafeInt(gy * 0.5), lh = SafeInt(gx * 0.5);
  const int xl = SafeInt(cell.origin.x), xr = SafeInt(CoreGraphics::Right(cell));
  const int yt = SafeInt(cell.origin.y), yb = SafeInt(CoreGraphics::Bottom(cell));
  const int a = SafeInt(cell.origin.y - gy * 0.75);
  g.DrawLine(xl, a, xl, a + lv);
  g.DrawLine(xr, a, xr, a + lv);
  // One cell and one gap further down, where the cell below puts its own upper marks, so the two
  // coincide up to rounding.
  const int b = SafeInt(static_cast<double>(a) + h + gy);
  g.DrawLine(xl, b, xl, b + lv);
  g.DrawLine(xr, b, xr, b + lv);
  const int p = SafeInt(cell.origin.x - gx * 0.75);
  g.DrawLine(p, yt, p + lh, yt);
  g.DrawLine(p, yb, p + lh, yb);
  const int q = SafeInt(static_cast<double>(p) + w + gx);
  g.DrawLine(q, yt, q + lh, yt);
  g.DrawLine(q, yb, q + lh, yb);
}

} // namespace

SpecificSizeLayout::SpecificSizeLayout() {
  std::vector<PairRef>& presets = size();
  if (presets.empty())
    presets = {Pair::Create(2, 2),  Pair::Create(3.5, 5), Pair::Create(4, 5),  Pair::Create(5, 7),
               Pair::Create(8, 10), Pair::Create(11, 14), Pair::Create(16, 14)};
  CurrentSize = presets[1];
  Name = kName();
}

std::vector<PairRef>& SpecificSizeLayout::size() {
  static std::vector<PairRef> presets;
  return presets;
}

bool SpecificSizeLayout::CustomApply(Graphics& g, const Dictionary& items,
                                     const CombinerRenderingOptions& options) {
  const PrinterSetup* setup = options.PageSetup.get();
  // A page setup without a printable width says nothing of the page's scale.
  if (!setup || setup->Width() == 0 || !CurrentSize)
    return false;
  // Page pixels to context pixels: a context 1275 wide for a page of 2550 gives 0.5, and 3.5
  // inches at 300 per inch become 525.
  const double ratio = static_cast<double>(g.Width()) / setup->Width();
  const CoreGraphics::CGSize inches =
      CoreGraphics::CGSizeMake(CurrentSize->Left.SingleValue(), CurrentSize->Right.SingleValue());
  const auto w = static_cast<float>(inches.width * setup->HorizontalResolution() * ratio);
  const auto h = static_cast<float>(inches.height * setup->VerticalResolution() * ratio);
  const int gx = SafeInt(setup->HorizontalResolution() * 0.27 * ratio);
  const int gy = SafeInt(setup->VerticalResolution() * 0.27 * ratio);
  CoreGraphics::CGRect cell = CoreGraphics::CGRectMake(0, 0, w, h);
  cell.origin.x = static_cast<float>(gx);
  cell.origin.y = static_cast<float>(gy);
  const int n = items.Count();
  g.PenWidth = 1;
  g.PenHeight = 1;
  g.ForeColor = RGB(207, 207, 207);
  // The negated comparisons also turn away NaN, which w < 1 would let through.
  if (n == 0 || !(w >= 1) || !(h >= 1))
    return false;
  int i = 0;
  // Ends after a whole pass over the set that drew nothing, which nothing after it would change.
  bool drewThisPass = false;
  while (true) {
    if (i == n) {
      i = 0;
      if (PrintOne || !drewThisPass)
        break;
      drewThisPass = false;
    }
    System::YieldToNextThread();
    auto image = items.Value(items.Key(i)).As<CombinerItemRef>();
    PictureRef picture =
        image ? image->OptimizedPicture(SafeInt(w), SafeInt(h), 0, options, 90) : nullptr;
    // An image without a picture uses up no cell; the next one takes the place.
    if (picture) {
      cutMarks(g, cell, w, h, gx, gy);
      g.DrawPicture(*picture, SafeInt(cell.origin.x), SafeInt(cell.origin.y));
      drewThisPass = true;
      cell.origin.x = static_cast<float>(cell.origin.x + gx + w);
      // Tested after the draw, so a page narrower than one copy still gets one in each row. With
      // width 1275, w 525 and gx 40 the cells start at 40 and 605; the next, at 1170, would end at
      // 1695 and wraps.
      if (g.Width() < static_cast<double>(cell.origin.x) + w) {
        cell.origin.x = static_cast<float>(gx);
        cell.origin.y = static_cast<float>(cell.origin.y + gy + h);
        if (g.Height() < static_cast<double>(cell.origin.y) + h)
          break;
      }
    }
    ++i;
  }
  return false;
}
