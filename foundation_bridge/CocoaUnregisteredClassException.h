// Raised for a class name the Objective-C run time does not know; the
// message is the name.
#pragma once

#include "platform/framework/Exceptions.h"

class CocoaUnregisteredClassException : public RuntimeException {
public:
  explicit CocoaUnregisteredClassException(const std::string& className) : RuntimeException(className) {}
};
