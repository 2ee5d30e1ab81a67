// Places for files that live only while the program runs: each in a fresh
// private subfolder of one root folder, which is deleted with everything in it
// when the program ends normally (main calls TearDown after the event loop;
// a normal exit without that call deletes it as the modules are torn down).
// A run that ends abnormally leaves it to the next run's normal end.
// GUI thread only.
#pragma once

#include <string>

#include "platform/framework/FolderItem.h"

namespace CleanOnQuit {

// Unless a root folder is set up and still exists, takes folder as the root,
// or without one the child "CleanOnQuit" followed by the application
// identifier of the application's data folder (of the private temporary
// folder when there is no data folder); creates it private (mode 0700) and
// registers it for deletion at the end.
void Configure(const FolderItemRef& folder);
// A not yet existing item in a new private subfolder of the root, under the
// name made a plain file name. When no subfolder could be made the item is
// given all the same, in a folder that is not there, and LastFailure says why.
FolderItemRef Child(const std::string& name);
// Why the last Child made no subfolder, as the end of a sentence ("the folder
// "..." could not be written: there is no space left on the disk"); empty
// after one that made it.
std::string LastFailure();
// The name as a plain file name: "/" and NUL become "_", and "", "." and ".." are "_".
std::string PlainFileName(const std::string& name);
// 18 random lower-case hexadecimal digits, from the system's random source.
std::string GnerateUID();
// Forgets the root folder and deletes it with everything in it; links are
// removed as links, never followed, and what cannot be deleted stays.
void TearDown();

} // namespace CleanOnQuit
