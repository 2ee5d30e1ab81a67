/*
 * Wraps system images and makes new ones from pictures, icons and existing images. Resizing,
 * turning and icon drawing share one path: create a bitmap context, set its transform, draw, then
 * take the pixels back as a new image. References the system has just created go into a wrapper
 * with false, which takes them over, while borrowed ones go in with true. Properties travel beside
 * the pixels, usually as a copy, so the orientation tag and pixel sizes have to be corrected
 * separately when the pixels are turned.
 */
#include "graphics/CGImage.h"

#include <algorithm>
#include <cmath>

#include "foundation_bridge/CFData.h"
#include "foundation_bridge/CFNumber.h"
#include "foundation_bridge/CoreFoundation.h"
#include "graphics/CGContext.h"
#include "graphics/CGImageDestination.h"
#include "graphics/CoreGraphics.h"
#include "metadata/CGImageProperties.h"
#include "platform/coregraphics/CGBitmapContext.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/System.h"
#include "platform/framework/Text.h"
#include "plugins/imageops/host/ImageOperations.h"

namespace {

// A copy of a property dictionary that owes nothing to the source: nested
// groups are copied too, and the copy takes changes.
CGImagePropertiesPtr copyOf(const CGImagePropertiesPtr& properties) {
  // A wrapper without a dictionary behind it counts as no properties, so callers have one nil case
  // to handle.
  if (!properties || !properties->Handle())
    return nullptr;
  return std::make_shared<CGImageProperties>(properties->CreateMutableClone(), false);
}

// The image of the picture's pixels alone, drawn through its own surface.
CGImageRef imageIgnoringMask(const PictureRef& picture) {
  CGContextPtr context = CGContext::CreateWithGraphics(&picture->graphics(), true);
  if (!context)
    throw NilObjectException();
  CGImagePtr image = context->CreateCGImage(nullptr);
  if (!image)
    return nullptr;
  CGImageRef ref = image->image();
  // The local wrapper drops its reference on return; this retain keeps the image alive and makes
  // the caller its owner.
  CGImageRetain(ref);
  return ref;
}

// Where the side lengths swap, the pixel sizes in the properties swap too.
void swapPixelSizes(CGImageProperties& p) {
  // Exchanges two entries: width 400 and height 300 become 300 and 400. If only one exists, it
  // moves to the other key and its old key is removed.
  auto swapKeys = [](CFDictionary& d, const char* a, const char* b) {
    CFStringPtr ka = CoreFoundation::k(a), kb = CoreFoundation::k(b);
    CFTypeRef va = d.GetValue(ka), vb = d.GetValue(kb);
    // GetValue only lends the values. Overwriting the first key could free its old value before it
    // is stored under the second, so both are held until the exchange is done.
    if (va)
      CFRetain(va);
    if (vb)
      CFRetain(vb);
    if (vb)
      d.SetValue(ka, vb);
    else if (va)
      d.Remove(ka);
    if (va)
      d.SetValue(kb, va);
    else if (vb)
      d.Remove(kb);
    if (va)
      CFRelease(va);
    if (vb)
      CFRelease(vb);
  };
  swapKeys(p, "kCGImagePropertyPixelWidth", "kCGImagePropertyPixelHeight");
  if (CFTypeRef exif = p.GetValue(CoreFoundation::k("kCGImagePropertyExifDictionary"))) {
    // The group is edited in place through this wrapper, which works because the caller passes a
    // copy whose nested groups are its own and can be changed.
    CFDictionary group(exif, true);
    swapKeys(group, "kCGImagePropertyExifPixelXDimension", "kCGImagePropertyExifPixelYDimension");
  }
}

} // namespace

// A nil picture leaves an empty wrapper, for which the size getters return 0 and the colour space
// and picture are nil.
CGImage::CGImage(const PictureRef& picture, bool ignoreMask) {
  if (!picture)
    return;
  if (ignoreMask)
    Handle(imageIgnoringMask(picture));
  else
    Handle(reinterpret_cast<CGImageRef>(PictureToCGImage(picture)));
}

CGImage::~CGImage() {
  Properties.reset();
}

// Takes ownership of the reference; the caller must not release it. The properties are copied so
// that a later change to one image does not reach the other.
CGImagePtr CGImage::withProperties(CGImageRef reference) const {
  auto out = std::make_shared<CGImage>(reference, false);
  out->Properties = copyOf(Properties);
  return out;
}

int32_t CGImage::Orientation() const {
  return Properties ? Properties->Orientation() : 0;
}
int32_t CGImage::Width() const {
  return image() ? static_cast<int32_t>(CGImageGetWidth(image())) : 0;
}
int32_t CGImage::Height() const {
  return image() ? static_cast<int32_t>(CGImageGetHeight(image())) : 0;
}
int32_t CGImage::Depth() const {
  return image() ? static_cast<int32_t>(CGImageGetBitsPerPixel(image())) : 0;
}
int32_t CGImage::AlphaInfo() const {
  return image() ? static_cast<int32_t>(CGImageGetAlphaInfo(image())) : 0;
}

