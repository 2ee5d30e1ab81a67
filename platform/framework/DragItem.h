// The framework's drag item: the picture a drag shows under the pointer and
// where the pointer holds it, and what a drop carries: its files, a picture
// and raw data by four-character type. The system's drag manager sets them
// through the item's handle.
#pragma once

#include <QImage>
#include <QPointF>
#include <Qt>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/framework/FolderItem.h"
#include "platform/framework/Object.h"
#include "platform/framework/Picture.h"

class QDropEvent;
class QMimeData;
class QWidget;
class DragItem;
using DragItemRef = std::shared_ptr<DragItem>;

// The kinds of drop a control takes: files of a type ("????" any), pictures
// and raw data of a four-character type.
class DropTypes {
public:
  void AcceptFile(const std::string& type) { files_.push_back(type); }
  void AcceptPicture() { pictures_ = true; }
  void AcceptRawData(const std::string& type) { raw_.push_back(type); }
  bool Any() const { return !files_.empty() || pictures_ || !raw_.empty(); }
  // Whether a drag carries one of them.
  bool Accepts(const QMimeData& data) const;

private:
  std::vector<std::string> files_;
  bool pictures_ = false;
  std::vector<std::string> raw_;
};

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
  bool RawDataAvailable(const std::string& type) const { return RawData.count(type) != 0; }

  // The drag's next item, nil after the last (the framework's NextItem). A
  // drop from Qt is one item; drags made in code may chain several.
  DragItemRef Next;

  // What a Qt drop carries.
  static DragItemRef FromMimeData(const QMimeData& data);
  // What a drop event carries; "ILOC" data is taken only from a drag of this process.
  static DragItemRef FromDrop(const QDropEvent& event);
  // This item's files, picture and raw data for a Qt drag.
  std::unique_ptr<QMimeData> ToMimeData() const;
  // Runs the drag from source until it is dropped or abandoned, showing
  // DragImage at DragImageOffset from the pointer; answers the drop's action
  // (Qt::IgnoreAction when nothing took it).
  // A test sink takes the drag instead and answers Qt::IgnoreAction.
  Qt::DropAction Drag(QWidget* source);
  // Takes the drags the program starts (tests); an empty function restores the system's.
  static void SetDragSinkForTesting(std::function<void(const DragItem&)> sink);
};
