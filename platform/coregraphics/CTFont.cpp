#include "platform/coregraphics/CTFont.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <algorithm>
#include <cmath>
#include <sstream>

#include "platform/coregraphics/CGContext.h"

namespace {

QString qstring(CFStringRef s) {
  const std::u16string_view u = CFStringGetUTF16View(s);
  return QString(reinterpret_cast<const QChar*>(u.data()), static_cast<qsizetype>(u.size()));
}

QFontMetricsF metrics(const QFont& font) {
  return QFontMetricsF(font, CGPointDevice());
}

struct UIFont {
  CTFontUIFontType type;
  qreal size;
  bool bold;
  bool fixed;
};

// The interface fonts: their sizes in points and weights.
constexpr UIFont kUIFonts[] = {
    {kCTFontUserFontType, 12, false, false},
    {kCTFontUserFixedPitchFontType, 10, false, true},
    {kCTFontSystemFontType, 13, false, false},
    {kCTFontEmphasizedSystemFontType, 13, true, false},
    {kCTFontSmallSystemFontType, 11, false, false},
    {kCTFontSmallEmphasizedSystemFontType, 11, true, false},
    {kCTFontMiniSystemFontType, 9, false, false},
    {kCTFontMiniEmphasizedSystemFontType, 9, true, false},
    {kCTFontViewsFontType, 12, false, false},
    {kCTFontApplicationFontType, 13, false, false},
    {kCTFontLabelFontType, 10, false, false},
    {kCTFontMenuTitleFontType, 14, false, false},
    {kCTFontMenuItemFontType, 14, false, false},
    {kCTFontMenuItemMarkFontType, 14, false, false},
    {kCTFontMenuItemCmdKeyFontType, 14, false, false},
    {kCTFontWindowTitleFontType, 13, false, false},
    {kCTFontPushButtonFontType, 13, false, false},
    {kCTFontUtilityWindowTitleFontType, 11, false, false},
    {kCTFontAlertHeaderFontType, 13, true, false},
    {kCTFontSystemDetailFontType, 12, false, false},
    {kCTFontEmphasizedSystemDetailFontType, 12, true, false},
    {kCTFontToolbarFontType, 11, false, false},
    {kCTFontSmallToolbarFontType, 10, false, false},
    {kCTFontMessageFontType, 13, false, false},
    {kCTFontPaletteFontType, 11, false, false},
    {kCTFontToolTipFontType, 11, false, false},
    {kCTFontControlContentFontType, 13, false, false},
};

} // namespace

CTFontObject::CTFontObject(QFont font)
    : CFRuntimeObject(kCFRuntimeCTFontTypeID), font_(std::move(font)) {}

bool CTFontObject::equals(const CFRuntimeObject& other) const {
  return font_ == static_cast<const CTFontObject&>(other).font_;
}

std::string CTFontObject::description() const {
  std::ostringstream out;
  out << "<CTFont " << font_.family().toStdString() << " " << size() << ">";
  return out.str();
}

CFTypeID CTFontGetTypeID() {
  return kCFRuntimeCTFontTypeID;
}

QFont CTFontDefaultFont() {
  return CGFontForPointSize(QFont(QStringLiteral("Helvetica")), 12);
}

CTFontRef CTFontCreateWithName(CFStringRef name, CGFloat size, const CGAffineTransform*) {
  if (!name)
    return nullptr;
  const QString n = qstring(name);
  QFont font(n);
  // PostScript names: the family before the last hyphen, the style after it.
  const qsizetype dash = n.lastIndexOf('-');
  if (dash > 0 && QFontDatabase::hasFamily(n.left(dash))) {
    const QString style = n.mid(dash + 1);
    font = QFont(n.left(dash));
    font.setBold(style.contains(QStringLiteral("Bold"), Qt::CaseInsensitive));
    font.setItalic(style.contains(QStringLiteral("Italic"), Qt::CaseInsensitive) ||
                   style.contains(QStringLiteral("Oblique"), Qt::CaseInsensitive));
  }
  const qreal points = size > 0 && std::isfinite(size) ? size : 12;
  return CFRuntimeCreate<CTFontObject>(CGFontForPointSize(font, points));
}

CTFontRef CTFontCreateUIFontForLanguage(CTFontUIFontType type, CGFloat size, CFStringRef) {
  const auto* entry = std::find_if(std::begin(kUIFonts), std::end(kUIFonts),
                                   [&](const UIFont& f) { return f.type == type; });
  if (entry == std::end(kUIFonts))
    return nullptr;
  QFont font = QFontDatabase::systemFont(entry->fixed ? QFontDatabase::FixedFont
                                                      : QFontDatabase::GeneralFont);
  font.setBold(entry->bold);
  const qreal points = size > 0 && std::isfinite(size) ? size : entry->size;
  return CFRuntimeCreate<CTFontObject>(CGFontForPointSize(font, points));
}

CGFloat CTFontGetSize(CTFontRef font) {
  return font ? static_cast<CGFloat>(font->size()) : 0;
}

CGFloat CTFontGetAscent(CTFontRef font) {
  return font ? static_cast<CGFloat>(metrics(font->font()).ascent()) : 0;
}

CGFloat CTFontGetDescent(CTFontRef font) {
  return font ? static_cast<CGFloat>(metrics(font->font()).descent()) : 0;
}

CGFloat CTFontGetLeading(CTFontRef font) {
  return font ? static_cast<CGFloat>(std::max<qreal>(0, metrics(font->font()).leading())) : 0;
}

CFStringRef CTFontCopyFamilyName(CTFontRef font) {
  if (!font)
    return nullptr;
  return CFStringCreateWithUTF8String(font->font().family().toStdString(), true);
}