// An image that is nothing but alpha counts as having no mask, and so does an empty wrapper, whose
// alpha info of 0 equals kCGImageAlphaNone.
bool CGImage::HasMask() const {
  const int32_t a = AlphaInfo();
  return a != kCGImageAlphaNone && a != kCGImageAlphaNoneSkipLast &&
         a != kCGImageAlphaNoneSkipFirst && a != kCGImageAlphaOnly;
}

CGColorSpacePtr CGImage::ColorSpace() const {
  return image() ? CGColorSpace::Create(CGImageGetColorSpace(image()), true) : nullptr;
}

PictureRef CGImage::PictureValue() const {
  if (!image())
    return nullptr;
  return Picture::FromQImage(CGImageGetQImage(image()));
}

// Returns nil when no system image results, where the constructor would leave an empty wrapper.
// The second argument is ignored.
CGImagePtr CGImage::CreateWithRBPicture(const PictureRef& picture, int32_t) {
  if (!picture)
    return nullptr;
  auto ref = reinterpret_cast<CGImageRef>(PictureToCGImage(picture));
  return ref ? std::make_shared<CGImage>(ref, false) : nullptr;
}

CGImagePtr CGImage::CreateWithRBPictureIgnoreMask(const PictureRef& picture) {
  if (!picture)
    return nullptr;
  CGImageRef ref = imageIgnoringMask(picture);
  return ref ? std::make_shared<CGImage>(ref, false) : nullptr;
}

CGImagePtr CGImage::CreateWithIconRef(IconRef icon, int32_t size) {
  CGContextPtr context = CGContext::Create(size, size, 8, CGColorSpace::GenericRGB(),
                                           kCGImageAlphaPremultipliedLast, nullptr);
  if (!context)
    throw NilObjectException();
  context->DrawIcon(
      icon, CoreGraphics::CGRectMake(0, 0, static_cast<float>(size), static_cast<float>(size)), 0);
  // The icon is drawn upright, so its tag says 1 and ApplyOrientation leaves it unturned.
  auto properties = std::make_shared<CGImageProperties>();
  properties->Orientation(1);
  return context->CreateCGImage(properties);
}

CGImagePtr CGImage::CreateWithCreatorAndType(const std::string& creator, const std::string& type,
                                             int32_t size) {
  // Packs four characters into a code, first one highest: "abc" is padded with a space to
  // 0x61626320, and characters past the fourth are dropped. The unsigned cast keeps bytes above
  // 127 from spilling into the higher ones.
  auto code = [](const std::string& s) {
    OSType c = 0;
    for (size_t i = 0; i < 4; ++i)
      c = (c << 8) | static_cast<uint8_t>(i < s.size() ? s[i] : ' ');
    return c;
  };
  IconRef icon = nullptr;
  if (GetIconRef(kOnAppropriateDisk, code(creator), code(type), &icon) != 0)
    return nullptr;
  CGImagePtr image;
  // CreateWithIconRef can raise, so the icon reference is released on both ways out.
  try {
    image = CreateWithIconRef(icon, size);
  } catch (...) {
    ReleaseIconRef(icon);
    throw;
  }
  ReleaseIconRef(icon);
  return image;
}

CGImagePtr CGImage::Clone() {
  return withProperties(CGImageCreateCopy(image()));
}

CGImagePtr CGImage::CopyWithColorSpace(const CGColorSpacePtr& space) {
  CGImageRef copy = CGImageCreateCopyWithColorSpace(image(), Deref(space).space());
  return copy ? withProperties(copy) : nullptr;
}

CGImagePtr CGImage::CopyWithMaskingColors(const Color& color, double tolerance) {
  const int t = SafeInt(tolerance * 255);
  // Ranges are on the 0 to 255 scale, a minimum and maximum per component. With t = 51, red 240
  // gives 189 to 291, cut to 255.
  auto bound = [](int v) { return static_cast<CGFloat>(std::clamp(v, 0, 255)); };
  const CGFloat ranges[6] = {bound(color.Red - t),   bound(color.Red + t),  bound(color.Green - t),
                             bound(color.Green + t), bound(color.Blue - t), bound(color.Blue + t)};
  return withProperties(CGImageCreateWithMaskingColors(image(), ranges));
}

// The part carries no properties, since the source's pixel sizes would not fit it. A rectangle
// wholly outside the image gives nil.
CGImagePtr CGImage::CreateWithImageInRect(CGRect r) {
  CGImageRef part = CGImageCreateWithImageInRect(image(), r);
  return part ? std::make_shared<CGImage>(part, false) : nullptr;
}

// Stretches the image over the whole new area without keeping its proportions; an alpha channel is
// made only if the source has a mask.
CGImagePtr CGImage::setSize(int32_t width, int32_t height, int32_t bitsPerComponent) {
  CGContextPtr context =
      CGContext::CreateWithWidthHeightAlpha(width, height, HasMask(), bitsPerComponent);
  if (!context)
    throw NilObjectException();
  context->DrawImageFromRef(image(), CoreGraphics::CGRectMake(0, 0, static_cast<float>(width),
                                                              static_cast<float>(height)));
  return context->CreateCGImage(Properties);
}

