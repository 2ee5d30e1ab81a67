// Opening image files through the system image reader.
#pragma once

#include <cstdint>
#include <string>

#include "imagefiles/ImageFile.h"
#include "platform/framework/FolderItem.h"

namespace ImageIO {

// Mode 0: every image of the file at full size. Nil when the file is nil,
// missing, a folder, a dead link, unreadable or not an image the reader
// knows; a dead link leaves "Dead Alias/Link: " and its path in LastErrorMessage.
ImageFileRef OpenAsImageFile(const FolderItemRef& file, int32_t mode);

std::string LastErrorMessage();

} // namespace ImageIO
