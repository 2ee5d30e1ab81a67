/*
 * Opens image files, URLs, bytes and ready-made readers as one kind of object, then hands out
 * images, thumbnails and property sets by index. The factories narrow their input to a path, data
 * or a reader and pass the system source through adopt, so nil is their shared sign that the
 * system made no source. ImageFromBytes builds on the rest: it opens the bytes, checks the format,
 * and chooses between the whole image and a thumbnail.
 */
#include "graphics/CGImageSource.h"

#include <algorithm>
#include <cmath>

#include "foundation_bridge/CFArray.h"
#include "foundation_bridge/CFBoolean.h"
#include "foundation_bridge/CFDictionary.h"
#include "foundation_bridge/CFNumber.h"
#include "foundation_bridge/CFURL.h"
#include "foundation_bridge/CoreFoundation.h"
#include "graphics/FileTypeSet.h"
#include "metadata/CGImageProperties.h"
#include "platform/corefoundation/CFURL.h"
#include "platform/framework/Exceptions.h"
#include "platform/imageio/EncodedSource.h"

namespace {

// The result is borrowed from d, so the dictionary must outlive the system call that reads it;
// callers of noCache therefore keep it in a local.
CFDictionaryRef options(const CFDictionary& d) {
  return static_cast<CFDictionaryRef>(d.Handle());
}

// The options that keep no decoded pixels in the source between calls.
std::unique_ptr<CFDictionary> noCache() {
  auto d = std::make_unique<CFDictionary>();
  CFBoolean no(false);
  d->SetValue(CoreFoundation::k("kCGImageSourceShouldCache"), no.Handle());
  return d;
}

// Takes over the reference a Create call returned, hence false; a null reference becomes nil
// rather than a wrapper of nothing.
CGImageSourcePtr adopt(CGImageSourceRef source) {
  return source ? std::make_shared<CGImageSource>(source, false) : nullptr;
}

// The path of the file an item names for reading (an alias resolved); empty
// for a nil, missing, folder or unreadable item.
std::string readablePath(const FolderItemRef& item) {
  if (!item || !item->Exists() || item->Directory() || !item->IsReadable())
    return {};
  FolderItemRef target = item;
  if (target->IsSymlink() && target->Parent()) {
    target = target->ResolveAlias();
    if (!target)
      throw NilObjectException();
  }
  // Still a link when the item has no parent or when the alias led to another link; neither is
  // followed further.
  if (target->IsSymlink())
    return {};
  CFURLPtr url = CFURL::CreateWithFolderitem(target);
  CFStringRef path =
      CFURLCopyFileSystemPath(static_cast<CFURLRef>(Deref(url).Handle()), kCFURLPOSIXPathStyle);
  return CFString::ConvertToString(path, false);
}

} // namespace

CGImageSourcePtr CGImageSource::CreateWithFile(const FolderItemRef& item) {
  const std::string path = readablePath(item);
  if (path.empty())
    return nullptr;
  auto o = noCache();
  return adopt(CGImageSourceCreateWithPath(path, options(*o)));
}

CGImageSourcePtr CGImageSource::CreateWithFileOrLater(const FolderItemRef& item,
                                                      std::string& later) {
  // Cleared first so that a nil result can be told apart: an empty later means nothing could be
  // opened, a filled one names the file to open on another thread.
  later.clear();
  const std::string path = readablePath(item);
  std::shared_ptr<EncodedSource> bytes = path.empty() ? nullptr : EncodedSource::FromFile(path);
  if (!bytes)
    return nullptr;
  // Asked before ImageReader::Open, because opening such a file here would make the caller wait.
  if (ImageReader::ListsContained(bytes)) {
    later = path;
    return nullptr;
  }
  return adopt(CGImageSourceCreateWithReader(ImageReader::Open(std::move(bytes))));
}

CGImageSourcePtr CGImageSource::CreateWithReader(std::shared_ptr<ImageReader> reader) {
  return adopt(CGImageSourceCreateWithReader(std::move(reader)));
}

CGImageSourcePtr CGImageSource::CreateWithURL(CFURLRef url) {
  if (!url)
    return nullptr;
  auto o = noCache();
  CFStringRef path = CFURLCopyFileSystemPath(url, kCFURLPOSIXPathStyle);
  const std::string p = CFString::ConvertToString(path, false);
  if (p.empty())
    return nullptr;
  return adopt(CGImageSourceCreateWithPath(p, options(*o)));
}

CGImageSourcePtr CGImageSource::CreateWithCFData(const CFDataPtr& data) {
  const CFData& d = Deref(data);
  auto o = noCache();
  return adopt(CGImageSourceCreateWithData(static_cast<CFDataRef>(d.Handle()), options(*o)));
}

