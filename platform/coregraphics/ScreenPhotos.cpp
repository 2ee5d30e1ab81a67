#include "platform/coregraphics/ScreenPhotos.h"

#include "platform/coregraphics/DisplayProfile.h"

ScreenPhotos::Kept* ScreenPhotos::find(qint64 key, uint64_t generation) {
  for (Kept& k : kept_)
    if (k.key == key && k.generation == generation)
      return &k;
  return nullptr;
}

void ScreenPhotos::keep(Kept kept) {
  kept_.push_front(std::move(kept));
  while (int(kept_.size()) > capacity_)
    kept_.pop_back();
}

QImage ScreenPhotos::Get(const QImage& photo) {
  if (photo.isNull() || !DisplayProfile::Converts())
    return photo;
  const uint64_t generation = DisplayProfile::Generation();
  if (Kept* k = find(photo.cacheKey(), generation); k && !k->image.isNull())
    return k->image;
  QImage shown = DisplayProfile::ForScreen(photo);
  keep({photo.cacheKey(), generation, shown, nullptr, nullptr, nullptr});
  return shown;
}

PictureRef ScreenPhotos::Get(const PictureRef& photo) {
  if (!photo || !DisplayProfile::Converts())
    return photo;
  const QImage& pixels = static_cast<const Picture&>(*photo).image();
  const uint64_t generation = DisplayProfile::Generation();
  if (Kept* k = find(pixels.cacheKey(), generation); k && k->picture)
    return k->picture;
  PictureRef shown = Picture::Adopt(DisplayProfile::ForScreen(pixels), photo->Depth());
  if (!shown)
    return photo;
  if (const PictureRef mask = static_cast<const Picture&>(*photo).Mask())
    shown->SetMask(mask);
  keep({pixels.cacheKey(), generation, QImage(), shown, nullptr, nullptr});
  return shown;
}

CGImageRef ScreenPhotos::Get(CGImageRef photo) {
  if (!photo || !DisplayProfile::Converts())
    return photo;
  const auto key = qint64(reinterpret_cast<intptr_t>(photo));
  const uint64_t generation = DisplayProfile::Generation();
  if (Kept* k = find(key, generation); k && k->source.get() == photo)
    return k->shown.get();
  QImage pixels = CGImageGetQImage(photo);
  if (pixels.isNull())
    return photo;
  if (pixels.format() != QImage::Format_RGB32 && pixels.format() != QImage::Format_ARGB32 &&
      pixels.format() != QImage::Format_ARGB32_Premultiplied)
    pixels = pixels.convertToFormat(pixels.hasAlphaChannel() ? QImage::Format_ARGB32
                                                             : QImage::Format_RGB32);
  Image shown(CGImageCreateWithQImage(DisplayProfile::ForScreen(pixels)), CGImageRelease);
  if (!shown)
    return photo;
  keep({key, generation, QImage(), nullptr, Image(CGImageRetain(photo), CGImageRelease), shown});
  return shown.get();
}
