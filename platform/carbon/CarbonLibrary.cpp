// The QuickDraw bridge, Appearance, Icon Services and drag manager calls of
// this folder as the umbrella library "Carbon" exports them to calls bound by name.
#include "platform/carbon/Appearance.h"
#include "platform/carbon/DragManager.h"
#include "platform/carbon/IconServices.h"
#include "platform/carbon/QuickDraw.h"
#include "platform/corefoundation/SystemLibraries.h"

namespace {

#define PD_CARBON(fn) SystemLibraries::Register("Carbon", #fn, &::fn)

struct CarbonLibrary {
  CarbonLibrary() {
    PD_CARBON(QDBeginCGContext);
    PD_CARBON(QDEndCGContext);
    PD_CARBON(GetWindowPort);
    PD_CARBON(GetThemeFont);
    PD_CARBON(GetThemeTextColor);
    PD_CARBON(HIThemeBrushCreateCGColor);
    PD_CARBON(HIThemeSetTextFill);
    PD_CARBON(HIThemeDrawTextBox);
    PD_CARBON(GetIconRef);
    PD_CARBON(ReleaseIconRef);
    PD_CARBON(PlotIconRefInContext);
    PD_CARBON(SetDragImageWithCGImage);
  }
};

const CarbonLibrary kRegistered;

} // namespace
