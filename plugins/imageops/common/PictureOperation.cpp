#include "plugins/imageops/common/PictureOperation.h"

bool PictureOperation::Begin(PDObject sourcePicture, bool only32, int resultDepth) {
  if (!sourcePicture || !LockEPixels(sourcePicture, source))
    return false;
  if (only32 ? source.Depth() != 32 : !source.ColorDepth()) {
    UnlockEPixels(source);
    return false;
  }
  resultPicture_.reset(
      Services().newPicture(Width(), Height(), resultDepth ? resultDepth : source.Depth()));
  if (!resultPicture_ || !LockEPixels(resultPicture_.get(), result)) {
    resultPicture_.reset();
    UnlockEPixels(source);
    return false;
  }
  return true;
}

bool PictureOperation::LockMask(PDObject maskPicture) {
  if (!maskPicture)
    return true;
  PDPictureDescription d{};
  if (!Services().lockPictureDescription(maskPicture, &d))
    return false;
  if (d.width < Width() || d.height < Height() || (d.depth != 24 && d.depth != 32)) {
    Services().unlockPictureDescription(maskPicture);
    return false;
  }
  if (!LockEPixels(maskPicture, d, mask))
    return false;
  if (!mask.ColorDepth()) {
    UnlockEPixels(mask);
    return false;
  }
  return true;
}

PDObject PictureOperation::Finish(int32_t total) {
  UnlockEPixels(mask);
  UnlockEPixels(source);
  FinishPictureManipulation(result, total, progress);
  return resultPicture_.release();
}
