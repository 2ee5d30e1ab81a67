// Core Text fonts over QFont: fonts of a name or of an interface font type
// at a size in points, and their line metrics (one point is one unit of user
// space in the drawing contexts).
#pragma once

#include <QFont>

#include "platform/corefoundation/CFRuntime.h"
#include "platform/corefoundation/CFString.h"
#include "platform/coregraphics/CGAffineTransform.h"

typedef uint32_t CTFontUIFontType;
enum : CTFontUIFontType {
  kCTFontUserFontType = 0,
  kCTFontUserFixedPitchFontType = 1,
  kCTFontSystemFontType = 2,
  kCTFontEmphasizedSystemFontType = 3,
  kCTFontSmallSystemFontType = 4,
  kCTFontSmallEmphasizedSystemFontType = 5,
  kCTFontMiniSystemFontType = 6,
  kCTFontMiniEmphasizedSystemFontType = 7,
  kCTFontViewsFontType = 8,
  kCTFontApplicationFontType = 9,
  kCTFontLabelFontType = 10,
  kCTFontMenuTitleFontType = 11,
  kCTFontMenuItemFontType = 12,
  kCTFontMenuItemMarkFontType = 13,
  kCTFontMenuItemCmdKeyFontType = 14,
  kCTFontWindowTitleFontType = 15,
  kCTFontPushButtonFontType = 16,
  kCTFontUtilityWindowTitleFontType = 17,
  kCTFontAlertHeaderFontType = 18,
  kCTFontSystemDetailFontType = 19,
  kCTFontEmphasizedSystemDetailFontType = 20,
  kCTFontToolbarFontType = 21,
  kCTFontSmallToolbarFontType = 22,
  kCTFontMessageFontType = 23,
  kCTFontPaletteFontType = 24,
  kCTFontToolTipFontType = 25,
  kCTFontControlContentFontType = 26,
};

class CTFontObject final : public CFRuntimeObject {
public:
  // font at its size in points.
  explicit CTFontObject(QFont font);
  bool equals(const CFRuntimeObject& other) const override;
  std::string description() const override;
  const QFont& font() const { return font_; }
  qreal size() const { return font_.pointSizeF(); }

private:
  QFont font_;
};

typedef const CTFontObject* CTFontRef;

CFTypeID CTFontGetTypeID();
// A font of the family (or "Family-Style" name) at size points (0: 12).
// matrix is accepted and not applied.
CTFontRef CTFontCreateWithName(CFStringRef name, CGFloat size, const CGAffineTransform* matrix);
// The interface font of a type at size points (0: the type's own size);
// null for a type the system does not have.
CTFontRef CTFontCreateUIFontForLanguage(CTFontUIFontType type, CGFloat size, CFStringRef language);
CGFloat CTFontGetSize(CTFontRef font);
CGFloat CTFontGetAscent(CTFontRef font);
CGFloat CTFontGetDescent(CTFontRef font);
CGFloat CTFontGetLeading(CTFontRef font);
// New strings.
CFStringRef CTFontCopyFamilyName(CTFontRef font);

// The font Core Text takes when a text names none (Helvetica, 12 points).
QFont CTFontDefaultFont();
