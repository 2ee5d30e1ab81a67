// Image destinations: the system writer's C interface over the codec core's
// writer. A destination takes exactly the images it was made for; a file is
// written (whole, then renamed into place) only by a finalize that succeeds.
#pragma once

#include <memory>
#include <string>

#include "platform/corefoundation/CFArray.h"
#include "platform/corefoundation/CFData.h"
#include "platform/corefoundation/CFDictionary.h"
#include "platform/coregraphics/CGImage.h"
#include "platform/imageio/CGImageSource.h"
#include "platform/imageio/ImageWriter.h"

class CGImageDestinationObject final : public CFRuntimeObject {
public:
  CGImageDestinationObject(std::unique_ptr<ImageWriter> writer, std::string path,
                           CFMutableDataRef data);
  ~CGImageDestinationObject() override;
  ImageWriter& writer() const { return *writer_; }
  const std::string& path() const { return path_; }
  CFMutableDataRef data() const { return data_; }

private:
  std::unique_ptr<ImageWriter> writer_;
  std::string path_;
  CFMutableDataRef data_;
};

typedef CGImageDestinationObject* CGImageDestinationRef;

CFTypeID CGImageDestinationGetTypeID();
CFArrayRef CGImageDestinationCopyTypeIdentifiers();
// Null when the type cannot be written or cannot hold count images.
CGImageDestinationRef CGImageDestinationCreateWithData(CFMutableDataRef data, CFStringRef type,
                                                       size_t count, CFDictionaryRef options);
// A destination that writes the file of a file URL.
CGImageDestinationRef CGImageDestinationCreateWithURL(CFURLRef url, CFStringRef type, size_t count,
                                                      CFDictionaryRef options);
CGImageDestinationRef CGImageDestinationCreateWithPath(const std::string& path, CFStringRef type,
                                                       size_t count, CFDictionaryRef options);
// Properties for every image (quality, resolution, metadata groups).
void CGImageDestinationSetProperties(CGImageDestinationRef dest, CFDictionaryRef properties);
// A null image is refused, and the destination then cannot finalize.
void CGImageDestinationAddImage(CGImageDestinationRef dest, CGImageRef image,
                                CFDictionaryRef properties);
// The source's image with its properties, the given ones over them.
void CGImageDestinationAddImageFromSource(CGImageDestinationRef dest, CGImageSourceRef source,
                                          size_t index, CFDictionaryRef properties);
// True when every announced image was written.
bool CGImageDestinationFinalize(CGImageDestinationRef dest);
// Why the last step failed ("" when nothing did).
std::string CGImageDestinationLastError(CGImageDestinationRef dest);
// The system's error (an errno value) that kept the destination's file from
// being written; 0 when there was none.
int CGImageDestinationLastErrno(CGImageDestinationRef dest);