CGImagePtr CGImageSource::ImageFromBytes(const std::string& bytes, const std::string& type,
                                         int32_t maxWidth, int32_t maxHeight) {
  if (bytes.empty())
    return nullptr;
  CGImageSourcePtr source = CreateWithCFData(std::make_shared<CFData>(bytes));
  if (!source || (!type.empty() && source->Format()->StringValue() != type))
    return nullptr;
  // The image decodes when its pixels are first asked for; its size is the
  // header's.
  CGImagePtr image = source->Image(0);
  if (!image || maxWidth <= 0 || maxHeight <= 0)
    return image;
  const int64_t width = image->Width(), height = image->Height();
  if (width <= maxWidth && height <= maxHeight)
    return image;
  // Computed in 64 bits, since eight times a large maxWidth can pass the int32_t range. For a box
  // 1000 wide the limit is 8000.
  if (source->Format()->StringValue() != "public.jpeg" || width > int64_t(8) * maxWidth ||
      height > int64_t(8) * maxHeight)
    return nullptr;
  // The smaller ratio governs: 4000 by 3000 in a box of 1000 by 600 gives min(0.25, 0.2) = 0.2, so
  // a long side of 800 and a short one of 600. Rounding down avoids overshooting the box, and the
  // minimum of 1 rules out a zero size.
  const double fit = std::min(double(maxWidth) / double(width), double(maxHeight) / double(height));
  const auto longSide =
      int32_t(std::max<double>(1, std::floor(double(std::max(width, height)) * fit)));
  // Passing true for always scales the image itself, not a thumbnail embedded in the file.
  return source->Thumbnail(0, longSide, true);
}

int32_t CGImageSource::Count() {
  return static_cast<int32_t>(CGImageSourceGetCount(source()));
}

CGImagePtr CGImageSource::Image(int32_t index) {
  LastError = 0;
  CFDictionary empty;
  CGImageRef made =
      CGImageSourceCreateImageAtIndex(source(), static_cast<size_t>(index), options(empty));
  if (!made)
    return nullptr;
  auto image = std::make_shared<CGImage>(made, false);
  // An image whose properties cannot be read is still returned, with Properties nil.
  if (CFDictionaryRef p =
          CGImageSourceCopyPropertiesAtIndex(source(), static_cast<size_t>(index), options(empty)))
    image->Properties = std::make_shared<CGImageProperties>(p, false);
  return image;
}

CGImagePtr CGImageSource::Thumbnail(int32_t index, int32_t maxPixelSize, bool always) {
  CFDictionary o;
  CFBoolean yes(true);
  o.SetValue(CoreFoundation::k("kCGImageSourceCreateThumbnailWithTransform"), yes.Handle());
  o.SetValue(CoreFoundation::k("kCGImageSourceCreateThumbnailFromImageIfAbsent"), yes.Handle());
  CFNumber size{Variant(maxPixelSize)};
  o.SetValue(CoreFoundation::k("kCGImageSourceThumbnailMaxPixelSize"), size.Handle());
  CFBoolean no(false), alwaysFlag(always);
  o.SetValue(CoreFoundation::k("kCGImageSourceShouldCache"), no.Handle());
  o.SetValue(CoreFoundation::k("kCGImageSourceCreateThumbnailFromImageAlways"),
             alwaysFlag.Handle());
  CGImageRef made =
      CGImageSourceCreateThumbnailAtIndex(source(), static_cast<size_t>(index), options(o));
  // No properties are attached: the transform option has already turned the pixels, and a stored
  // orientation would make ApplyOrientation turn them again.
  return made ? std::make_shared<CGImage>(made, false) : nullptr;
}

CGImagePropertiesPtr CGImageSource::ImageProperties(int32_t index) {
  // Checked while the index is still signed; cast to size_t, a negative one would become huge.
  if (index < 0 || index >= Count())
    return nullptr;
  LastError = 0;
  auto o = noCache();
  CFDictionaryRef p =
      CGImageSourceCopyPropertiesAtIndex(source(), static_cast<size_t>(index), options(*o));
  return p ? std::make_shared<CGImageProperties>(p, false) : nullptr;
}

CGImagePropertiesPtr CGImageSource::Properties() {
  return std::make_shared<CGImageProperties>(CGImageSourceCopyProperties(source(), nullptr), false);
}

CFStringPtr CGImageSource::Format() {
  // A Get function lends its reference, hence true here, where the results of Copy functions are
  // wrapped with false.
  return std::make_shared<CFString>(CGImageSourceGetType(source()), true);
}

FileTypeSetRef CGImageSource::SupportedTypes() {
  // Callers share this one object, so a change made to it would show everywhere.
  static const FileTypeSetRef types = [] {
    auto identifiers = CFArray::Create(CGImageSourceCopyTypeIdentifiers(), false);
    return FileTypeSet::CreateFromUTIList(identifiers);
  }();
  return types;
}
