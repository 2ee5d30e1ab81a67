#include "platform/coregraphics/CGBitmapContext.h"

#include <cstring>
#include <limits>

namespace {

struct Layout {
  QImage::Format format = QImage::Format_Invalid;
  size_t bitsPerPixel = 0;
};

Layout layoutOf(size_t bpc, CGColorSpaceRef space, CGBitmapInfo info) {
  const CGImageAlphaInfo alpha = info & kCGBitmapAlphaInfoMask;
  const CGBitmapInfo order = info & kCGBitmapByteOrderMask;
  const bool isFloat = info & kCGBitmapFloatComponents;
  const CGColorSpaceModel model = space ? CGColorSpaceGetModel(space) : kCGColorSpaceModelUnknown;
  const size_t n = space ? CGColorSpaceGetNumberOfComponents(space) : 0;
  if (!space) {
    if (alpha == kCGImageAlphaOnly && bpc == 8 && !isFloat)
      return {QImage::Format_Alpha8, 8};
    return {};
  }
  if (model == kCGColorSpaceModelMonochrome && n == 1 && !isFloat && alpha == kCGImageAlphaNone) {
    if (bpc == 8)
      return {QImage::Format_Grayscale8, 8};
    if (bpc == 16)
      return {QImage::Format_Grayscale16, 16};
    return {};
  }
  if (model != kCGColorSpaceModelRGB || n != 3)
    return {};
  if (isFloat) {
    if (bpc != 32)
      return {};
    if (alpha == kCGImageAlphaPremultipliedLast)
      return {QImage::Format_RGBA32FPx4_Premultiplied, 128};
    if (alpha == kCGImageAlphaLast)
      return {QImage::Format_RGBA32FPx4, 128};
    if (alpha == kCGImageAlphaNoneSkipLast)
      return {QImage::Format_RGBX32FPx4, 128};
    return {};
  }
  if (bpc == 8) {
    const bool little = order == kCGBitmapByteOrder32Little;
    const bool big = order == kCGBitmapByteOrderDefault || order == kCGBitmapByteOrder32Big;
    switch (alpha) {
    case kCGImageAlphaNone:
      return order == kCGBitmapByteOrderDefault ? Layout{QImage::Format_RGB888, 24} : Layout{};
    case kCGImageAlphaPremultipliedLast:
      return big ? Layout{QImage::Format_RGBA8888_Premultiplied, 32} : Layout{};
    case kCGImageAlphaLast:
      return big ? Layout{QImage::Format_RGBA8888, 32} : Layout{};
    case kCGImageAlphaNoneSkipLast:
      return big ? Layout{QImage::Format_RGBX8888, 32} : Layout{};
    case kCGImageAlphaPremultipliedFirst:
      return little ? Layout{QImage::Format_ARGB32_Premultiplied, 32} : Layout{};
    case kCGImageAlphaFirst:
      return little ? Layout{QImage::Format_ARGB32, 32} : Layout{};
    case kCGImageAlphaNoneSkipFirst:
      return little ? Layout{QImage::Format_RGB32, 32} : Layout{};
    default:
      return {};
    }
  }
  if (bpc == 16) {
    // Words in host order.
    if (order != kCGBitmapByteOrderDefault && order != kCGBitmapByteOrder16Little)
      return {};
    if (alpha == kCGImageAlphaPremultipliedLast)
      return {QImage::Format_RGBA64_Premultiplied, 64};
    if (alpha == kCGImageAlphaLast)
      return {QImage::Format_RGBA64, 64};
    if (alpha == kCGImageAlphaNoneSkipLast)
      return {QImage::Format_RGBX64, 64};
  }
  return {};
}

size_t minimumRow(size_t width, const Layout& layout) {
  if (layout.format == QImage::Format_Invalid)
    return 0;
  if (width > std::numeric_limits<size_t>::max() / layout.bitsPerPixel)
    return 0;
  return (width * layout.bitsPerPixel + 7) / 8;
}

CGContextObject::Bitmap* bitmapOf(CGContextRef c) {
  return c && c->isBitmap() ? &c->bitmap() : nullptr;
}

} // namespace

