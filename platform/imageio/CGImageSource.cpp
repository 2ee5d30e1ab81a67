/*
 * Presents an ImageReader through a reference-counted object and C-style calls. Most create calls
 * wrap bytes or a file in an EncodedSource, on which Make opens the reader; CreateWithReader takes
 * one that is already open. The queries check the source, and the index where there is one, before
 * asking the reader, since callers count in size_t and the reader in int. A full image receives a
 * callback for its pixels, while a thumbnail is asked of the reader during the call.
 */
#include "platform/imageio/CGImageSource.h"

#include "platform/corefoundation/CFNumber.h"
#include "platform/imageio/ImageFormat.h"
#include "platform/imageio/ImagePropertyKeys.h"
#include "platform/imageio/PropertyValueCF.h"

namespace K = ImagePropertyKeys;

namespace {

PropertyValue Options(CFDictionaryRef options) {
  return options ? PropertyValueCF::FromCF(options) : PropertyValue::MakeDict();
}

// A missing key reads the same as one set to false.
bool Flag(const PropertyValue& options, const char* key) {
  const PropertyValue* v = options.find(key);
  return v && v->boolValue();
}

CGImageSourceRef Make(std::shared_ptr<EncodedSource> bytes) {
  if (!bytes)
    return nullptr;
  return CFRuntimeCreate<CGImageSourceObject>(ImageReader::Open(std::move(bytes)));
}

} // namespace

CGImageSourceObject::CGImageSourceObject(std::shared_ptr<ImageReader> reader)
    : CFRuntimeObject(kCFRuntimeCGImageSourceTypeID), reader_(std::move(reader)) {
  // The reader must not be null, as it is used at once; CreateWithReader tests its argument for
  // that reason. A reader that names no type gets no type string.
  if (!reader_->typeIdentifier().empty())
    type_ = CFStringCreateWithUTF8String(reader_->typeIdentifier());
}

CGImageSourceObject::~CGImageSourceObject() {
  if (type_)
    CFRelease(type_);
}

CFTypeID CGImageSourceGetTypeID() {
  return kCFRuntimeCGImageSourceTypeID;
}

CFArrayRef CGImageSourceCopyTypeIdentifiers() {
  return PropertyValueCF::CreateStringArray(ImageFormat::ReadableTypes());
}

CGImageSourceRef CGImageSourceCreateWithData(CFDataRef data, CFDictionaryRef options) {
  if (!data)
    return nullptr;
  // The bytes are copied, so later changes to a mutable data object do not reach the source.
  std::string bytes(reinterpret_cast<const char*>(CFDataGetBytePtr(data)),
                    std::size_t(CFDataGetLength(data)));
  return Make(
      EncodedSource::FromBytes(std::move(bytes), Options(options).string(K::TypeIdentifierHint)));
}

CGImageSourceRef CGImageSourceCreateWithDataProvider(CGDataProviderRef provider,
                                                     CFDictionaryRef options) {
  if (!provider)
    return nullptr;
  size_t size = 0;
  const uint8_t* data = provider->bytes(&size);
  // Building the string from a null pointer with a size would read through null.
  if (!data && size > 0)
    return nullptr;
  return Make(EncodedSource::FromBytes(std::string(reinterpret_cast<const char*>(data), size),
                                       Options(options).string(K::TypeIdentifierHint)));
}

CGImageSourceRef CGImageSourceCreateWithURL(CFURLRef url, CFDictionaryRef options) {
  const std::string path = CFURLGetPOSIXPath(url);
  return path.empty() ? nullptr : CGImageSourceCreateWithPath(path, options);
}

// The options are not used here, so a type hint counts only for sources made from bytes.
CGImageSourceRef CGImageSourceCreateWithPath(const std::string& path, CFDictionaryRef) {
  return Make(EncodedSource::FromFile(path));
}

CGImageSourceRef CGImageSourceCreateWithReader(std::shared_ptr<ImageReader> reader) {
  return reader ? CFRuntimeCreate<CGImageSourceObject>(std::move(reader)) : nullptr;
}

// By the Get rule the string stays the source's own; a caller that needs it longer must retain it.
CFStringRef CGImageSourceGetType(CGImageSourceRef source) {
  return source ? source->type() : nullptr;
}

size_t CGImageSourceGetCount(CGImageSourceRef source) {
  return source ? size_t(source->reader().count()) : 0;
}

CGImageSourceStatus CGImageSourceGetStatus(CGImageSourceRef source) {
  return source ? source->reader().status() : kCGImageStatusInvalidData;
}

CGImageSourceStatus CGImageSourceGetStatusAtIndex(CGImageSourceRef source, size_t index) {
  // Only indexes too large for int stop here; one between the count and INT32_MAX still goes to
  // the reader.
  if (!source || index > size_t(INT32_MAX))
    return kCGImageStatusInvalidData;
  return source->reader().statusAt(int(index));
}

std::string CGImageSourceGetFailureReason(CGImageSourceRef source, size_t index) {
  if (!source)
    return {};
  // An index too large for int becomes -1, because a plain cast could turn 4294967296 into 0 and
  // report on the first image.
  return source->reader().failureAt(index > size_t(INT32_MAX) ? -1 : int(index));
}

CFDictionaryRef CGImageSourceCopyProperties(CGImageSourceRef source, CFDictionaryRef) {
  if (!source)
    return nullptr;
  return PropertyValueCF::CreateDictionary(source->reader().fileProperties());
}

CFDictionaryRef CGImageSourceCopyPropertiesAtIndex(CGImageSourceRef source, size_t index,
                                                   CFDictionaryRef) {
  if (!source || index >= size_t(source->reader().count()))
    return nullptr;
  const PropertyValue p = source->reader().propertiesAt(int(index));
  if (!p.isDict())
    return nullptr;
  return PropertyValueCF::CreateDictionary(p);
}

CGImageRef CGImageSourceCreateImageAtIndex(CGImageSourceRef source, size_t index, CFDictionaryRef) {
  if (!source || index >= size_t(source->reader().count()))
    return nullptr;
  const int i = int(index);
  const auto header = source->reader().headerAt(i);
  const CGImageSourceStatus status = source->reader().statusAt(i);
  // An incomplete image is let through too, so a file that is cut short can still give a picture.
  if (!header || (status != kCGImageStatusComplete && status != kCGImageStatusIncomplete))
    return nullptr;
  // The callback holds its own share of the reader, so the pixels can still be decoded after the
  // source is released.
  std::shared_ptr<ImageReader> reader = source->sharedReader();
  return CGImageCreateDecoding(header->width, header->height, header->layout,
                               [reader, i] { return reader->decode(i); });
}

CGImageRef CGImageSourceCreateThumbnailAtIndex(CGImageSourceRef source, size_t index,
                                               CFDictionaryRef options) {
  if (!source || index >= size_t(source->reader().count()))
    return nullptr;
  const PropertyValue o = Options(options);
  ImageReader::ThumbnailOptions t;
  // Clamped as a double before the cast, since converting a value outside int's range is
  // undefined. 5e9 becomes 1048576, while -5 and a missing key both give 0.
  t.maxPixelSize =
      int(std::clamp<double>(o.number(K::ThumbnailMaxPixelSize).value_or(0), 0, 1 << 20));
  t.fromImageIfAbsent = Flag(o, K::CreateThumbnailFromImageIfAbsent);
  t.fromImageAlways = Flag(o, K::CreateThumbnailFromImageAlways);
  t.withTransform = Flag(o, K::CreateThumbnailWithTransform);
  return CGImageCreateWithPixelBuffer(source->reader().thumbnail(int(index), t));
}
