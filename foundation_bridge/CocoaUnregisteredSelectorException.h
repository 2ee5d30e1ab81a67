// Raised for a selector the Objective-C run time cannot register; the
// message is the name.
#pragma once

#include "platform/framework/Exceptions.h"

class CocoaUnregisteredSelectorException : public RuntimeException {
public:
  explicit CocoaUnregisteredSelectorException(const std::string& selectorName)
      : RuntimeException(selectorName) {}
};
