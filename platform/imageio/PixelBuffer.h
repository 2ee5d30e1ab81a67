// Decoded pixels as the codec core hands them out and takes them in: one of a
// few layouts that map one to one onto QImage formats, rows of bytesPerRow
// bytes in shared storage so that images and their views never copy.
#pragma once

#include <QImage>
#include <cstddef>
#include <cstdint>
#include <memory>

class PixelBuffer {
public:
  // Channel order in memory on a little-endian host. 8-bit colour is B,G,R,X/A
  // (QImage RGB32/ARGB32); 16-bit and float colour is R,G,B,X/A in host-order
  // words. Alpha is straight (not premultiplied) unless the layout says so.
  enum class Layout {
    None,
    Gray8,
    Gray16,
    BGRX8,
    BGRA8,
    BGRA8Premultiplied,
    RGBX16,
    RGBA16,
    RGBXF32,
    RGBAF32,
  };

  PixelBuffer() = default;

  // A new buffer of uninitialised pixels; empty (isNull) when the size is not
  // positive or the storage would pass MaxBytes.
  static PixelBuffer Allocate(int width, int height, Layout layout);
  // A view of pixels someone else owns; owner keeps them alive.
  static PixelBuffer Wrap(int width, int height, Layout layout, std::ptrdiff_t bytesPerRow,
                          const uint8_t* data, std::shared_ptr<const void> owner);
  // Pixels in writable storage that owner alone keeps (a mapping made for
  // them), which the buffer's one holder may change as one made by Allocate.
  static PixelBuffer Adopt(int width, int height, Layout layout, std::ptrdiff_t bytesPerRow,
                           uint8_t* data, std::shared_ptr<const void> owner);
  // Adopts a QImage's pixels without a copy when its format is one of the
  // layouts; other formats are converted to the nearest layout first.
  static PixelBuffer FromQImage(QImage image);

  // Upper bound of one decoded image, so that a header cannot ask for more.
  static constexpr std::size_t MaxBytes = std::size_t(2) << 30;

  bool isNull() const { return !data_; }
  int width() const { return width_; }
  int height() const { return height_; }
  Layout layout() const { return layout_; }
  std::ptrdiff_t bytesPerRow() const { return bytesPerRow_; }
  const uint8_t* data() const { return data_; }
  // Writable rows; only for a buffer made by Allocate that nobody else shares yet.
  uint8_t* mutableData() { return const_cast<uint8_t*>(data_); }
  // Whether the rows are this buffer's alone to change: storage of its own
  // (Allocate, Adopt, or a QImage FromQImage converted) that no other buffer
  // or view holds.
  bool exclusive() const { return own_ && owner_.use_count() == 1; }
  const uint8_t* row(int y) const { return data_ + y * bytesPerRow_; }
  uint8_t* mutableRow(int y) { return mutableData() + y * bytesPerRow_; }
  const std::shared_ptr<const void>& owner() const { return owner_; }

  static int BitsPerComponent(Layout layout);
  static int BitsPerPixel(Layout layout);
  static bool HasAlpha(Layout layout);
  static bool IsGray(Layout layout);
  static bool IsFloat(Layout layout);
  static QImage::Format QImageFormat(Layout layout);
  int bitsPerComponent() const { return BitsPerComponent(layout_); }
  int bitsPerPixel() const { return BitsPerPixel(layout_); }
  int bytesPerPixel() const { return BitsPerPixel(layout_) / 8; }
  bool hasAlpha() const { return HasAlpha(layout_); }

  // A QImage over the same pixels (no copy); it keeps the storage alive.
  QImage view() const;
  // The same for an exclusive buffer, whose drawing and writing change the
  // buffer's own rows rather than a copy of them; a null image for another.
  QImage writableView() const;

private:
  int width_ = 0;
  int height_ = 0;
  Layout layout_ = Layout::None;
  std::ptrdiff_t bytesPerRow_ = 0;
  const uint8_t* data_ = nullptr;
  std::shared_ptr<const void> owner_;
  bool own_ = false;
};
