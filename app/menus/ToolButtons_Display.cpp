// The toolbar's display mode and size, through the system toolbar of the
// toolbar's window; every function is bound by name at each call.
#include "app/menus/ToolButtons.h"

#include "platform/carbon/HIToolbar.h"
#include "platform/carbon/MacWindows.h"
#include "platform/corefoundation/SystemLibraries.h"
#include "platform/framework/Exceptions.h"

namespace ToolButtons {

namespace {

// The system toolbar of the toolbar's window; nil when it cannot be had.
HIToolbarRef windowToolbar(Toolbar* toolbar) {
  if (!toolbar || !toolbar->parentWidget())
    throw NilObjectException();
  auto* getToolbar = PD_BIND("Carbon", GetWindowToolbar);
  HIToolbarRef ref = nullptr;
  if (getToolbar(toolbar->window(), &ref) != 0)
    return nullptr;
  return ref;
}

template <typename Get> int32_t read(Toolbar* toolbar, Get get) {
  try {
    HIToolbarRef ref = windowToolbar(toolbar);
    if (!ref)
      return 0;
    UInt32 value = 0;
    return get()(ref, &value) == 0 ? static_cast<int32_t>(value) : 0;
  } catch (const FunctionNotFoundException&) {
    return 0;
  }
}

template <typename Set> void write(Toolbar* toolbar, int32_t value, Set set) {
  try {
    if (HIToolbarRef ref = windowToolbar(toolbar))
      set()(ref, static_cast<UInt32>(value));
  } catch (const FunctionNotFoundException&) {
  }
}

} // namespace

int32_t DisplayMode(Toolbar* toolbar) {
  return read(toolbar, [] { return PD_BIND("Carbon", HIToolbarGetDisplayMode); });
}

void DisplayMode(Toolbar* toolbar, int32_t mode) {
  write(toolbar, mode, [] { return PD_BIND("Carbon", HIToolbarSetDisplayMode); });
}

int32_t DisplaySize(Toolbar* toolbar) {
  return read(toolbar, [] { return PD_BIND("Carbon", HIToolbarGetDisplaySize); });
}

void DisplaySize(Toolbar* toolbar, int32_t size) {
  write(toolbar, size, [] { return PD_BIND("Carbon", HIToolbarSetDisplaySize); });
}

} // namespace ToolButtons
