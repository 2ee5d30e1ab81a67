#include "platform/cocoa/NSImageMBS.h"

#include "platform/corefoundation/CFNamedConstants.h"
#include "platform/corefoundation/CFNumber.h"
#include "platform/imageio/CGImageSource.h"

namespace {

double number(CFDictionaryRef d, const char* key, double fallback) {
  double v = 0;
  auto n =
      static_cast<CFNumberRef>(d ? CFDictionaryGetValue(d, CFNamedConstantString(key)) : nullptr);
  return n && CFGetTypeID(n) == CFNumberGetTypeID() &&
                 CFNumberGetValue(n, kCFNumberDoubleType, &v) && v > 0
             ? v
             : fallback;
}

} // namespace

NSImageMBS::NSImageMBS(const MemoryBlockRef& data) {
  if (data)
    decode(data->data(), data->Size(), std::string());
}

NSImageMBS::NSImageMBS(const FolderItemRef& file) {
  if (file && file->Exists() && !file->Directory())
    decode(nullptr, 0, file->NativePath());
}

NSImageMBS::NSImageMBS(const PictureRef& picture, const PictureRef& mask) {
  if (!picture)
    return;
  image_ = picture->image().convertToFormat(QImage::Format_ARGB32);
  if (mask && mask->Width() == picture->Width() && mask->Height() == picture->Height()) {
    for (int y = 0; y < image_.height(); ++y) {
      auto* row = reinterpret_cast<QRgb*>(image_.scanLine(y));
      const Pixel32* m = mask->constScanLine(y);
      for (int x = 0; x < image_.width(); ++x)
        row[x] = (static_cast<uint32_t>(255 - maskValue(m[x])) << 24) | (row[x] & 0xFFFFFFu);
    }
  }
  width_ = picture->Width();
  height_ = picture->Height();
}

bool NSImageMBS::initWithData(const MemoryBlockRef& data) {
  return data && decode(data->data(), data->Size(), std::string());
}

bool NSImageMBS::decode(const uint8_t* bytes, size_t size, const std::string& path) {
  CGImageSourceRef source = nullptr;
  if (path.empty()) {
    CFDataRef d = CFDataCreate(nullptr, bytes, static_cast<CFIndex>(size));
    source = CGImageSourceCreateWithData(d, nullptr);
    CFRelease(d);
  } else {
    source = CGImageSourceCreateWithPath(path, nullptr);
  }
  if (!source)
    return false;
  CGImageRef image = CGImageSourceCreateImageAtIndex(source, 0, nullptr);
  CFDictionaryRef properties = CGImageSourceCopyPropertiesAtIndex(source, 0, nullptr);
  bool ok = false;
  if (image) {
    QImage pixels = CGImageGetQImage(image).convertToFormat(QImage::Format_ARGB32);
    if (!pixels.isNull()) {
      image_ = pixels;
      width_ = image_.width() * 72.0 / number(properties, "kCGImagePropertyDPIWidth", 72);
      height_ = image_.height() * 72.0 / number(properties, "kCGImagePropertyDPIHeight", 72);
      ok = true;
    }
    CGImageRelease(image);
  }
  if (properties)
    CFRelease(properties);
  CFRelease(source);
  return ok;
}
