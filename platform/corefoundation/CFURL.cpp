#include "platform/corefoundation/CFURL.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <cstring>

#include "platform/corefoundation/CFString.h"

namespace {

const CFURLObject* asURL(CFURLRef u) { return CFRuntimeCast<CFURLObject>(u, kCFRuntimeURLTypeID); }

QString qstr(CFStringRef s) {
  std::u16string_view v = CFStringGetUTF16View(s);
  return QString(reinterpret_cast<const QChar*>(v.data()), static_cast<qsizetype>(v.size()));
}

CFStringRef cfstr(const QString& s) {
  return CFStringCreateWithCharacters(nullptr, reinterpret_cast<const UniChar*>(s.utf16()),
                                      static_cast<CFIndex>(s.size()));
}

CFURLRef fromQUrl(const QUrl& url) {
  if (!url.isValid() || url.isEmpty()) return nullptr;
  CFStringRef text = cfstr(QString::fromUtf8(url.toEncoded(QUrl::FullyEncoded)));
  bool isFile = url.isLocalFile();
  QString local = isFile ? url.toLocalFile() : QString();
  if (isFile && local.isEmpty()) local = QStringLiteral("/");
  std::string path = local.toStdString();
  CFURLRef u = CFRuntimeCreate<CFURLObject>(text, path, isFile);
  CFRelease(text);
  return u;
}

CFURLRef fileURL(QString path, bool isDirectory) {
  if (path.isEmpty()) return nullptr;
  if (QDir::isRelativePath(path)) path = QDir::current().absoluteFilePath(path);
  if (isDirectory && !path.endsWith('/')) path += '/';
  if (!isDirectory && path.size() > 1 && path.endsWith('/')) path.chop(1);
  return fromQUrl(QUrl::fromLocalFile(path));
}

} // namespace

CFURLObject::CFURLObject(CFStringRef text, std::string path, bool isFile)
    : CFRuntimeObject(kCFRuntimeURLTypeID), text_(static_cast<CFStringRef>(CFRetain(text))),
      path_(std::move(path)), isFile_(isFile) {}

CFURLObject::~CFURLObject() {
  if (text_) CFRelease(text_);
}

bool CFURLObject::equals(const CFRuntimeObject& other) const {
  return CFEqual(text_, static_cast<const CFURLObject&>(other).text_);
}

std::string CFURLObject::description() const { return CFStringGetUTF8String(text_); }

CFTypeID CFURLGetTypeID() { return kCFRuntimeURLTypeID; }

CFURLRef CFURLCreateWithString(CFAllocatorRef, CFStringRef URLString, CFURLRef baseURL) {
  if (!URLString) return nullptr;
  QUrl url(qstr(URLString), QUrl::StrictMode);
  if (!url.isValid()) return nullptr;
  if (const CFURLObject* base = asURL(baseURL); base && url.isRelative())
    url = QUrl(qstr(base->text()), QUrl::StrictMode).resolved(url);
  return fromQUrl(url);
}

CFURLRef CFURLCreateWithFileSystemPath(CFAllocatorRef, CFStringRef filePath,
                                       CFURLPathStyle pathStyle, Boolean isDirectory) {
  if (!filePath || pathStyle != kCFURLPOSIXPathStyle) return nullptr;
  return fileURL(qstr(filePath), isDirectory);
}

CFURLRef CFURLCreateFromFileSystemRepresentation(CFAllocatorRef, const UInt8* buffer,
                                                 CFIndex bufLen, Boolean isDirectory) {
  if (!buffer || bufLen <= 0) return nullptr;
  QByteArray bytes(reinterpret_cast<const char*>(buffer), bufLen);
  return fileURL(QFile::decodeName(bytes), isDirectory);
}

CFStringRef CFURLGetString(CFURLRef url) {
  const CFURLObject* u = asURL(url);
  return u ? u->text() : nullptr;
}

CFStringRef CFURLCopyFileSystemPath(CFURLRef url, CFURLPathStyle pathStyle) {
  const CFURLObject* u = asURL(url);
  if (!u || !u->isFile() || pathStyle != kCFURLPOSIXPathStyle) return nullptr;
  std::string p = u->path();
  if (p.size() > 1 && p.back() == '/') p.pop_back();
  return CFStringCreateWithUTF8String(p, true);
}

Boolean CFURLGetFileSystemRepresentation(CFURLRef url, Boolean, UInt8* buffer, CFIndex maxBufLen) {
  const CFURLObject* u = asURL(url);
  if (!u || !u->isFile() || !buffer || maxBufLen <= 0) return false;
  QByteArray native = QFile::encodeName(QString::fromStdString(u->path()));
  if (native.size() + 1 > maxBufLen) return false;
  std::memcpy(buffer, native.constData(), static_cast<size_t>(native.size()));
  buffer[native.size()] = 0;
  return true;
}

Boolean CFURLHasDirectoryPath(CFURLRef url) {
  const CFURLObject* u = asURL(url);
  if (!u) return false;
  std::u16string_view t = CFStringGetUTF16View(u->text());
  return !t.empty() && t.back() == u'/';
}

CFStringRef CFURLCopyPathExtension(CFURLRef url) {
  const CFURLObject* u = asURL(url);
  if (!u) return nullptr;
  QString path = u->isFile() ? QString::fromStdString(u->path())
                             : QUrl(qstr(u->text())).path(QUrl::FullyDecoded);
  while (path.endsWith('/')) path.chop(1);
  QString name = path.mid(path.lastIndexOf('/') + 1);
  qsizetype dot = name.lastIndexOf('.');
  if (dot <= 0 || dot + 1 >= name.size()) return nullptr;
  return cfstr(name.mid(dot + 1));
}

Boolean CFURLResourceIsReachable(CFURLRef url, CFErrorRef* error) {
  if (error) *error = nullptr;
  const CFURLObject* u = asURL(url);
  return u && u->isFile() && QFileInfo::exists(QString::fromStdString(u->path()));
}

std::string CFURLGetPOSIXPath(CFURLRef url) {
  const CFURLObject* u = asURL(url);
  if (!u || !u->isFile()) return "";
  std::string p = u->path();
  if (p.size() > 1 && p.back() == '/') p.pop_back();
  return p;
}
