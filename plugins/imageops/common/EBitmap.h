// One locked picture as an operation reaches it: its description, its pixel
// map and the base address of its pixels, valid while locked.
#pragma once

#include <cstddef>

#include "platform/framework/Pixels.h"
#include "plugins/imageops/common/PluginCommon.h"

struct EBitmap {
  PDObject picture = nullptr;
  PDPictureDescription description{};
  uint8_t* baseAddress = nullptr;
  PDPixelMap pixelMap{};
  bool descriptionLocked = false;
  bool pixelsLocked = false;

  EBitmap() = default;
  ~EBitmap();
  EBitmap(const EBitmap&) = delete;
  EBitmap& operator=(const EBitmap&) = delete;

  int Width() const { return description.width; }
  int Height() const { return description.height; }
  // Bits per pixel of the pixel map, by which depths are accepted.
  int Depth() const { return pixelMap.pixelSize; }
  bool ColorDepth() const { return Depth() == 24 || Depth() == 32; }
  Pixel32* Row(int y) const {
    return reinterpret_cast<Pixel32*>(baseAddress + static_cast<ptrdiff_t>(y) * pixelMap.rowBytes);
  }
};

// Locks a picture's description and pixels; false (nothing left locked) when
// either cannot be locked.
bool LockEPixels(PDObject picture, EBitmap& bitmap);
// The same for a picture whose description the caller has locked already;
// on failure that description is unlocked too.
bool LockEPixels(PDObject picture, const PDPictureDescription& description, EBitmap& bitmap);
void UnlockEPixels(EBitmap& bitmap);
// Unlocks the result, reports (total, total) and gives the result picture.
PDObject FinishPictureManipulation(EBitmap& result, int32_t total, const ProgressRoutine& progress);
