// Where the program's files live, after the XDG base directories. The build
// tree is laid out as an install, so these work there as they do installed.
#pragma once

#include "platform/framework/FolderItem.h"

namespace SpecialFolder {

// The folder of the running executable (bin/).
FolderItemRef ExecutableFolder();
// The install prefix: the parent of ExecutableFolder.
FolderItemRef InstallFolder();
// Built-in content: $PD_RESOURCES_DIR, else <prefix>/share/plumora-duvida/Resources.
FolderItemRef Resources();
// Plug-in libraries: $PD_PLUGIN_DIR, else <prefix>/lib/plumora-duvida/plugins.
FolderItemRef Plugins();

// $XDG_CONFIG_HOME (default ~/.config).
FolderItemRef Preferences();
// $XDG_DATA_HOME (default ~/.local/share).
FolderItemRef ApplicationData();
// $XDG_CACHE_HOME (default ~/.cache).
FolderItemRef Caches();
// The user's own content of the program: the folder the application put in
// use (SetUserElements), else <ApplicationData>/plumora-duvida.
FolderItemRef UserElements();
// The folder the program keeps the user's own content in, once the
// application has settled it; nil forgets it.
void SetUserElements(const FolderItemRef& folder);
// The program's own state (logs, crash logs, run marks):
// <$XDG_STATE_HOME (default ~/.local/state)>/plumora-duvida.
FolderItemRef ApplicationState();
// A private folder of this process, made with mkdtemp on first use as
// "plumora-duvida-XXXXXX" in $TMPDIR (default /tmp). It holds a record of
// its owner (the process id and start time), and goes at exit when nothing
// else was left in it.
FolderItemRef Temporary();
// Removes the private folders of this user that runs which have ended left
// in $TMPDIR (default /tmp), with what they hold: those whose recorded
// owner no longer runs, and empty ones of older runs that kept no record
// and were not changed for an hour. A folder of a process that runs stays.
void RemoveLeftoverTemporaries();

FolderItemRef UserHome();
FolderItemRef Desktop();
FolderItemRef Documents();
FolderItemRef Pictures();
FolderItemRef Downloads();

} // namespace SpecialFolder
