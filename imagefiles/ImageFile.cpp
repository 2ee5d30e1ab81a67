#include "imagefiles/ImageFile.h"

#include <array>
#include <functional>

#include "graphics/CoreGraphics.h"
#include "imagefiles/ImageIO.h"
#include "imagefiles/ImagesReadableMac.h"
#include "imagefiles/ImagesWritableMac.h"
#include "platform/corefoundation/CFHolder.h"
#include "platform/corefoundation/CFNamedConstants.h"
#include "platform/corefoundation/CFNumber.h"
#include "platform/coregraphics/CGBitmapContext.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/Localization.h"
#include "platform/framework/System.h"
#include "platform/framework/Text.h"
#include "platform/imageio/CGImageDestination.h"

namespace {

struct WritableRow {
  const char* identifier;
  FileTypeRef (*type)();
};

// The order in which a file's type is looked for.
const WritableRow kWritable[] = {
    {"com.microsoft.bmp", &ImagesWritableMac::WindowsBitmap},
    {"com.compuserve.gif", &ImagesWritableMac::GIF},
    {"public.jpeg", &ImagesWritableMac::Jpeg},
    {"public.jpeg-2000", &ImagesWritableMac::JPEG2000},
    {"com.adobe.pdf", &ImagesWritableMac::PDF},
    {"com.apple.pict", &ImagesWritableMac::PICT},
    {"public.png", &ImagesWritableMac::PNG},
    {"com.adobe.photoshop-image", &ImagesWritableMac::Duvidahop},
    {"com.sgi.sgi-image", &ImagesWritableMac::SGI},
    {"com.truevision.tga-image", &ImagesWritableMac::TGA},
    {"public.tiff", &ImagesWritableMac::TIFF},
};

const WritableRow* rowOf(const std::string& identifier) {
  for (const WritableRow& row : kWritable)
    if (TextEquals(row.identifier, identifier))
      return &row;
  return nullptr;
}

// Whether ext is an extension of any image type the program knows.
bool isImageExtension(const std::string& ext) {
  for (const auto* types : {&ImagesWritableMac::Types(), &ImagesReadableMac::Types()})
    for (const FileTypeRef& t : *types)
      for (const std::string& e : t->ExtensionList())
        if (TextEquals(e, ext))
          return true;
  return false;
}

CFStringRef key(const char* name) {
  return CFNamedConstantString(name);
}

void setInteger(CFMutableDictionaryRef d, const char* name, int32_t v) {
  CFNumberRef n = CFNumberCreate(nullptr, kCFNumberSInt32Type, &v);
  CFDictionarySetValue(d, key(name), n);
  CFRelease(n);
}

void setFloat(CFMutableDictionaryRef d, const char* name, float v) {
  CFNumberRef n = CFNumberCreate(nullptr, kCFNumberFloat32Type, &v);
  CFDictionarySetValue(d, key(name), n);
  CFRelease(n);
}

// The options of one image: its own properties with orientation 1 (also
// taken out of its TIFF group), its quality and its resolution.
CFMutableDictionaryRef optionsFor(ExtendedPicture& picture) {
  CFMutableDictionaryRef options;
  if (picture.PropertiesRef) {
    options = CFDictionaryCreateMutableCopy(
        nullptr, CFDictionaryGetCount(picture.PropertiesRef) + 4, picture.PropertiesRef);
    CFStringRef tiffKey = key("kCGImagePropertyTIFFDictionary");
    if (CFDictionaryContainsKey(options, tiffKey)) {
      auto tiff = static_cast<CFDictionaryRef>(CFDictionaryGetValue(options, tiffKey));
      if (tiff && CFGetTypeID(tiff) == CFDictionaryGetTypeID()) {
        CFMutableDictionaryRef copy = CFDictionaryCreateMutableCopy(nullptr, 0, tiff);
        CFDictionaryRemoveValue(copy, key("kCGImagePropertyOrientation"));
        CFDictionarySetValue(options, tiffKey, copy);
        CFRelease(copy);
      }
    }
  } else {
    options = CFDictionaryCreateMutable(nullptr, 4, &kCFTypeDictionaryKeyCallBacks,
                                        &kCFTypeDictionaryValueCallBacks);
  }
  // A picture that does not say its resolution is written at 72 dpi.
  auto dpi = [](int32_t v) { return v > 0 ? v : 72; };
  setInteger(options, "kCGImagePropertyOrientation", 1);
  setFloat(options, "kCGImageDestinationLossyCompressionQuality", picture.CompressionQuality);
  setInteger(options, "kCGImagePropertyDPIHeight", dpi(picture.VerticalResolution()));
  setInteger(options, "kCGImagePropertyDPIWidth", dpi(picture.HorizontalResolution()));
  return options;
}

// The image drawn into an 8-bit grey bitmap without alpha; null when none.
CGImageRef greyOf(CGImageRef image, size_t w, size_t h) {
  CGContextRef c = CGBitmapContextCreate(nullptr, w, h, 8, w, ImageIO::ColorSpaceGenericGray(),
                                         kCGImageAlphaNone);
  if (!c)
    return nullptr;
  CGContextDrawImage(c, CoreGraphics::CGRectMake(0, 0, CGFloat(w), CGFloat(h)), image);
  CGImageRef grey = CGBitmapContextCreateImage(c);
  CGContextRelease(c);
  return grey;
}

// The picture's pixels as a system image in its colour model; null when
// they cannot be captured.
CGImageRef pixelsOf(ExtendedPicture& picture) {
  PictureRef p = picture.Picture();
  if (!p)
    return nullptr;
  CGImageRef image = CGImageCreateWithQImage(p->image());
  if (!image)
    return nullptr;
  const size_t w = static_cast<size_t>(p->Width()), h = static_cast<size_t>(p->Height());
  CGContextRef c = nullptr;
  if (picture.ColorSpace == ExtendedPicture::kGray)
    c = CGBitmapContextCreate(nullptr, w, h, 8, w, ImageIO::ColorSpaceGenericGray(),
                              kCGImageAlphaNone);
  else if (picture.ColorSpace == ExtendedPicture::kCMYK)
    c = CGBitmapContextCreate(nullptr, w, h, 16, w * 8, ImageIO::ColorSpaceGenericCMYK(),
                              kCGImageAlphaNone);
  if (c) {
    CGContextDrawImage(c, CoreGraphics::CGRectMake(0, 0, CGFloat(w), CGFloat(h)), image);
    CGImageRelease(image);
    image = CGBitmapContextCreateImage(c);
    CGContextRelease(c);
  }
  return image;
}

} // namespace

