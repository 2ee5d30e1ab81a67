// A copy of any framework picture in the form every kit operation accepts.
#pragma once

#include "platform/framework/Picture.h"

// Nil for nil; otherwise a new depth-32 picture of the same size with a copy of the
// mask. A 1-bit picture holds only black and white, so each of its pixels becomes
// white when its Rec. 601 luma is at least 128, else black; other depths keep the pixels.
PictureRef EnsurePictureCompatible(const PictureRef& source);
