#include "platform/coregraphics/CGDataProvider.h"

namespace {

// Runs the caller's release call-back when the last holder of the bytes goes.
struct CallerBytes {
  CallerBytes(void* i, const void* d, size_t n, CGDataProviderReleaseDataCallback r)
      : info(i), data(d), size(n), release(r) {}
  CallerBytes(const CallerBytes&) = delete;
  CallerBytes& operator=(const CallerBytes&) = delete;
  void* info;
  const void* data;
  size_t size;
  CGDataProviderReleaseDataCallback release;
  ~CallerBytes() {
    if (release)
      release(info, data, size);
  }
};

} // namespace

CGDataProviderObject::CGDataProviderObject(const uint8_t* data, size_t size,
                                           std::shared_ptr<const void> owner)
    : CFRuntimeObject(kCFRuntimeCGDataProviderTypeID), data_(data), size_(size),
      owner_(std::move(owner)) {}

CGDataProviderObject::CGDataProviderObject(std::function<PixelBuffer()> decode)
    : CFRuntimeObject(kCFRuntimeCGDataProviderTypeID), decode_(std::move(decode)) {}

PixelBuffer CGDataProviderObject::pixels() const {
  if (!decode_)
    return {};
  std::call_once(once_, [this] { decoded_ = decode_(); });
  return decoded_;
}

const uint8_t* CGDataProviderObject::bytes(size_t* size) const {
  if (decode_) {
    const PixelBuffer p = pixels();
    if (size)
      *size = p.isNull() ? 0 : size_t(p.bytesPerRow()) * size_t(p.height());
    return p.data();
  }
  if (size)
    *size = size_;
  return data_;
}

CFTypeID CGDataProviderGetTypeID() {
  return kCFRuntimeCGDataProviderTypeID;
}

CGDataProviderRef CGDataProviderCreateWithData(void* info, const void* data, size_t size,
                                               CGDataProviderReleaseDataCallback release) {
  if (!data && size > 0)
    return nullptr;
  auto owner = std::make_shared<CallerBytes>(info, data, size, release);
  return CFRuntimeCreate<CGDataProviderObject>(static_cast<const uint8_t*>(data), size,
                                               std::move(owner));
}

CGDataProviderRef CGDataProviderCreateWithCFData(CFDataRef data) {
  if (!data)
    return nullptr;
  CFRetain(data);
  auto owner = std::shared_ptr<const void>(data, [](const void* d) { CFRelease(d); });
  return CFRuntimeCreate<CGDataProviderObject>(CFDataGetBytePtr(data),
                                               size_t(CFDataGetLength(data)), std::move(owner));
}

CFDataRef CGDataProviderCopyData(CGDataProviderRef provider) {
  if (!provider)
    return nullptr;
  size_t size = 0;
  const uint8_t* bytes = provider->bytes(&size);
  if (!bytes || size > size_t(INT32_MAX))
    return nullptr;
  return CFDataCreate(nullptr, bytes, CFIndex(size));
}

CGDataProviderRef CGDataProviderRetain(CGDataProviderRef provider) {
  if (provider)
    CFRetain(provider);
  return provider;
}

void CGDataProviderRelease(CGDataProviderRef provider) {
  if (provider)
    CFRelease(provider);
}

CGDataProviderRef CGDataProviderCreateWithPixels(const PixelBuffer& pixels) {
  if (pixels.isNull())
    return nullptr;
  return CFRuntimeCreate<CGDataProviderObject>(
      pixels.data(), size_t(pixels.bytesPerRow()) * size_t(pixels.height()), pixels.owner());
}

CGDataProviderRef CGDataProviderCreateDecoding(std::function<PixelBuffer()> decode) {
  if (!decode)
    return nullptr;
  return CFRuntimeCreate<CGDataProviderObject>(std::move(decode));
}
