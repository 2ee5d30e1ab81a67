// The image types the program writes (and opens): one stored FileType each,
// the same object on every call.
#pragma once

#include <string>
#include <vector>

#include "platform/framework/FileType.h"

namespace ImagesWritableMac {

// Builds and registers the types once, in their order; later calls do nothing.
void Build();
// The names in order, each followed by ";"; OpenEXR is named here but has no accessor.
std::string All();
FileTypeRef Jpeg();
FileTypeRef JPEG2000();
FileTypeRef WindowsBitmap();
FileTypeRef PNG();
FileTypeRef PDF();
FileTypeRef Duvidahop();
FileTypeRef GIF();
FileTypeRef TIFF();
FileTypeRef PICT();
FileTypeRef SGI();
FileTypeRef TGA();
// The stored types in their order, OpenEXR last.
const std::vector<FileTypeRef>& Types();
void TearDown();

} // namespace ImagesWritableMac
