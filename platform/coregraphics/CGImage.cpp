#include "platform/coregraphics/CGImage.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

using Layout = PixelBuffer::Layout;

namespace {

struct Roles {
  int colors = 0;     // colour samples per pixel
  bool alpha = false; // a real alpha sample
  bool first = false; // the alpha or skipped sample comes first
  bool extra = false; // an alpha or skipped sample is there
  bool premultiplied = false;
};

Roles RolesOf(CGBitmapInfo info, int colors, bool mask) {
  Roles r;
  const CGImageAlphaInfo a = info & kCGBitmapAlphaInfoMask;
  r.colors = mask ? 1 : a == kCGImageAlphaOnly ? 0 : colors;
  r.alpha = !mask && (a == kCGImageAlphaPremultipliedLast || a == kCGImageAlphaPremultipliedFirst ||
                      a == kCGImageAlphaLast || a == kCGImageAlphaFirst || a == kCGImageAlphaOnly);
  r.extra = !mask && a != kCGImageAlphaNone;
  r.first = a == kCGImageAlphaPremultipliedFirst || a == kCGImageAlphaFirst ||
            a == kCGImageAlphaNoneSkipFirst;
  r.premultiplied = a == kCGImageAlphaPremultipliedLast || a == kCGImageAlphaPremultipliedFirst;
  return r;
}

// The buffer layout that stores exactly these bytes, or None.
Layout DirectLayout(const CGImageObject::Format& l, CGColorSpaceModel model, bool mask) {
  if (mask)
    return Layout::None;
  const CGImageAlphaInfo a = l.bitmapInfo & kCGBitmapAlphaInfoMask;
  const CGBitmapInfo order = l.bitmapInfo & kCGBitmapByteOrderMask;
  const bool isFloat = l.bitmapInfo & kCGBitmapFloatComponents;
  if (model == kCGColorSpaceModelMonochrome && a == kCGImageAlphaNone && !isFloat) {
    if (l.bitsPerComponent == 8 && l.bitsPerPixel == 8)
      return Layout::Gray8;
    if (l.bitsPerComponent == 16 && l.bitsPerPixel == 16 && order == kCGBitmapByteOrder16Little)
      return Layout::Gray16;
  }
  if (model != kCGColorSpaceModelRGB)
    return Layout::None;
  if (!isFloat && l.bitsPerComponent == 8 && l.bitsPerPixel == 32 &&
      order == kCGBitmapByteOrder32Little) {
    if (a == kCGImageAlphaNoneSkipFirst)
      return Layout::BGRX8;
    if (a == kCGImageAlphaFirst)
      return Layout::BGRA8;
    if (a == kCGImageAlphaPremultipliedFirst)
      return Layout::BGRA8Premultiplied;
  }
  if (!isFloat && l.bitsPerComponent == 16 && l.bitsPerPixel == 64 &&
      order == kCGBitmapByteOrder16Little) {
    if (a == kCGImageAlphaNoneSkipLast)
      return Layout::RGBX16;
    if (a == kCGImageAlphaLast)
      return Layout::RGBA16;
  }
  if (isFloat && l.bitsPerComponent == 32 && l.bitsPerPixel == 128 &&
      (order == kCGBitmapByteOrder32Little || order == kCGBitmapByteOrderDefault)) {
    if (a == kCGImageAlphaNoneSkipLast)
      return Layout::RGBXF32;
    if (a == kCGImageAlphaLast)
      return Layout::RGBAF32;
  }
  return Layout::None;
}

CGImageObject::Format LayoutOf(const PixelBuffer& p) {
  CGImageObject::Format l;
  l.width = size_t(p.width());
  l.height = size_t(p.height());
  l.bitsPerComponent = size_t(p.bitsPerComponent());
  l.bitsPerPixel = size_t(p.bitsPerPixel());
  l.bytesPerRow = size_t(p.bytesPerRow());
  switch (p.layout()) {
  case Layout::Gray8:
    l.bitmapInfo = kCGImageAlphaNone;
    break;
  case Layout::Gray16:
    l.bitmapInfo = kCGImageAlphaNone | kCGBitmapByteOrder16Little;
    break;
  case Layout::BGRX8:
    l.bitmapInfo = kCGImageAlphaNoneSkipFirst | kCGBitmapByteOrder32Little;
    break;
  case Layout::BGRA8:
    l.bitmapInfo = kCGImageAlphaFirst | kCGBitmapByteOrder32Little;
    break;
  case Layout::BGRA8Premultiplied:
    l.bitmapInfo = kCGImageAlphaPremultipliedFirst | kCGBitmapByteOrder32Little;
    break;
  case Layout::RGBX16:
    l.bitmapInfo = kCGImageAlphaNoneSkipLast | kCGBitmapByteOrder16Little;
    break;
  case Layout::RGBA16:
    l.bitmapInfo = kCGImageAlphaLast | kCGBitmapByteOrder16Little;
    break;
  case Layout::RGBXF32:
    l.bitmapInfo =
        kCGImageAlphaNoneSkipLast | kCGBitmapFloatComponents | kCGBitmapByteOrder32Little;
    break;
  case Layout::RGBAF32:
    l.bitmapInfo = kCGImageAlphaLast | kCGBitmapFloatComponents | kCGBitmapByteOrder32Little;
    break;
  case Layout::None:
    break;
  }
  return l;
}

// Reads samples of one row in the logical (big-endian) order of the layout.
struct SampleReader {
  const uint8_t* row;
  size_t bpc;
  size_t word; // bytes of the byte-order word; 0 when bytes are in order
  bool isFloat;

