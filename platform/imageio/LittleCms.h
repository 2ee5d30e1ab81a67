// Owners of Little CMS's objects for the image layer: a context that keeps the
// first error the library reports in it (its own log stays silent), profiles
// and transforms.
#pragma once

#include <lcms2.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace LittleCms {

class Context {
public:
  Context() : context_(cmsCreateContext(nullptr, this)) {
    if (context_)
      cmsSetLogErrorHandlerTHR(context_, &Context::Keep);
  }
  ~Context() {
    if (context_)
      cmsDeleteContext(context_);
  }
  Context(const Context&) = delete;
  Context& operator=(const Context&) = delete;

  cmsContext get() const { return context_; }
  // The first error reported in the context, or fallback.
  std::string error(const char* fallback) const { return first_.empty() ? fallback : first_; }

private:
  static void Keep(cmsContext c, cmsUInt32Number, const char* text) {
    auto* self = static_cast<Context*>(cmsGetContextUserData(c));
    if (self && self->first_.empty() && text)
      self->first_ = text;
  }

  cmsContext context_;
  std::string first_;
};

struct ProfileClose {
  void operator()(void* h) const { cmsCloseProfile(h); }
};
using Profile = std::unique_ptr<void, ProfileClose>;

struct TransformDelete {
  void operator()(void* t) const { cmsDeleteTransform(t); }
};
using Transform = std::unique_ptr<void, TransformDelete>;

// A profile's signatures as numbers: its file may hold any value, and Little
// CMS's enumerations name only some.
inline uint32_t ColorSpace(void* h) {
  return uint32_t(cmsGetColorSpace(h));
}
inline uint32_t ConnectionSpace(void* h) {
  return uint32_t(cmsGetPCS(h));
}
inline uint32_t DeviceClass(void* h) {
  return uint32_t(cmsGetDeviceClass(h));
}

// The profile of the bytes (Little CMS copies them); null when it refuses them.
inline Profile Open(Context& c, std::string_view bytes) {
  if (bytes.empty() || bytes.size() > 0xFFFFFFFFu)
    return nullptr;
  return Profile(cmsOpenProfileFromMemTHR(c.get(), bytes.data(), cmsUInt32Number(bytes.size())));
}

} // namespace LittleCms
