#include "platform/framework/DragItem.h"

#include <QDrag>
#include <QDropEvent>
#include <QImage>
#include <QMimeData>
#include <QPixmap>
#include <QUrl>
#include <cctype>

#include "platform/framework/Clipboard.h"
#include "platform/framework/FileType.h"
#include "platform/framework/Text.h"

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

DragItemRef DragItem::Create(QWidget* owner, int left, int top, int width, int height) {
  auto item = std::make_shared<DragItem>();
  item->Owner = owner;
  item->Bounds = QRect(left, top, width, height);
  return item;
}

std::unique_ptr<QMimeData> DragItem::ToMimeData() const {
  auto data = std::make_unique<QMimeData>();
  QList<QUrl> urls;
  for (const FolderItemRef& file : Files)
    if (file)
      urls << QUrl::fromLocalFile(QString::fromStdString(file->NativePath()));
  if (!urls.isEmpty())
    data->setUrls(urls);
  if (Image)
    data->setImageData(Image->image());
  for (const auto& [type, bytes] : RawData)
    data->setData(QString::fromStdString(Clipboard::MimeType(type)),
                  QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
  return data;
}

void DragItem::Drag() {
  if (dragSink()) {
    dragSink()(*this);
    return;
  }
  if (!Owner)
    return;
  // QDrag owns what it carries and deletes itself.
  auto* drag = new QDrag(Owner);
  drag->setMimeData(ToMimeData().release());
  if (!DragImage.isNull()) {
    drag->setPixmap(QPixmap::fromImage(DragImage));
    drag->setHotSpot(
        QPoint(static_cast<int>(-DragImageOffset.x()), static_cast<int>(-DragImageOffset.y())));
  }
  drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::MoveAction);
}

void DragItem::SetDragSinkForTesting(std::function<void(const DragItem&)> sink) {
  dragSink() = std::move(sink);
}

DragItemRef DragItem::FromMimeData(const QMimeData& data, bool fromOwnProcess) {
  auto item = std::make_shared<DragItem>();
  for (const QUrl& url : data.urls())
    if (url.isLocalFile())
      item->Files.push_back(FolderItem::FromPath(url.toLocalFile().toStdString()));
  if (data.hasImage()) {
    const QImage image = qvariant_cast<QImage>(data.imageData());
    if (!image.isNull())
      item->Image = Picture::FromQImage(image);
  }
  for (const QString& format : data.formats())
    if (const std::string type = privateType(format);
        type.size() == 4 && (fromOwnProcess || type != "ILOC"))
      item->RawData[type] = data.data(format).toStdString();
  return item;
}

void DropTypes::AcceptFile(const std::string& type) {
  if (type == "????")
    anyFile_ = true;
  else
    fileTypes_.insert(type);
}

DragItemRef DropTypes::Take(const QDropEvent& e) const {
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
