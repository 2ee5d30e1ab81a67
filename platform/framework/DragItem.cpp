#include "platform/framework/DragItem.h"

#include <QImage>
#include <QMimeData>
#include <QUrl>
#include <cctype>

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

} // namespace

DragItemRef DragItem::FromMimeData(const QMimeData& data) {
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
    if (const std::string type = privateType(format); type.size() == 4)
      item->RawData[type] = data.data(format).toStdString();
  return item;
}
