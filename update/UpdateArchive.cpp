/*
 * Unpacks a ZIP entry by entry through libarchive, creating files relative to open directory
 * descriptors rather than by full path. An entry's name, type and declared size are checked before
 * anything is made for it, and the real byte counts are checked again as its data arrives. A
 * refusal returns at once and leaves in the folder whatever was already written, while the reader
 * and the descriptors close themselves on the way out.
 */
#include "update/UpdateArchive.h"

#include <archive.h>
#include <archive_entry.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "platform/framework/SystemLibrary.h"
#include "platform/framework/Text.h"

namespace UpdateArchive {

namespace {

// libarchive, loaded with the first archive unpacked.
// clang-format off
#define PD_ARCHIVE_CALLS(X)                                                                   \
  X(archive_entry_filetype) X(archive_entry_hardlink) X(archive_entry_is_encrypted)           \
  X(archive_entry_pathname) X(archive_entry_pathname_utf8) X(archive_entry_perm)              \
  X(archive_entry_size) X(archive_entry_size_is_set) X(archive_entry_symlink)                 \
  X(archive_error_string) X(archive_read_data) X(archive_read_data_skip) X(archive_read_free) \
  X(archive_read_new) X(archive_read_next_header) X(archive_read_open_filename)               \
  X(archive_read_support_format_zip)
// clang-format on
struct Archive {
  PD_ARCHIVE_CALLS(PD_SYSTEM_FUNCTION)
};
// Null when the library cannot be loaded; Unpack then returns the text in why as its error.
const Archive* archiveLibrary(std::string* why) {
  return PD_SYSTEM_TABLE(Archive, PD_ARCHIVE_CALLS, PD_LIBARCHIVE_SONAME, why);
}

// The deleter carries the table because archive_read_free is reached only through it.
struct ArchiveCloser {
  const Archive* lib;
  void operator()(archive* a) const { lib->archive_read_free(a); }
};

// Sole owner of a descriptor, closed on destruction; -1 means none. Declaring the move operations
// rules out copies, which would close the same descriptor twice.
class Fd {
public:
  explicit Fd(int fd = -1) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0)
      close(fd_);
  }
  Fd(Fd&& o) noexcept : fd_(o.fd_) { o.fd_ = -1; }
  Fd& operator=(Fd&& o) noexcept {
    // The swap hands the old descriptor to the temporary on the right, which closes it at the end
    // of the statement. Unpack's walk relies on this: the parent stays open while folderIn uses
    // it.
    std::swap(fd_, o.fd_);
    return *this;
  }
  int get() const { return fd_; }
  bool ok() const { return fd_ >= 0; }

private:
  int fd_;
};

// The name's components; false for a name that could leave the folder.
bool split(const std::string& name, std::vector<std::string>& parts, const Limits& limits) {
  if (name.empty() || name.size() > limits.maxNameBytes || name.front() == '/' ||
      name.find('\0') != std::string::npos)
    return false;
  // A folder entry's name may end in a slash, so one is dropped: "lib/x/" gives lib and x.
  std::string rest = name;
  if (rest.back() == '/')
    rest.pop_back();
  for (std::string& part : Split(rest, "/")) {
    if (part.empty() || part == "." || part == "..")
      return false;
    parts.push_back(std::move(part));
  }
  // The extra one is for the file's own name: with maxDepth 64, 64 folders and a file make 65
  // parts and pass.
  return !parts.empty() && static_cast<int>(parts.size()) <= limits.maxDepth + 1;
}

