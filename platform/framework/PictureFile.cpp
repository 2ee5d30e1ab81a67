#include "platform/framework/PictureFile.h"

#include "platform/imageio/ImageReader.h"

PictureRef OpenAsPicture(const FolderItem& file) {
  auto source = EncodedSource::FromFile(file.NativePath());
  if (!source)
    return nullptr;
  auto reader = ImageReader::Open(source);
  if (!reader || reader->count() < 1)
    return nullptr;
  PixelBuffer pixels = reader->decode(0);
  if (pixels.isNull())
    return nullptr;
  return Picture::FromQImage(pixels.view());
}
