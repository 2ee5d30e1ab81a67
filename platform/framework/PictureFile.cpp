#include "platform/framework/PictureFile.h"

#include "platform/imageio/ImageMetadata.h"
#include "platform/imageio/ImageReader.h"
#include "platform/imageio/PixelBufferOps.h"

PictureRef OpenAsPicture(const FolderItem& file, bool upright) {
  auto source = EncodedSource::FromFile(file.NativePath());
  if (!source)
    return nullptr;
  auto reader = ImageReader::Open(source);
  if (!reader || reader->count() < 1)
    return nullptr;
  PixelBuffer pixels = reader->decode(0);
  if (pixels.isNull())
    return nullptr;
  if (upright)
    pixels = PixelBufferOps::ApplyOrientation(pixels,
                                              ImageMetadata::Orientation(reader->propertiesAt(0)));
  return Picture::FromQImage(pixels.view());
}
