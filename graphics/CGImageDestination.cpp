/*
 * Turns a list of images into one encoded file or memory buffer. Save and GetCFData follow the
 * same course: they refuse an empty list, have destination make a system writer sized for the
 * whole list, and leave the rest to Complete, which adds the images, finalizes and releases the
 * writer. The return value shows failure and Error holds the reason, so read Error before the next
 * call on the same object.
 */
#include "graphics/CGImageDestination.h"

#include "foundation_bridge/CFArray.h"
#include "foundation_bridge/CFString.h"
#include "foundation_bridge/CFURL.h"
#include "graphics/FileTypeSet.h"
#include "metadata/CGImageProperties.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/System.h"

void CGImageDestination::Add(const CGImagePtr& image) {
  // Refused here: a nil image would otherwise only fail in the middle of a save.
  if (!image)
    throw NilObjectException();
  Images.push_back(image);
}

CGImageDestinationRef CGImageDestination::destination(
    const std::function<CGImageDestinationRef(CFStringRef, size_t)>& make,
    const std::string& type) {
  // Has to stay alive while make runs, as t is a bare reference borrowed from it.
  CFString name(type);
  const auto t = static_cast<CFStringRef>(name.Handle());
  if (CGImageDestinationRef d = make(t, Images.size()))
    return d;
  // Whether it is the number of images the type refuses: then the save
  // fails as a whole rather than writing the first image alone.
  if (Images.size() > 1) {
    // With three images and a type that holds one, make fails for 3 and succeeds for 1, which
    // tells a full type from an unusable type or place. The probe is given no image.
    if (CGImageDestinationRef single = make(t, 1)) {
      CFRelease(single);
      Error = kErrorTooManyImages();
      return nullptr;
    }
  }
  Error = kErrorCGImageDestinationIsNil();
  return nullptr;
}

bool CGImageDestination::Save(const FolderItemRef& file, const std::string& type, float quality) {
  const int32_t last = static_cast<int32_t>(Images.size()) - 1;
  if (last < 0) {
    Error = kErrorNoImages();
    return false;
  }
  // Reset up front so that a reason left by an earlier call does not outlast a successful one.
  Error = kErrorNone();
  ErrorNumber = 0;
  CFURLPtr url = CFURL::CreateWithFolderitem(file);
  const std::string path = url ? url->POSIXPath() : std::string();
  if (path.empty()) {
    Error = kErrorCFURLisNil();
    return false;
  }
  CGImageDestinationRef d = destination(
      [&](CFStringRef t, size_t count) {
        return CGImageDestinationCreateWithPath(path, t, count, nullptr);
      },
      type);
  if (!d)
    return false;
  return Complete(d, last, quality);
}

CFDataPtr CGImageDestination::GetCFData(const std::string& type, float quality) {
  const int32_t last = static_cast<int32_t>(Images.size()) - 1;
  if (last < 0) {
    Error = kErrorNoImages();
    return nullptr;
  }
  Error = kErrorNone();
  // A capacity of 0 sets no limit, so the buffer grows with the encoded bytes.
  CFDataPtr buffer = CFData::CreateMutable(0, nullptr);
  if (!buffer || !buffer->Handle()) {
    Error = kErrorCFDataIsNil();
    return nullptr;
  }
  auto data = const_cast<CFMutableDataRef>(static_cast<CFDataRef>(buffer->Handle()));
  CGImageDestinationRef d = destination(
      [&](CFStringRef t, size_t count) {
        return CGImageDestinationCreateWithData(data, t, count, nullptr);
      },
      type);
  if (!d)
    return nullptr;
  return Complete(d, last, quality) ? buffer : nullptr;
}

// Takes over destination and releases it on success and failure alike, so callers must not use it
// afterwards. lastIndex is fixed before the loop: other threads may run at each yield, and images
// they append are left out, but Images must not shrink meanwhile.
bool CGImageDestination::Complete(CGImageDestinationRef destination, int32_t lastIndex,
                                  double quality) {
  for (int32_t i = 0; i <= lastIndex; ++i) {
    const CGImagePtr& image = Images[static_cast<size_t>(i)];
    // The alpha flag and quality go into a copy, so saving leaves the image's own properties
    // unchanged.
    auto copy =
        image->Properties
            ? std::make_shared<CGImageProperties>(image->Properties->CreateMutableClone(), false)
            : std::make_shared<CGImageProperties>();
    copy->HasAlpha(image->HasMask());
    copy->LosslessQuality(static_cast<float>(quality));
    CGImageDestinationAddImage(destination, image->image(),
                               static_cast<CFDictionaryRef>(copy->Handle()));
    System::YieldToNextThread();
  }
  const bool written = CGImageDestinationFinalize(destination);
  if (!written) {
    Error = kErrorFinalizeFailed();
    // Read before the release below, since the number is asked of the destination itself.
    ErrorNumber = CGImageDestinationLastErrno(destination);
  }
  CFRelease(destination);
  return written;
}

std::optional<std::string>
CGImageDestination::EncodedBytes(const CGImagePtr& image, const std::string& type, float quality) {
  if (!image)
    return std::nullopt;
  CGImageDestination writer;
  writer.Add(image);
  CFDataPtr bytes = writer.GetCFData(type, quality);
  if (!bytes)
    return std::nullopt;
  return bytes->StringValue();
}

FileTypeSetRef CGImageDestination::SupportedTypes() {
  static const FileTypeSetRef types = [] {
    auto identifiers = CFArray::Create(CGImageDestinationCopyTypeIdentifiers(), false);
    return FileTypeSet::CreateFromUTIList(identifiers);
  }();
  return types;
}
