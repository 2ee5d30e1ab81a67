#include "imagefiles/ImageIO.h"

#include <algorithm>
#include <mutex>
#include <vector>

#include "graphics/AdvancedGraphicsModule.h"
#include "graphics/CoreGraphics.h"
#include "imagefiles/iconObject.h"
#include "platform/corefoundation/CFNamedConstants.h"
#include "platform/corefoundation/CFNumber.h"
#include "platform/coregraphics/CGBitmapContext.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/FileAccess.h"
#include "platform/framework/System.h"
#include "platform/framework/Text.h"
#include "platform/imageio/IconFiles.h"

namespace ImageIO {

namespace {

// The extensions CanOpen accepts, each behind a point.
constexpr char kReadableExtensions[] =
    ".jpg.jpeg.jp2.jpe.bmp.png.pdf.psd.gif.tif.tiff.pct.pict.pic.sgi.tga.targa.exr.dng.cr2.crw."
    "orf.nef.srf.mrw.raf.dcr.hdr.fpx.fpix.eps.pnt.pntg.mac.xbm";

struct State {
  std::mutex mutex;
  int32_t lastError = 0;
  std::string lastErrorMessage;
};

State& state() {
  static State s;
  return s;
}

// Why the latest open on this thread gave no image.
thread_local std::string tFailure;

void setMessage(const std::string& text) {
  std::lock_guard lock(state().mutex);
  state().lastErrorMessage = text;
}

void setError(int32_t code) {
  std::lock_guard lock(state().mutex);
  state().lastError = code;
}

std::string constantText(const char* name) {
  CFStringRef s = CFNamedConstantString(name);
  return s ? CFStringGetUTF8String(s) : "";
}

// The item's last "."-field, or its whole name when it has none.
std::string lastField(const std::string& name) {
  const size_t dot = name.rfind('.');
  return dot == std::string::npos ? name : name.substr(dot + 1);
}

bool isWholeItemOf(const std::string& ext, const std::string& list, const char* separator) {
  if (ext.empty())
    return false;
  for (const std::string& item : Split(list, separator))
    if (TextEquals(Trim(item), ext))
      return true;
  return false;
}

// Every picture of an icns or ico file through the icon object's readers,
// with its transparency as alpha: the largest first (an entry may hold a
// picture of another size than its own), those of one size by entry size.
bool readIcon(const std::string& bytes, std::vector<PixelBuffer>& pictures) {
  auto icon = iconObject::Create();
  icon->OpenAsIcon(nullptr, std::make_shared<MemoryBlock>(bytes));
  if (icon->Error || icon->FileFormat == 0)
    return false;
  for (const PictureRef& p : {icon->HiRes512(), icon->HiRes256(), icon->Thumbnail(), icon->Huge(),
                              icon->Large(), icon->WindowsToolBar(), icon->Small(), icon->Tiny()})
    if (p)
      pictures.push_back(PixelBuffer::FromQImage(p->HasMask() ? p->ToARGB32() : p->image()));
  std::stable_sort(pictures.begin(), pictures.end(),
                   [](const PixelBuffer& a, const PixelBuffer& b) {
                     return int64_t(a.width()) * a.height() > int64_t(b.width()) * b.height();
                   });
  return !pictures.empty();
}

void setBoolean(CFMutableDictionaryRef d, const char* key, bool v) {
  CFDictionarySetValue(d, CFNamedConstantString(key), v ? kCFBooleanTrue : kCFBooleanFalse);
}

} // namespace

int32_t LastError() {
  std::lock_guard lock(state().mutex);
  return state().lastError;
}

std::string LastErrorMessage() {
  std::lock_guard lock(state().mutex);
  return state().lastErrorMessage;
}

std::string LastFailure() {
  return tFailure;
}

ImageFileRef OpenAsImageFile(const FolderItemRef& file, int32_t mode) {
  setMessage("");
  tFailure.clear();
  if (!file || !(file->Exists() || file->IsSymlink()) || file->Directory()) {
    tFailure = file && file->Directory() ? "the file is a folder" : "the file does not exist";
    return nullptr;
  }
  FolderItemRef item = file->ResolveAlias();
  if (!item || item->IsSymlink()) {
    tFailure = "the file is a link whose original cannot be found";
    if (item)
      setMessage("Dead Alias/Link: " + item->NativePath());
    return nullptr;
  }
  if (!item->IsReadable()) {
    tFailure = "you do not have permission to read it";
    return nullptr;
  }
  CFStringRef path =
      CFStringCreateWithCString(nullptr, item->NativePath().c_str(), kCFStringEncodingUTF8);
  CFURLRef url =
      path ? CFURLCreateWithFileSystemPath(nullptr, path, kCFURLPOSIXPathStyle, item->Directory())
           : nullptr;
  if (path)
    CFRelease(path);
  ImageFileRef result = OpenAsImageFile(url, mode, true);
  if (result)
    result->Folderitem = item;
  return result;
}

ImageFileRef OpenAsImageFile(CFURLRef url, int32_t mode, bool releaseURL) {
  setMessage("");
  tFailure.clear();
  if (!url)
    return nullptr;
  CGImageSourceRef source = CGImageSourceCreateWithURL(url, nullptr);
  ImageFileRef result;
  if (source) {
    result = processImagesRef(source, mode);
    CFRelease(source);
  } else {
    tFailure = FileAccess::LastFailure();
  }
  if (releaseURL)
    CFRelease(url);
  return result;
}

void InstallIconReader() {
  IconFiles::Install(&readIcon);
}

ImageFileRef processImagesRef(CGImageSourceRef source, int32_t mode) {
  setMessage("");
  setError(0);
  tFailure.clear();
  if (!source) {
    const std::string message = "Unable to extract any images because the ImageRef is NIL";
    setMessage(message);
    System::DebugLog(message);
    return nullptr;
  }
  auto file = std::make_shared<ImageFile>();
  if (CFStringRef type = CGImageSourceGetType(source))
    file->FileType = CFStringGetUTF8String(type);
  else
    file->FileType.clear();
  size_t count = CGImageSourceGetCount(source);
  if (mode != 1 && mode != 2)
    file->PropertiesRef = CGImageSourceCopyProperties(source, nullptr);
  if (count == 0) {
    tFailure = CGImageSourceGetFailureReason(source, 0);
    return file;
  }
  if (mode == 1) {
    count = 1;
  } else {
    CFMutableDictionaryRef options = CFDictionaryCreateMutable(
        nullptr, 4, &kCFTypeDictionaryKeyCallBacks, &kCFTypeDictionaryValueCallBacks);
    setBoolean(options, "kCGImageSourceCreateThumbnailWithTransform", true);
    setBoolean(options, "kCGImageSourceCreateThumbnailFromImageIfAbsent", true);
    const int32_t largest = 256;
    CFNumberRef size = CFNumberCreate(nullptr, kCFNumberSInt32Type, &largest);
    CFDictionarySetValue(options, CFNamedConstantString("kCGImageSourceThumbnailMaxPixelSize"),
                         size);
    CFRelease(size);
    auto thumb = std::make_shared<ExtendedPicture>(
        CGImageSourceCreateThumbnailAtIndex(source, 0, options), nullptr);
    file->ThumbNail = thumb->handle ? thumb : nullptr;
    CFRelease(options);
    if (mode == 2)
      return file;
  }

  std::string message;
  for (size_t i = 0; i < count; ++i) {
    CGImageRef image = CGImageSourceCreateImageAtIndex(source, i, nullptr);
    if (image) {
      file->Image.push_back(std::make_shared<ExtendedPicture>(
          image, CGImageSourceCopyPropertiesAtIndex(source, i, nullptr)));
    } else {
      const int32_t status = CGImageSourceGetStatusAtIndex(source, i);
      setError(status);
      tFailure = CGImageSourceGetFailureReason(source, i);
      message = "Unable to extract image " + std::to_string(i) + " from " + std::to_string(count) +
                " statusMessage = " + std::to_string(status) + " imageRef: 0";
      setMessage(message);
    }
    System::YieldToNextThread();
  }
  if (!message.empty())
    System::DebugLog(message);
  return file;
}

bool CanOpen(const FolderItemRef& file) {
  if (!file || !file->Exists() || !file->IsReadable())
    return false;
  return isWholeItemOf(lastField(file->Name()), kReadableExtensions, ".");
}

bool Match(const FileTypeRef& type, const FolderItemRef& file) {
  if (!type || !file)
    throw NilObjectException();
  const std::string code = file->MacType();
  if (!code.empty() && TextEquals(code, type->MacType))
    return true;
  return isWholeItemOf(lastField(file->Name()), type->Extensions, ";");
}

std::string FirstExtension(const FileTypeRef& type) {
  if (!type)
    throw NilObjectException();
  std::string e = type->Extensions;
  if (const size_t semi = e.find(';'); semi != std::string::npos)
    e = e.substr(0, semi);
  return Trim(ReplaceAllB(e, ".", ""));
}

CGColorSpaceRef ColorSpaceGenericCMYK() {
  static CGColorSpaceRef space =
      CGColorSpaceCreateWithName(CFNamedConstantString("kCGColorSpaceGenericCMYK"));
  return space;
}

CGColorSpaceRef ColorSpaceGenericGray() {
  static CGColorSpaceRef space =
      CGColorSpaceCreateWithName(CFNamedConstantString("kCGColorSpaceGenericGray"));
  return space;
}

ExtendedPictureRef iconRefToCGImage(IconRef iconRef, int32_t size) {
  if (!iconRef || size < 1)
    return nullptr;
  const size_t n = static_cast<size_t>(size);
  CGContextRef context =
      CGBitmapContextCreate(nullptr, n, n, 8, n * 4, AdvancedGraphicsModule::ColorSpaceGenericRGB(),
                            kCGImageAlphaPremultipliedFirst | kCGBitmapByteOrder32Little);
  if (!context)
    return nullptr;
  const CGRect rect =
      CoreGraphics::CGRectMake(0, 0, static_cast<CGFloat>(size), static_cast<CGFloat>(size));
  ExtendedPictureRef result;
  if (PlotIconRefInContext(context, &rect, 0, kTransformNone, nullptr, kPlotIconRefNormalFlags,
                           iconRef) == 0)
    result = std::make_shared<ExtendedPicture>(CGBitmapContextCreateImage(context), nullptr);
  CGContextRelease(context);
  return result && result->handle ? result : nullptr;
}

std::string kCGImageDestinationLossyCompressionQuality() {
  return constantText("kCGImageDestinationLossyCompressionQuality");
}
std::string kCGImagePropertyColorModel() {
  return constantText("kCGImagePropertyColorModel");
}
std::string kCGImagePropertyDPIHeight() {
  return constantText("kCGImagePropertyDPIHeight");
}
std::string kCGImagePropertyDPIWidth() {
  return constantText("kCGImagePropertyDPIWidth");
}
std::string kCGImagePropertyOrientation() {
  return constantText("kCGImagePropertyOrientation");
}
std::string kCGImagePropertyProfileName() {
  return constantText("kCGImagePropertyProfileName");
}
std::string kCGImagePropertyTIFFDictionary() {
  return constantText("kCGImagePropertyTIFFDictionary");
}

} // namespace ImageIO
