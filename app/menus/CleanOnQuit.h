// Places for files that live only while the program runs: each in a fresh
// subfolder of one hidden root folder, which is deleted with everything in it
// when the program ends normally.
#pragma once

#include <string>

#include "platform/framework/FolderItem.h"

namespace CleanOnQuit {

// Takes folder (nil: the default under the program's private temporary
// folder) as the root unless a root is set up and still exists.
void Configure(const FolderItemRef& folder);
// A not yet existing item of that name in a new subfolder of the root.
FolderItemRef Child(const std::string& name);
// 18 random lower-case hexadecimal digits.
std::string GnerateUID();

} // namespace CleanOnQuit
