// Images of Core Graphics: pixels of a data provider described by their
// size, components, alpha and byte order, and a colour space. Images made by
// the image reader decode on first use; every image hands its pixels to Qt
// and to the codecs as a PixelBuffer (without a copy where the layout maps).
#pragma once

#include <QImage>
#include <mutex>

#include "platform/coregraphics/CGColorSpace.h"
#include "platform/coregraphics/CGDataProvider.h"
#include "platform/coregraphics/CGGeometry.h"
#include "platform/imageio/PixelBuffer.h"

typedef uint32_t CGImageAlphaInfo;
inline constexpr CGImageAlphaInfo kCGImageAlphaNone = 0;
inline constexpr CGImageAlphaInfo kCGImageAlphaPremultipliedLast = 1;
inline constexpr CGImageAlphaInfo kCGImageAlphaPremultipliedFirst = 2;
inline constexpr CGImageAlphaInfo kCGImageAlphaLast = 3;
inline constexpr CGImageAlphaInfo kCGImageAlphaFirst = 4;
inline constexpr CGImageAlphaInfo kCGImageAlphaNoneSkipLast = 5;
inline constexpr CGImageAlphaInfo kCGImageAlphaNoneSkipFirst = 6;
inline constexpr CGImageAlphaInfo kCGImageAlphaOnly = 7;

typedef uint32_t CGBitmapInfo;
inline constexpr CGBitmapInfo kCGBitmapAlphaInfoMask = 0x1F;
inline constexpr CGBitmapInfo kCGBitmapFloatComponents = 1 << 8;
inline constexpr CGBitmapInfo kCGBitmapByteOrderMask = 0x7000;
inline constexpr CGBitmapInfo kCGBitmapByteOrderDefault = 0 << 12;
inline constexpr CGBitmapInfo kCGBitmapByteOrder16Little = 1 << 12;
inline constexpr CGBitmapInfo kCGBitmapByteOrder32Little = 2 << 12;
inline constexpr CGBitmapInfo kCGBitmapByteOrder16Big = 3 << 12;
inline constexpr CGBitmapInfo kCGBitmapByteOrder32Big = 4 << 12;

typedef int32_t CGColorRenderingIntent;
inline constexpr CGColorRenderingIntent kCGRenderingIntentDefault = 0;
typedef float CGFloat;

class CGImageObject final : public CFRuntimeObject {
public:
  struct Format {
    size_t width = 0, height = 0, bitsPerComponent = 0, bitsPerPixel = 0, bytesPerRow = 0;
    CGBitmapInfo bitmapInfo = 0;
  };
  CGImageObject(const Format& format, CGColorSpaceRef space, CGDataProviderRef provider,
                bool shouldInterpolate, bool isMask);
  ~CGImageObject() override;

  const Format& format() const { return format_; }
  CGColorSpaceRef colorSpace() const { return space_; }
  CGDataProviderRef provider() const { return provider_; }
  bool shouldInterpolate() const { return interpolate_; }
  bool isMask() const { return mask_; }
  // The pixels in the nearest buffer layout; null when the bytes are missing,
  // too few for the layout, or the decoding failed.
  PixelBuffer pixels() const;
  std::string description() const override;

private:
  PixelBuffer convert() const;

  Format format_;
  CGColorSpaceRef space_;
  CGDataProviderRef provider_;
  bool interpolate_;
  bool mask_;
  mutable std::once_flag once_;
  mutable PixelBuffer pixels_;
};

typedef const CGImageObject* CGImageRef;

CFTypeID CGImageGetTypeID();
// Null when the numbers do not describe a layout of the space's components
// (1, 2, 4, 8 or 16 bits, or 32-bit floats; alpha first, last or none).
CGImageRef CGImageCreate(size_t width, size_t height, size_t bitsPerComponent, size_t bitsPerPixel,
                         size_t bytesPerRow, CGColorSpaceRef space, CGBitmapInfo bitmapInfo,
                         CGDataProviderRef provider, const CGFloat* decode, bool shouldInterpolate,
                         CGColorRenderingIntent intent);
// Samples of 1, 2, 4 or 8 bits; a sample of its maximum leaves paint out.
CGImageRef CGImageMaskCreate(size_t width, size_t height, size_t bitsPerComponent,
                             size_t bitsPerPixel, size_t bytesPerRow, CGDataProviderRef provider,
                             const CGFloat* decode, bool shouldInterpolate);
CGImageRef CGImageCreateCopy(CGImageRef image);
CGImageRef CGImageCreateCopyWithColorSpace(CGImageRef image, CGColorSpaceRef space);
// The part of the image inside rect (its pixels met by the rectangle, in the
// image's top-left pixel grid); null when they have no pixel in common.
CGImageRef CGImageCreateWithImageInRect(CGImageRef image, CGRect rect);
// An image mask leaves paint out by its samples, a grey image lets it in.
CGImageRef CGImageCreateWithMask(CGImageRef image, CGImageRef mask);
// components: a low and a high bound per colour component, 0 to 255 for 8-bit images.
CGImageRef CGImageCreateWithMaskingColors(CGImageRef image, const CGFloat* components);
CGImageRef CGImageRetain(CGImageRef image);
void CGImageRelease(CGImageRef image);

size_t CGImageGetWidth(CGImageRef image);
size_t CGImageGetHeight(CGImageRef image);
size_t CGImageGetBitsPerComponent(CGImageRef image);
size_t CGImageGetBitsPerPixel(CGImageRef image);
size_t CGImageGetBytesPerRow(CGImageRef image);
CGImageAlphaInfo CGImageGetAlphaInfo(CGImageRef image);
CGBitmapInfo CGImageGetBitmapInfo(CGImageRef image);
// Borrowed; null for masks.
CGColorSpaceRef CGImageGetColorSpace(CGImageRef image);
// Borrowed.
CGDataProviderRef CGImageGetDataProvider(CGImageRef image);
bool CGImageIsMask(CGImageRef image);
bool CGImageGetShouldInterpolate(CGImageRef image);

// For the platform folders.
// An image of the buffer's pixels (shared, not copied) in space (a device
// space of the buffer's model when null).
CGImageRef CGImageCreateWithPixelBuffer(const PixelBuffer& pixels, CGColorSpaceRef space = nullptr);
// An image of width by height pixels of the layout that decode makes on first use.
CGImageRef CGImageCreateDecoding(int width, int height, PixelBuffer::Layout layout,
                                 std::function<PixelBuffer()> decode,
                                 CGColorSpaceRef space = nullptr);
CGImageRef CGImageCreateWithQImage(const QImage& image, CGColorSpaceRef space = nullptr);
// The pixels (decoded when needed); null for null or unreadable images.
PixelBuffer CGImageGetPixelBuffer(CGImageRef image);
// A QImage over the pixels (no copy where the layout maps).
QImage CGImageGetQImage(CGImageRef image);
