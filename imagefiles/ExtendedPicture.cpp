/*
 * Holds one image in up to two forms: an owned system image in handle and a framework picture in
 * iPicture. A constructor fills one of them, and Picture makes the second from handle on demand;
 * Graphics, Mask and RGBSurface all go through it. Once iPicture exists, the getters for size,
 * alpha, depth and resolution answer from it and no longer from handle. Orientation and
 * Transformer are set at construction and used up by ApplyOrientation.
 */
#include "imagefiles/ExtendedPicture.h"

#include <cmath>

#include "graphics/AdvancedGraphics.h"
#include "graphics/AdvancedGraphicsModule.h"
#include "graphics/CGImage.h"
#include "graphics/CoreGraphics.h"
#include "imagefiles/ImageIO.h"
#include "metadata/CGImageProperties.h"
#include "platform/corefoundation/CFNumber.h"
#include "platform/corefoundation/CFString.h"
#include "platform/coregraphics/CGAffineTransform.h"
#include "platform/coregraphics/CGBitmapContext.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/Localization.h"
#include "platform/framework/Text.h"
#include "platform/imagekit/EnsurePictureCompatible.h"
#include "plugins/imageops/host/ImageOperations.h"

namespace {

// Borrowed values of the dictionary.
CFTypeRef valueOf(CFDictionaryRef d, const std::string& key) {
  if (!d || key.empty())
    return nullptr;
  // The key is created here and so released here. The value is not retained and lives only as long
  // as the dictionary keeps it.
  CFStringRef k = CFStringCreateWithCString(nullptr, key.c_str(), kCFStringEncodingUTF8);
  CFTypeRef v = CFDictionaryGetValue(d, k);
  CFRelease(k);
  return v;
}

int32_t integerOf(CFTypeRef v) {
  // The type is checked before the cast, since a dictionary can hold a value of any type. The 0
  // for a missing orientation leads transformFor to the identity.
  if (!v || CFGetTypeID(v) != CFNumberGetTypeID())
    return 0;
  double d = 0;
  CFNumberGetValue(static_cast<CFNumberRef>(v), kCFNumberDoubleType, &d);
  return SafeInt(d);
}

std::string textOf(CFTypeRef v) {
  if (!v || CFGetTypeID(v) != CFStringGetTypeID())
    return "";
  return CFStringGetUTF8String(static_cast<CFStringRef>(v));
}

// Maps a stored image of w by h to its upright place, the translation bringing it back to positive
// coordinates. For orientation 6 at 400 by 300, (x, y) goes to (y, 400 - x): the corner (400, 0)
// lands on (0, 0) and (0, 300) on (300, 400), which fills a 300 by 400 canvas.
CGAffineTransform transformFor(int32_t orientation, float w, float h) {
  switch (orientation) {
  case 2:
    return {-1, 0, 0, 1, w, 0};
  case 3:
    return {-1, 0, 0, -1, w, h};
  case 4:
    return {1, 0, 0, -1, 0, h};
  case 5:
    return {0, -1, -1, 0, h, w};
  case 6:
    return {0, -1, 1, 0, 0, w};
  case 7:
    return {0, 1, 1, 0, 0, 0};
  case 8:
    return {0, 1, -1, 0, h, 0};
  default:
    return {1, 0, 0, 1, 0, 0};
  }
}

// Premultiplied alpha first in the pixel's own order: the layout the
// drawing layer keeps 32-bit pixels in.
constexpr CGBitmapInfo kPremultipliedFirst =
    kCGImageAlphaPremultipliedFirst | kCGBitmapByteOrder32Little;

// A framework picture of a system image at its own size, transparency as mask.
PictureRef pictureOf(CGImageRef image) {
  const QImage pixels = CGImageGetQImage(image);
  if (pixels.isNull())
    return nullptr;
  // Format_ARGB32 keeps colours unmultiplied, so they stay whole when the transparency is split
  // off as a mask.
  PictureRef p = pixels.hasAlphaChannel()
                     ? Picture::FromQImage(pixels.convertToFormat(QImage::Format_ARGB32))
                     : Picture::Adopt(pixels.convertToFormat(QImage::Format_RGB32));
  return EnsurePictureCompatible(p);
}

} // namespace

std::string ExtendedPicture::kColorProfileNone() {
  return Localization::Text("ExtendedPicture.kColorProfileNone", "None");
}

