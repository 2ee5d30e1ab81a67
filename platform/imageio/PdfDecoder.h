// PDF documents read through Qt PDF: one image per page, at the page's size
// in points (72 pixels per inch), drawn on white.
#pragma once

#include <vector>

#include "platform/imageio/EncodedSource.h"
#include "platform/imageio/PixelBuffer.h"

namespace PdfDecoder {

struct PageSize {
  int width = 0;
  int height = 0;
};

// The sizes of the first maxPages pages; false when the bytes are no PDF
// that Qt PDF opens. A page too large to draw has the size 0 by 0.
bool Pages(const EncodedSource& source, int maxPages, std::vector<PageSize>& out);
// BGRX8; null when the page cannot be drawn.
PixelBuffer Render(const EncodedSource& source, int page);

} // namespace PdfDecoder
