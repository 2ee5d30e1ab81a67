// Places for files handed to another program (a mail attachment, the card
// program's picture, a file sent by Bluetooth): that program may read the
// file long after this one has ended, so the quit leaves them. Each lies in
// a fresh private subfolder of the program's folder under the user's cache,
// under the name its recipient should see; a later start removes the
// subfolders once a week old. GUI thread only.
#pragma once

#include <chrono>
#include <string>

#include "platform/framework/FolderItem.h"

namespace HandOff {

// How long a handed-off file is kept after it was written.
inline constexpr std::chrono::hours kKept{7 * 24};

// <$XDG_CACHE_HOME>/plumora-duvida/Handed Off; not made by asking.
FolderItemRef Root();
// A not yet existing item in a new private subfolder (mode 0700) of the
// root, which is made private when missing; the name is made a plain file
// name as CleanOnQuit::Child makes it. Nil when no subfolder could be made,
// and LastFailure says why.
FolderItemRef Child(const std::string& name);
// Why the last Child gave nil, as the end of a sentence: "the folder
// "~/.cache/plumora-duvida/Handed Off" could not be written: the disk is
// read-only"; empty after one that gave an item.
std::string LastFailure();
// Removes, with what they hold, the root's subfolders in which nothing was
// changed for kKept or longer before now; links are removed as links, never
// followed. A root that is not a folder of its own (a link) is left alone.
void RemoveOld(std::chrono::system_clock::time_point now = std::chrono::system_clock::now());

} // namespace HandOff
