// The common course of an operation that makes a new picture: the source
// locked and accepted, a new picture of its size locked beside it, an
// optional mask checked and locked, and the finish that hands the new
// picture, with its one reference, to the caller.
#pragma once

#include "plugins/imageops/common/EBitmap.h"

class PictureOperation {
public:
  explicit PictureOperation(PDObject progress) : progress(GetProgressProc(progress)) {}

  // Locks the source, accepts 24 or 32 bits per pixel (32 only with
  // only32), makes and locks a new picture of the source's size and depth
  // (resultDepth when given). False, with nothing held, when any step fails.
  bool Begin(PDObject sourcePicture, bool only32 = false, int resultDepth = 0);

  // With a mask, checks that it is at least the source's size with 24 or 32
  // bits per pixel and locks it (it is read from its top-left corner). False
  // for a mask that does not fit or cannot be locked; true without one.
  bool LockMask(PDObject maskPicture);
  bool Masked() const { return mask.pixelsLocked; }

  // Unlocks mask and source and finishes the result with (total, total).
  PDObject Finish(int32_t total);

  int Width() const { return source.Width(); }
  int Height() const { return source.Height(); }

  ProgressRoutine progress;
  EBitmap source;
  EBitmap result;
  EBitmap mask;

private:
  OwnedObject resultPicture_;
};
