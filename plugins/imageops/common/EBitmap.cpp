#include "plugins/imageops/common/EBitmap.h"

EBitmap::~EBitmap() {
  UnlockEPixels(*this);
}

bool LockEPixels(PDObject picture, EBitmap& bitmap) {
  PDPictureDescription description{};
  if (!picture || !Services().lockPictureDescription(picture, &description))
    return false;
  return LockEPixels(picture, description, bitmap);
}

bool LockEPixels(PDObject picture, const PDPictureDescription& description, EBitmap& bitmap) {
  UnlockEPixels(bitmap);
  bitmap.picture = picture;
  bitmap.description = description;
  bitmap.descriptionLocked = true;
  PDPixelMap map{};
  // Operations address pixels as whole 32-bit words.
  bool locked = Services().lockPixels(picture, &map) != 0;
  if (locked && map.bytesPerPixel != 4) {
    Services().unlockPixels(picture);
    locked = false;
  }
  if (!locked) {
    UnlockEPixels(bitmap);
    return false;
  }
  bitmap.pixelMap = map;
  bitmap.baseAddress = map.baseAddress;
  bitmap.pixelsLocked = true;
  return true;
}

void UnlockEPixels(EBitmap& bitmap) {
  if (bitmap.pixelsLocked)
    Services().unlockPixels(bitmap.picture);
  if (bitmap.descriptionLocked)
    Services().unlockPictureDescription(bitmap.picture);
  bitmap.pixelsLocked = bitmap.descriptionLocked = false;
  bitmap.baseAddress = nullptr;
}

PDObject FinishPictureManipulation(EBitmap& result, int32_t total,
                                   const ProgressRoutine& progress) {
  UnlockEPixels(result);
  progress(total, total);
  return result.picture;
}