CGImagePtr CGImage::ApplyOrientation() {
  int32_t o = Orientation();
  // Outside the tag's range the file says nothing usable: taken as upright.
  if (o <= 1 || o >= 9)
    return Clone();
  const int32_t W = Width(), H = Height();
  const bool swap = o >= 5;
  const double started = System::Microseconds();
  CGContextPtr context =
      CGContext::CreateWithWidthHeightAlpha(swap ? H : W, swap ? W : H, HasMask(), -1);
  if (!context)
    throw NilObjectException();
  System::DebugLog("Creating Context: " + Format(System::Microseconds() - started, "0"));
  const CGSize size = context->GetSize();
  const float sw = size.width, sh = size.height;
  CGContextRef c = context->Handle;
  const float quarter = 90 * 0.017453292f, threeQuarters = 270 * 0.017453292f;
  // Moves the source's centre onto the canvas's centre and turns about it. Used only when sides
  // swap, so sh is the source width and sw its height: a 400 by 300 image has its centre (200,
  // 150) put at (150, 200) on the 300 by 400 canvas.
  auto centreTurn = [&](float angle) {
    CGContextTranslateCTM(c, sw / 2, sh / 2);
    CGContextRotateCTM(c, angle);
    CGContextTranslateCTM(c, -sh / 2, -sw / 2);
  };
  // Called after centreTurn, yet it acts on the image first, because the transform added last is
  // applied first to what is drawn.
  auto mirrorAcross = [&] {
    CGContextTranslateCTM(c, static_cast<float>(W), 0);
    CGContextScaleCTM(c, -1, 1);
  };
  // Angles run counterclockwise with y upwards, so three quarters is a clockwise quarter turn: in
  // case 6 the source's bottom left corner lands at the top left.
  switch (o) {
  case 2:
    CGContextTranslateCTM(c, sw, 0);
    CGContextScaleCTM(c, -1, 1);
    break;
  case 3:
    CGContextTranslateCTM(c, sw / 2, sh / 2);
    CGContextRotateCTM(c, static_cast<float>(M_PI));
    CGContextTranslateCTM(c, -sw / 2, -sh / 2);
    break;
  case 4:
    CGContextTranslateCTM(c, 0, static_cast<float>(H));
    CGContextScaleCTM(c, 1, -1);
    break;
  case 5:
    centreTurn(quarter);
    mirrorAcross();
    break;
  case 6:
    centreTurn(threeQuarters);
    break;
  case 7:
    centreTurn(threeQuarters);
    mirrorAcross();
    break;
  case 8:
    centreTurn(quarter);
    break;
  }
  CGContextDrawImage(
      c, CoreGraphics::CGRectMake(0, 0, static_cast<float>(W), static_cast<float>(H)), image());
  CGImageRef turned = CGBitmapContextCreateImage(c);
  // The clone keeps its old orientation tag, so it still describes the unturned pixels.
  if (!turned)
    return Clone();

  auto properties = copyOf(Properties);
  if (!properties)
    properties = std::make_shared<CGImageProperties>();
  // The pixels are upright now; a tag left at its old value in either place would make a reader
  // turn them a second time.
  properties->Orientation(1);
  properties->Tiff(true)->Orientation(1);
  if (swap)
    swapPixelSizes(*properties);
  auto result = std::make_shared<CGImage>(PictureRef(), false);
  result->Handle(turned);
  result->Properties = properties;
  return result;
}

CGImagePtr CGImage::rotate(int32_t degrees) {
  // Every quarter turn of an odd count swaps the sides, -270 as well as 90.
  const bool swap = degrees == 90 || degrees == -90 || degrees == 270 || degrees == -270;
  const int32_t W = Width(), H = Height();
  const int32_t cw = swap ? H : W, ch = swap ? W : H;
  CGContextPtr context = CGContext::CreateWithWidthHeightAlpha(cw, ch, HasMask(), -1);
  if (!context)
    throw NilObjectException();
  // The rectangle below is centred on the moved origin, and mirroring would shift it. For 400 by
  // 300 turned by 90, y = -150 would become 400 - (-150 + 300) = 250.
  context->DisableRectCorrection = true;
  context->Translate(cw / 2.0f, ch / 2.0f);
  context->Rotate(static_cast<float>(degrees));
  context->DrawImageFromRef(
      image(),
      CoreGraphics::CGRectMake(-W / 2.0f, -H / 2.0f, static_cast<float>(W), static_cast<float>(H)));
  return context->CreateCGImage(Properties);
}

NSImageMBSRef CGImage::NSImage() {
  // The writer takes a shared pointer, so a temporary wrapper with its own retain stands in for
  // this object and shares its properties.
  auto self = std::make_shared<CGImage>(image(), true);
  self->Properties = Properties;
  CGImageDestination writer;
  writer.Add(self);
  CFDataPtr bytes = writer.GetCFData("public.png", 1.0f);
  if (!bytes)
    throw NilObjectException();
  return std::make_shared<NSImageMBS>(bytes->MemoryBlock());
}
