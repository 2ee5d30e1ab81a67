// The framework's drag item: the picture a drag shows under the pointer,
// and where the pointer holds it. The system's drag manager sets them
// through the item's handle.
#pragma once

#include <QImage>
#include <QPointF>
#include <memory>

#include "platform/framework/Object.h"

class DragItem;
using DragItemRef = std::shared_ptr<DragItem>;

class DragItem : public Object {
public:
  // The system drag this item stands for.
  void* Handle() { return this; }

  QImage DragImage;
  // The image's top-left corner relative to the pointer, in points.
  QPointF DragImageOffset;
};
