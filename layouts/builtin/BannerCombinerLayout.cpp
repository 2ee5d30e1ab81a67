#include "layouts/builtin/BannerCombinerLayout.h"

#include "layouts/CombinerItemRef.h"
#include "layouts/CombinerRenderingOptions.h"
#include "platform/framework/Graphics.h"
#include "platform/framework/Text.h"

bool BannerCombinerLayout::CustomApply(Graphics& g, const Dictionary& items,
                                       const CombinerRenderingOptions& options) {
  const int64_t across = PagesHorizontally, down = PagesVertically;
  const int w = g.Width(), h = g.Height();
  // Without a page to print, there is no banner to show either.
  if (!items.HasKey(0) || across < 1 || down < 1)
    return false;
  auto image = items.Value(0).As<CombinerItemRef>();
  if (!image)
    return false;
  if (options.isPrinting) {
    // The picture the tiles were cut from before is kept for a print's second
    // pass; an image that has its file lets its full-size picture go.
    static const std::string kPrinted = "banner";
    PictureRef picture = image->Kept(kPrinted);
    if (!picture) {
      picture = image->HiRes();
      if (image->File)
        image->HiRes(nullptr);
      image->Keep(kPrinted, picture);
    }
    if (!picture)
      return false;
    const int tw = SafeInt(picture->Width() / static_cast<double>(across));
    const int th = SafeInt(picture->Height() / static_cast<double>(down));
    int64_t page = 1;
    double sy = 0;
    for (int64_t row = 1; row <= down; ++row) {
      double sx = 0;
      for (int64_t column = 1; column <= across; ++column) {
        g.DrawPicture(*picture, 0, 0, w, h, sx, sy, tw, th);
        sx += tw;
        if (page < across * down) {
          g.NextPage();
          ++page;
        }
      }
      sy += th;
    }
    return false;
  }
  PictureRef picture = image->MidRes();
  // The thumbnail stands in for a mid-size picture on its way.
  if (!picture && image->Awaits())
    picture = image->Preview;
  if (!picture)
    return false;
  const double bannerW = static_cast<double>(w) * across, bannerH = static_cast<double>(h) * down;
  double f = w / bannerW;
  if (h < f * bannerH)
    f = h / bannerH;
  const int shownW = SafeInt(bannerW * f), shownH = SafeInt(bannerH * f);
  g.DrawPicture(*picture, SafeInt((w - shownW) / 2.0), SafeInt((h - shownH) / 2.0), shownW, shownH);
  return false;
}
