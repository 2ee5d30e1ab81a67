#include "platform/carbon/IconFamilies.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QMimeDatabase>
#include <QStorageInfo>
#include <cstring>
#include <filesystem>
#include <future>
#include <iterator>
#include <list>
#include <map>
#include <mutex>
#include <new>
#include <png.h>
#include <set>
#include <unistd.h>

#include "platform/carbon/IconThemeFiles.h"
#include "platform/corefoundation/SystemLibraries.h"
#include "platform/framework/FileAccess.h"
#include "platform/framework/Text.h"

namespace {

// A handle points at a block whose bytes follow their own size.
struct Block {
  Size size;
  char* bytes;
};

constexpr OSType code(const char (&c)[5]) {
  return (OSType(uint8_t(c[0])) << 24) | (OSType(uint8_t(c[1])) << 16) |
         (OSType(uint8_t(c[2])) << 8) | OSType(uint8_t(c[3]));
}

std::string be32(uint32_t v) {
  return {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
}

// A PNG of an image with its alpha, written for speed: no row filters and
// zlib's fastest level (a family's pictures are read back in this process
// only, and the program's first window asks for several families). Empty
// when it cannot be written.
std::string fastPng(const QImage& picture) {
  const QImage image = picture.convertToFormat(QImage::Format_RGBA8888);
  std::string out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return {};
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return {};
  }
  png_set_write_fn(
      png, &out,
      [](png_structp p, png_bytep data, png_size_t n) {
        static_cast<std::string*>(png_get_io_ptr(p))->append(reinterpret_cast<char*>(data), n);
      },
      [](png_structp) {});
  png_set_IHDR(png, info, png_uint_32(image.width()), png_uint_32(image.height()), 8,
               PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  png_set_compression_level(png, 1);
  png_write_info(png, info);
  for (int y = 0; y < image.height(); ++y)
    png_write_row(png, const_cast<png_bytep>(image.constScanLine(y)));
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return out;
}

// An 8-bit RGB or RGBA PNG, not interlaced.
bool plainPng(const QByteArray& b) {
  return b.size() > 28 && b.startsWith("\x89PNG\r\n\x1a\n") && b[24] == 8 &&
         (b[25] == 2 || b[25] == 6) && b[28] == 0;
}

// The icon family of an icon: a PNG picture of each size it has ("" for
// none). A theme icon's own plain PNG files of a family size are taken as
// they are; a smaller size the theme has no file of is left to the largest
// such file, as the theme would draw it from that one too. The others are
// drawn. The last few are kept by the icon's cache key (a changed icon has
// a new one): the same folder and file icons are asked for again and again.
std::string familyOf(const QIcon& icon) {
  constexpr size_t kKept = 16;
  static std::mutex mutex;
  static std::list<std::pair<qint64, std::string>> kept;
  const qint64 key = icon.cacheKey();
  {
    std::lock_guard lock(mutex);
    for (auto it = kept.begin(); it != kept.end(); ++it)
      if (it->first == key) {
        kept.splice(kept.begin(), kept, it);
        return kept.front().second;
      }
  }
  static const struct {
    const char* type;
    int size;
  } kSizes[] = {{"ic04", 16},  {"ic05", 32},  {"ic06", 48},
                {"ic07", 128}, {"ic08", 256}, {"ic09", 512}};
  // The theme's plain PNG files (as the family's reader reads them fastest).
  std::set<int> themeHas;
  std::map<int, std::string> files;
  for (const auto& [side, path] :
       IconThemeFiles::Find(icon.name(), QIcon::themeName(), QIcon::themeSearchPaths(),
                            {16, 32, 48, 128, 256, 512})) {
    themeHas.insert(side);
    if (QFile file(path); file.open(QIODevice::ReadOnly))
      if (const QByteArray bytes = file.readAll(); plainPng(bytes))
        files[side] = bytes.toStdString();
  }
  const int largestFile = files.empty() ? 0 : files.rbegin()->first;
  auto drawn = [&](int size) {
    return !files.count(size) && (size > largestFile || themeHas.count(size));
  };
  // The icon's picture of a size; a size it has none of is left to the others.
  auto picture = [&icon](int size) {
    const QImage image = icon.pixmap(size, size).toImage();
    return image.width() == size && image.height() == size ? image : QImage();
  };
  // A drawn largest picture is most of the work: it is written on a thread
  // of its own while the others are drawn and written here.
  constexpr size_t kLargest = std::size(kSizes) - 1;
  std::future<std::string> largest;
  if (drawn(kSizes[kLargest].size))
    largest = std::async(std::launch::async | std::launch::deferred,
                         [image = picture(kSizes[kLargest].size)] {
                           return image.isNull() ? std::string() : fastPng(image);
                         });
  std::string body;
  for (size_t i = 0; i < std::size(kSizes); ++i) {
    std::string png;
    if (const auto file = files.find(kSizes[i].size); file != files.end()) {
      png = file->second;
    } else if (!drawn(kSizes[i].size)) {
      continue;
    } else if (i == kLargest) {
      png = largest.get();
    } else if (const QImage image = picture(kSizes[i].size); !image.isNull()) {
      png = fastPng(image);
    }
    if (!png.empty())
      body += kSizes[i].type + be32(static_cast<uint32_t>(png.size() + 8)) + png;
  }
  std::string family;
  if (!body.empty())
    family = "icns" + be32(static_cast<uint32_t>(body.size() + 8)) + body;
  std::lock_guard lock(mutex);
  kept.emplace_front(key, family);
  if (kept.size() > kKept)
    kept.pop_back();
  return family;
}

// The theme icon of a MIME type, by its own icon name, then its generic one.
// Each type's is looked up once (for its theme): a folder's cells ask for
// the same few again and again, and the same icon keeps its drawn sizes.
QIcon mimeIcon(const QMimeType& mime) {
  EnsureIconTheme();
  if (!mime.isValid())
    return QIcon();
  static std::mutex mutex;
  static QHash<QString, QIcon> found;
  const QString key = QIcon::themeName() + QLatin1Char('/') + mime.name();
  {
    std::lock_guard lock(mutex);
    if (const auto it = found.constFind(key); it != found.constEnd())
      return *it;
  }
  QIcon icon = QIcon::fromTheme(mime.iconName());
  if (icon.isNull())
    icon = QIcon::fromTheme(mime.genericIconName());
  std::lock_guard lock(mutex);
  found.insert(key, icon);
  return icon;
}

OSStatus handOut(const QIcon& icon, IconRef* iconRef) {
  *iconRef = IconRefCreateWithQIcon(icon);
  return *iconRef ? 0 : kNoIconDataAvailable;
}

// The system's own icon of a type code, which GetIconRef falls back on.
OSStatus systemIcon(const char (&type)[5], IconRef* iconRef) {
  return GetIconRef(kOnSystemDisk, kSystemIconsCreator, code(type), iconRef);
}

struct Registered {
  Registered() {
    SystemLibraries::Register("Carbon", "NewHandle", &::NewHandle);
    SystemLibraries::Register("Carbon", "DisposeHandle", &::DisposeHandle);
    SystemLibraries::Register("Carbon", "GetHandleSize", &::GetHandleSize);
    SystemLibraries::Register("Carbon", "FSPathMakeRef", &::FSPathMakeRef);
    SystemLibraries::Register("Carbon", "FSGetCatalogInfo", &::FSGetCatalogInfo);
    SystemLibraries::Register("Carbon", "GetIconRefFromFileInfo", &::GetIconRefFromFileInfo);
    SystemLibraries::Register("Carbon", "GetIconRefFromTypeInfo", &::GetIconRefFromTypeInfo);
    SystemLibraries::Register("Carbon", "IsValidIconRef", &::IsValidIconRef);
    SystemLibraries::Register("Carbon", "IconRefToIconFamily", &::IconRefToIconFamily);
  }
};
const Registered kRegistered;

} // namespace

Handle NewHandle(Size size) {
  if (size < 0)
    return nullptr;
  auto* block =
      new (std::nothrow) Block{size, new (std::nothrow) char[static_cast<size_t>(size) + 1]()};
  if (!block)
    return nullptr;
  if (!block->bytes) {
    delete block;
    return nullptr;
  }
  return &block->bytes;
}

void DisposeHandle(Handle h) {
  if (!h)
    return;
  Block* block = reinterpret_cast<Block*>(reinterpret_cast<char*>(h) - offsetof(Block, bytes));
  delete[] block->bytes;
  delete block;
}

Size GetHandleSize(Handle h) {
  if (!h)
    return 0;
  return reinterpret_cast<Block*>(reinterpret_cast<char*>(h) - offsetof(Block, bytes))->size;
}

OSStatus FSPathMakeRef(const UInt8* path, FSRef* ref, Boolean* isDirectory) {
  if (!path || !ref)
    return paramErr;
  std::error_code ec;
  const std::filesystem::path p(reinterpret_cast<const char*>(path));
  if (!std::filesystem::exists(p, ec))
    return fnfErr;
  ref->path = p.string();
  if (isDirectory)
    *isDirectory = std::filesystem::is_directory(p, ec);
  return noErr;
}

OSErr FSGetCatalogInfo(const FSRef* ref, FSCatalogInfoBitmap, FSCatalogInfo* catalogInfo,
                       HFSUniStr255* outName, void*, FSRef* parentRef) {
  if (!ref)
    return paramErr;
  const QFileInfo info(QString::fromStdString(ref->path));
  if (!info.exists())
    return fnfErr;
  if (catalogInfo)
    catalogInfo->nodeFlags = info.isDir() ? kFSNodeIsDirectoryMask : 0;
  if (outName) {
    const QString name = info.fileName();
    outName->length = static_cast<UInt16>(std::min<qsizetype>(name.size(), 255));
    std::memcpy(outName->unicode, name.utf16(), outName->length * sizeof(UniChar));
  }
  if (parentRef)
    parentRef->path = info.absolutePath().toStdString();
  return noErr;
}

OSStatus GetIconRefFromFileInfo(const FSRef* ref, UniCharCount, const UniChar*, FSCatalogInfoBitmap,
                                const FSCatalogInfo*, IconServicesUsageFlags, IconRef* iconRef,
                                SInt16* outLabel) {
  if (!ref || !iconRef)
    return paramErr;
  *iconRef = nullptr;
  if (outLabel)
    *outLabel = 0;
  // The path's own bytes: a name that is not UTF-8 has no QString that reaches it.
  std::error_code ec;
  const std::filesystem::file_status status = std::filesystem::status(ref->path, ec);
  if (!std::filesystem::exists(status))
    return fnfErr;
  if (std::filesystem::is_directory(status)) {
    const QString path = QString::fromStdString(ref->path);
    const QStorageInfo volume(path);
    if (volume.isValid() && QFileInfo(volume.rootPath()) == QFileInfo(path)) {
      EnsureIconTheme();
      const QIcon drive = QIcon::fromTheme(QStringLiteral("drive-harddisk"));
      return drive.isNull() ? systemIcon("hdsk", iconRef) : handOut(drive, iconRef);
    }
    return systemIcon("fold", iconRef);
  }
  // By the name as it is shown and, for a regular file, its first bytes.
  const QString name = ReadableQString(std::filesystem::path(ref->path).filename().string());
  QMimeDatabase types;
  QMimeType type = types.mimeTypeForFile(name, QMimeDatabase::MatchExtension);
  if (const int fd = FileAccess::OpenRegular(ref->path); fd >= 0) {
    QFile file;
    if (file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
      type = types.mimeTypeForFileNameAndData(name, &file);
    else
      ::close(fd);
  }
  const QIcon icon = mimeIcon(type);
  return icon.isNull() ? systemIcon("docu", iconRef) : handOut(icon, iconRef);
}

OSStatus GetIconRefFromTypeInfo(OSType creator, OSType iconType, CFStringRef extension,
                                CFStringRef mimeType, IconServicesUsageFlags, IconRef* iconRef) {
  if (!iconRef)
    return paramErr;
  *iconRef = nullptr;
  QMimeDatabase db;
  QMimeType mime;
  if (mimeType && CFStringGetLength(mimeType) > 0)
    mime = db.mimeTypeForName(QString::fromStdString(CFStringGetUTF8String(mimeType)));
  else if (extension && CFStringGetLength(extension) > 0)
    mime = db.mimeTypeForFile(QStringLiteral("x.") +
                                  QString::fromStdString(CFStringGetUTF8String(extension)),
                              QMimeDatabase::MatchExtension);
  else if (iconType)
    return GetIconRef(kOnSystemDisk, creator, iconType, iconRef);
  if (!mime.isValid() || mime.isDefault())
    return kNoIconDataAvailable;
  const QIcon icon = mimeIcon(mime);
  return icon.isNull() ? systemIcon("docu", iconRef) : handOut(icon, iconRef);
}

Boolean IsValidIconRef(IconRef iconRef) {
  return iconRef && !IconRefGetQIcon(iconRef).isNull();
}

OSStatus IconRefToIconFamily(IconRef iconRef, IconSelectorValue, IconFamilyHandle* iconFamily) {
  if (!iconFamily)
    return paramErr;
  *iconFamily = nullptr;
  const QIcon icon = IconRefGetQIcon(iconRef);
  if (icon.isNull())
    return kNoIconDataAvailable;
  const std::string family = familyOf(icon);
  if (family.empty())
    return kNoIconDataAvailable;
  Handle h = NewHandle(static_cast<Size>(family.size()));
  if (!h)
    return memFullErr;
  std::memcpy(*h, family.data(), family.size());
  *iconFamily = h;
  return 0;
}
