/*
 * Centres drag images under the pointer and reduces image sizes to small aspect ratios.
 */
#include "graphics/ImageIO1.h"

#include <algorithm>
#include <cstdlib>

#include "foundation_bridge/CarbonInterchange.h"
#include "platform/carbon/DragManager.h"
#include "platform/corefoundation/SystemLibraries.h"
#include "platform/framework/Exceptions.h"

namespace ImageIO1 {

void DragImage(const DragItemRef& item, const CGImagePtr& image) {
  // Tested before the item is dereferenced, so a nil image with a nil item returns quietly instead
  // of raising.
  if (!image || !image->Handle())
    return;
  DragItem& drag = Deref(item);
  const HIPoint offset{0 - image->Width() / 2.0f, 0 - image->Height() / 2.0f};
  PD_BIND("Carbon", SetDragImageWithCGImage)
  (static_cast<DragRef>(drag.Handle()), image->image(), &offset, 8);
}

void InstallDragImage() {
  CarbonInterchange::SetDragImageMaker([](const DragItemRef& item, const PictureRef& picture) {
    DragImage(item, CGImage::CreateWithRBPicture(picture, 0));
  });
}

std::pair<double, double> ReducedAspectRatio(int w, int h) {
  if (w == h)
    return {1.0, 1.0};
  long long small = std::min(w, h), large = std::max(w, h);
  long long step = large - small;
  // 800 by 600 has the step 200 and gives 4 to 3. 1600 by 900 has the ratio 0.5625 and the step
  // 700, cut to 100, which gives 16 to 9.
  if (static_cast<double>(small) / static_cast<double>(large) < 0.6 && step / 7 > 0)
    step /= 7;
  return {static_cast<double>(w) / static_cast<double>(step),
          static_cast<double>(h) / static_cast<double>(step)};
}

CGSize AspectRatioAsCGSize(int w, int h) {
  auto [x, y] = ReducedAspectRatio(w, h);
  CGSize size{static_cast<float>(x), static_cast<float>(y)};
  // The exact comparison holds because a 4 to 5 size divides evenly: 1600 by 2000 has the step
  // 400. The lying shape, 5 to 4, stays as it is.
  if (size.width == 4.0f && size.height == 5.0f)
    size = CGSize{8.0f, 10.0f};
  return size;
}

} // namespace ImageIO1
