// The door from image files to pictures: opening a file or file URL through
// the system image reader into an ImageFile (mode 0 every image with the
// file's properties and a thumbnail, 1 the first image, 2 only an upright
// thumbnail of at most 256 pixels), the file-type tests, the shared grey and
// CMYK colour spaces, system icons as pictures and image-property key texts.
#pragma once

#include <cstdint>
#include <string>

#include "imagefiles/ImageFile.h"
#include "platform/carbon/IconServices.h"
#include "platform/corefoundation/CFURL.h"
#include "platform/coregraphics/CGColorSpace.h"
#include "platform/framework/FileType.h"
#include "platform/framework/FolderItem.h"
#include "platform/imageio/CGImageSource.h"

namespace ImageIO {

// What the latest open left: the reader's status of the last image it could
// not decode, and the message of the latest failure.
int32_t LastError();
std::string LastErrorMessage();
// Why the latest open on this thread gave no image or skipped one, in plain
// words that end a sentence; empty when it gave every image.
std::string LastFailure();

// Lets the system image reader read icns and ico files through the icon
// object's readers: every picture of the icon, the largest first. Start-up
// calls it before anything is opened.
void InstallIconReader();

// Nil when the file is nil, missing, a folder, a dead link, unreadable or
// not readable as an image.
ImageFileRef OpenAsImageFile(const FolderItemRef& file, int32_t mode);
// url is borrowed unless releaseURL, which releases it in every case.
ImageFileRef OpenAsImageFile(CFURLRef url, int32_t mode, bool releaseURL);
// source is borrowed; nil for a null source.
ImageFileRef processImagesRef(CGImageSourceRef source, int32_t mode);

// Whether the item's extension is one of the readable extensions.
bool CanOpen(const FolderItemRef& file);
// Whether the file is of the type: by type code, else by whole extension.
bool Match(const FileTypeRef& type, const FolderItemRef& file);
// The first of the type's extensions, without dots or blanks.
std::string FirstExtension(const FileTypeRef& type);

// Made once, never released; the caller must not release them.
CGColorSpaceRef ColorSpaceGenericCMYK();
CGColorSpaceRef ColorSpaceGenericGray();

// The icon drawn into a size x size picture with transparency; nil for a
// null icon or when it cannot be drawn.
ExtendedPictureRef iconRefToCGImage(IconRef iconRef, int32_t size);

std::string kCGImageDestinationLossyCompressionQuality();
std::string kCGImagePropertyColorModel();
std::string kCGImagePropertyDPIHeight();
std::string kCGImagePropertyDPIWidth();
std::string kCGImagePropertyOrientation();
std::string kCGImagePropertyProfileName();
std::string kCGImagePropertyTIFFDictionary();

} // namespace ImageIO
