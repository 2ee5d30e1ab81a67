// The HIToolbox theme faces the interface kit's controls draw into a Core
// Graphics context (buttons, segments, tracks, tick marks, pane splitters)
// and the Appearance Manager's metrics. Faces are painted flat in the
// application palette's colours, whatever the widget style, and fill the
// rectangle they are given. Every call reports itself to the context's recorder.
#pragma once

#include "platform/carbon/Appearance.h"
#include "platform/coregraphics/CGContext.h"

typedef CGRect HIRect;

enum : ThemeDrawState {
  kThemeStatePressedUp = 2,
  kThemeStatePressedDown = 3,
  kThemeStateRollover = 6,
};

typedef UInt16 ThemeButtonKind;
enum : ThemeButtonKind {
  kThemePushButton = 0,
  kThemeCheckBox = 1,
  kThemeRadioButton = 2,
  kThemeBevelButton = 3,
  kThemeArrowButton = 4,
  kThemePopupButton = 5,
  kThemeDisclosureButton = 6,
  kThemeIncDecButton = 7,
  kThemeListHeaderButton = 10,
  kThemeRoundButton = 11,
  kThemeLargeRoundButton = 12,
  kThemeSmallCheckBox = 13,
  kThemeSmallRadioButton = 14,
  kThemeRoundedBevelButton = 15,
  kThemeComboBox = 16,
  kThemeComboBoxSmall = 17,
  kThemeComboBoxMini = 18,
  kThemeMiniCheckBox = 19,
  kThemeMiniRadioButton = 20,
  kThemeIncDecButtonSmall = 21,
  kThemeIncDecButtonMini = 22,
  kThemeArrowButtonSmall = 23,
  kThemeArrowButtonMini = 24,
  kThemePushButtonNormal = 25,
  kThemePushButtonSmall = 26,
  kThemePushButtonMini = 27,
  kThemePopupButtonNormal = 28,
  kThemePopupButtonSmall = 29,
  kThemePopupButtonMini = 30,
  // Flat faces of our own.
  kThemeFlatButton = 31,
  kThemeLightFlatButton = 32,
  kThemeLightFlatButtonSmall = 33,
  kThemeRoundHelpButton = 34,
  kThemePlainFlatButton = 35,
  kThemeRolloverButton = 36,
};

typedef UInt16 ThemeButtonValue;
enum : ThemeButtonValue { kThemeButtonOff = 0, kThemeButtonOn = 1, kThemeButtonMixed = 2 };

typedef UInt16 ThemeButtonAdornment;
enum : ThemeButtonAdornment {
  kThemeAdornmentNone = 0,
  kThemeAdornmentDefault = 1 << 0,
  kThemeAdornmentFocus = 1 << 2,
  kThemeAdornmentTrailingSeparator = 1 << 4, // segments
  kThemeAdornmentMixedMark = 1 << 8,
  kThemeAdornmentOnMark = 1 << 9,
};

typedef UInt32 ThemeSegmentKind;
enum : ThemeSegmentKind { kHIThemeSegmentKindNormal = 0, kHIThemeSegmentKindTextured = 1 };
typedef UInt32 ThemeSegmentSize;
enum : ThemeSegmentSize {
  kHIThemeSegmentSizeNormal = 0,
  kHIThemeSegmentSizeSmall = 1,
  kHIThemeSegmentSizeMini = 3,
};
typedef UInt32 ThemeSegmentPosition;
enum : ThemeSegmentPosition {
  kHIThemeSegmentPositionFirst = 0,
  kHIThemeSegmentPositionMiddle = 1,
  kHIThemeSegmentPositionLast = 2,
  kHIThemeSegmentPositionOnly = 3,
};

