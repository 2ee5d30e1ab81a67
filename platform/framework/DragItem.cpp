#include "platform/framework/DragItem.h"

#include <QDrag>
#include <QDropEvent>
#include <QImage>
#include <QMimeData>
#include <QPixmap>
#include <QUrl>
#include <QWidget>
#include <cctype>

#include "platform/framework/Clipboard.h"
#include "platform/framework/WaitGuard.h"

namespace {

constexpr const char* kPrivatePrefix = "application/x-plumora-duvida-";

// The four-character type of one of the program's private MIME types.
std::string privateType(const QString& mime) {
  const std::string m = mime.toStdString();
  const std::string prefix = kPrivatePrefix;
  if (m.compare(0, prefix.size(), prefix) != 0)
    return {};
  std::string out;
  for (size_t i = prefix.size(); i < m.size(); ++i) {
    if (m[i] == '%' && i + 2 < m.size() && std::isxdigit(static_cast<unsigned char>(m[i + 1])) &&
        std::isxdigit(static_cast<unsigned char>(m[i + 2]))) {
      out += static_cast<char>(std::stoi(m.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else {
      out += m[i];
    }
  }
  return out;
}

std::function<void(const DragItem&)>& dragSink() {
  static std::function<void(const DragItem&)> sink;
  return sink;
}

} // namespace

DragItemRef DragItem::FromMimeData(const QMimeData& data) {
  auto item = std::make_shared<DragItem>();
  for (const QUrl& url : data.urls())
    if (FolderItemRef file = FolderItem::FromURL(url.toEncoded().toStdString()))
      item->Files.push_back(file);
  if (data.hasImage()) {
    const QImage image = qvariant_cast<QImage>(data.imageData());
    if (!image.isNull())
      item->Image = Picture::FromQImage(image);
  }
  for (const QString& format : data.formats())
    if (const std::string type = privateType(format); type.size() == 4)
      item->RawData[type] = data.data(format).toStdString();
  return item;
}

DragItemRef DragItem::FromDrop(const QDropEvent& event) {
  DragItemRef item = FromMimeData(*event.mimeData());
  if (!event.source())
    item->RawData.erase("ILOC");
  return item;
}

std::unique_ptr<QMimeData> DragItem::ToMimeData() const {
  auto data = std::make_unique<QMimeData>();
  QList<QUrl> urls;
  for (const FolderItemRef& file : Files)
    if (file)
      urls.push_back(QUrl::fromEncoded(QByteArray::fromStdString(file->URLPath())));
  if (!urls.isEmpty())
    data->setUrls(urls);
  if (Image)
    data->setImageData(Image->image());
  for (const auto& [type, bytes] : RawData)
    data->setData(QString::fromStdString(Clipboard::MimeType(type)),
                  QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
  return data;
}

Qt::DropAction DragItem::Drag(QWidget* source) {
  if (dragSink()) {
    dragSink()(*this);
    return Qt::IgnoreAction;
  }
  auto* drag = new QDrag(source);
  drag->setMimeData(ToMimeData().release());
  if (!DragImage.isNull()) {
    drag->setPixmap(QPixmap::fromImage(DragImage));
    drag->setHotSpot((-DragImageOffset).toPoint());
  }
  const WaitGuard::NestedLoop listed("a drag");
  return drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::MoveAction);
}

void DragItem::SetDragSinkForTesting(std::function<void(const DragItem&)> sink) {
  dragSink() = std::move(sink);
}

bool DropTypes::Accepts(const QMimeData& data) const {
  if (data.hasUrls() && !files_.empty())
    return true;
  if (data.hasImage() && pictures_)
    return true;
  for (const std::string& type : raw_)
    if (data.hasFormat(QString::fromStdString(Clipboard::MimeType(type))))
      return true;
  return false;
}
