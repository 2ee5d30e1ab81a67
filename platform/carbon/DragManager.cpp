#include "platform/carbon/DragManager.h"

#include "platform/framework/DragItem.h"

OSStatus SetDragImageWithCGImage(DragRef drag, CGImageRef image, const HIPoint* offset,
                                 DragImageFlags) {
  if (!drag || !image || !offset)
    return -50;
  drag->DragImage = CGImageGetQImage(image).copy();
  drag->DragImageOffset = QPointF(offset->x, offset->y);
  return 0;
}
