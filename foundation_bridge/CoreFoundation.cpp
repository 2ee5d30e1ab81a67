#include "foundation_bridge/CoreFoundation.h"

#include <mutex>
#include <unistd.h>

#include "foundation_bridge/CFBundle.h"
#include "foundation_bridge/CFURL.h"
#include "foundation_bridge/UTType.h"
#include "platform/corefoundation/CFBundle.h"
#include "platform/corefoundation/CFNamedConstants.h"
#include "platform/corefoundation/CFNumber.h"
#include "platform/corefoundation/CFString.h"
#include "platform/corefoundation/CarbonCore.h"
#include "platform/coregraphics/CGBitmapContext.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/FileAccess.h"
#include "platform/framework/MsgBox.h"
#include "platform/framework/System.h"
#include "platform/framework/Text.h"
#include "platform/imageio/CGImageDestination.h"
#include "platform/imageio/CGImageSource.h"
#include "platform/imageio/PixelBufferOps.h"

namespace CoreFoundation {

namespace {

std::mutex helpLock;
CFStringPtr& helpBook() {
  static CFStringPtr name;
  return name;
}

// The named datum of the Carbon umbrella bundle, or nullptr.
const void* carbonDatum(const std::string& name) {
  CFString identifier("com.apple.Carbon");
  CFString symbol(name);
  CFBundleRef carbon =
      CFBundleGetBundleWithIdentifier(static_cast<CFStringRef>(identifier.Handle()));
  if (!carbon || !symbol.Handle())
    return nullptr;
  return CFBundleGetDataPointerForName(carbon, static_cast<CFStringRef>(symbol.Handle()));
}

} // namespace

const void* CConP(const std::string& name) {
  return carbonDatum(name);
}

CFStringPtr k(const std::string& name) {
  const void* datum = carbonDatum(name);
  if (!datum)
    throw RuntimeException("No such Const as \"" + name + "\" in com.apple.carbon");
  return std::make_shared<CFString>(*static_cast<const CFTypeRef*>(datum), false);
}

CFRange CFRangeMake(float location, float length) {
  return ::CFRangeMake(SafeInt(location), SafeInt(length));
}

int32_t SystemVersion() {
  SInt32 version = 0;
  return Gestalt(0x73797376, &version) == noErr ? version : 0; // 'sysv'
}

CFStringPtr CopyUserName(bool shortName) {
  return std::make_shared<CFString>(CSCopyUserName(shortName), false);
}

CFStringPtr CopyMachineName() {
  return CFString::Create(CSCopyMachineName(), false);
}

int32_t DoubleClickTime() {
  return static_cast<int32_t>(GetDblTime());
}

bool YES() {
  return true;
}

std::string UTType(const FolderItemRef& item) {
  auto type = ::UTType::CreateWithFile(item);
  return type ? type->StringValue() : "";
}

std::string Kind(const FolderItemRef& item) {
  if (!item)
    return kKindUnknown();
  auto type = ::UTType::CreateWithFile(item);
  if (!type)
    return kKindUnknown();
  if (CFStringPtr description = type->Description(); description) {
    std::string text = description->StringValue();
    if (!text.empty())
      return text;
  }
  if (CFURLPtr url = CFURL::CreateWithFolderitem(item))
    if (CFStringPtr kind = url->Kind())
      return kind->StringValue();
  return kKindUnknown();
}

intptr_t HandleToInteger(CFTypeRef reference, bool retain) {
  if (!reference)
    return 0;
  if (retain)
    CFRetain(reference);
  return reinterpret_cast<intptr_t>(reference);
}

CFTypeRef IntegerToHandle(intptr_t value, bool retain) {
  auto reference = reinterpret_cast<CFTypeRef>(value);
  if (retain && reference)
    CFRetain(reference);
  return reference;
}

CFStringPtr HelpBookName() {
  std::lock_guard<std::mutex> g(helpLock);
  return helpBook();
}

void AppleHelpRegister() {
  CFBundlePtr main = CFBundle::MainBundle();
  CFStringPtr name = main->helpBookName();
  {
    std::lock_guard<std::mutex> g(helpLock);
    helpBook() = name;
  }
  if (!name)
    return;
  CFURLPtr url = main->URL();
  if (!url || !url->Handle())
    throw NilObjectException();
  OSStatus status = AHRegisterHelpBookWithURL(static_cast<CFURLRef>(url->Handle()));
  if (status != 0)
    System::DebugLog("Unable to Register Help Book; Error: " + std::to_string(status));
}

bool AppleHelpDisplayPage(const std::string& page, const std::string& anchor) {
  CFStringPtr pageString = page.empty() ? nullptr : std::make_shared<CFString>(page);
  CFStringPtr anchorString = anchor.empty() ? nullptr : std::make_shared<CFString>(anchor);
  CFStringPtr book = HelpBookName();
  if (book && pageString) {
    OSStatus status = AHGotoPage(
        static_cast<CFStringRef>(book->Handle()), static_cast<CFStringRef>(pageString->Handle()),
        anchorString ? static_cast<CFStringRef>(anchorString->Handle()) : nullptr);
    if (status != 0)
      System::DebugLog("Unable to display the help page \"" + page +
                       "\"; Error: " + std::to_string(status));
    return status == 0;
  }
  MsgBox("Unable to Display the help Page:\"" + page + "\" Anchor:\"" + anchor + "\"");
  return true;
}

void killApplication() {
  _exit(173);
}

namespace {

// What the first image's properties say of its orientation (0 when absent)
// and resolution (0 when absent).
struct FirstImage {
  int32_t orientation = 0;
  double dpiWidth = 0;
  double dpiHeight = 0;
};

FirstImage firstImage(CGImageSourceRef source) {
  FirstImage first;
  CFDictionaryRef p = CGImageSourceCopyPropertiesAtIndex(source, 0, nullptr);
  if (!p)
    return first;
  auto number = [p](const char* constant, CFNumberType type, void* out) {
    auto n = static_cast<CFNumberRef>(CFDictionaryGetValue(p, CFNamedConstantString(constant)));
    if (n && CFGetTypeID(n) == CFNumberGetTypeID())
      CFNumberGetValue(n, type, out);
  };
  number("kCGImagePropertyOrientation", kCFNumberSInt32Type, &first.orientation);
  number("kCGImagePropertyDPIWidth", kCFNumberDoubleType, &first.dpiWidth);
  number("kCGImagePropertyDPIHeight", kCFNumberDoubleType, &first.dpiHeight);
  CFRelease(p);
  return first;
}

// The picture with the file's resolution, across and down as it stands
// upright; a picture of a file that states none keeps its 72.
PictureRef withResolution(PictureRef picture, const FirstImage& first) {
  const bool swap = first.orientation > 4;
  // Readers keep resolutions as reals (72 dpi in metres is 71.99...): to the nearest dot.
  const int32_t across = SafeRound(swap ? first.dpiHeight : first.dpiWidth);
  const int32_t down = SafeRound(swap ? first.dpiWidth : first.dpiHeight);
  if (picture && across > 0 && down > 0) {
    picture->HorizontalResolution = across;
    picture->VerticalResolution = down;
  }
  return picture;
}

// A picture of premultiplied pixels, made in their own rows (a copy only
// where they are someone else's): their colour as it stands, opaque, and with
// withMask the coverage as the mask (white where nothing was drawn).
PictureRef drawnPicture(QImage premultiplied, bool withMask) {
  if (premultiplied.isNull())
    return nullptr;
  const int width = premultiplied.width(), height = premultiplied.height();
  PictureRef mask = withMask ? Picture::Create(width, height, 32) : nullptr;
  for (int y = 0; y < height; ++y) {
    auto* row = reinterpret_cast<QRgb*>(premultiplied.scanLine(y));
    if (!row)
      return nullptr;
    Pixel32* m = mask ? mask->scanLine(y) : nullptr;
    for (int x = 0; x < width; ++x) {
      if (m) {
        const int clear = 255 - qAlpha(row[x]);
        m[x] = makePixel(clear, clear, clear);
      }
      row[x] |= 0xFF000000u;
    }
  }
  premultiplied.reinterpretAsFormat(QImage::Format_RGB32);
  PictureRef picture = Picture::Adopt(std::move(premultiplied), 32);
  if (mask)
    picture->SetMask(mask);
  return picture;
}

// The decoded pixels as the editor's picture, upright: over black (the
// colour times its alpha, as drawing them on nothing gives them), and with
// withMask their alpha as the mask. Rows of their own (the helper's memory
// file, mapped here) become the picture where they lie at 8 bits; deeper
// ones are made into new rows and let go as they are, so that the picture
// costs no more than its decode (and the mask) while it is made. Opaque
// 8-bit rows whose every fourth byte is set (fourthBytesSet: JPEG's and
// TIFF's decoders set it) are kept as they are.
PictureRef pictureOf(PixelBuffer pixels, int orientation, bool withMask, bool fourthBytesSet) {
  if (orientation > 1 && orientation <= 8)
    pixels = PixelBufferOps::ApplyOrientation(pixels, orientation);
  if (pixels.isNull())
    return nullptr;
  const bool alpha = pixels.hasAlpha();
  fourthBytesSet = fourthBytesSet || pixels.layout() != PixelBuffer::Layout::BGRX8;
  QImage rows;
  if (pixels.exclusive()) {
    pixels =
        PixelBufferOps::Convert(std::move(pixels), alpha ? PixelBuffer::Layout::BGRA8Premultiplied
                                                         : PixelBuffer::Layout::BGRX8);
    rows = pixels.writableView();
  } else {
    rows = pixels.view().convertToFormat(alpha ? QImage::Format_ARGB32_Premultiplied
                                               : QImage::Format_RGB32);
  }
  pixels = {};
  if (rows.isNull())
    return nullptr;
  if (alpha)
    return drawnPicture(std::move(rows), withMask);
  // Rows of someone else's are copied as they are set.
  for (int y = 0; !fourthBytesSet && y < rows.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(rows.scanLine(y));
    if (!row)
      return nullptr;
    for (int x = 0; x < rows.width(); ++x)
      row[x] |= 0xFF000000u;
  }
  PictureRef picture = Picture::Adopt(std::move(rows), 32);
  if (withMask)
    picture->Mask(true);
  return picture;
}

} // namespace

PictureRef OpenPictureUsingNSImage(const FolderItemRef& item, bool pictureOnly,
                                   std::string* failure) {
  std::string unused;
  std::string& why = failure ? *failure : unused;
  why.clear();
  if (!item)
    return nullptr;
  FolderItemRef file = item->IsSymlink() ? item->ResolveAlias() : item;
  if (!file) {
    why = "the file is a link whose original cannot be found";
    return nullptr;
  }
  CGImageSourceRef source = CGImageSourceCreateWithPath(file->NativePath(), nullptr);
  if (!source) {
    why = FileAccess::LastFailure();
    return nullptr;
  }
  const FirstImage first = firstImage(source);
  const CFStringRef type = CGImageSourceGetType(source);
  const std::string typeName = type ? CFStringGetUTF8String(type) : "";
  // An icon is drawn on nothing: it keeps its transparency as its mask.
  if (typeName == "com.apple.icns" || typeName == "com.microsoft.ico")
    pictureOnly = false;
  CGImageRef decoded = CGImageSourceCreateImageAtIndex(source, 0, nullptr);
  PixelBuffer pixels = decoded ? CGImageGetPixelBuffer(decoded) : PixelBuffer();
  if (decoded)
    CGImageRelease(decoded);
  if (pixels.isNull()) {
    why = CGImageSourceGetFailureReason(source, 0);
    CFRelease(source);
    return nullptr;
  }
  CFRelease(source);
  // Drawn pixel for pixel whatever the image's resolution.
  PictureRef picture = pictureOf(std::move(pixels), first.orientation, !pictureOnly,
                                 typeName == "public.jpeg" || typeName == "public.tiff");
  if (!picture) {
    why = "there is not enough memory to open a picture of its size";
    return nullptr;
  }
  return withResolution(picture, first);
}

NSImageMBSRef NSImageFromPicture(const PictureRef& picture) {
  if (!picture)
    throw NilObjectException();
  if (SystemVersion() >= 4192)
    return std::make_shared<NSImageMBS>(picture, picture->Mask(false));
  // Older systems take the picture as TIFF data.
  CGImageRef image = CGImageCreateWithQImage(picture->ToARGB32());
  CFMutableDataRef data = CFDataCreateMutable(nullptr, 0);
  CFStringRef tiff = CFStringCreateWithUTF8String("public.tiff");
  CGImageDestinationRef d = CGImageDestinationCreateWithData(data, tiff, 1, nullptr);
  NSImageMBSRef result;
  if (d) {
    CGImageDestinationAddImage(d, image, nullptr);
    if (CGImageDestinationFinalize(d)) {
      auto block = std::make_shared<::MemoryBlock>(
          std::string(reinterpret_cast<const char*>(CFDataGetBytePtr(data)),
                      static_cast<size_t>(CFDataGetLength(data))));
      auto ns = std::make_shared<NSImageMBS>();
      if (ns->initWithData(block))
        result = ns;
    }
    CFRelease(d);
  }
  for (CFTypeRef r : {CFTypeRef(tiff), CFTypeRef(data), CFTypeRef(image)})
    if (r)
      CFRelease(r);
  return result;
}

} // namespace CoreFoundation