  uint8_t byteAt(size_t k) const {
    if (word <= 1)
      return row[k];
    return row[(k / word) * word + (word - 1 - k % word)];
  }
  // The sample as a fraction 0..1 (floats as stored).
  float sample(size_t bitOffset) const {
    if (bpc < 8) {
      const uint8_t b = byteAt(bitOffset / 8);
      const unsigned shift = unsigned(8 - bpc - bitOffset % 8);
      const unsigned max = (1u << bpc) - 1;
      return float((b >> shift) & max) / float(max);
    }
    const size_t k = bitOffset / 8;
    if (bpc == 8)
      return byteAt(k) / 255.0f;
    if (bpc == 16)
      return float(byteAt(k) << 8 | byteAt(k + 1)) / 65535.0f;
    const uint32_t u = uint32_t(byteAt(k)) << 24 | uint32_t(byteAt(k + 1)) << 16 |
                       uint32_t(byteAt(k + 2)) << 8 | byteAt(k + 3);
    if (isFloat)
      return std::bit_cast<float>(u);
    return float(double(u) / 4294967295.0);
  }
};

uint8_t To8(float v) {
  return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}
uint16_t To16(float v) {
  return uint16_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 65535.0f));
}

std::shared_ptr<const void> Holding(CGDataProviderRef provider) {
  CFRetain(provider);
  return std::shared_ptr<const void>(provider, [](const void* p) { CFRelease(p); });
}

CGColorSpaceRef DefaultSpace(Layout layout) {
  return PixelBuffer::IsGray(layout) ? CGColorSpaceCreateDeviceGray()
                                     : CGColorSpaceCreateDeviceRGB();
}

CGImageRef Make(const CGImageObject::Format& l, CGColorSpaceRef space, CGDataProviderRef provider,
                bool interpolate, bool mask) {
  return CFRuntimeCreate<CGImageObject>(l, space, provider, interpolate, mask);
}

} // namespace

CGImageObject::CGImageObject(const Format& format, CGColorSpaceRef space,
                             CGDataProviderRef provider, bool shouldInterpolate, bool isMask)
    : CFRuntimeObject(kCFRuntimeCGImageTypeID), format_(format), space_(space), provider_(provider),
      interpolate_(shouldInterpolate), mask_(isMask) {
  if (space_)
    CFRetain(space_);
  if (provider_)
    CFRetain(provider_);
}