std::string ImageFile::kFileExists() {
  return Localization::Text("ImageFile.kFileExists",
                            "A different file named \"<filename>\" is already there, so nothing "
                            "was written.");
}

ImageFile::ImageFile() : FileType("com.apple.pict") {}

ImageFile::~ImageFile() {
  if (PropertiesRef)
    CFRelease(PropertiesRef);
}

void ImageFile::AddPicture(const PictureRef& picture) {
  if (ExtendedPictureRef e = ExtendedPicture::CreateConvertingToCGImage(picture))
    Image.push_back(e);
}

ExtendedPictureRef ImageFile::FirstImage() const {
  return Count() >= 0 ? Image.front() : nullptr;
}

void ImageFile::SetFormatFromFile() {
  if (!Folderitem)
    throw NilObjectException();
  for (const WritableRow& row : kWritable)
    if (ImageIO::Match(row.type(), Folderitem)) {
      FileType = row.identifier;
      return;
    }
}

std::string ImageFile::DisplayFileType() const {
  const WritableRow* row = rowOf(FileType);
  return row ? row->type()->Name : FileType;
}

FolderItemRef ImageFile::attachFileExtension(const FolderItemRef& file,
                                             const std::string& type) const {
  if (!file)
    throw NilObjectException();
  const WritableRow* row = rowOf(type);
  if (!row)
    return file;
  const std::string e = ImageIO::FirstExtension(row->type());
  const std::string name = file->Name();
  if (TextEquals(Right(name, Len(e) + 1), "." + e))
    return file;
  FolderItemRef parent = file->Parent();
  if (!parent)
    throw NilObjectException();
  // Only an image extension at the end is replaced: "2010.05.03 Beach" keeps
  // its points and gets ".jpg" behind them.
  const size_t dot = name.rfind('.');
  const bool replace = dot != std::string::npos && isImageExtension(name.substr(dot + 1));
  const std::string newName = (replace ? name.substr(0, dot) : name) + "." + e;
  FolderItemRef named = parent->Child(newName);
  if (!named)
    throw NilObjectException();
  return named;
}

