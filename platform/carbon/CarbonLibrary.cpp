// The QuickDraw bridge, Appearance, theme drawing, window, Icon Services and drag manager calls of
// this folder as the umbrella library "Carbon" exports them to calls bound by name.
#include "platform/carbon/Appearance.h"
#include "platform/carbon/DragManager.h"
#include "platform/carbon/IconServices.h"
#include "platform/carbon/QuickDraw.h"
#include "platform/carbon/SearchField.h"
#include "platform/carbon/ThemeDrawing.h"
#include "platform/carbon/WindowServices.h"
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
    PD_CARBON(GetThemeBrushAsColor);
    PD_CARBON(CopyThemeIdentifier);
    PD_CARBON(HIThemeDrawButton);
    PD_CARBON(HIThemeDrawSegment);
    PD_CARBON(HIThemeDrawTrack);
    PD_CARBON(HIThemeDrawTrackTickMarks);
    PD_CARBON(HIThemeDrawPaneSplitter);
    PD_CARBON(HIThemeDrawFocusRect);
    PD_CARBON(GetThemeMetric);
    PD_CARBON(GetWindowGreatestAreaDevice);
    PD_CARBON(HIWindowTestAttribute);
    PD_CARBON(GetWindowAttributes);
    PD_CARBON(ChangeWindowAttributes);
    PD_CARBON(ShowMenuBar);
    PD_CARBON(HideMenuBar);
    PD_CARBON(CreateNewMenu);
    PD_CARBON(NewEventHandlerUPP);
    PD_CARBON(GetEventClass);
    PD_CARBON(GetEventKind);
    PD_CARBON(GetEventParameter);
    PD_CARBON(HIObjectGetEventTarget);
    PD_CARBON(InstallEventHandler);
    PD_CARBON(HIViewGetRoot);
    PD_CARBON(HIViewFindByID);
    PD_CARBON(HIViewAddSubview);
    PD_CARBON(HIViewSetFrame);
    PD_CARBON(HIViewSetVisible);
    PD_CARBON(HIViewSetEnabled);
    PD_CARBON(HISearchFieldCreate);
    PD_CARBON(HISearchFieldChangeAttributes);
    PD_CARBON(HISearchFieldSetDescriptiveText);
    PD_CARBON(HISearchFieldSetSearchMenu);
    PD_CARBON(HandleControlClick);
    PD_CARBON(GetControlDataSize);
    PD_CARBON(GetControlData);
    PD_CARBON(SetControlData);
    PD_CARBON(GetIconRef);
    PD_CARBON(ReleaseIconRef);
    PD_CARBON(PlotIconRefInContext);
    PD_CARBON(SetDragImageWithCGImage);
  }
};

const CarbonLibrary kRegistered;

} // namespace
