#include "platform/framework/Canvas.h"

#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>

#include "platform/framework/FileType.h"
#include "platform/framework/Text.h"

Canvas::Canvas(QWidget* parent) : RectControl(parent) {}

void Canvas::AcceptFileDrop(const std::string& type) {
  if (type == "????")
    anyFile_ = true;
  else
    fileTypes_.insert(type);
  setAcceptDrops(true);
}

void Canvas::AcceptPictureDrop() {
  pictures_ = true;
  setAcceptDrops(true);
}

void Canvas::AcceptRawDataDrop(const std::string& type) {
  rawTypes_.insert(type);
  setAcceptDrops(true);
}

void Canvas::Event_Open() {
  if (Open)
    Open();
}

bool Canvas::Event_MouseDown(int x, int y) {
  return MouseDown && MouseDown(x, y);
}

void Canvas::Event_MouseDrag(int x, int y) {
  if (MouseDrag)
    MouseDrag(x, y);
}

bool Canvas::Event_KeyDown(const std::string& key) {
  return KeyDown && KeyDown(key);
}

DragItemRef Canvas::acceptedPart(const QDropEvent& e) const {
  if (!e.mimeData())
    return nullptr;
  // Private data of the program comes only from its own windows.
  DragItemRef all = DragItem::FromMimeData(*e.mimeData(), e.source() != nullptr);
  auto taken = std::make_shared<DragItem>();
  for (const FolderItemRef& file : all->Files) {
    bool wanted = anyFile_;
    for (const std::string& name : fileTypes_) {
      FileTypeRef type = FileType::RegisteredNamed(name);
      for (const std::string& extension : type ? type->ExtensionList() : std::vector<std::string>{})
        wanted = wanted || TextEquals(extension, file->Extension());
    }
    if (wanted)
      taken->Files.push_back(file);
  }
  if (pictures_)
    taken->Image = all->Image;
  for (const auto& [type, data] : all->RawData)
    if (rawTypes_.count(type))
      taken->RawData[type] = data;
  if (taken->Files.empty() && !taken->Image && taken->RawData.empty())
    return nullptr;
  return taken;
}

void Canvas::dragEnterEvent(QDragEnterEvent* e) {
  DragItemRef drag = acceptedPart(*e);
  if (!drag || (DragEnter && DragEnter(drag, static_cast<int32_t>(e->proposedAction())))) {
    e->ignore();
    return;
  }
  entered_ = drag;
  e->acceptProposedAction();
}

void Canvas::dragMoveEvent(QDragMoveEvent* e) {
  if (!entered_) {
    e->ignore();
    return;
  }
  const QPoint at = e->position().toPoint();
  if (DragOver && DragOver(at.x(), at.y(), entered_, static_cast<int32_t>(e->proposedAction())))
    e->ignore();
  else
    e->acceptProposedAction();
}

void Canvas::dragLeaveEvent(QDragLeaveEvent* e) {
  if (entered_ && DragExit)
    DragExit(entered_, static_cast<int32_t>(Qt::IgnoreAction));
  entered_ = nullptr;
  e->accept();
}

void Canvas::dropEvent(QDropEvent* e) {
  DragItemRef drag = acceptedPart(*e);
  entered_ = nullptr;
  if (!drag) {
    e->ignore();
    return;
  }
  e->acceptProposedAction();
  if (DropObject)
    DropObject(drag, static_cast<int32_t>(e->dropAction()));
}
