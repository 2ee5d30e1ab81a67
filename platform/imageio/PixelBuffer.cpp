/*
 * Creates and shares the pixel storage behind decoded images and bridges it to QImage. Allocate
 * takes new storage, Wrap and Adopt take pixels that exist already, and FromQImage wraps an image
 * after converting it if its format is not one of the layouts. The buffer and each QImage made
 * from it hold a share of one owner, so the pixels live until the last holder goes. That same
 * share count, together with own_, decides in exclusive() whether writableView may hand out the
 * rows for writing.
 */
#include "platform/imageio/PixelBuffer.h"

#include <cstdlib>
#include <limits>

#include "platform/framework/PixelMemory.h"
#include "platform/imageio/SharedPixels.h"

namespace {

// Storage of a decoded image. Large buffers come from the pixel memory (huge
// pages): a decoder writes them once, front to back, and a page fault every
// 4 KiB would cost as much as a third of a JPEG decode.
std::shared_ptr<uint8_t> NewStorage(std::size_t bytes) {
  // A helper process decodes large pictures straight into what it hands over.
  if (bytes >= SharedPixels::kLargeBuffer && SharedPixels::UsedForLargeBuffers())
    return SharedPixels::Allocate(bytes);
  // The deleter captures the size because Free needs it along with the pointer.
  if (void* block = PixelMemory::Allocate(bytes))
    return std::shared_ptr<uint8_t>(static_cast<uint8_t*>(block),
                                    [bytes](uint8_t* p) { PixelMemory::Free(p, bytes); });
  // Only smaller blocks fall back to the heap; a large one that the pixel memory refuses is
  // reported as a null pointer, which Allocate turns into an empty buffer.
  if (bytes >= PixelMemory::kLargeBlock)
    return nullptr;
  return std::shared_ptr<uint8_t>(new (std::nothrow) uint8_t[bytes],
                                  std::default_delete<uint8_t[]>());
}

// Clean-up function of the QImages made below. It deletes the heap copy of the owner pointer,
// which gives up that image's share of the pixels.
void ReleaseOwner(void* info) {
  delete static_cast<std::shared_ptr<const void>*>(info);
}

} // namespace

int PixelBuffer::BitsPerComponent(Layout layout) {
  switch (layout) {
  case Layout::Gray8:
  case Layout::BGRX8:
  case Layout::BGRA8:
  case Layout::BGRA8Premultiplied:
    return 8;
  case Layout::Gray16:
  case Layout::RGBX16:
  case Layout::RGBA16:
    return 16;
  case Layout::RGBXF32:
  case Layout::RGBAF32:
    return 32;
  case Layout::None:
    break;
  }
  return 0;
}

// The unused X channel counts too, so BGRX8 is 32 bits, not 24. Allocate relies on the 0 for None
// to refuse that layout.
int PixelBuffer::BitsPerPixel(Layout layout) {
  switch (layout) {
  case Layout::Gray8:
    return 8;
  case Layout::Gray16:
    return 16;
  case Layout::BGRX8:
  case Layout::BGRA8:
  case Layout::BGRA8Premultiplied:
    return 32;
  case Layout::RGBX16:
  case Layout::RGBA16:
    return 64;
  case Layout::RGBXF32:
  case Layout::RGBAF32:
    return 128;
  case Layout::None:
    break;
  }
  return 0;
}

bool PixelBuffer::HasAlpha(Layout layout) {
  return layout == Layout::BGRA8 || layout == Layout::BGRA8Premultiplied ||
         layout == Layout::RGBA16 || layout == Layout::RGBAF32;
}

bool PixelBuffer::IsGray(Layout layout) {
  return layout == Layout::Gray8 || layout == Layout::Gray16;
}

bool PixelBuffer::IsFloat(Layout layout) {
  return layout == Layout::RGBXF32 || layout == Layout::RGBAF32;
}

QImage::Format PixelBuffer::QImageFormat(Layout layout) {
  switch (layout) {
  case Layout::Gray8:
    return QImage::Format_Grayscale8;
  case Layout::Gray16:
    return QImage::Format_Grayscale16;
  case Layout::BGRX8:
    return QImage::Format_RGB32;
  case Layout::BGRA8:
    return QImage::Format_ARGB32;
  case Layout::BGRA8Premultiplied:
    return QImage::Format_ARGB32_Premultiplied;
  case Layout::RGBX16:
    return QImage::Format_RGBX64;
  case Layout::RGBA16:
    return QImage::Format_RGBA64;
  case Layout::RGBXF32:
    return QImage::Format_RGBX32FPx4;
  case Layout::RGBAF32:
    return QImage::Format_RGBA32FPx4;
  case Layout::None:
    break;
  }
  return QImage::Format_Invalid;
}

