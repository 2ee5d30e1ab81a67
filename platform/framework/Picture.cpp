#include "platform/framework/Picture.h"

#include <algorithm>
#include <cstring>

#include "platform/framework/Exceptions.h"
#include "platform/framework/Graphics.h"
#include "platform/framework/ParallelRows.h"
#include "platform/framework/PixelMemory.h"
#include "platform/framework/RGBSurface.h"

Picture::Picture(int width, int height, int depth) : width_(width), height_(height), depth_(depth) {
  if (width < 1 || height < 1 || width > 65535 || height > 65535)
    throw OutOfBoundsException("Picture size out of range");
  if (depth != 1 && depth != 2 && depth != 4 && depth != 8 && depth != 16 && depth != 24 &&
      depth != 32)
    throw OutOfBoundsException("Picture depth out of range");
  image_ = PixelMemory::LargeImage(width, height);
  if (image_.isNull()) image_ = QImage(width, height, QImage::Format_RGB32);
  if (image_.isNull()) throw OutOfBoundsException("Picture too large");
  // A photo's worth of fresh pages is faulted in and cleared across the cores.
  constexpr int64_t kParallelFillPixels = int64_t(1) << 20;
  if (int64_t(width) * height < kParallelFillPixels) {
    image_.fill(0xFF000000u);
    return;
  }
  uchar* bits = image_.bits();
  const qsizetype rowBytes = image_.bytesPerLine();
  ParallelRows(height, [&](int begin, int end) {
    for (int y = begin; y < end; ++y) {
      auto* row = reinterpret_cast<Pixel32*>(bits + y * rowBytes);
      std::fill_n(row, width, Pixel32(0xFF000000u));
    }
  });
}

Picture::Picture(AdoptTag, QImage image, int depth)
    : width_(image.width()), height_(image.height()), depth_(depth), image_(std::move(image)) {}

PictureRef Picture::Adopt(QImage image, int depth) {
  if (image.isNull()) return nullptr;
  if (image.width() > 65535 || image.height() > 65535)
    throw OutOfBoundsException("Picture size out of range");
  if (image.format() != QImage::Format_RGB32) image = image.convertToFormat(QImage::Format_RGB32);
  return std::shared_ptr<Picture>(new Picture(AdoptTag{}, std::move(image), depth));
}

Picture::~Picture() = default;

PictureRef Picture::FromQImage(const QImage& source, int depth) {
  if (source.isNull()) return nullptr;
  auto p = Create(source.width(), source.height(), depth);
  if (source.hasAlphaChannel()) {
    QImage argb = source.convertToFormat(QImage::Format_ARGB32);
    PictureRef mask = p->Mask();
    for (int y = 0; y < argb.height(); ++y) {
      const auto* in = reinterpret_cast<const Pixel32*>(argb.constScanLine(y));
      Pixel32* out = p->scanLine(y);
      Pixel32* m = mask->scanLine(y);
      for (int x = 0; x < argb.width(); ++x) {
        out[x] = 0xFF000000u | (in[x] & 0xFFFFFFu);
        int t = 255 - alpha(in[x]);
        m[x] = makePixel(t, t, t);
      }
    }
  } else {
    p->image_ = source.convertToFormat(QImage::Format_RGB32);
  }
  return p;
}

void Picture::endPainting() const {
  if (!graphics_ || !graphics_->painting_.load(std::memory_order_acquire)) return;
  std::lock_guard lock(paintLock_);
  graphics_->end();
}

QImage& Picture::image() {
  endPainting();
  return image_;
}

const QImage& Picture::image() const {
  endPainting();
  return image_;
}

PictureRef Picture::Mask(bool create) {
  if (!mask_ && create) {
    mask_ = Create(width_, height_, 32);
  }
  return mask_;
}

void Picture::SetMask(const PictureRef& mask) {
  if (mask && (mask->Width() != width_ || mask->Height() != height_))
    throw OutOfBoundsException("Mask size differs from the picture's");
  mask_ = mask;
}

Graphics& Picture::graphics() {
  if (!graphics_) graphics_ = std::make_unique<Graphics>(*this);
  return *graphics_;
}

RGBSurface Picture::rgbSurface() { return RGBSurface(*this); }

namespace {

// A copy of a picture's pixels, its rows copied across the cores into fresh
// pages (QImage::copy does it on one thread).
QImage copyOfPixels(const QImage& source) {
  QImage out(source.size(), source.format());
  if (out.isNull()) throw OutOfBoundsException("Picture too large");
  const size_t rowBytes = static_cast<size_t>(source.width()) * 4;
  uchar* bits = out.bits();
  const qsizetype stride = out.bytesPerLine();
  ParallelRows(source.height(), [&](int begin, int end) {
    for (int y = begin; y < end; ++y)
      std::memcpy(bits + y * stride, source.constScanLine(y), rowBytes);
  });
  return out;
}

} // namespace

PictureRef Picture::Clone() const {
  auto p = std::shared_ptr<Picture>(new Picture(AdoptTag{}, copyOfPixels(image()), depth_));
  p->HorizontalResolution = HorizontalResolution;
  p->VerticalResolution = VerticalResolution;
  if (mask_) p->mask_ = mask_->Clone();
  return p;
}

QImage Picture::ToARGB32() const {
  QImage out = image().convertToFormat(QImage::Format_ARGB32);
  if (!mask_) return out;
  const QImage& m = mask_->image();
  for (int y = 0; y < height_; ++y) {
    auto* row = reinterpret_cast<Pixel32*>(out.scanLine(y));
    const auto* mrow = reinterpret_cast<const Pixel32*>(m.constScanLine(y));
    for (int x = 0; x < width_; ++x)
      row[x] = (static_cast<uint32_t>(255 - maskValue(mrow[x])) << 24) | (row[x] & 0xFFFFFFu);
  }
  return out;
}
