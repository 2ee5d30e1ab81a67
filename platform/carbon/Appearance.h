// The Appearance Manager and HIToolbox theme calls the program draws its
// interface text and colours with: theme fonts, theme text colours and
// brushes (from the application palette), and text boxes drawn into a
// Core Graphics context.
#pragma once

#include <QColor>
#include <QFont>
#include <optional>
#include <string>

#include "platform/corefoundation/CFString.h"
#include "platform/coregraphics/CGColor.h"
#include "platform/coregraphics/CGContext.h"

typedef UInt16 ThemeFontID;
enum : ThemeFontID {
  kThemeSystemFont = 0,
  kThemeSmallSystemFont = 1,
  kThemeSmallEmphasizedSystemFont = 2,
  kThemeViewsFont = 3,
  kThemeEmphasizedSystemFont = 4,
  kThemeApplicationFont = 5,
  kThemeLabelFont = 6,
  kThemeSystemFontDetail = 7,
  kThemeSystemFontDetailEmphasized = 8,
  kThemeMenuTitleFont = 100,
  kThemeMenuItemFont = 101,
  kThemeMenuItemMarkFont = 102,
  kThemeMenuItemCmdKeyFont = 103,
  kThemeWindowTitleFont = 104,
  kThemePushButtonFont = 105,
  kThemeUtilityWindowTitleFont = 106,
  kThemeAlertHeaderFont = 107,
  kThemeToolbarFont = 108,
  kThemeMiniSystemFont = 109,
};

typedef SInt16 ThemeTextColor;
enum : ThemeTextColor {
  kThemeTextColorWhite = -2,
  kThemeTextColorBlack = -1,
  kThemeTextColorDialogActive = 1,
  kThemeTextColorDialogInactive = 2,
  kThemeTextColorAlertActive = 3,
  kThemeTextColorAlertInactive = 4,
  kThemeTextColorModelessDialogActive = 5,
  kThemeTextColorModelessDialogInactive = 6,
  kThemeTextColorWindowHeaderActive = 7,
  kThemeTextColorWindowHeaderInactive = 8,
  kThemeTextColorPlacardActive = 9,
  kThemeTextColorPlacardInactive = 10,
  kThemeTextColorPlacardPressed = 11,
  kThemeTextColorPushButtonActive = 12,
  kThemeTextColorPushButtonInactive = 13,
  kThemeTextColorPushButtonPressed = 14,
  kThemeTextColorListView = 22,
  kThemeTextColorDocumentWindowTitleActive = 23,
  kThemeTextColorDocumentWindowTitleInactive = 24,
  kThemeTextColorMenuItemActive = 31,
  kThemeTextColorMenuItemSelected = 32,
  kThemeTextColorMenuItemDisabled = 33,
  kThemeTextColorRootMenuActive = 34,
  kThemeTextColorRootMenuDisabled = 36,
};

typedef SInt16 ThemeBrush;
enum : ThemeBrush {
  kThemeBrushBlack = -2,
  kThemeBrushWhite = -3,
  kThemeBrushSecondaryHighlightColor = -4, // the selection of a view that is not active
  kThemeBrushAlternatePrimaryHighlightColor = -5,
  kThemeBrushDialogBackgroundActive = 1,
  kThemeBrushDialogBackgroundInactive = 2,
  kThemeBrushAlertBackgroundActive = 3,
  kThemeBrushAlertBackgroundInactive = 4,
  kThemeBrushModelessDialogBackgroundActive = 5,
  kThemeBrushModelessDialogBackgroundInactive = 6,
  kThemeBrushUtilityWindowBackgroundActive = 7,
  kThemeBrushUtilityWindowBackgroundInactive = 8,
  kThemeBrushListViewSortColumnBackground = 9,
  kThemeBrushListViewBackground = 10,
  kThemeBrushIconLabelBackground = 11,
  kThemeBrushListViewSeparator = 12,
  kThemeBrushChasingArrows = 13,
  kThemeBrushDragHilite = 14,
  kThemeBrushDocumentWindowBackground = 15,
  kThemeBrushFinderWindowBackground = 16,
  kThemeBrushFocusHighlight = 19,
  kThemeBrushIconLabelBackgroundSelected = 24,
  kThemeBrushButtonFrameActive = 27,
  kThemeBrushButtonFrameInactive = 28,
  kThemeBrushButtonFaceActive = 29,
  kThemeBrushButtonFaceInactive = 30,
  kThemeBrushButtonTextActive = 34,
  kThemeBrushSelectedText = 35,
  kThemeBrushMenuBackground = 54,
  kThemeBrushMenuBackgroundSelected = 55,
  kThemeBrushListViewEvenRowBackground = 56,
  kThemeBrushListViewOddRowBackground = 57,
};

