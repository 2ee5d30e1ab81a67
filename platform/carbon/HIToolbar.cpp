#include "platform/carbon/HIToolbar.h"

#include "platform/corefoundation/SystemLibraries.h"
#include "platform/framework/Toolbar.h"

namespace {

constexpr OSStatus kParamErr = -50;

struct HIToolbarLibrary {
  HIToolbarLibrary() {
#define PD_CARBON(fn) SystemLibraries::Register("Carbon", #fn, &::fn)
    PD_CARBON(HIToolbarGetDisplayMode);
    PD_CARBON(HIToolbarSetDisplayMode);
    PD_CARBON(HIToolbarGetDisplaySize);
    PD_CARBON(HIToolbarSetDisplaySize);
#undef PD_CARBON
  }
};

const HIToolbarLibrary kRegistered;

} // namespace

OSStatus HIToolbarGetDisplayMode(HIToolbarRef toolbar, HIToolbarDisplayMode* outMode) {
  if (!toolbar || !outMode)
    return kParamErr;
  *outMode = static_cast<HIToolbarDisplayMode>(toolbar->DisplayMode());
  return 0;
}

OSStatus HIToolbarSetDisplayMode(HIToolbarRef toolbar, HIToolbarDisplayMode mode) {
  if (!toolbar)
    return kParamErr;
  toolbar->DisplayMode(static_cast<int32_t>(mode));
  return 0;
}

OSStatus HIToolbarGetDisplaySize(HIToolbarRef toolbar, HIToolbarDisplaySize* outSize) {
  if (!toolbar || !outSize)
    return kParamErr;
  *outSize = static_cast<HIToolbarDisplaySize>(toolbar->DisplaySize());
  return 0;
}

OSStatus HIToolbarSetDisplaySize(HIToolbarRef toolbar, HIToolbarDisplaySize size) {
  if (!toolbar)
    return kParamErr;
  toolbar->DisplaySize(static_cast<int32_t>(size));
  return 0;
}
