/*
 * Wraps an ImageWriter in a reference-counted object that delivers its output to a file or to a
 * mutable data object. The create calls meet in Make, and exactly one target is set: a non-empty
 * path or non-null data. Properties and images go on to the writer, and finalize picks its route
 * by whether the path is empty. The writer also keeps the error that the last two calls report.
 */
#include "platform/imageio/CGImageDestination.h"

#include "platform/imageio/ImageFormat.h"
#include "platform/imageio/PropertyValueCF.h"

namespace {

CGImageDestinationRef Make(const std::string& path, CFMutableDataRef data, CFStringRef type,
                           size_t count) {
  // The writer counts in int, so a larger count is refused rather than cut down by the cast.
  if (!type || count == 0 || count > size_t(INT32_MAX))
    return nullptr;
  auto writer = ImageWriter::Create(CFStringGetUTF8String(type), int(count));
  if (!writer)
    return nullptr;
  return CFRuntimeCreate<CGImageDestinationObject>(std::move(writer), path, data);
}

PropertyValue Dict(CFDictionaryRef d) {
  return d ? PropertyValueCF::FromCF(d) : PropertyValue::MakeDict();
}

} // namespace

CGImageDestinationObject::CGImageDestinationObject(std::unique_ptr<ImageWriter> writer,
                                                   std::string path, CFMutableDataRef data)
    : CFRuntimeObject(kCFRuntimeCGImageDestinationTypeID), writer_(std::move(writer)),
      path_(std::move(path)), data_(data) {
  // The destination holds its own reference, so the caller may release the data before finalize.
  if (data_)
    CFRetain(data_);
}

CGImageDestinationObject::~CGImageDestinationObject() {
  if (data_)
    CFRelease(data_);
}

CFTypeID CGImageDestinationGetTypeID() {
  return kCFRuntimeCGImageDestinationTypeID;
}

CFArrayRef CGImageDestinationCopyTypeIdentifiers() {
  return PropertyValueCF::CreateStringArray(ImageFormat::WritableTypes());
}

CGImageDestinationRef CGImageDestinationCreateWithData(CFMutableDataRef data, CFStringRef type,
                                                       size_t count, CFDictionaryRef) {
  if (!data || !data->isMutable())
    return nullptr;
  return Make(std::string(), data, type, count);
}

CGImageDestinationRef CGImageDestinationCreateWithURL(CFURLRef url, CFStringRef type, size_t count,
                                                      CFDictionaryRef options) {
  return CGImageDestinationCreateWithPath(CFURLGetPOSIXPath(url), type, count, options);
}

CGImageDestinationRef CGImageDestinationCreateWithPath(const std::string& path, CFStringRef type,
                                                       size_t count, CFDictionaryRef) {
  if (path.empty())
    return nullptr;
  return Make(path, nullptr, type, count);
}

// A null dictionary changes nothing here, while the add calls read null as an empty one.
void CGImageDestinationSetProperties(CGImageDestinationRef dest, CFDictionaryRef properties) {
  if (dest && properties)
    dest->writer().setProperties(Dict(properties));
}

void CGImageDestinationAddImage(CGImageDestinationRef dest, CGImageRef image,
                                CFDictionaryRef properties) {
  if (!dest)
    return;
  dest->writer().addImage(CGImageGetPixelBuffer(image), Dict(properties));
}

void CGImageDestinationAddImageFromSource(CGImageDestinationRef dest, CGImageSourceRef source,
                                          size_t index, CFDictionaryRef properties) {
  if (!dest)
    return;
  // An index past the end does not return early: the image is null then and still goes to the
  // writer, so the gap shows at finalize.
  CGImageRef image = CGImageSourceCreateImageAtIndex(source, index, nullptr);
  PropertyValue merged = source && index < size_t(source->reader().count())
                             ? source->reader().propertiesAt(int(index))
                             : PropertyValue::MakeDict();
  if (!merged.isDict())
    merged = PropertyValue::MakeDict();
  const PropertyValue extra = Dict(properties);
  // Only top-level keys are walked, so a nested group from the caller goes in as one value under
  // its key.
  for (const PropertyValue::Entry& e : extra.dict())
    merged.set(e.key, e.value);
  dest->writer().addImage(CGImageGetPixelBuffer(image), merged);
  CGImageRelease(image);
}

bool CGImageDestinationFinalize(CGImageDestinationRef dest) {
  if (!dest)
    return false;
  if (!dest->path().empty())
    return dest->writer().finalizeToFile(dest->path());
  // Encoding goes to a string first, so a failure leaves the caller's data untouched. On success
  // the bytes are added after whatever it already holds.
  std::string bytes;
  if (!dest->writer().finalize(bytes))
    return false;
  // Both lengths together must fit INT32_MAX: data already holding 2000000000 bytes has room for
  // 147483647 more.
  if (bytes.size() > size_t(INT32_MAX) - size_t(CFDataGetLength(dest->data())))
    return false;
  CFDataAppendBytes(dest->data(), reinterpret_cast<const UInt8*>(bytes.data()),
                    CFIndex(bytes.size()));
  return true;
}

std::string CGImageDestinationLastError(CGImageDestinationRef dest) {
  return dest ? dest->writer().lastError() : std::string();
}

int CGImageDestinationLastErrno(CGImageDestinationRef dest) {
  return dest ? dest->writer().lastErrno() : 0;
}
