/*
 * Provides the helpers shared by the update tests: writing zip files through libarchive, signing
 * through the minisign program, reading and writing files, comparing whole trees, and laying out a
 * fake install. TemporaryHome redirects the home and XDG variables for as long as it lives and
 * then puts the old values back. InstallEntries is the one description of an install, and
 * MakeInstall writes it to disk. Failures of the zip and signing helpers come back as a bool,
 * which the caller has to check.
 */
#include "tests/update/UpdateTestSupport.h"

#include <QProcess>
#include <archive.h>
#include <archive_entry.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

// Names, modes and link targets are passed on without any check, so tests can ask for entries such
// as "../x". The first failure ends the loop, but the archive is still closed and freed.
bool MakeZip(const std::string& path, const std::vector<ZipEntry>& entries) {
  archive* a = archive_write_new();
  bool ok = archive_write_set_format_zip(a) == ARCHIVE_OK &&
            archive_write_open_filename(a, path.c_str()) == ARCHIVE_OK;
  for (const ZipEntry& e : entries) {
    if (!ok)
      break;
    archive_entry* entry = archive_entry_new();
    archive_entry_set_pathname(entry, e.name.c_str());
    switch (e.kind) {
    case ZipEntry::File:
      archive_entry_set_filetype(entry, AE_IFREG);
      // The size goes into the header, so it must be set before the header is written; libarchive
      // does not accept more data than was announced.
      archive_entry_set_size(entry, static_cast<la_int64_t>(e.data.size()));
      break;
    case ZipEntry::Folder:
      archive_entry_set_filetype(entry, AE_IFDIR);
      break;
    case ZipEntry::Link:
      archive_entry_set_filetype(entry, AE_IFLNK);
      // For a link, data holds the target path and no file contents are written.
      archive_entry_set_symlink(entry, e.data.c_str());
      break;
    }
    archive_entry_set_perm(entry, e.mode);
    ok = archive_write_header(a, entry) == ARCHIVE_OK;
    if (ok && e.kind == ZipEntry::File && !e.data.empty())
      ok = archive_write_data(a, e.data.data(), e.data.size()) ==
           static_cast<la_ssize_t>(e.data.size());
    archive_entry_free(entry);
  }
  // Closing writes the directory at the end of the zip, so it can fail too. It stands on the left
  // of && so that it runs even after an earlier failure.
  ok = archive_write_close(a) == ARCHIVE_OK && ok;
  archive_write_free(a);
  return ok;
}

// The key is made without a password (-W), since a prompt would hang the test, and -f overwrites
// an existing pair. If minisign is absent, fails or takes over 30 seconds, ok_ is false, so a
// caller must ask Ok() before signing.
Signer::Signer(const std::string& folder) : secret_(folder + "/signer.key"), publicKey_() {
  QProcess p;
  p.start("minisign", {"-G", "-W", "-f", "-p", QString::fromStdString(folder + "/signer.pub"), "-s",
                       QString::fromStdString(secret_)});
  ok_ = p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
  if (ok_)
    publicKey_ = ReadFile(folder + "/signer.pub");
  ok_ = ok_ && !publicKey_.empty();
}

bool Signer::Sign(const std::string& file, const std::string& comment, const std::string& signature,
                  bool legacy) const {
  // The arguments go to the program as a list and not through a shell, so a comment with spaces
  // stays one argument.
  QStringList args = {"-S",
                      "-s",
                      QString::fromStdString(secret_),
                      "-m",
                      QString::fromStdString(file),
                      "-x",
                      QString::fromStdString(signature),
                      "-t",
                      QString::fromStdString(comment)};
  if (legacy)
    args << "-l";
  QProcess p;
  p.start("minisign", args);
  return p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// A file that cannot be opened gives an empty string, the same as an empty file, so test for
// existence separately where that matters.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const std::string& path, const std::string& bytes, mode_t mode) {
  fs::create_directories(fs::path(path).parent_path());
  {
    // The inner block closes the stream, so all bytes are on their way to the file before the mode
    // is changed and the caller reads it.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
  }
  // Sets the mode explicitly, because a new file's mode is cut by the umask and an overwritten
  // file keeps its old one.
  chmod(path.c_str(), mode);
}

