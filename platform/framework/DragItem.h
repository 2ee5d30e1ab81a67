// The framework's drag item: the picture a drag shows under the pointer and
// where the pointer holds it, and what a drop carries: its files, a picture
// and raw data by four-character type. The system's drag manager sets them
// through the item's handle.
#pragma once

#include <QImage>
#include <QPointF>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/framework/FolderItem.h"
#include "platform/framework/Object.h"
#include "platform/framework/Picture.h"

class QMimeData;
class DragItem;
using DragItemRef = std::shared_ptr<DragItem>;

class DragItem : public Object {
public:
  // The system drag this item stands for.
  void* Handle() { return this; }

  QImage DragImage;
  // The image's top-left corner relative to the pointer, in points.
  QPointF DragImageOffset;

  // The dropped local files, in the drag's order.
  std::vector<FolderItemRef> Files;
  // The dropped picture, nil when the drop carries none.
  PictureRef Image;
  // Raw data of the drop by four-character type (Clipboard::MimeType names them).
  std::map<std::string, std::string> RawData;

  bool FolderItemAvailable() const { return !Files.empty(); }
  bool PictureAvailable() const { return Image != nullptr; }

  // What a Qt drop carries.
  static DragItemRef FromMimeData(const QMimeData& data);
};