ExtendedPicture::ExtendedPicture(CGImageRef image, CFDictionaryRef properties) {
  if (!image) {
    if (properties)
      CFRelease(properties);
  } else {
    handle = image;
    if (properties) {
      PropertiesRef = properties;
      Orientation = integerOf(valueOf(properties, ImageIO::kCGImagePropertyOrientation()));
      ColorProfile = textOf(valueOf(properties, ImageIO::kCGImagePropertyProfileName()));
      const std::string model = textOf(valueOf(properties, ImageIO::kCGImagePropertyColorModel()));
      // Any other model, or none named, counts as RGB. Without a dictionary ColorSpace stays
      // kNone.
      ColorSpace = TextEquals(model, "Gray") ? kGray : TextEquals(model, "CMYK") ? kCMYK : kRGB;
    }
    // Needs handle and Orientation set first, because Width and Height read the size from handle.
    Transformer =
        transformFor(Orientation, static_cast<float>(Width()), static_cast<float>(Height()));
  }
  if (Trim(ColorProfile).empty())
    ColorProfile = kColorProfileNone();
}

// With handle left null, ApplyOrientation does nothing and MakeRBPicture gives nil for any size
// pair.
ExtendedPicture::ExtendedPicture(PictureRef picture)
    : Orientation(1), ColorSpace(kRGB), ColorProfile(kColorProfileNone()),
      iPicture(std::move(picture)) {}

// The fields are public, so code that puts another reference in one must release the old one and
// hand over a count for this release.
ExtendedPicture::~ExtendedPicture() {
  if (PropertiesRef)
    CFRelease(PropertiesRef);
  if (handle)
    CGImageRelease(handle);
}

ExtendedPictureRef ExtendedPicture::CreateConvertingToCGImage(const PictureRef& picture) {
  if (!picture)
    return nullptr;
  auto image = reinterpret_cast<CGImageRef>(PictureToCGImage(picture));
  if (!image)
    return nullptr;
  // The new object takes over the image's count. Having no dictionary, it starts with orientation
  // 0, kNone and 72 dpi.
  return std::make_shared<ExtendedPicture>(image, nullptr);
}

int32_t ExtendedPicture::Width() const {
  if (iPicture)
    return iPicture->Width();
  return handle ? static_cast<int32_t>(CGImageGetWidth(handle)) : 0;
}

int32_t ExtendedPicture::Height() const {
  if (iPicture)
    return iPicture->Height();
  return handle ? static_cast<int32_t>(CGImageGetHeight(handle)) : 0;
}

PictureRef ExtendedPicture::Picture() {
  // A failed conversion is not remembered, so the next call tries again.
  if (!iPicture && handle)
    iPicture = pictureOf(handle);
  return iPicture;
}

::Graphics* ExtendedPicture::Graphics() {
  PictureRef p = Picture();
  return p ? &p->graphics() : nullptr;
}

PictureRef ExtendedPicture::Mask() {
  PictureRef p = Picture();
  return p ? p->Mask(true) : nullptr;
}

std::optional<::RGBSurface> ExtendedPicture::RGBSurface() {
  PictureRef p = Picture();
  if (!p)
    return std::nullopt;
  return p->rgbSurface();
}

PictureRef ExtendedPicture::MakeRBPicture(const PairRef& size) {
  // A nil pair returns the kept picture itself, so drawing into it changes this object too.
  if (!size)
    return Picture();
  if (!handle)
    return nullptr;
  const int w = SafeRound(size->Left.DoubleValue());
  const int h = SafeRound(size->Right.DoubleValue());
  // Tested after rounding: a side of 0.4 becomes 0 and gives nil.
  if (w < 1 || h < 1)
    return nullptr;
  // Drawn from the system image, so a large photo is never made a picture first.
  CGImage image(handle, true);
  try {
    CGImagePtr scaled = image.setSize(w, h, -1);
    return scaled ? scaled->PictureValue() : nullptr;
  } catch (const NilObjectException&) {
    return nullptr;
  }
}

ExtendedPictureRef ExtendedPicture::CreateWithCGImage(const CGImagePtr& image) {
  if (!image || !image->image())
    return nullptr;
  // The constructor takes over a count of each reference, so both are retained here and the
  // wrapper keeps its own.
  CGImageRef reference = CGImageRetain(image->image());
  CFDictionaryRef properties = nullptr;
  if (image->Properties && image->Properties->Handle())
    properties = static_cast<CFDictionaryRef>(CFRetain(image->Properties->Handle()));
  return std::make_shared<ExtendedPicture>(reference, properties);
}

