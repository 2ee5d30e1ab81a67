#include "platform/imageio/PdfDecoder.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfDocument>
#include <cmath>
#include <memory>

namespace {

constexpr double kMaxSide = 32767;

// An open document over the source's bytes; the buffer lives as long as it.
struct Opened {
  QByteArray bytes;
  QBuffer buffer;
  QPdfDocument document;
};

std::unique_ptr<Opened> Open(const EncodedSource& source) {
  auto o = std::make_unique<Opened>();
  o->bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(source.data()),
                                     qsizetype(source.size()));
  o->buffer.setBuffer(&o->bytes);
  if (!o->buffer.open(QIODevice::ReadOnly))
    return nullptr;
  o->document.load(&o->buffer);
  if (o->document.status() != QPdfDocument::Status::Ready || o->document.pageCount() < 1)
    return nullptr;
  return o;
}

PdfDecoder::PageSize SizeOf(const QPdfDocument& document, int page) {
  const QSizeF points = document.pagePointSize(page);
  const double w = std::ceil(points.width()), h = std::ceil(points.height());
  if (!(w >= 1 && h >= 1 && w <= kMaxSide && h <= kMaxSide) ||
      w * h * 4 > double(PixelBuffer::MaxBytes))
    return {};
  return {int(w), int(h)};
}

} // namespace

bool PdfDecoder::Pages(const EncodedSource& source, int maxPages, std::vector<PageSize>& out) {
  out.clear();
  std::unique_ptr<Opened> o = Open(source);
  if (!o)
    return false;
  const int count = std::min(o->document.pageCount(), maxPages);
  for (int i = 0; i < count; ++i)
    out.push_back(SizeOf(o->document, i));
  return !out.empty();
}

PixelBuffer PdfDecoder::Render(const EncodedSource& source, int page) {
  std::unique_ptr<Opened> o = Open(source);
  if (!o || page < 0 || page >= o->document.pageCount())
    return {};
  const PageSize size = SizeOf(o->document, page);
  if (size.width < 1)
    return {};
  const QImage drawn = o->document.render(page, QSize(size.width, size.height));
  if (drawn.isNull())
    return {};
  QImage out(drawn.size(), QImage::Format_RGB32);
  if (out.isNull())
    return {};
  out.fill(Qt::white);
  QPainter painter(&out);
  painter.drawImage(0, 0, drawn);
  painter.end();
  return PixelBuffer::FromQImage(std::move(out));
}
