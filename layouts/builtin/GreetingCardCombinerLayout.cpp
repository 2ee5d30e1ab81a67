/*
 * Works out the front panel's box in drawing coordinates, asks OptimizedPicture for the image
 * turned to fit it, and centres the result there. Paged printing measures from the paper and its
 * margins, other drawing from the halves of g.
 */
#include "layouts/builtin/GreetingCardCombinerLayout.h"

#include <cstdlib>

#include "layouts/CombinerItemRef.h"
#include "layouts/CombinerRenderingOptions.h"
#include "platform/framework/Graphics.h"
#include "platform/framework/Text.h"

GreetingCardCombinerLayout::GreetingCardCombinerLayout() {
  Name = kName();
}

bool GreetingCardCombinerLayout::CustomApply(Graphics& g, const Dictionary& items,
                                             const CombinerRenderingOptions& options) {
  int halfWidth = 0, halfHeight = 0, marginShift = 0, topMargin = 0;
  const PrinterSetup* setup = options.PageSetup.get();
  // The paper's geometry is in the printer's units: a page drawn into a
  // picture (an export) takes the picture's own.
  if (options.isPrinting && setup && g.Paged()) {
    halfWidth = SafeInt(setup->PageWidth() / 2.0 + setup->PageLeft());
    halfHeight = SafeInt(setup->PageHeight() / 2.0 + setup->PageTop());
    const int leftMargin = std::abs(setup->PageLeft());
    topMargin = std::abs(setup->PageTop());
    const int rightMargin = setup->PageWidth() - (setup->Width() + leftMargin);
    marginShift = leftMargin < rightMargin ? rightMargin - leftMargin : 0;
  } else {
    halfWidth = SafeInt(g.Width() / 2.0);
    halfHeight = SafeInt(g.Height() / 2.0);
  }
  // Without a page setup the paper's edge is taken to be the printable area's.
  const int pageLeft = setup ? setup->PageLeft() : 0;
  // A wider right margin shifts the box to keep it centred on its panel. With PageWidth 850, Width
  // 800 and PageLeft -20, marginShift is 10 and halfWidth 405: a single fold on a g 800 wide spans
  // 10 to 800, around the paper's middle at 405; a double fold spans 10 to 375, the middle of the
  // panel from -20 to 405.
  const int boxWidth =
      Folds == 1 ? g.Width() - marginShift : halfWidth - 2 * marginShift + pageLeft;
  const int boxHeight = halfHeight - topMargin;
  if (!items.HasKey(0) || (Folds != 1 && Folds != 2))
    return true;
  auto image = items.Value(0).As<CombinerItemRef>();
  if (!image)
    return true;
  PictureRef picture =
      image->OptimizedPicture(boxWidth, boxHeight, 180, options, Folds == 1 ? 90 : 270);
  if (picture)
    g.DrawPicture(*picture, SafeInt(marginShift + (boxWidth - picture->Width()) / 2.0),
                  SafeInt((boxHeight - picture->Height()) / 2.0));
  return true;
}