typedef UInt32 HIThemeTextHorizontalFlush;
enum : HIThemeTextHorizontalFlush {
  kHIThemeTextHorizontalFlushDefault = 0,
  kHIThemeTextHorizontalFlushLeft = 0,
  kHIThemeTextHorizontalFlushCenter = 1,
  kHIThemeTextHorizontalFlushRight = 2,
};
typedef UInt32 HIThemeTextVerticalFlush;
enum : HIThemeTextVerticalFlush {
  kHIThemeTextVerticalFlushDefault = 0,
  kHIThemeTextVerticalFlushTop = 0,
  kHIThemeTextVerticalFlushCenter = 1,
  kHIThemeTextVerticalFlushBottom = 2,
};
typedef UInt32 HIThemeTextBoxOptions;
enum : HIThemeTextBoxOptions {
  kHIThemeTextBoxOptionNone = 0,
  kHIThemeTextBoxOptionStronglyVertical = 1 << 1,
};
typedef UInt32 HIThemeTextTruncation;
enum : HIThemeTextTruncation {
  kHIThemeTextTruncationNone = 0,
  kHIThemeTextTruncationStart = 1,
  kHIThemeTextTruncationMiddle = 2,
  kHIThemeTextTruncationEnd = 3,
  kHIThemeTextTruncationDefault = 4,
};
typedef UInt32 HIThemeOrientation;
enum : HIThemeOrientation {
  kHIThemeOrientationNormal = 0,   // y grows downward (a flipped context)
  kHIThemeOrientationInverted = 1, // y grows upward (a context as made)
};
typedef UInt32 ThemeDrawState;
enum : ThemeDrawState { kThemeStateInactive = 0, kThemeStateActive = 1, kThemeStatePressed = 2 };

// The published version-0 layout, 2-byte packed (32 bytes).
#pragma pack(push, 2)
struct HIThemeTextInfo {
  UInt32 version;
  ThemeDrawState state;
  ThemeFontID fontID;
  HIThemeTextHorizontalFlush horizontalFlush;
  HIThemeTextVerticalFlush verticalFlush;
  HIThemeTextBoxOptions options;
  HIThemeTextTruncation truncationPosition;
  UInt32 truncationMaxLines;
  Boolean truncationHappened;
};
#pragma pack(pop)
static_assert(sizeof(HIThemeTextInfo) == 32);

struct RGBColor {
  UInt16 red;
  UInt16 green;
  UInt16 blue;
};

typedef SInt16 ScriptCode;
typedef UInt8 Style;
enum : ScriptCode { smSystemScript = -1 };

// name: a length byte and up to 255 bytes of the family name.
OSStatus GetThemeFont(ThemeFontID fontID, ScriptCode script, unsigned char* name, SInt16* size,
                      Style* style);
OSStatus GetThemeTextColor(ThemeTextColor color, SInt16 depth, Boolean isColorDevice,
                           RGBColor* outColor);
// A new colour of the brush in *outColor.
OSStatus HIThemeBrushCreateCGColor(ThemeBrush brush, CGColorRef* outColor);
// The brush's colour from the same table, as 16-bit channels.
OSStatus GetThemeBrushAsColor(ThemeBrush brush, SInt16 depth, Boolean isColorDevice,
                              RGBColor* outColor);
// Makes the theme text colour the context's fill colour.
OSStatus HIThemeSetTextFill(ThemeTextColor color, void* info, CGContextRef context,
                            HIThemeOrientation orientation);
// Draws the string in the theme font, wrapped in the box (CGRect layout)
// and placed by the flushes, with the context's fill colour. Text that does
// not fit is left out line by line.
OSStatus HIThemeDrawTextBox(CFTypeRef string, const CGRect* bounds, HIThemeTextInfo* info,
                            CGContextRef context, HIThemeOrientation orientation);

// Makes GetThemeBrushAsColor and GetThemeTextColor fail (tests of a theme
// without colours); false restores them.
void SetThemeColoursMissingForTesting(bool missing);

// The identifier of the appearance theme in use: the application style's
// name, as a new string in *outIdentifier.
OSStatus CopyThemeIdentifier(CFStringRef* outIdentifier);
// Answers identifier instead (tests of other appearances; an empty text makes
// the call fail); nullopt restores the style's name.
void SetThemeIdentifierForTesting(std::optional<std::string> identifier);

// The font and colours behind the calls above, for the platform folders.
bool ThemeFontFor(ThemeFontID fontID, QFont* font);
bool ThemeTextColorFor(ThemeTextColor color, QColor* out);
bool ThemeBrushColorFor(ThemeBrush brush, QColor* out);
