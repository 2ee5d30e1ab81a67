#include "platform/coreimage/CIPixelFilters.h"

namespace CIPixelFilters {

bool Render(const CIImageRef& input, const CIImageRef& background, Pair& out) {
  if (!input || !background)
    return false;
  const CIImageRef& framing = input->IsInfinite() ? background : input;
  if (framing->IsInfinite())
    return false;
  out.extent = framing->Extent();
  out.input = input->PixelsFor(out.extent);
  out.background = background->PixelsFor(out.extent);
  return out.input && out.background;
}

} // namespace CIPixelFilters
