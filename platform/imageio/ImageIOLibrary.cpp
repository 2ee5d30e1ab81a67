// The image source and destination functions as the umbrella library
// "Carbon" exports them to calls bound by name.
#include "platform/corefoundation/SystemLibraries.h"
#include "platform/imageio/CGImageDestination.h"
#include "platform/imageio/CGImageSource.h"

namespace {

#define PD_CARBON(fn) SystemLibraries::Register("Carbon", #fn, &::fn)

struct ImageIOLibrary {
  ImageIOLibrary() {
    PD_CARBON(CGImageSourceGetTypeID);
    PD_CARBON(CGImageSourceCopyTypeIdentifiers);
    PD_CARBON(CGImageSourceCreateWithURL);
    PD_CARBON(CGImageSourceCreateWithData);
    PD_CARBON(CGImageSourceCreateWithDataProvider);
    PD_CARBON(CGImageSourceGetType);
    PD_CARBON(CGImageSourceGetCount);
    PD_CARBON(CGImageSourceGetStatus);
    PD_CARBON(CGImageSourceGetStatusAtIndex);
    PD_CARBON(CGImageSourceCopyProperties);
    PD_CARBON(CGImageSourceCopyPropertiesAtIndex);
    PD_CARBON(CGImageSourceCreateImageAtIndex);
    PD_CARBON(CGImageSourceCreateThumbnailAtIndex);
    PD_CARBON(CGImageDestinationGetTypeID);
    PD_CARBON(CGImageDestinationCopyTypeIdentifiers);
    PD_CARBON(CGImageDestinationCreateWithURL);
    PD_CARBON(CGImageDestinationCreateWithData);
    PD_CARBON(CGImageDestinationSetProperties);
    PD_CARBON(CGImageDestinationAddImage);
    PD_CARBON(CGImageDestinationAddImageFromSource);
    PD_CARBON(CGImageDestinationFinalize);
  }
};

const ImageIOLibrary kRegistered;

} // namespace
