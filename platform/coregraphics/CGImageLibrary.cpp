// The image, data provider and colour space functions as the umbrella
// library "Carbon" exports them to calls bound by name.
#include "platform/corefoundation/SystemLibraries.h"
#include "platform/coregraphics/CGImage.h"

namespace {

#define PD_CARBON(fn) SystemLibraries::Register("Carbon", #fn, &::fn)

struct CGImageLibrary {
  CGImageLibrary() {
    PD_CARBON(CGColorSpaceGetTypeID);
    PD_CARBON(CGColorSpaceCreateDeviceRGB);
    PD_CARBON(CGColorSpaceCreateDeviceGray);
    PD_CARBON(CGColorSpaceCreateDeviceCMYK);
    PD_CARBON(CGColorSpaceCreateWithName);
    PD_CARBON(CGColorSpaceCreateWithICCProfile);
    PD_CARBON(CGColorSpaceCreateWithICCData);
    PD_CARBON(CGColorSpaceRetain);
    PD_CARBON(CGColorSpaceRelease);
    PD_CARBON(CGColorSpaceGetNumberOfComponents);
    PD_CARBON(CGColorSpaceGetModel);
    PD_CARBON(CGColorSpaceCopyName);
    PD_CARBON(CGColorSpaceCopyICCProfile);
    PD_CARBON(CGDataProviderGetTypeID);
    PD_CARBON(CGDataProviderCreateWithData);
    PD_CARBON(CGDataProviderCreateWithCFData);
    PD_CARBON(CGDataProviderCopyData);
    PD_CARBON(CGDataProviderRetain);
    PD_CARBON(CGDataProviderRelease);
    PD_CARBON(CGImageGetTypeID);
    PD_CARBON(CGImageCreate);
    PD_CARBON(CGImageMaskCreate);
    PD_CARBON(CGImageCreateCopy);
    PD_CARBON(CGImageCreateCopyWithColorSpace);
    PD_CARBON(CGImageCreateWithImageInRect);
    PD_CARBON(CGImageCreateWithMask);
    PD_CARBON(CGImageCreateWithMaskingColors);
    PD_CARBON(CGImageRetain);
    PD_CARBON(CGImageRelease);
    PD_CARBON(CGImageGetWidth);
    PD_CARBON(CGImageGetHeight);
    PD_CARBON(CGImageGetBitsPerComponent);
    PD_CARBON(CGImageGetBitsPerPixel);
    PD_CARBON(CGImageGetBytesPerRow);
    PD_CARBON(CGImageGetAlphaInfo);
    PD_CARBON(CGImageGetBitmapInfo);
    PD_CARBON(CGImageGetColorSpace);
    PD_CARBON(CGImageGetDataProvider);
    PD_CARBON(CGImageIsMask);
    PD_CARBON(CGImageGetShouldInterpolate);
  }
};

const CGImageLibrary kRegistered;

} // namespace
