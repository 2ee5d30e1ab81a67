// The Cocoa environment and the Objective-C classes and selectors of our own
// layers, found by name.
#pragma once

#include <string>

#include "foundation_bridge/CocoaUnregisteredClassException.h"
#include "foundation_bridge/CocoaUnregisteredSelectorException.h"
#include "platform/cocoa/ObjCRuntime.h"

namespace Cocoa {

// Loads the environment; called once at start-up.
void Initialize();
// Raises CocoaUnregisteredClassException for an unknown name.
Class ClassRef(const std::string& name);
// Raises CocoaUnregisteredSelectorException when the name cannot become a selector.
SEL Selector(const std::string& name);

} // namespace Cocoa