CGImageObject::~CGImageObject() {
  if (space_)
    CFRelease(space_);
  if (provider_)
    CFRelease(provider_);
}

std::string CGImageObject::description() const {
  return "<CGImage " + std::to_string(format_.width) + " x " + std::to_string(format_.height) + ">";
}

PixelBuffer CGImageObject::pixels() const {
  std::call_once(once_, [this] { pixels_ = convert(); });
  return pixels_;
}

PixelBuffer CGImageObject::convert() const {
  const Format& l = format_;
  if (provider_->isDecoding()) {
    PixelBuffer p = provider_->pixels();
    if (p.isNull() || size_t(p.width()) != l.width || size_t(p.height()) != l.height)
      return {};
    return p;
  }
  size_t size = 0;
  const uint8_t* bytes = provider_->bytes(&size);
  const size_t rowBits = l.width * l.bitsPerPixel;
  if (!bytes || l.height == 0 || l.bytesPerRow > size / l.height + 1 ||
      l.bytesPerRow * (l.height - 1) + (rowBits + 7) / 8 > size)
    return {};
  const CGColorSpaceModel model = mask_ ? kCGColorSpaceModelMonochrome : space_->model();
  const Layout direct = DirectLayout(l, model, mask_);
  if (direct != Layout::None)
    return PixelBuffer::Wrap(int(l.width), int(l.height), direct, std::ptrdiff_t(l.bytesPerRow),
                             bytes, Holding(provider_));

  const Roles roles = RolesOf(l.bitmapInfo, mask_ ? 1 : space_->components(), mask_);
  const bool isFloat = l.bitmapInfo & kCGBitmapFloatComponents;
  const bool gray =
      model == kCGColorSpaceModelMonochrome && !roles.alpha && !mask_ && roles.colors == 1;
  Layout out;
  if (mask_ || roles.colors == 0)
    out = Layout::BGRA8;
  else if (isFloat)
    out = roles.alpha ? Layout::RGBAF32 : Layout::RGBXF32;
  else if (l.bitsPerComponent > 8)
    out = gray ? Layout::Gray16 : roles.alpha ? Layout::RGBA16 : Layout::RGBX16;
  else
    out = gray ? Layout::Gray8 : roles.alpha ? Layout::BGRA8 : Layout::BGRX8;
  PixelBuffer b = PixelBuffer::Allocate(int(l.width), int(l.height), out);
  if (b.isNull())
    return {};
  const CGBitmapInfo order = l.bitmapInfo & kCGBitmapByteOrderMask;
  size_t word = 0;
  if (order == kCGBitmapByteOrder16Little)
    word = 2;
  if (order == kCGBitmapByteOrder32Little || (isFloat && order == kCGBitmapByteOrderDefault))
    word = 4;
  const int samples = roles.colors + (roles.extra ? 1 : 0);
  for (size_t y = 0; y < l.height; ++y) {
    const SampleReader reader{bytes + y * l.bytesPerRow, l.bitsPerComponent, word, isFloat};
    uint8_t* dst = b.mutableRow(int(y));
    for (size_t x = 0; x < l.width; ++x) {
      float s[5] = {0, 0, 0, 0, 0};
      for (int i = 0; i < samples && i < 5; ++i)
        s[i] = reader.sample(x * l.bitsPerPixel + size_t(i) * l.bitsPerComponent);
      const float* c = roles.first && roles.extra ? s + 1 : s;
      float a = !roles.alpha ? 1.0f : roles.first ? s[0] : s[roles.colors];
      float r = 0, g = 0, bl = 0;
      if (mask_) {
        a = 1.0f - s[0];
      } else if (roles.colors == 1) {
        r = g = bl = c[0];
      } else if (model == kCGColorSpaceModelCMYK && roles.colors == 4) {
        r = (1 - c[0]) * (1 - c[3]);
        g = (1 - c[1]) * (1 - c[3]);
        bl = (1 - c[2]) * (1 - c[3]);
      } else if (roles.colors >= 3) {
        r = c[0], g = c[1], bl = c[2];
      }
      if (roles.premultiplied && a > 0)
        r /= a, g /= a, bl /= a;
      switch (out) {
      case Layout::Gray8:
        dst[x] = To8(r);
        break;
      case Layout::Gray16:
        reinterpret_cast<uint16_t*>(dst)[x] = To16(r);
        break;
      case Layout::BGRA8:
      case Layout::BGRX8: {
        uint8_t* p = dst + x * 4;
        p[0] = To8(bl), p[1] = To8(g), p[2] = To8(r), p[3] = To8(a);
        break;
      }
      case Layout::RGBA16:
      case Layout::RGBX16: {
        uint16_t* p = reinterpret_cast<uint16_t*>(dst) + x * 4;
        p[0] = To16(r), p[1] = To16(g), p[2] = To16(bl), p[3] = To16(a);
        break;
      }
      default: {
        float* p = reinterpret_cast<float*>(dst) + x * 4;
        p[0] = r, p[1] = g, p[2] = bl, p[3] = a;
        break;
      }
      }
    }
  }
  return b;
}

