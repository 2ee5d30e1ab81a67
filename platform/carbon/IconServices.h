// Icon Services over QIcon: icons of file types by creator and type code,
// counted references to them, and plotting into a Core Graphics context.
#pragma once

#include <QIcon>

#include "platform/corefoundation/CFBase.h"
#include "platform/coregraphics/CGContext.h"

struct OpaqueIconRef;
typedef OpaqueIconRef* IconRef;

typedef SInt16 IconAlignmentType;
typedef SInt16 IconTransformType;
enum : IconTransformType {
  kTransformNone = 0x0000,
  kTransformDisabled = 0x0001,
  kTransformOffline = 0x0002,
  kTransformOpen = 0x0003,
  kTransformLabel1 = 0x0100,
  kTransformSelected = 0x4000,
};
typedef UInt32 PlotIconRefFlags;
enum : PlotIconRefFlags { kPlotIconRefNormalFlags = 0 };
enum : OSType {
  kSystemIconsCreator = 0x6D616373, // 'macs'
};
enum : OSStatus { kNoIconDataAvailable = -2582 };
enum : SInt16 { kOnSystemDisk = -32768, kOnAppropriateDisk = -32767 };

struct RGBColor;

// Without a desktop session (no theme, or one without a folder icon) icons
// come from the freedesktop theme that the program's packages install.
void EnsureIconTheme();

// The icon of a creator and a type code ('fold', 'APPL', 'JPEG', 'TEXT',
// 'trsh', ...), with one count for the caller; kNoIconDataAvailable when the
// system has none for the pair.
OSStatus GetIconRef(SInt16 vRefNum, OSType creator, OSType iconType, IconRef* theIconRef);
// A new icon reference over a QIcon (one count for the caller); null for a null icon.
IconRef IconRefCreateWithQIcon(const QIcon& icon);
OSStatus AcquireIconRef(IconRef theIconRef);
OSStatus ReleaseIconRef(IconRef theIconRef);
// The QIcon behind a reference (a null icon for null).
QIcon IconRefGetQIcon(IconRef theIconRef);
// Draws the icon upright into the rectangle of the context's user space, at
// the size it covers; the disabled and selected transforms draw the icon's
// disabled and selected forms.
OSStatus PlotIconRefInContext(CGContextRef inContext, const CGRect* inRect,
                              IconAlignmentType inAlign, IconTransformType inTransform,
                              const RGBColor* inLabelColor, PlotIconRefFlags inFlags,
                              IconRef inIcon);
