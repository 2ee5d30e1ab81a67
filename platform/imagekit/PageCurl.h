// Page curl: the photo as a sheet whose corner is lifted and rolled back over
// a cylinder along a fold line across the corner. Where the sheet is lifted
// the background shows; the roll and the flap lying on the sheet show the
// paper's back, shaded, over what lies beneath at the given opacity, and cast
// a soft shadow.
#pragma once

#include "platform/framework/Color.h"
#include "platform/framework/Picture.h"
#include "platform/imagekit/Rect.h"

class PageCurlParams : public Object {
public:
  // How much the paper's back hides what lies beneath it, 0 to 1.
  double Opacity = 1.0;
  // The fold runs steeply, so the sheet rolls sideways; otherwise it rolls
  // up or down.
  bool Horizontal = false;
  // The rectangle at the corner that the lifted part occupies.
  RectRef Selection;
  Color CurlColor = Color(246, 244, 238);
  // What shows where the sheet is lifted, unless the photo itself or a
  // background picture (drawn at its own size from the top left) is asked for.
  Color BackColor = Color(255, 255, 255);
  bool UseOriginalBackground = false;
  PictureRef BackgroundPicture;
  // Shade the paper's back like a lit cylinder; the lightness is the share
  // of the back's brightness that the shading may take away.
  bool AutomaticCurlBackShading = true;
  double CurlBackShadingLightness = 0.5;
};
using PageCurlParamsRef = std::shared_ptr<PageCurlParams>;

namespace ImageKit {

// Corner 0 or 4 top left, 1 top right, 2 bottom left, 3 bottom right; the
// lifted part reaches the selection's width and half its height from the
// corner (half its width and its full height when Horizontal). A new picture
// of the source's size: a copy for another corner or an empty selection.
PictureRef PageCurlPicture(const Picture& source, int corner, const PageCurlParams& params);

} // namespace ImageKit

// Nil for a nil source or parameters.
PictureRef PageCurl(const PictureRef& source, int corner, const PageCurlParamsRef& params);