CFTypeID CGImageGetTypeID() {
  return kCFRuntimeCGImageTypeID;
}

CGImageRef CGImageCreate(size_t width, size_t height, size_t bitsPerComponent, size_t bitsPerPixel,
                         size_t bytesPerRow, CGColorSpaceRef space, CGBitmapInfo bitmapInfo,
                         CGDataProviderRef provider, const CGFloat*, bool shouldInterpolate,
                         CGColorRenderingIntent) {
  if (!space || !provider || width == 0 || height == 0 || width > (1u << 20) || height > (1u << 20))
    return nullptr;
  const size_t bpc = bitsPerComponent;
  const bool isFloat = bitmapInfo & kCGBitmapFloatComponents;
  if (isFloat ? bpc != 32 : (bpc != 1 && bpc != 2 && bpc != 4 && bpc != 8 && bpc != 16))
    return nullptr;
  const CGImageAlphaInfo a = bitmapInfo & kCGBitmapAlphaInfoMask;
  if (a > kCGImageAlphaOnly || space->components() == 0)
    return nullptr;
  const Roles r = RolesOf(bitmapInfo, space->components(), false);
  const size_t samples = size_t(r.colors + (r.extra ? 1 : 0));
  if (bitsPerPixel < samples * bpc || bitsPerPixel > 128)
    return nullptr;
  if (bytesPerRow < (width * bitsPerPixel + 7) / 8)
    return nullptr;
  CGImageObject::Format l{width, height, bpc, bitsPerPixel, bytesPerRow, bitmapInfo};
  return Make(l, space, provider, shouldInterpolate, false);
}

CGImageRef CGImageMaskCreate(size_t width, size_t height, size_t bitsPerComponent,
                             size_t bitsPerPixel, size_t bytesPerRow, CGDataProviderRef provider,
                             const CGFloat*, bool shouldInterpolate) {
  const size_t bpc = bitsPerComponent;
  if (!provider || width == 0 || height == 0 || width > (1u << 20) || height > (1u << 20) ||
      (bpc != 1 && bpc != 2 && bpc != 4 && bpc != 8) || bitsPerPixel < bpc || bitsPerPixel > 32 ||
      bytesPerRow < (width * bitsPerPixel + 7) / 8)
    return nullptr;
  CGImageObject::Format l{width, height, bpc, bitsPerPixel, bytesPerRow, kCGImageAlphaNone};
  return Make(l, nullptr, provider, shouldInterpolate, true);
}

CGImageRef CGImageCreateCopy(CGImageRef image) {
  if (!image)
    return nullptr;
  return Make(image->format(), image->colorSpace(), image->provider(), image->shouldInterpolate(),
              image->isMask());
}