// Opens (making it when absent) the folder name inside dir; never through a link.
Fd folderIn(int dir, const std::string& name) {
  // An existing name is accepted because many entries share folders; the openat below then fails
  // if that name is a file or a link.
  if (mkdirat(dir, name.c_str(), 0755) != 0 && errno != EEXIST)
    return Fd();
  return Fd(openat(dir, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
}

} // namespace

Result Unpack(const std::string& archivePath, const std::string& folder, const Limits& limits,
              const std::atomic<bool>* stop) {
  Result r;
  // Returns a copy of r, so a refusal still carries the entries and bytes counted so far.
  auto refuse = [&r](std::string why) {
    r.ok = false;
    r.error = std::move(why);
    return r;
  };
  std::string why;
  const Archive* lib = archiveLibrary(&why);
  if (!lib)
    return refuse(why);
  Fd root(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  if (!root.ok())
    return refuse("the unpacking folder cannot be opened");
  std::unique_ptr<archive, ArchiveCloser> a(lib->archive_read_new(), ArchiveCloser{lib});
  if (!a)
    return refuse("no archive reader");
  // ZIP is the only format enabled, so libarchive will not read a tar or another kind it knows.
  lib->archive_read_support_format_zip(a.get());
  if (lib->archive_read_open_filename(a.get(), archivePath.c_str(), 1 << 16) != ARCHIVE_OK)
    return refuse(std::string("not a ZIP archive: ") + lib->archive_error_string(a.get()));
  std::vector<char> block(1 << 16);
  for (;;) {
    if (stop && stop->load())
      return refuse("stopped");
    archive_entry* entry = nullptr;
    const int h = lib->archive_read_next_header(a.get(), &entry);
    if (h == ARCHIVE_EOF)
      break;
    // ARCHIVE_WARN is refused too, so a header that was only partly understood is never used.
    if (h != ARCHIVE_OK) {
      const char* e = lib->archive_error_string(a.get());
      return refuse(std::string("damaged archive: ") + (e ? e : "?"));
    }
    if (++r.entries > limits.maxEntries)
      return refuse("too many entries");
    // The UTF-8 name is preferred; the fallback depends on the process's locale, and both can be
    // null when the name cannot be converted.
    const char* utf8 = lib->archive_entry_pathname_utf8(entry);
    const char* raw = utf8 ? utf8 : lib->archive_entry_pathname(entry);
    if (!raw)
      return refuse("an entry without a name");
    const std::string name = raw;
    std::vector<std::string> parts;
    if (!split(name, parts, limits))
      return refuse("an entry's name leaves the folder: " + name);
    const mode_t type = lib->archive_entry_filetype(entry);
    if ((type != AE_IFREG && type != AE_IFDIR) || lib->archive_entry_hardlink(entry) ||
        lib->archive_entry_symlink(entry))
      return refuse("neither a file nor a folder: " + name);
    if (lib->archive_entry_is_encrypted(entry))
      return refuse("an encrypted entry: " + name);
    // Skipped only after the checks above, so a bad name, a link or encryption here still refuses
    // the archive. These entries count towards maxEntries, but their data does not count towards
    // the byte limits.
    if (parts.front() == "__MACOSX") {
      lib->archive_read_data_skip(a.get());
      continue;
    }
    // An early refusal by the declared size, which may be absent or wrong; the read loop below
    // therefore counts for itself. The test for a positive size precedes the cast, which would
    // turn a negative one into a huge number.
    if (lib->archive_entry_size_is_set(entry) && lib->archive_entry_size(entry) > 0 &&
        static_cast<uint64_t>(lib->archive_entry_size(entry)) > limits.maxEntryBytes)
      return refuse("an entry beyond the size limit: " + name);

    // Walk down to the entry's folder, making what is missing.
    Fd dir(dup(root.get()));
    // For the file "a/b/c.txt" this is 2, making a and b; for the folder "a/b/" it is also 2,
    // every part.
    const size_t folders = type == AE_IFDIR ? parts.size() : parts.size() - 1;
    for (size_t i = 0; i < folders; ++i) {
      dir = folderIn(dir.get(), parts[i]);
      if (!dir.ok())
        return refuse("a folder cannot be made: " + name);
    }
    if (type == AE_IFDIR)
      continue;

    // Any execute bit gives 0755, otherwise 0644: 0700 becomes 0755 and 0664 becomes 0644.
    // Set-user-ID and other special bits are dropped.
    const mode_t mode = (lib->archive_entry_perm(entry) & 0111) ? 0755 : 0644;
    // O_EXCL makes a second entry of the same name fail instead of overwriting the first.
    Fd out(openat(dir.get(), parts.back().c_str(),
                  O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
    if (!out.ok())
      return refuse(std::string("a file cannot be made (") + std::strerror(errno) + "): " + name);
    uint64_t written = 0;
    for (;;) {
      if (stop && stop->load())
        return refuse("stopped");
      const la_ssize_t n = lib->archive_read_data(a.get(), block.data(), block.size());
      if (n == 0)
        break;
      if (n < 0) {
        const char* e = lib->archive_error_string(a.get());
        return refuse(std::string("damaged entry: ") + (e ? e : "?"));
      }
      // Counted before writing, so the block that crosses a limit never reaches the disk.
      written += static_cast<uint64_t>(n);
      r.bytes += static_cast<uint64_t>(n);
      if (written > limits.maxEntryBytes)
        return refuse("an entry beyond the size limit: " + name);
      if (r.bytes > limits.maxTotalBytes)
        return refuse("the archive is beyond the size limit");
      const char* p = block.data();
      la_ssize_t left = n;
      while (left > 0) {
        // write may take only part of the block, so the loop goes on from where it stopped. A
        // result of 0 counts as failure, as retrying it could loop forever.
        const ssize_t w = write(out.get(), p, static_cast<size_t>(left));
        if (w < 0 && errno == EINTR)
          continue;
        if (w <= 0)
          return refuse(std::string("a file cannot be written: ") + std::strerror(errno));
        p += w;
        left -= w;
      }
    }
    // Modes are set at creation; the process's umask may have narrowed them.
    if (fchmod(out.get(), mode) != 0)
      return refuse("a file's mode cannot be set: " + name);
  }
  r.ok = true;
  return r;
}

} // namespace UpdateArchive