PictureRef ImageFile::inverse(const PictureRef& picture) {
  if (!picture)
    throw NilObjectException();
  std::array<int, 256> map;
  for (int v = 0; v < 256; ++v)
    map[static_cast<size_t>(v)] = 255 - v;
  PictureRef out = Picture::Create(picture->Width(), picture->Height(), 32);
  out->graphics().DrawPicture(*picture, 0, 0);
  out->rgbSurface().Transform(map);
  return out;
}

void ImageFile::Save1() {
  LastError.clear();
  if (Count() == -1) {
    LastError = "No Images";
    return;
  }
  if (!Folderitem) {
    LastError = "No File To Save To";
    return;
  }
  const FolderItemRef asked = Folderitem;
  Folderitem = attachFileExtension(Folderitem, FileType);
  // Every failure from here on is also written to the system log, once.
  auto fail = [this](const std::string& message) { LastError = message; };
  auto logged = [this] {
    if (!LastError.empty())
      System::DebugLog(LastError);
  };
  // A name the program made up never replaces a file that is already there.
  if (Folderitem->path() != asked->path() && (Folderitem->Exists() || Folderitem->IsSymlink())) {
    fail(Localization::ReplacePlaceholder(kFileExists(), "<filename>", Folderitem->Name()));
    return logged();
  }

  // Every reference made below is released on every way out, also when a
  // nil picture raises.
  CFHolder<CFStringRef> urlText(
      CFStringCreateWithCString(nullptr, Folderitem->URLPath().c_str(), kCFStringEncodingUTF8));
  CFHolder<CFURLRef> url(urlText ? CFURLCreateWithString(nullptr, urlText.get(), nullptr)
                                 : nullptr);
  if (!url) {
    fail("Unable to create a valid URL reference");
    return logged();
  }
  const size_t n = Image.size();
  CFHolder<CFStringRef> type(
      CFStringCreateWithCString(nullptr, FileType.c_str(), kCFStringEncodingUTF8));
  CFHolder<CGImageDestinationRef> destination(
      type ? CGImageDestinationCreateWithURL(url.get(), type.get(), n, nullptr) : nullptr);
  if (!destination) {
    fail("Core Graphics was unable to create a destination at " + Folderitem->URLPath());
    return logged();
  }

  for (size_t i = 0; i < n; ++i) {
    ExtendedPicture& picture = Deref(Image[i]);
    if (!picture.handle && !picture.Picture())
      throw NilObjectException();
    CFHolder<CFMutableDictionaryRef> options(optionsFor(picture));
    CFHolder<CGImageRef> image(pixelsOf(picture));
    const size_t w = static_cast<size_t>(picture.Width()),
                 h = static_cast<size_t>(picture.Height());
    if (image && picture.hasAlpha()) {
      // A grey image as the mask lets paint in by its samples: white, the
      // negative of the mask's transparent white, is opaque.
      CFHolder<CGImageRef> maskPixels(CGImageCreateWithQImage(inverse(picture.Mask())->image()));
      CFHolder<CGImageRef> grey(maskPixels ? greyOf(maskPixels.get(), w, h) : nullptr);
      CFHolder<CGImageRef> combined(grey ? CGImageCreateWithMask(image.get(), grey.get())
                                         : nullptr);
      if (!combined)
        fail("Unable to combine nCGImageRef & nCGImageMaskRef to make CGImageRef");
      image = std::move(combined);
    } else if (!image) {
      fail("Unable to capture the pixels of image " + std::to_string(i + 1) + " of " +
           std::to_string(n));
    }
    if (image)
      CGImageDestinationAddImage(destination.get(), image.get(), options.get());
    System::YieldToNextThread();
  }
  if (!CGImageDestinationFinalize(destination.get()) && LastError.empty())
    LastError = "Core Graphics CGImageDestinationFinalize failed.";
  logged();
}