PixelBuffer PixelBuffer::Allocate(int width, int height, Layout layout) {
  PixelBuffer b;
  const int bpp = BitsPerPixel(layout);
  if (width <= 0 || height <= 0 || bpp == 0)
    return b;
  // Rows padded to 16 bytes keep vector loads aligned.
  const std::size_t row = ((std::size_t(width) * bpp / 8) + 15) & ~std::size_t(15);
  // Dividing the limit avoids a product of row and height that could overflow before it is
  // compared.
  if (row > MaxBytes / std::size_t(height))
    return b;
  const std::size_t total = row * std::size_t(height);
  std::shared_ptr<uint8_t> storage = NewStorage(total);
  if (!storage)
    return b;
  b.width_ = width;
  b.height_ = height;
  b.layout_ = layout;
  b.bytesPerRow_ = static_cast<std::ptrdiff_t>(row);
  // The address has to be taken before storage is moved into owner_, as the move leaves it null.
  b.data_ = storage.get();
  b.owner_ = std::move(storage);
  b.own_ = true;
  return b;
}

// Leaves own_ false, so a wrapped buffer is not exclusive, however few holders it has.
PixelBuffer PixelBuffer::Wrap(int width, int height, Layout layout, std::ptrdiff_t bytesPerRow,
                              const uint8_t* data, std::shared_ptr<const void> owner) {
  PixelBuffer b;
  if (width <= 0 || height <= 0 || !data || layout == Layout::None)
    return b;
  // Refuses rows too short for their pixels, and with them negative strides.
  if (bytesPerRow < std::ptrdiff_t(width) * BitsPerPixel(layout) / 8)
    return b;
  b.width_ = width;
  b.height_ = height;
  b.layout_ = layout;
  b.bytesPerRow_ = bytesPerRow;
  b.data_ = data;
  b.owner_ = std::move(owner);
  return b;
}

PixelBuffer PixelBuffer::Adopt(int width, int height, Layout layout, std::ptrdiff_t bytesPerRow,
                               uint8_t* data, std::shared_ptr<const void> owner) {
  PixelBuffer b = Wrap(width, height, layout, bytesPerRow, data, std::move(owner));
  // The caller must let go of its own copy of owner: exclusive() asks for a share count of 1.
  b.own_ = !b.isNull() && b.owner_;
  return b;
}

PixelBuffer PixelBuffer::FromQImage(QImage source) {
  if (source.isNull())
    return {};
  Layout layout;
  switch (source.format()) {
  case QImage::Format_Grayscale8:
  case QImage::Format_Mono:
  case QImage::Format_MonoLSB:
  case QImage::Format_Alpha8:
    layout = Layout::Gray8;
    break;
  case QImage::Format_Grayscale16:
    layout = Layout::Gray16;
    break;
  case QImage::Format_RGBX64:
  case QImage::Format_BGR30:
  case QImage::Format_RGB30:
    layout = Layout::RGBX16;
    break;
  case QImage::Format_RGBA64:
  case QImage::Format_RGBA64_Premultiplied:
  case QImage::Format_A2BGR30_Premultiplied:
  case QImage::Format_A2RGB30_Premultiplied:
    layout = Layout::RGBA16;
    break;
  case QImage::Format_RGBX16FPx4:
  case QImage::Format_RGBX32FPx4:
    layout = Layout::RGBXF32;
    break;
  case QImage::Format_RGBA16FPx4:
  case QImage::Format_RGBA16FPx4_Premultiplied:
  case QImage::Format_RGBA32FPx4:
  case QImage::Format_RGBA32FPx4_Premultiplied:
    layout = Layout::RGBAF32;
    break;
  case QImage::Format_ARGB32_Premultiplied:
    layout = Layout::BGRA8Premultiplied;
    break;
  default:
    // Formats not listed above, indexed ones among them, become 8-bit colour, with alpha if the
    // image has any.
    layout = source.hasAlphaChannel() ? Layout::BGRA8 : Layout::BGRX8;
    break;
  }
  const QImage::Format format = QImageFormat(layout);
  // A conversion made here is nobody else's; a QImage handed in may share
  // its rows.
  const bool converted = source.format() != format;
  if (converted)
    source = source.convertToFormat(format);
  // Moving the image into shared storage keeps its rows alive, and constBits reads their address
  // without making the image detach into a copy.
  auto keep = std::make_shared<const QImage>(std::move(source));
  PixelBuffer b =
      Wrap(keep->width(), keep->height(), layout, keep->bytesPerLine(), keep->constBits(), keep);
  // A failed conversion yields a null image, which Wrap has turned into an empty buffer; that one
  // must not count as owned.
  b.own_ = converted && !b.isNull();
  return b;
}

QImage PixelBuffer::view() const {
  if (isNull())
    return {};
  // Each view holds a share of its own, so the buffer is not exclusive while a view lives.
  auto* keep = new std::shared_ptr<const void>(owner_);
  return QImage(data_, width_, height_, static_cast<qsizetype>(bytesPerRow_), QImageFormat(layout_),
                ReleaseOwner, keep);
}

QImage PixelBuffer::writableView() const {
  if (isNull() || !exclusive())
    return {};
  auto* keep = new std::shared_ptr<const void>(owner_);
  // The non-const pointer selects the QImage constructor that writes in place; the one in view()
  // takes const data and copies on the first write. The new share also makes a second call return
  // a null image until this one is gone.
  return QImage(const_cast<uint8_t*>(data_), width_, height_, static_cast<qsizetype>(bytesPerRow_),
                QImageFormat(layout_), ReleaseOwner, keep);
}
