// Image sources: the system reader's C interface over the codec core's
// reader. Properties are immutable dictionaries with the real key texts;
// images decode when they are first drawn or read.
#pragma once

#include <memory>
#include <string>

#include "platform/corefoundation/CFArray.h"
#include "platform/corefoundation/CFDictionary.h"
#include "platform/corefoundation/CFString.h"
#include "platform/corefoundation/CFURL.h"
#include "platform/coregraphics/CGImage.h"
#include "platform/imageio/ImageReader.h"

typedef int32_t CGImageSourceStatus;
inline constexpr CGImageSourceStatus kCGImageStatusUnexpectedEOF = -5;
inline constexpr CGImageSourceStatus kCGImageStatusInvalidData = -4;
inline constexpr CGImageSourceStatus kCGImageStatusUnknownType = -3;
inline constexpr CGImageSourceStatus kCGImageStatusReadingHeader = -2;
inline constexpr CGImageSourceStatus kCGImageStatusIncomplete = -1;
inline constexpr CGImageSourceStatus kCGImageStatusComplete = 0;

class CGImageSourceObject final : public CFRuntimeObject {
public:
  explicit CGImageSourceObject(std::shared_ptr<ImageReader> reader);
  ~CGImageSourceObject() override;
  const ImageReader& reader() const { return *reader_; }
  const std::shared_ptr<ImageReader>& sharedReader() const { return reader_; }
  // Borrowed; null for an unknown format.
  CFStringRef type() const { return type_; }

private:
  std::shared_ptr<ImageReader> reader_;
  CFStringRef type_ = nullptr;
};

typedef const CGImageSourceObject* CGImageSourceRef;

CFTypeID CGImageSourceGetTypeID();
// The readable type identifiers (FlashPix among them, though it gives no pixels).
CFArrayRef CGImageSourceCopyTypeIdentifiers();
// Options: kCGImageSourceTypeIdentifierHint names the format of bytes
// without a signature. Null for null data.
CGImageSourceRef CGImageSourceCreateWithData(CFDataRef data, CFDictionaryRef options);
CGImageSourceRef CGImageSourceCreateWithDataProvider(CGDataProviderRef provider,
                                                     CFDictionaryRef options);
// A source of a file URL; null when the file cannot be read.
CGImageSourceRef CGImageSourceCreateWithURL(CFURLRef url, CFDictionaryRef options);
CGImageSourceRef CGImageSourceCreateWithPath(const std::string& path, CFDictionaryRef options);
// A source of a reader opened before (on another thread, whose work on it
// has ended); null for null.
CGImageSourceRef CGImageSourceCreateWithReader(std::shared_ptr<ImageReader> reader);
// Borrowed; null when the format is unknown.
CFStringRef CGImageSourceGetType(CGImageSourceRef source);
size_t CGImageSourceGetCount(CGImageSourceRef source);
CGImageSourceStatus CGImageSourceGetStatus(CGImageSourceRef source);
CGImageSourceStatus CGImageSourceGetStatusAtIndex(CGImageSourceRef source, size_t index);
// Why the image at index gives no pixels (for an index without an image, why
// the source gives none), in plain words that end a sentence; empty while
// nothing failed. Asked once the image's pixels were drawn, it covers their
// decoding too.
std::string CGImageSourceGetFailureReason(CGImageSourceRef source, size_t index);
CFDictionaryRef CGImageSourceCopyProperties(CGImageSourceRef source, CFDictionaryRef options);
// Null for an index without an image.
CFDictionaryRef CGImageSourceCopyPropertiesAtIndex(CGImageSourceRef source, size_t index,
                                                   CFDictionaryRef options);
// Null for an index without an image, or one whose decoding already failed.
CGImageRef CGImageSourceCreateImageAtIndex(CGImageSourceRef source, size_t index,
                                           CFDictionaryRef options);
// Options kCGImageSourceThumbnailMaxPixelSize, ...FromImageIfAbsent,
// ...FromImageAlways, ...WithTransform (orientation 0 or 9 and above as 1).
CGImageRef CGImageSourceCreateThumbnailAtIndex(CGImageSourceRef source, size_t index,
                                               CFDictionaryRef options);
