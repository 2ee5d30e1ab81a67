// Encoders of our own for the writable formats OpenImageIO lacks here: the
// layered format as one flat layer, PICT version 2 with 32-bit direct pixels
// packed with PackBits, PDF pages through Qt, GIF with transparency (which
// OpenImageIO's writer drops), and JPEG 2000 through OpenJPEG (whose quality
// setting and resolution OpenImageIO does not pass on).
#pragma once

#include <string>
#include <vector>

#include "platform/imageio/PixelBuffer.h"

namespace OwnWriters {

struct Page {
  const PixelBuffer* pixels = nullptr;
  double dpiX = 72;
  double dpiY = 72;
  bool keepAlpha = true;
  // The ICC profile written with the pixels (by the layered format and JPEG 2000), or none.
  const std::string* icc = nullptr;
};

// 8 bits per channel, RGB or grey, with alpha when kept; the resolution in
// its resource block. Metadata is added afterwards by exiv2.
bool WritePSD(const Page& page, std::string& out, std::string* error = nullptr);
bool WritePICT(const Page& page, std::string& out, std::string* error = nullptr);

struct PdfInfo {
  std::string creator; // the software text
  std::string title;
  std::string author;
  std::string copyright;
};
// One page per image, each sized by its resolution.
bool WritePDF(const std::vector<Page>& pages, const PdfInfo& info, std::string& out,
              std::string* error = nullptr);

// One frame per image, each with a palette of its colours (a median cut of
// them past 256) and pixels whose alpha is below half as the transparent
// colour; grey images as they are. Several frames repeat loopCount times (0:
// for ever).
bool WriteGIF(const std::vector<Page>& pages, int loopCount, std::string& out,
              std::string* error = nullptr);

// quality 1 (or more) is lossless; below it the target quality falls with it.
bool WriteJPEG2000(const Page& page, double quality, std::string& out,
                   std::string* error = nullptr);

} // namespace OwnWriters