CGImageRef CGImageCreateCopyWithColorSpace(CGImageRef image, CGColorSpaceRef space) {
  if (!image || !space || image->isMask() ||
      space->components() != image->colorSpace()->components())
    return nullptr;
  return Make(image->format(), space, image->provider(), image->shouldInterpolate(), false);
}

CGImageRef CGImageCreateWithImageInRect(CGImageRef image, CGRect rect) {
  if (!image)
    return nullptr;
  const double x0 = std::floor(std::min(rect.origin.x, rect.origin.x + rect.size.width));
  const double y0 = std::floor(std::min(rect.origin.y, rect.origin.y + rect.size.height));
  const double x1 = std::ceil(std::max(rect.origin.x, rect.origin.x + rect.size.width));
  const double y1 = std::ceil(std::max(rect.origin.y, rect.origin.y + rect.size.height));
  if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1))
    return nullptr;
  const double w = double(image->format().width), h = double(image->format().height);
  const int left = int(std::clamp(x0, 0.0, w)), top = int(std::clamp(y0, 0.0, h));
  const int right = int(std::clamp(x1, 0.0, w)), bottom = int(std::clamp(y1, 0.0, h));
  if (right <= left || bottom <= top)
    return nullptr;
  const PixelBuffer p = image->pixels();
  if (p.isNull())
    return nullptr;
  const PixelBuffer part =
      PixelBuffer::Wrap(right - left, bottom - top, p.layout(), p.bytesPerRow(),
                        p.row(top) + std::ptrdiff_t(left) * p.bytesPerPixel(), p.owner());
  return CGImageCreateWithPixelBuffer(part, image->isMask() ? nullptr : image->colorSpace());
}

CGImageRef CGImageCreateWithMask(CGImageRef image, CGImageRef mask) {
  if (!image || !mask || image->isMask())
    return nullptr;
  const PixelBuffer src = image->pixels();
  const PixelBuffer m = mask->pixels();
  if (src.isNull() || m.isNull())
    return nullptr;
  QImage out = src.view().convertToFormat(QImage::Format_ARGB32);
  QImage coverage = m.view();
  // An image mask leaves paint out where its samples are high; a grey image
  // lets paint in where its samples are high.
  coverage = mask->isMask() ? coverage.convertToFormat(QImage::Format_ARGB32)
                            : coverage.convertToFormat(QImage::Format_Grayscale8);
  if (coverage.size() != out.size())
    coverage = coverage.scaled(out.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  for (int y = 0; y < out.height(); ++y) {
    auto* px = reinterpret_cast<QRgb*>(out.scanLine(y));
    const uchar* c = coverage.constScanLine(y);
    for (int x = 0; x < out.width(); ++x) {
      const int cover = mask->isMask() ? qAlpha(reinterpret_cast<const QRgb*>(c)[x]) : c[x];
      px[x] = qRgba(qRed(px[x]), qGreen(px[x]), qBlue(px[x]), (qAlpha(px[x]) * cover + 127) / 255);
    }
  }
  return CGImageCreateWithQImage(out, image->colorSpace());
}

CGImageRef CGImageCreateWithMaskingColors(CGImageRef image, const CGFloat* components) {
  if (!image || !components || image->isMask())
    return nullptr;
  const PixelBuffer src = image->pixels();
  if (src.isNull())
    return nullptr;
  QImage out = src.view().convertToFormat(QImage::Format_ARGB32);
  const float scale = image->format().bitsPerComponent > 8 ? 255.0f / 65535.0f : 1.0f;
  float lo[3], hi[3];
  for (int i = 0; i < 3; ++i)
    lo[i] = components[2 * i] * scale, hi[i] = components[2 * i + 1] * scale;
  for (int y = 0; y < out.height(); ++y) {
    auto* px = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x < out.width(); ++x) {
      const int c[3] = {qRed(px[x]), qGreen(px[x]), qBlue(px[x])};
      bool inside = true;
      for (int i = 0; i < 3; ++i)
        inside = inside && c[i] >= lo[i] && c[i] <= hi[i];
      if (inside)
        px[x] = qRgba(c[0], c[1], c[2], 0);
    }
  }
  return CGImageCreateWithQImage(out, image->colorSpace());
}

