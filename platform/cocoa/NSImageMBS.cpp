/*
 * Holds ARGB32 pixels with a separate drawing size in points, filled from a theme icon, encoded
 * bytes, a file or a picture with a mask. Bytes and files meet in one decoder, which replaces
 * pixels and size only once the new pixels are ready. The constructors do not report failure
 * themselves, so callers look at whether the image is empty.
 */
#include "platform/cocoa/NSImageMBS.h"

#include <QGuiApplication>
#include <QIcon>
#include <algorithm>
#include <cmath>
#include <iterator>

#include "platform/carbon/IconServices.h"
#include "platform/corefoundation/CFNamedConstants.h"
#include "platform/corefoundation/CFNumber.h"
#include "platform/framework/FileAccess.h"
#include "platform/imageio/CGImageSource.h"

namespace {

// Gives the fallback for a missing dictionary or key, a value that is no number, and zero or less.
// With a positive fallback the result can therefore be used as a divisor.
double number(CFDictionaryRef d, const char* key, double fallback) {
  double v = 0;
  auto n =
      static_cast<CFNumberRef>(d ? CFDictionaryGetValue(d, CFNamedConstantString(key)) : nullptr);
  return n && CFGetTypeID(n) == CFNumberGetTypeID() &&
                 CFNumberGetValue(n, kCFNumberDoubleType, &v) && v > 0
             ? v
             : fallback;
}

// Cocoa's named images and the freedesktop icons of the same meaning.
struct NamedImage {
  const char* name;
  const char* themeName;
};
constexpr NamedImage kNamedImages[] = {
    {"NSFolder", "folder"},
    {"NSComputer", "computer"},
    {"NSNetwork", "network-workgroup"},
    {"NSBonjour", "network-workgroup"},
    {"NSTrashEmpty", "user-trash"},
    {"NSTrashFull", "user-trash-full"},
    {"NSHomeTemplate", "user-home"},
    {"NSUser", "avatar-default"},
    {"NSUserGroup", "system-users"},
    {"NSEveryone", "system-users"},
    {"NSCaution", "dialog-warning"},
    {"NSInfo", "dialog-information"},
};
// Named images are shown at 32 points, drawn at the pixels those cover on
// the densest screen (a theme keeps a picture of its own for those sizes;
// others it scales from its largest).
constexpr int kNamedImagePoints = 32;

} // namespace

NSImageMBSRef NSImageMBS::imageNamed(const std::string& name) {
  // The match is exact and case-sensitive.
  const auto* found = std::find_if(std::begin(kNamedImages), std::end(kNamedImages),
                                   [&](const NamedImage& n) { return name == n.name; });
  if (found == std::end(kNamedImages))
    return nullptr;
  EnsureIconTheme();
  const QIcon icon = QIcon::fromTheme(QString::fromLatin1(found->themeName));
  if (icon.isNull())
    return nullptr;
  const qreal ratio = qGuiApp ? std::max<qreal>(qGuiApp->devicePixelRatio(), 1) : 1;
  // Rounded up so the pixels cover the points: a ratio of 1.5 gives 48 pixels, 2 gives 64. Without
  // an application the ratio is 1.
  const int side = int(std::ceil(kNamedImagePoints * ratio));
  QImage pixels = icon.pixmap(side, side).toImage().convertToFormat(QImage::Format_ARGB32);
  if (pixels.isNull())
    return nullptr;
  auto image = std::make_shared<NSImageMBS>();
  image->image_ = pixels;
  // The drawing size stays at 32 points whatever the pixel size, so a denser screen gets a sharper
  // image and not a larger one.
  image->width_ = image->height_ = kNamedImagePoints;
  return image;
}

PictureRef NSImageMBS::CopyPictureWithMask() const {
  return image_.isNull() ? nullptr : Picture::FromQImage(image_);
}

NSImageMBS::NSImageMBS(const MemoryBlockRef& data) {
  if (data)
    decode(data->data(), data->Size(), std::string());
}

NSImageMBS::NSImageMBS(const FolderItemRef& file) {
  if (file)
    decode(nullptr, 0, file->NativePath());
}

NSImageMBS::NSImageMBS(const PictureRef& picture, const PictureRef& mask) {
  if (!picture)
    return;
  // Converting first gives four bytes a pixel with straight alpha, which the QRgb row access below
  // relies on.
  image_ = picture->image().convertToFormat(QImage::Format_ARGB32);
  // A mask of another size is ignored, and the picture keeps its own alpha.
  if (mask && mask->Width() == picture->Width() && mask->Height() == picture->Height()) {
    for (int y = 0; y < image_.height(); ++y) {
      auto* row = reinterpret_cast<QRgb*>(image_.scanLine(y));
      const Pixel32* m = mask->constScanLine(y);
      // The mask replaces the alpha instead of combining with it: 255 gives 0, 64 gives 191 and 0
      // gives 255. The colour bits stay as they are.
      for (int x = 0; x < image_.width(); ++x)
        row[x] = (static_cast<uint32_t>(255 - maskValue(m[x])) << 24) | (row[x] & 0xFFFFFFu);
    }
  }
  width_ = picture->Width();
  height_ = picture->Height();
}

// Null data returns before the decoder runs, so the pixels, the size and the failure text all
// stay.
bool NSImageMBS::initWithData(const MemoryBlockRef& data) {
  return data && decode(data->data(), data->Size(), std::string());
}

// An empty path selects the bytes; otherwise bytes and size are not used.
bool NSImageMBS::decode(const uint8_t* bytes, size_t size, const std::string& path) {
  failure_.clear();
  CGImageSourceRef source = nullptr;
  if (path.empty()) {
    CFDataRef d = CFDataCreate(nullptr, bytes, static_cast<CFIndex>(size));
    source = CGImageSourceCreateWithData(d, nullptr);
    CFRelease(d);
  } else {
    source = CGImageSourceCreateWithPath(path, nullptr);
  }
  if (!source) {
    failure_ = path.empty() ? std::string() : FileAccess::LastFailure();
    return false;
  }
  CGImageRef image = CGImageSourceCreateImageAtIndex(source, 0, nullptr);
  CFDictionaryRef properties = CGImageSourceCopyPropertiesAtIndex(source, 0, nullptr);
  bool ok = false;
  if (image) {
    QImage pixels = CGImageGetQImage(image).convertToFormat(QImage::Format_ARGB32);
    if (!pixels.isNull()) {
      image_ = pixels;
      // 300 pixels at 144 dpi give 150 points. Without a stated resolution 72 applies, one point
      // for each pixel.
      width_ = image_.width() * 72.0 / number(properties, "kCGImagePropertyDPIWidth", 72);
      height_ = image_.height() * 72.0 / number(properties, "kCGImagePropertyDPIHeight", 72);
      ok = true;
    }
    CGImageRelease(image);
  }
  // The reason is asked of the source, so this has to come before the source is released.
  if (!ok)
    failure_ = CGImageSourceGetFailureReason(source, 0);
  if (properties)
    CFRelease(properties);
  CFRelease(source);
  return ok;
}
