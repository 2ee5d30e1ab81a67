/*
 * Maps four-character type codes to Qt icons and hands them out as counted references that can be
 * plotted into a Core Graphics context. GetIconRef finds the code in a fixed table, iconOf
 * resolves the entry through the icon theme or the application's style, and IconRefCreateWithQIcon
 * wraps the result. Whoever holds a reference balances its creation and each AcquireIconRef with
 * one ReleaseIconRef. EnsureIconTheme comes before the theme lookup, since it may have to choose a
 * theme first.
 */
#include "platform/carbon/IconServices.h"

#include <QApplication>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStyle>
#include <atomic>
#include <cmath>

#include "platform/carbon/Appearance.h"

// The count starts at 1 for whoever creates the object, so no acquire follows creation. It is
// atomic because holders on several threads may change it.
struct OpaqueIconRef {
  explicit OpaqueIconRef(QIcon i) : icon(std::move(i)) {}
  QIcon icon;
  std::atomic<int> count{1};
};

namespace {

// Packs the first character into the highest byte: 'fold' gives 0x666F6C64. The array of 5 admits
// only four characters plus the terminator, and the uint8_t casts keep a negative char from
// spreading its sign over the higher bytes.
constexpr OSType code(const char (&c)[5]) {
  return (OSType(uint8_t(c[0])) << 24) | (OSType(uint8_t(c[1])) << 16) |
         (OSType(uint8_t(c[2])) << 8) | OSType(uint8_t(c[3]));
}

struct TypeIcon {
  OSType type;
  const char* themeName;
  QStyle::StandardPixmap fallback;
};

// The system's own icons and those of the common document types.
const TypeIcon kTypeIcons[] = {
    {code("fold"), "folder", QStyle::SP_DirIcon},
    {code("ofld"), "folder-open", QStyle::SP_DirOpenIcon},
    {code("trsh"), "user-trash", QStyle::SP_TrashIcon},
    {code("hdsk"), "drive-harddisk", QStyle::SP_DriveHDIcon},
    {code("cddr"), "media-optical", QStyle::SP_DriveCDIcon},
    {code("flpy"), "media-floppy", QStyle::SP_DriveFDIcon},
    {code("srvr"), "network-server", QStyle::SP_DriveNetIcon},
    {code("gnet"), "network-workgroup", QStyle::SP_DriveNetIcon},
    {code("root"), "computer", QStyle::SP_ComputerIcon},
    {code("desk"), "user-desktop", QStyle::SP_DesktopIcon},
    {code("tfav"), "user-bookmarks", QStyle::SP_DirLinkIcon},
    {code("unfs"), "application-x-generic", QStyle::SP_FileIcon},
    {code("APPL"), "application-x-executable", QStyle::SP_DesktopIcon},
    {code("docu"), "text-x-generic", QStyle::SP_FileIcon},
    {code("TEXT"), "text-x-generic", QStyle::SP_FileIcon},
    {code("utxt"), "text-x-generic", QStyle::SP_FileIcon},
    {code("PDF "), "application-pdf", QStyle::SP_FileIcon},
    {code("JPEG"), "image-jpeg", QStyle::SP_FileIcon},
    {code("PNGf"), "image-png", QStyle::SP_FileIcon},
    {code("TIFF"), "image-tiff", QStyle::SP_FileIcon},
    {code("GIFf"), "image-gif", QStyle::SP_FileIcon},
    {code("BMP "), "image-bmp", QStyle::SP_FileIcon},
    {code("BMPf"), "image-bmp", QStyle::SP_FileIcon},
    {code("PICT"), "image-x-generic", QStyle::SP_FileIcon},
    {code("jp2 "), "image-x-generic", QStyle::SP_FileIcon},
    {code("8BPS"), "image-x-generic", QStyle::SP_FileIcon},
    {code("icns"), "image-x-generic", QStyle::SP_FileIcon},
};

// The style is asked only under a QApplication, as styles belong to widget programs; otherwise a
// miss in the theme yields a null icon, which GetIconRef reports as kNoIconDataAvailable.
QIcon iconOf(const TypeIcon& t) {
  EnsureIconTheme();
  QIcon icon = QIcon::fromTheme(QString::fromLatin1(t.themeName));
  if (icon.isNull() && qobject_cast<QApplication*>(QCoreApplication::instance()))
    icon = QApplication::style()->standardIcon(t.fallback);
  return icon;
}

} // namespace

