#include "platform/imagekit/KitPictures.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "platform/framework/Exceptions.h"
#include "platform/framework/ParallelRows.h"
#include "platform/framework/PixelMemory.h"
#include "platform/imagekit/KitKernels.h"

namespace ImageKit {

PictureRef NewKitPicture(int width, int height) {
  if (width < 1 || height < 1)
    throw OutOfBoundsException("Picture size out of range");
  QImage image = PixelMemory::LargeImage(width, height);
  if (image.isNull())
    image = QImage(width, height, QImage::Format_RGB32);
  if (image.isNull())
    throw OutOfBoundsException("Picture too large");
  return Picture::Adopt(std::move(image), 32);
}

PictureRef CopyPixels(const Picture& source) {
  return CopyPixels(source, 0, 0, source.Width(), source.Height());
}

PictureRef CopyPixels(const Picture& source, int x, int y, int width, int height) {
  if (x < 0 || y < 0 || x > source.Width() - width || y > source.Height() - height)
    throw OutOfBoundsException("Copied part out of the picture");
  PictureRef out = NewKitPicture(width, height);
  const size_t rowBytes = static_cast<size_t>(width) * 4;
  ParallelRows(height, [&](int begin, int end) {
    for (int r = begin; r < end; ++r)
      std::memcpy(out->scanLine(r), source.constScanLine(y + r) + x, rowBytes);
  });
  return out;
}

void FillPixels(Picture& picture, Pixel32 colour) {
  const WritableRows rows(picture);
  const int w = picture.Width();
  ParallelRows(picture.Height(), [&](int begin, int end) {
    for (int y = begin; y < end; ++y)
      std::fill_n(rows[y], w, colour);
  });
}

uint64_t PixelDigest(const Picture& picture) {
  const ReadableRows rows(picture);
  const int w = picture.Width();
  uint64_t total = 0;
  std::mutex merge;
  // FNV-1a along each row; rows are weighted by their index so that swapped
  // rows differ, and the chunks' sums merge in any order.
  ParallelRows(picture.Height(), [&](int begin, int end) {
    uint64_t sum = 0;
    for (int y = begin; y < end; ++y) {
      const Pixel32* r = rows[y];
      uint64_t line = 1469598103934665603ull;
      for (int x = 0; x < w; ++x)
        line = (line ^ (r[x] & 0xFFFFFFu)) * 1099511628211ull;
      sum += line * (2 * static_cast<uint64_t>(y) + 1);
    }
    std::lock_guard lock(merge);
    total += sum;
  });
  return total ^ (static_cast<uint64_t>(picture.Width()) << 32) ^
         static_cast<uint64_t>(picture.Height());
}

} // namespace ImageKit
