// The Carbon drag manager's image of a drag.
#pragma once

#include "platform/corefoundation/CFBase.h"
#include "platform/coregraphics/CGImage.h"

class DragItem;
typedef DragItem* DragRef;

struct HIPoint {
  CGFloat x;
  CGFloat y;
};

typedef UInt32 DragImageFlags;
enum : DragImageFlags {
  kDragStandardTranslucency = 0,
  kDragDarkTranslucency = 1 << 0,
  kDragDarkerTranslucency = 1 << 1,
  kDragOpaqueTranslucency = 1 << 2
};

// The drag shows the image with its top-left corner at offset from the pointer.
OSStatus SetDragImageWithCGImage(DragRef drag, CGImageRef image, const HIPoint* offset,
                                 DragImageFlags flags);
