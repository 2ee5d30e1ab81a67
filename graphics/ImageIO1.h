// Image helpers that sit beside the geometry values: a drag item's image
// and a small whole-number aspect ratio of a size.
#pragma once

#include <utility>

#include "graphics/CGImage.h"
#include "platform/coregraphics/CGGeometry.h"
#include "platform/framework/DragItem.h"

namespace ImageIO1 {

// The drag shows the image centred under the pointer (flags 8), through the
// drag manager's function bound by name from "Carbon" at the call. A nil
// image, or one without a reference, changes nothing; a nil item raises
// NilObjectException.
void DragImage(const DragItemRef& item, const CGImagePtr& image);

// Makes CarbonInterchange::DragImage give a drag the system image of a
// picture (CGImage::CreateWithRBPicture) through DragImage above.
void InstallDragImage();

// The ratio of w to h reduced by the difference of the sides (or a seventh of
// it for wide shapes), without factoring; (1, 1) for equal sides. A seventh
// that truncates to 0 falls back to the whole difference, so no part is infinite.
std::pair<double, double> ReducedAspectRatio(int w, int h);

// As ReducedAspectRatio, with (4, 5) given as (8, 10).
CGSize AspectRatioAsCGSize(int w, int h);

} // namespace ImageIO1
