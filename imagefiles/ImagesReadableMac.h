// The image types the program opens but never writes: camera raw, Radiance
// HDR, FlashPix, EPS, MacPaint, X bitmap and the two icon formats.
#pragma once

#include <string>
#include <vector>

#include "platform/framework/FileType.h"

namespace ImagesReadableMac {

// Builds and registers the types once, in their order; later calls do nothing.
void Build();
// The names in order, each followed by ";".
std::string All();
// The stored types in their order (built first when needed).
const std::vector<FileTypeRef>& Types();
// Forgets the stored types (the module's clean-up at quit).
void TearDown();

} // namespace ImagesReadableMac
