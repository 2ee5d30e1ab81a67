#include "platform/imagekit/KitPictures.h"

#include "platform/framework/Exceptions.h"

namespace ImageKit {

PictureRef NewKitPicture(int width, int height) {
  if (width < 1 || height < 1) throw OutOfBoundsException("Picture size out of range");
  QImage image(width, height, QImage::Format_RGB32);
  if (image.isNull()) throw OutOfBoundsException("Picture too large");
  return Picture::Adopt(std::move(image), 32);
}

PictureRef CopyPixels(const Picture& source) { return Picture::Adopt(source.image().copy(), 32); }

} // namespace ImageKit