// Turns a tree into text so that two trees can be compared with ==. Each item gives its path below
// the root, its mode in decimal and its contents or link target; a file with mode 0755 starts with
// 33261, which is octal 100755. The root's own mode is not included, and a missing root gives an
// empty string.
std::string TreeSnapshot(const std::string& root) {
  // Directory iteration has no fixed order, so the map sorts the items by path and equal trees
  // give equal text.
  std::map<std::string, std::string> items;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::end(it);
       it.increment(ec)) {
    const std::string path = it->path().string();
    struct stat st {};
    lstat(path.c_str(), &st);
    std::string line = std::to_string(st.st_mode) + " ";
    if (S_ISLNK(st.st_mode))
      line += "-> " + fs::read_symlink(it->path()).string();
    else if (S_ISREG(st.st_mode))
      line += ReadFile(path);
    // Cutting off the root lets a tree compare equal after it has been moved to another folder.
    items[path.substr(root.size())] = line;
  }
  std::string out;
  for (const auto& [name, line] : items)
    out += name + ": " + line + "\n";
  return out;
}

TemporaryHome::TemporaryHome(const std::string& folder) : folder_(folder) {
  const std::pair<const char*, std::string> vars[] = {{"HOME", folder},
                                                      {"XDG_DATA_HOME", folder + "/.local/share"},
                                                      {"XDG_CONFIG_HOME", folder + "/.config"},
                                                      {"XDG_CACHE_HOME", folder + "/.cache"}};
  for (const auto& [name, value] : vars) {
    const char* old = std::getenv(name);
    // The marker "\x01" stands for a variable that was not set, which keeps it distinct from one
    // set to an empty string. The value is copied here because setenv may invalidate the pointer
    // from getenv.
    saved_.emplace_back(name, old ? old : "\x01");
    setenv(name, value.c_str(), 1);
  }
}

// Variables that were unset before are removed again and not left as empty strings. The
// environment belongs to the whole process, so later tests would otherwise see a deleted folder as
// home.
TemporaryHome::~TemporaryHome() {
  for (const auto& [name, value] : saved_) {
    if (value == "\x01")
      unsetenv(name.c_str());
    else
      setenv(name.c_str(), value.c_str(), 1);
  }
}

// An install owned or run by root is refused, so when the tests run as root they pretend to be
// user 4242. Otherwise the real user is used.
uid_t TestUser() {
  return geteuid() == 0 ? 4242 : geteuid();
}

// The version goes into the contents of every file, so an "old" and a "new" tree have the same
// layout but differ in each file.
std::vector<ZipEntry> InstallEntries(const std::string& top, const std::string& version) {
  return {{top + "/", "", ZipEntry::Folder, 0755},
          {top + "/bin/plumora-duvida", "#!/bin/sh\necho " + version + "\n", ZipEntry::File, 0755},
          {top + "/lib/libplumora_platform.so", "library " + version, ZipEntry::File, 0644},
          {top + "/share/plumora-duvida/Resources/Info.plist", "info " + version, ZipEntry::File,
           0644}};
}

std::string MakeInstall(const std::string& folder, const std::string& name,
                        const std::string& version) {
  const std::string apps = folder + "/apps";
  const std::string install = apps + "/" + name;
  fs::create_directories(apps);
  for (const ZipEntry& e : InstallEntries(name, version)) {
    if (e.kind == ZipEntry::Folder)
      fs::create_directories(apps + "/" + e.name);
    else
      WriteFile(apps + "/" + e.name, e.data, e.mode);
  }
  // Files made by root belong to root, which would not match TestUser(), so the tree is handed
  // over to that user. The iterator does not visit apps itself, hence the separate chown, and
  // lchown changes a link rather than its target.
  if (geteuid() == 0) {
    chown(apps.c_str(), TestUser(), TestUser());
    for (const auto& item : fs::recursive_directory_iterator(apps))
      lchown(item.path().c_str(), TestUser(), TestUser());
  }
  return install;
}
