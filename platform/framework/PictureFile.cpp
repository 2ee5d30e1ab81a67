#include "platform/framework/PictureFile.h"

#include "platform/imageio/ImageMetadata.h"
#include "platform/imageio/ImageReader.h"
#include "platform/imageio/PixelBufferOps.h"
#include "platform/imageio/QtDecoder.h"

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

PictureRef OpenResourcePicture(const FolderItem& file) {
  auto source = EncodedSource::FromFile(file.NativePath());
  if (!source)
    return nullptr;
  if (ImageFormat::Detect(source->data(), source->size(), source->nameHint()) ==
      ImageFormat::Id::PNG) {
    const PixelBuffer pixels = QtDecoder::Decode(*source, ImageFormat::Id::PNG, 0);
    if (!pixels.isNull())
      return Picture::FromQImage(pixels.view());
  }
  return OpenAsPicture(file);
}
