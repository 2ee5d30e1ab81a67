// The framework's drag item: the picture a drag shows under the pointer and
// where the pointer holds it, and what a drop carries: its files, a picture
// and raw data by four-character type. The system's drag manager sets them
// through the item's handle. A drag the program starts belongs to a window.
// GUI thread only.
#pragma once

#include <QImage>
#include <QPointF>
#include <QPointer>
#include <QRect>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/framework/FolderItem.h"
#include "platform/framework/Object.h"
#include "platform/framework/Picture.h"

class QDropEvent;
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

  // The drag's next item, nil after the last (the framework's NextItem). A
  // drop from Qt is one item; drags made in code may chain several.
  DragItemRef Next;

  // The window the drag starts over and the rectangle (screen pixels) it
  // starts as; nil and empty for a drop from elsewhere.
  QPointer<QWidget> Owner;
  QRect Bounds;

  // A new drag over a window, starting as the rectangle.
  static DragItemRef Create(QWidget* owner, int left, int top, int width, int height);
  // What a Qt drop carries. "ILOC" data (a key of this process's image set)
  // is taken only from the program's own windows (fromOwnProcess).
  static DragItemRef FromMimeData(const QMimeData& data, bool fromOwnProcess = true);
  // The drag's files, picture and raw data as Qt carries them.
  std::unique_ptr<QMimeData> ToMimeData() const;
  // Runs the drag until it is dropped or given up; a test sink takes it instead.
  void Drag();
  // Takes the drags the program starts (tests); an empty function restores the system's.
  static void SetDragSinkForTesting(std::function<void(const DragItem&)> sink);
};

// The kinds of drop a control takes: files of a file type ("????" any),
// pictures, and raw data of a four-character type.
class DropTypes {
public:
  void AcceptFile(const std::string& type);
  void AcceptPicture() { pictures_ = true; }
  void AcceptRawData(const std::string& type) { rawTypes_.insert(type); }
  // What a Qt drop carries of these kinds; nil when nothing.
  DragItemRef Take(const QDropEvent& e) const;

private:
  bool anyFile_ = false;
  std::set<std::string> fileTypes_;
  bool pictures_ = false;
  std::set<std::string> rawTypes_;
};