void ExtendedPicture::ApplyOrientation() {
  // Values beyond the eight orientations are no turn at all.
  if (Orientation <= 1 || Orientation > 8 || !handle)
    return;
  const int w = Width(), h = Height();
  // Orientations 5 to 8 swap the sides: 400 by 300 needs a canvas 300 wide and 400 high, with rows
  // of 1200 bytes.
  const bool turned = Orientation >= 5;
  const size_t cw = static_cast<size_t>(turned ? h : w);
  const size_t ch = static_cast<size_t>(turned ? w : h);
  CGContextRef context =
      CGBitmapContextCreate(nullptr, cw, ch, 8, cw * 4,
                            AdvancedGraphicsModule::ColorSpaceGenericRGB(), kPremultipliedFirst);
  // Nothing has been changed yet, so a failure here leaves the image and its orientation as they
  // were.
  if (!context)
    return;
  {
    // The inner block ends the wrapper's life while the context still exists. dontRelease leaves
    // the context to the CGContextRelease below, and handle must not be released before it has
    // been drawn.
    AdvancedGraphics g(context);
    g.dontRelease = true;
    g.DisableRectCorrection = true;
    g.Concat(Transformer);
    g.DrawImage(handle,
                CoreGraphics::CGRectMake(0, 0, static_cast<CGFloat>(w), static_cast<CGFloat>(h)));
  }
  CGImageRelease(handle);
  // Resetting both makes a second call return at once instead of turning the image again. The
  // dictionary is not rewritten and keeps its old orientation value.
  Transformer = {1, 0, 0, 1, 0, 0};
  Orientation = 1;
  handle = CGBitmapContextCreateImage(context);
  CGContextRelease(context);
}

bool ExtendedPicture::hasAlpha() const {
  if (iPicture)
    return iPicture->HasMask();
  if (!handle)
    return false;
  const CGImageAlphaInfo a = CGImageGetAlphaInfo(handle);
  // Relies on the order of the system's constants: the four kinds with alpha are 1 to 4, no alpha
  // is 0, and the skipped-alpha and alpha-only kinds lie above.
  return a >= kCGImageAlphaPremultipliedLast && a <= kCGImageAlphaFirst;
}

int32_t ExtendedPicture::resolution(const char* constant, bool horizontal) const {
  if (iPicture)
    return SafeInt(horizontal ? iPicture->HorizontalResolution : iPicture->VerticalResolution);
  // No dictionary means 72, but a dictionary without a numeric entry gives 0, so callers must be
  // ready for both.
  if (!handle || !PropertiesRef)
    return 72;
  // Readers keep resolutions as reals (72 dpi in metres is 71.99...): to the nearest dot.
  CFTypeRef v = valueOf(PropertiesRef, constant);
  if (!v || CFGetTypeID(v) != CFNumberGetTypeID())
    return 0;
  double d = 0;
  CFNumberGetValue(static_cast<CFNumberRef>(v), kCFNumberDoubleType, &d);
  return SafeRound(d);
}

int32_t ExtendedPicture::HorizontalResolution() const {
  return resolution(ImageIO::kCGImagePropertyDPIWidth().c_str(), true);
}

int32_t ExtendedPicture::VerticalResolution() const {
  return resolution(ImageIO::kCGImagePropertyDPIHeight().c_str(), false);
}

void ExtendedPicture::HorizontalResolution(int32_t v) {
  // Zero and negative values are ignored. The value goes to the picture, made here if need be, and
  // the dictionary stays unchanged.
  if (v > 0)
    if (PictureRef p = Picture())
      p->HorizontalResolution = v;
}

void ExtendedPicture::VerticalResolution(int32_t v) {
  // Setting either resolution makes the picture, after which both getters read from it.
  if (v > 0)
    if (PictureRef p = Picture())
      p->VerticalResolution = v;
}

int32_t ExtendedPicture::BitsPerComponent() const {
  // An image with 16 bits per component reports 16 until its picture is made, and 8 from then on.
  if (iPicture)
    return 8;
  return handle ? static_cast<int32_t>(CGImageGetBitsPerComponent(handle)) : 0;
}

int32_t ExtendedPicture::Depth() const {
  // Follows the same switch: the system image's bits per pixel first, the picture's depth once
  // there is one.
  if (iPicture)
    return iPicture->Depth();
  return handle ? static_cast<int32_t>(CGImageGetBitsPerPixel(handle)) : 0;
}
