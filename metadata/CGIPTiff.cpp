#include "metadata/CGIPTiff.h"

#include "foundation_bridge/CFNumber.h"
#include "foundation_bridge/CoreFoundation.h"

void CGIPTiff::Orientation(int32_t value) {
  CFNumber number{Variant(value)};
  SetValue(CoreFoundation::k("kCGImagePropertyOrientation"), number.Handle());
}
