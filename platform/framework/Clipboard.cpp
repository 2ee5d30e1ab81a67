#include "platform/framework/Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <memory>

namespace {

QClipboard* systemClipboard() {
  return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::clipboard()
                                                                      : nullptr;
}

const QMimeData* current() {
  QClipboard* c = systemClipboard();
  return c ? c->mimeData() : nullptr;
}

const char kTextMime[] = "text/plain";

} // namespace

std::string Clipboard::MimeType(const std::string& type) {
  if (type == "furl")
    return "text/uri-list";
  if (type == "TIFF")
    return "image/tiff";
  if (type == "PNGf")
    return "image/png";
  std::string out = "application/x-plumora-duvida-";
  static const char kHex[] = "0123456789ABCDEF";
  for (unsigned char c : type) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

bool Clipboard::RawDataAvailable(const std::string& type) const {
  const QMimeData* m = current();
  return m && m->hasFormat(QString::fromStdString(MimeType(type)));
}

std::string Clipboard::RawData(const std::string& type) const {
  const QMimeData* m = current();
  return m ? m->data(QString::fromStdString(MimeType(type))).toStdString() : std::string();
}

void Clipboard::AddRawData(const std::string& data, const std::string& type) {
  added_[MimeType(type)] = data;
  publish();
}

bool Clipboard::PictureAvailable() const {
  const QMimeData* m = current();
  return m && m->hasImage();
}

PictureRef Clipboard::Picture() const {
  const QMimeData* m = current();
  if (!m || !m->hasImage())
    return nullptr;
  const QImage image = qvariant_cast<QImage>(m->imageData());
  return image.isNull() ? nullptr : ::Picture::FromQImage(image);
}

void Clipboard::Picture(const PictureRef& picture) {
  image_ = picture ? picture->image().copy() : QImage();
  publish();
}

bool Clipboard::TextAvailable() const {
  const QMimeData* m = current();
  return m && m->hasText();
}

std::string Clipboard::Text() const {
  const QMimeData* m = current();
  return m ? m->text().toStdString() : std::string();
}

void Clipboard::SetText(const std::string& text) {
  added_[kTextMime] = text;
  publish();
}

void Clipboard::publish() {
  QClipboard* c = systemClipboard();
  if (!c)
    return;
  auto data = std::make_unique<QMimeData>();
  for (const auto& [mime, bytes] : added_) {
    if (mime == kTextMime)
      data->setText(QString::fromStdString(bytes));
    else
      data->setData(QString::fromStdString(mime), QByteArray::fromStdString(bytes));
  }
  if (!image_.isNull())
    data->setImageData(image_);
  c->setMimeData(data.release()); // the clipboard owns it now
}