CGImageRef CGImageRetain(CGImageRef image) {
  if (image)
    CFRetain(image);
  return image;
}

void CGImageRelease(CGImageRef image) {
  if (image)
    CFRelease(image);
}

size_t CGImageGetWidth(CGImageRef image) {
  return image ? image->format().width : 0;
}
size_t CGImageGetHeight(CGImageRef image) {
  return image ? image->format().height : 0;
}
size_t CGImageGetBitsPerComponent(CGImageRef image) {
  return image ? image->format().bitsPerComponent : 0;
}
size_t CGImageGetBitsPerPixel(CGImageRef image) {
  return image ? image->format().bitsPerPixel : 0;
}
size_t CGImageGetBytesPerRow(CGImageRef image) {
  return image ? image->format().bytesPerRow : 0;
}
CGImageAlphaInfo CGImageGetAlphaInfo(CGImageRef image) {
  return image ? image->format().bitmapInfo & kCGBitmapAlphaInfoMask : kCGImageAlphaNone;
}
CGBitmapInfo CGImageGetBitmapInfo(CGImageRef image) {
  return image ? image->format().bitmapInfo : 0;
}
CGColorSpaceRef CGImageGetColorSpace(CGImageRef image) {
  return image ? image->colorSpace() : nullptr;
}
CGDataProviderRef CGImageGetDataProvider(CGImageRef image) {
  return image ? image->provider() : nullptr;
}
bool CGImageIsMask(CGImageRef image) {
  return image && image->isMask();
}
bool CGImageGetShouldInterpolate(CGImageRef image) {
  return image && image->shouldInterpolate();
}

CGImageRef CGImageCreateWithPixelBuffer(const PixelBuffer& pixels, CGColorSpaceRef space) {
  if (pixels.isNull())
    return nullptr;
  CGColorSpaceRef own = space ? CGColorSpaceRetain(space) : DefaultSpace(pixels.layout());
  CGDataProviderRef provider = CGDataProviderCreateWithPixels(pixels);
  CGImageRef image = Make(LayoutOf(pixels), own, provider, true, false);
  CGDataProviderRelease(provider);
  CGColorSpaceRelease(own);
  return image;
}

CGImageRef CGImageCreateDecoding(int width, int height, Layout layout,
                                 std::function<PixelBuffer()> decode, CGColorSpaceRef space) {
  if (width <= 0 || height <= 0 || layout == Layout::None || !decode)
    return nullptr;
  // The buffer that Allocate would make tells the row length.
  const size_t row =
      ((size_t(width) * size_t(PixelBuffer::BitsPerPixel(layout)) / 8) + 15) & ~size_t(15);
  const PixelBuffer shape = PixelBuffer::Wrap(width, height, layout, std::ptrdiff_t(row),
                                              reinterpret_cast<const uint8_t*>(&row), nullptr);
  CGImageObject::Format l = LayoutOf(shape);
  CGColorSpaceRef own = space ? CGColorSpaceRetain(space) : DefaultSpace(layout);
  CGDataProviderRef provider = CGDataProviderCreateDecoding(std::move(decode));
  CGImageRef image = Make(l, own, provider, true, false);
  CGDataProviderRelease(provider);
  CGColorSpaceRelease(own);
  return image;
}

CGImageRef CGImageCreateWithQImage(const QImage& image, CGColorSpaceRef space) {
  return CGImageCreateWithPixelBuffer(PixelBuffer::FromQImage(image), space);
}

PixelBuffer CGImageGetPixelBuffer(CGImageRef image) {
  return image ? image->pixels() : PixelBuffer();
}

QImage CGImageGetQImage(CGImageRef image) {
  return CGImageGetPixelBuffer(image).view();
}