void EnsureIconTheme() {
  // A function-local static is initialised once, so the first call's outcome stands for the whole
  // run.
  static const bool once = [] {
    if (!QIcon::fromTheme(QStringLiteral("folder")).isNull())
      return true;
    // Outside a desktop session Qt looks only among its own resources.
    QStringList paths = QIcon::themeSearchPaths();
    for (const QString& folder :
         QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, QStringLiteral("icons"),
                                   QStandardPaths::LocateDirectory))
      if (!paths.contains(folder))
        paths.append(folder);
    QIcon::setThemeSearchPaths(paths);
    for (const QString& folder : paths)
      if (QFileInfo::exists(folder + QStringLiteral("/Adwaita/index.theme"))) {
        QIcon::setThemeName(QStringLiteral("Adwaita"));
        break;
      }
    return true;
  }();
  (void)once;
}

OSStatus GetIconRef(SInt16, OSType, OSType iconType, IconRef* theIconRef) {
  if (!theIconRef)
    return -50;
  *theIconRef = nullptr;
  // The creator is ignored and the type alone decides.
  for (const TypeIcon& t : kTypeIcons) {
    if (t.type != iconType)
      continue;
    const QIcon icon = iconOf(t);
    if (icon.isNull())
      break;
    *theIconRef = IconRefCreateWithQIcon(icon);
    return 0;
  }
  return kNoIconDataAvailable;
}

IconRef IconRefCreateWithQIcon(const QIcon& icon) {
  return icon.isNull() ? nullptr : new OpaqueIconRef(icon);
}

OSStatus AcquireIconRef(IconRef theIconRef) {
  if (!theIconRef)
    return -50;
  theIconRef->count.fetch_add(1);
  return 0;
}

OSStatus ReleaseIconRef(IconRef theIconRef) {
  if (!theIconRef)
    return -50;
  // fetch_sub returns the value before the subtraction, so 1 means the last count was given up:
  // with a count of 2, the first release sees 2 and keeps the object, the second sees 1 and
  // deletes it.
  if (theIconRef->count.fetch_sub(1) == 1)
    delete theIconRef;
  return 0;
}

QIcon IconRefGetQIcon(IconRef theIconRef) {
  return theIconRef ? theIconRef->icon : QIcon();
}

OSStatus PlotIconRefInContext(CGContextRef inContext, const CGRect* inRect, IconAlignmentType,
                              IconTransformType inTransform, const RGBColor*, PlotIconRefFlags,
                              IconRef inIcon) {
  if (inRect)
    CGContextRecord(inContext, "PlotIconRefInContext",
                    {inRect->origin.x, inRect->origin.y, inRect->size.width, inRect->size.height,
                     double(inTransform)});
  if (!inContext || !inRect || !inIcon)
    return -50;
  // A negative size is turned round: x 10 with width -4 becomes x 6 with width 4. An empty
  // rectangle is no error, there is just nothing to draw.
  const CGRect r = CGRectStandardize(*inRect);
  if (r.size.width <= 0 || r.size.height <= 0)
    return 0;
  // The pixels the rectangle covers, so that the icon picks its size for them.
  const QRectF pixels = inContext->userToPixels().mapRect(
      QRectF(r.origin.x, r.origin.y, r.size.width, r.size.height));
  const QSize size(std::max(1, static_cast<int>(std::ceil(pixels.width()))),
                   std::max(1, static_cast<int>(std::ceil(pixels.height()))));
  // The low byte is a single value and the selected bit lies above it: 0x4003 is open and
  // selected, while 0x4001 is drawn disabled because that test comes first.
  const int kind = inTransform & 0xFF;
  const QIcon::Mode mode = kind == kTransformDisabled || kind == kTransformOffline ? QIcon::Disabled
                           : (inTransform & kTransformSelected)                    ? QIcon::Selected
                                                                                   : QIcon::Normal;
  const QImage image =
      inIcon->icon.pixmap(size, mode, kind == kTransformOpen ? QIcon::On : QIcon::Off)
          .toImage()
          .convertToFormat(QImage::Format_ARGB32_Premultiplied);
  if (image.isNull())
    return 0;
  CGContextDrawQImage(inContext, r, image);
  return 0;
}
