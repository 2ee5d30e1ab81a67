// File helpers shared across the program.
#pragma once

#include <string>

#include "platform/framework/FolderItem.h"

namespace FolderitemExtensions {

// The text after the name's last "." in the name's own case; for a name
// without a "." or ending in one, the file type code (empty on this system).
// A nil item raises NilObjectException.
std::string FileExtension(const FolderItemRef& item);

} // namespace FolderitemExtensions
