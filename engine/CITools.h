// Shared Core Image operations of the effect modules.
#pragma once

#include <string>

#include "platform/coreimage/CIImage.h"

namespace CITools {

// The image blurred with its edges repeated, at the input's size, origin 0, 0.
CIImageRef GausianBlur(const CIImageRef& image, float radius);
// amount parts foreground and 1 - amount parts background.
CIImageRef CIBlend(const CIImageRef& foreground, const CIImageRef& background, float amount);
// Nil when the system has no "CIVibrance" filter.
CIImageRef Vibrance(const CIImageRef& image, float amount);
bool isFilterAvailable(const std::string& name);

} // namespace CITools