typedef UInt16 ThemeTrackKind;
enum : ThemeTrackKind {
  kThemeScrollBarMedium = 0,
  kThemeScrollBarSmall = 1,
  kThemeSliderMedium = 2,
  kThemeProgressBarSmall = 3,
  kThemeIndeterminateBarSmall = 4,
  kThemeRelevanceBar = 5,
  kThemeSliderSmall = 6,
  kThemeProgressBarMedium = 7,
  kThemeIndeterminateBarMedium = 8,
  kThemeScrollBarMini = 9,
  kThemeSliderMini = 10,
  kThemeProgressBarMini = 11,
  kThemeIndeterminateBarMini = 12,
};
typedef UInt16 ThemeTrackAttributes;
enum : ThemeTrackAttributes {
  kThemeTrackHorizontal = 1 << 0,
  kThemeTrackShowThumb = 1 << 2,
  kThemeTrackThumbRgnIsNotGhost = 1 << 3,
  kThemeTrackHasFocus = 1 << 5,
};
typedef UInt8 ThemeTrackEnableState;
enum : ThemeTrackEnableState { kThemeTrackActive = 0, kThemeTrackDisabled = 1 };
typedef UInt8 ThemeThumbDirection;
enum : ThemeThumbDirection {
  kThemeThumbPlain = 0,
  kThemeThumbUpward = 1,
  kThemeThumbDownward = 2,
};

struct HIThemeButtonDrawInfo {
  UInt32 version = 0;
  ThemeDrawState state = 0;
  ThemeButtonKind kind = 0;
  ThemeButtonValue value = 0;
  ThemeButtonAdornment adornment = 0;
  double animationStart = 0;
  double animationCurrent = 0;
};

struct HIThemeSegmentDrawInfo {
  UInt32 version = 0;
  ThemeDrawState state = 0;
  ThemeButtonValue value = 0;
  ThemeSegmentSize size = 0;
  ThemeSegmentKind kind = 0;
  ThemeSegmentPosition position = 0;
  UInt32 adornment = 0;
};

struct HIThemeTrackDrawInfo {
  UInt32 version = 0;
  ThemeTrackKind kind = 0;
  HIRect bounds{};
  SInt32 min = 0;
  SInt32 max = 0;
  SInt32 value = 0;
  UInt32 reserved = 0;
  ThemeTrackAttributes attributes = 0;
  ThemeTrackEnableState enableState = 0;
  UInt8 filler1 = 0;
  // The slider's part of the track information.
  ThemeThumbDirection thumbDir = 0;
  UInt8 pressState = 0;
};

struct HIThemeSplitterDrawInfo {
  UInt32 version = 0;
  ThemeDrawState state = 0;
  UInt32 adornment = 0;
};

// The label rectangle, when asked for, is the face's inner area.
OSStatus HIThemeDrawButton(const HIRect* bounds, const HIThemeButtonDrawInfo* info,
                           CGContextRef context, HIThemeOrientation orientation,
                           HIRect* outLabelRect);
// One segment; separators come only from the trailing-separator adornment.
OSStatus HIThemeDrawSegment(const HIRect* bounds, const HIThemeSegmentDrawInfo* info,
                            CGContextRef context, HIThemeOrientation orientation);
// The track in info->bounds with its thumb placed by value; a non-empty
// ghost rectangle shows a faint thumb at its origin.
OSStatus HIThemeDrawTrack(const HIThemeTrackDrawInfo* info, const HIRect* ghostRect,
                          CGContextRef context, HIThemeOrientation orientation);
// numTicks marks along the thumb's travel, on the side the thumb points to.
OSStatus HIThemeDrawTrackTickMarks(const HIThemeTrackDrawInfo* info, UInt32 numTicks,
                                   CGContextRef context, HIThemeOrientation orientation);
OSStatus HIThemeDrawPaneSplitter(const HIRect* bounds, const HIThemeSplitterDrawInfo* info,
                                 CGContextRef context, HIThemeOrientation orientation);
// The keyboard-focus ring just outside the rectangle, in the highlight
// colour; nothing when hasFocus is false.
OSStatus HIThemeDrawFocusRect(const HIRect* rect, Boolean hasFocus, CGContextRef context,
                              HIThemeOrientation orientation);

typedef UInt32 ThemeMetric;
// The metric's size in pixels; an error (and *outMetric untouched) for a
// metric the theme has none of.
OSStatus GetThemeMetric(ThemeMetric metric, SInt32* outMetric);

// How far a slider's thumb runs along the track: its length for the track
// kind, the same metric the controls read.
SInt32 ThemeThumbLengthFor(ThemeTrackKind kind);
