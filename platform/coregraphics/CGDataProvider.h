// Sources of image bytes: a caller's buffer, CF data, or pixels that an image
// reader decodes the first time somebody asks for them.
#pragma once

#include <functional>
#include <memory>
#include <mutex>

#include "platform/corefoundation/CFData.h"
#include "platform/corefoundation/CFRuntime.h"
#include "platform/imageio/PixelBuffer.h"

typedef void (*CGDataProviderReleaseDataCallback)(void* info, const void* data, size_t size);

class CGDataProviderObject final : public CFRuntimeObject {
public:
  // Bytes someone else owns; owner keeps them alive.
  CGDataProviderObject(const uint8_t* data, size_t size, std::shared_ptr<const void> owner);
  // Pixels made on first use (decode may give a null buffer).
  explicit CGDataProviderObject(std::function<PixelBuffer()> decode);

  // The bytes; for a decoding provider those of its pixels (null when the
  // decoding failed).
  const uint8_t* bytes(size_t* size) const;
  // The decoded pixels of a decoding provider, or the wrapped pixels.
  PixelBuffer pixels() const;
  bool isDecoding() const { return static_cast<bool>(decode_); }

private:
  const uint8_t* data_ = nullptr;
  size_t size_ = 0;
  std::shared_ptr<const void> owner_;
  std::function<PixelBuffer()> decode_;
  mutable std::once_flag once_;
  mutable PixelBuffer decoded_;
};

typedef const CGDataProviderObject* CGDataProviderRef;

CFTypeID CGDataProviderGetTypeID();
// release(info, data, size) runs when the provider goes.
CGDataProviderRef CGDataProviderCreateWithData(void* info, const void* data, size_t size,
                                               CGDataProviderReleaseDataCallback release);
CGDataProviderRef CGDataProviderCreateWithCFData(CFDataRef data);
// A copy of the bytes; null when there are none.
CFDataRef CGDataProviderCopyData(CGDataProviderRef provider);
CGDataProviderRef CGDataProviderRetain(CGDataProviderRef provider);
void CGDataProviderRelease(CGDataProviderRef provider);

// For the platform folders: providers over pixels, now or on first use.
CGDataProviderRef CGDataProviderCreateWithPixels(const PixelBuffer& pixels);
CGDataProviderRef CGDataProviderCreateDecoding(std::function<PixelBuffer()> decode);
