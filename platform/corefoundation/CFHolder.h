// Owns one count of a Core Foundation value and gives it up when it goes, so
// that a value an operation made is released on every way out, exceptions
// included.
#pragma once

#include <memory>
#include <type_traits>

#include "platform/corefoundation/CFBase.h"

struct CFReleaser {
  void operator()(CFTypeRef cf) const {
    if (cf)
      CFRelease(cf);
  }
};

template <typename Ref> using CFHolder = std::unique_ptr<std::remove_pointer_t<Ref>, CFReleaser>;
