// The running install of the program and its replacement by an update: only
// an install that is the user's own is replaced. The new tree is unpacked
// into a private staging folder beside the install and swapped with it in
// one step; the swap is undone when the new program does not start, and the
// old tree goes to the trash only after it has. GUI thread.
#pragma once

#include <functional>
#include <string>
#include <sys/types.h>

class Date;

class UpdateInstallation {
public:
  // The install folder (holding bin/, lib/, share/), absolute.
  std::string InstallFolder;
  // The running executable's path inside InstallFolder ("bin/plumora-duvida").
  std::string ExecutableName;
  // The user the program runs as.
  uid_t User = 0;
  // Starts the program at an absolute path, detached; true when it started.
  std::function<bool(const std::string& path)> Launch;
  // Swaps the places of two folders in one step; 0 or an errno value.
  std::function<int(const std::string& a, const std::string& b)> Exchange;

  // This process's install, user, launcher and swap.
  static UpdateInstallation Running();

  // Whether the install may be replaced: the program does not run as root;
  // the install folder and its parent are real folders the user owns and can
  // write; the folder is the program's own (its share/ holds only the
  // program's folder), and it holds the running executable.
  bool IsUserInstall() const;
  // Whether folder holds the executable at ExecutableName, a plain file the
  // user can run.
  bool HasExecutable(const std::string& folder) const;
  // A new folder of mode 0700 beside the install for the unpacked update;
  // "" when none can be made.
  std::string MakeStagingFolder() const;

  // Puts candidate in the install's place and the install in candidate's.
  int Swap(const std::string& candidate) const;
  // Starts the executable of the (swapped-in) install.
  bool LaunchInstalled() const;
  // Moves the old tree at path to the trash, named like the install folder,
  // or with when's time stamp after the name when the trash holds that name.
  // 0 or an errno value.
  int MoveOldToTrash(const std::string& path, const Date& when) const;
  // Moves path to the trash as name, or with when's time stamp after the
  // name when the trash holds that name; 0 or an errno value.
  static int MoveToTrash(const std::string& path, const std::string& name,
                         const std::string& originalPath, const Date& when);
  // Removes a staging folder made by MakeStagingFolder with what it holds.
  static void RemoveStagingFolder(const std::string& folder);

  // name, a blank, "YYYY-MM-DD HH-MM-SS" of when (hours 0 to 23).
  static std::string TimeStampedName(const std::string& name, const Date& when);
};
