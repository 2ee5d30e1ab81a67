/*
 * Judges whether the running program's folder may be replaced by its user, and supplies the steps
 * for replacing it. A staging folder is made beside the install folder, because renameat2 cannot
 * exchange across file systems. After a successful Swap the install path holds the new program and
 * the candidate path the old one, which can then go to the trash. Launch and Exchange are callable
 * members that Running fills in; their users check that they are set.
 */
#include "update/UpdateInstallation.h"

#include <QCoreApplication>
#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/framework/Date.h"
#include "platform/framework/SpecialFolder.h"
#include "platform/shell/Programs.h"

namespace fs = std::filesystem;

namespace {

std::string parentOf(const std::string& path) {
  return fs::path(path).parent_path().string();
}

std::string nameOf(const std::string& path) {
  return fs::path(path).filename().string();
}

// A real folder (not a link) that user owns and can write.
bool usersFolder(const std::string& path, uid_t user) {
  // lstat does not follow a link, so a link to a folder fails S_ISDIR. access adds what the mode
  // bits do not show, such as a read-only mount.
  struct stat st {};
  return lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == user &&
         (st.st_mode & S_IWUSR) && (st.st_mode & S_IXUSR) && access(path.c_str(), W_OK | X_OK) == 0;
}

// share/ holds the program's folder and nothing else, so that the install
// folder is not a prefix shared with other programs (~/.local, /usr).
bool ownFolder(const std::string& install) {
  DIR* d = opendir((install + "/share").c_str());
  if (!d)
    return false;
  bool own = false, other = false;
  while (const dirent* e = readdir(d)) {
    const std::string n = e->d_name;
    if (n == "." || n == "..")
      continue;
    // Any other name counts, a plain or hidden file included; an empty share/ fails too.
    if (n == "plumora-duvida")
      own = true;
    else
      other = true;
  }
  closedir(d);
  return own && !other;
}

} // namespace

UpdateInstallation UpdateInstallation::Running() {
  UpdateInstallation i;
  i.InstallFolder = SpecialFolder::InstallFolder()->NativePath();
  const std::string exe = QCoreApplication::applicationFilePath().toStdString();
  // The slash keeps "/a/app2/x" from passing as inside "/a/app". Outside the folder ExecutableName
  // stays empty, and HasExecutable then answers false.
  const std::string prefix = i.InstallFolder + "/";
  if (exe.compare(0, prefix.size(), prefix) == 0)
    i.ExecutableName = exe.substr(prefix.size());
  i.User = geteuid();
  i.Launch = [](const std::string& path) { return Programs::Start(path, {}); };
  // The exchange is atomic, so the install path never goes missing in between; both paths must
  // exist.
  i.Exchange = [](const std::string& a, const std::string& b) {
    return renameat2(AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_EXCHANGE) == 0 ? 0 : errno;
  };
  return i;
}

bool UpdateInstallation::IsUserInstall() const {
  if (User == 0 || InstallFolder.empty() || InstallFolder.front() != '/' ||
      fs::path(InstallFolder).lexically_normal() != fs::path(InstallFolder))
    return false;
  // The parent must be writable too, since the staging folder is made there and the exchange
  // changes its entries.
  const std::string parent = parentOf(InstallFolder);
  return parent != InstallFolder && usersFolder(InstallFolder, User) && usersFolder(parent, User) &&
         ownFolder(InstallFolder) && HasExecutable(InstallFolder);
}

bool UpdateInstallation::HasExecutable(const std::string& folder) const {
  // Normalising exposes a way out: "bin/../../x" becomes "../x" and is refused.
  if (ExecutableName.empty() || ExecutableName.front() == '/' ||
      fs::path(ExecutableName).lexically_normal().string().rfind("..", 0) == 0)
    return false;
  const std::string path = folder + "/" + ExecutableName;
  struct stat st {};
  return lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & S_IXUSR);
}

std::string UpdateInstallation::MakeStagingFolder() const {
  // For "/home/u/app" this gives "/home/u/.app.update-" and six characters that mkdtemp fills in
  // place.
  std::string pattern = parentOf(InstallFolder) + "/." + nameOf(InstallFolder) + ".update-XXXXXX";
  if (!mkdtemp(pattern.data()))
    return "";
  return pattern;
}

// Returns 0 or an errno value. A second call with the same candidate swaps the two back.
int UpdateInstallation::Swap(const std::string& candidate) const {
  if (!Exchange)
    return ENOSYS;
  return Exchange(InstallFolder, candidate);
}

bool UpdateInstallation::LaunchInstalled() const {
  return Launch && HasExecutable(InstallFolder) && Launch(InstallFolder + "/" + ExecutableName);
}

// The old program now lies under another path, so its trash name and origin come from
// InstallFolder.
int UpdateInstallation::MoveOldToTrash(const std::string& path, const Date& when) const {
  return MoveToTrash(path, nameOf(InstallFolder), InstallFolder, when);
}

int UpdateInstallation::MoveToTrash(const std::string& path, const std::string& name,
                                    const std::string& originalPath, const Date& when) {
  const int e = Trash::MoveToTrashAs(path, name, originalPath, when);
  // Only a name clash is retried, once, with the time added; the second result stands.
  if (e != EEXIST)
    return e;
  return Trash::MoveToTrashAs(path, TimeStampedName(name, when), originalPath, when);
}

void UpdateInstallation::RemoveStagingFolder(const std::string& folder) {
  if (folder.empty())
    return;
  // Errors go into ec and are dropped, so a failed removal neither throws nor is reported.
  std::error_code ec;
  fs::remove_all(folder, ec);
}

std::string UpdateInstallation::TimeStampedName(const std::string& name, const Date& when) {
  // Colons become hyphens: 12:30:05 reads 12-30-05 in the name.
  std::string stamp = when.SQLDateTime();
  for (char& c : stamp)
    if (c == ':')
      c = '-';
  return name + " " + stamp;
}
