#include "platform/imagekit/NearestScale.h"

#include <vector>

#include "platform/framework/ParallelRows.h"
#include "platform/imagekit/KitKernels.h"
#include "platform/imagekit/KitPictures.h"

namespace ImageKit {

PictureRef NearestScale(const Picture& source, int width, int height) {
  if (width < 1 || height < 1)
    return nullptr;
  PictureRef out = NewKitPicture(width, height);
  const int sw = source.Width(), sh = source.Height();
  std::vector<int> columns(static_cast<size_t>(width));
  for (int x = 0; x < width; ++x)
    columns[static_cast<size_t>(x)] = static_cast<int>(static_cast<int64_t>(x) * sw / width);
  const ReadableRows in(source);
  const WritableRows o(*out);
  ParallelRows(height, [&](int begin, int end) {
    for (int y = begin; y < end; ++y) {
      const Pixel32* s = in[static_cast<int>(static_cast<int64_t>(y) * sh / height)];
      Pixel32* row = o[y];
      for (int x = 0; x < width; ++x)
        row[x] = s[columns[static_cast<size_t>(x)]];
    }
  });
  return out;
}

} // namespace ImageKit