size_t CGBitmapContextMinimumBytesPerRow(size_t width, size_t bitsPerComponent,
                                         CGColorSpaceRef space, CGBitmapInfo bitmapInfo) {
  return minimumRow(width, layoutOf(bitsPerComponent, space, bitmapInfo));
}

CGContextRef CGBitmapContextCreate(void* data, size_t width, size_t height, size_t bitsPerComponent,
                                   size_t bytesPerRow, CGColorSpaceRef space,
                                   CGBitmapInfo bitmapInfo) {
  constexpr size_t kMaxSide = 1 << 20;
  constexpr size_t kMaxBytes = size_t(3) << 30;
  if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide)
    return nullptr;
  const Layout layout = layoutOf(bitsPerComponent, space, bitmapInfo);
  const size_t minimum = minimumRow(width, layout);
  if (minimum == 0)
    return nullptr;
  if (bytesPerRow == 0)
    bytesPerRow = data ? minimum : (minimum + 15) / 16 * 16;
  if (bytesPerRow < minimum || bytesPerRow > kMaxBytes / height)
    return nullptr;

  std::unique_ptr<uchar[]> own;
  if (!data) {
    own.reset(new (std::nothrow) uchar[height * bytesPerRow]);
    if (!own)
      return nullptr;
    std::memset(own.get(), 0, height * bytesPerRow);
    data = own.get();
  }
  CGContextObject::Surface surface;
  surface.image =
      QImage(static_cast<uchar*>(data), static_cast<int>(width), static_cast<int>(height),
             static_cast<qsizetype>(bytesPerRow), layout.format);
  if (surface.image.isNull())
    return nullptr;
  surface.size = QSize(static_cast<int>(width), static_cast<int>(height));
  CGContextRef c = CFRuntimeCreate<CGContextObject>(std::move(surface));
  CGContextObject::Bitmap& b = c->bitmap();
  b.data = data;
  b.width = width;
  b.height = height;
  b.bitsPerComponent = bitsPerComponent;
  b.bitsPerPixel = layout.bitsPerPixel;
  b.bytesPerRow = bytesPerRow;
  b.space = CGColorSpaceRetain(space);
  b.bitmapInfo = bitmapInfo;
  b.own = std::move(own);
  return c;
}

void* CGBitmapContextGetData(CGContextRef c) {
  auto* b = bitmapOf(c);
  return b ? b->data : nullptr;
}

size_t CGBitmapContextGetWidth(CGContextRef c) {
  auto* b = bitmapOf(c);
  return b ? b->width : 0;
}

size_t CGBitmapContextGetHeight(CGContextRef c) {
  auto* b = bitmapOf(c);
  return b ? b->height : 0;
}

size_t CGBitmapContextGetBitsPerComponent(CGContextRef c) {
  auto* b = bitmapOf(c);
  return b ? b->bitsPerComponent : 0;
}

size_t CGBitmapContextGetBitsPerPixel(CGContextRef c) {
  auto* b = bitmapOf(c);
  return b ? b->bitsPerPixel : 0;
}

size_t CGBitmapContextGetBytesPerRow(CGContextRef c) {
  auto* b = bitmapOf(c);
  return b ? b->bytesPerRow : 0;
}

CGColorSpaceRef CGBitmapContextGetColorSpace(CGContextRef c) {
  auto* b = bitmapOf(c);
  return b ? b->space : nullptr;
}

CGBitmapInfo CGBitmapContextGetBitmapInfo(CGContextRef c) {
  auto* b = bitmapOf(c);
  return b ? b->bitmapInfo : 0;
}

CGImageAlphaInfo CGBitmapContextGetAlphaInfo(CGContextRef c) {
  return CGBitmapContextGetBitmapInfo(c) & kCGBitmapAlphaInfoMask;
}

CGImageRef CGBitmapContextCreateImage(CGContextRef c) {
  // Any context over pixels of its own or of an image; not one whose pixels
  // go to another device.
  const QImage pixels = c ? c->snapshot() : QImage();
  if (pixels.isNull())
    return nullptr;
  return CGImageCreateWithQImage(pixels, c->isBitmap() ? c->bitmap().space : nullptr);
}
