#include "platform/framework/FileAccess.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <mutex>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::mutex gObserverMutex;
std::function<void(const std::string&)> gObserver;

struct Descriptor {
  int fd = -1;
  ~Descriptor() {
    if (fd >= 0)
      ::close(fd);
  }
};

} // namespace

int FileAccess::OpenRegular(const std::string& path, bool readWrite) {
  // Not waiting: opening a FIFO for reading would block until a writer came.
  const int fd = ::open(path.c_str(), (readWrite ? O_RDWR : O_RDONLY) | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0)
    return -1;
  struct stat st;
  const bool known = ::fstat(fd, &st) == 0;
  if (!known || !S_ISREG(st.st_mode)) {
    const int error = !known ? errno : S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
    ::close(fd);
    errno = error;
    return -1;
  }
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0)
    ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  return fd;
}

std::optional<std::string> FileAccess::ReadRegular(const std::string& path, uint64_t maxBytes) {
  Descriptor d{OpenRegular(path)};
  if (d.fd < 0)
    return std::nullopt;
  return ReadWhole(d.fd, maxBytes);
}

std::optional<std::string> FileAccess::ReadWhole(int fd, uint64_t maxBytes) {
  struct stat st;
  if (::fstat(fd, &st) != 0 || st.st_size < 0 || uint64_t(st.st_size) > maxBytes)
    return std::nullopt;
  try {
    // Read straight into the result; one byte more than the stated size
    // shows whether the file grew meanwhile.
    std::string bytes(std::size_t(st.st_size) + 1, '\0');
    std::size_t have = 0;
    for (;;) {
      if (have == bytes.size()) {
        // A file that grows while it is read is taken only up to the limit.
        if (have > maxBytes)
          return std::nullopt;
        bytes.resize(std::min<uint64_t>(uint64_t(have) * 2, maxBytes + 1));
      }
      const ssize_t n = ::pread(fd, bytes.data() + have, bytes.size() - have, off_t(have));
      if (n == 0)
        break;
      if (n < 0) {
        if (errno == EINTR)
          continue;
        return std::nullopt;
      }
      have += std::size_t(n);
    }
    if (have > maxBytes)
      return std::nullopt;
    bytes.resize(have);
    return bytes;
  } catch (const std::bad_alloc&) {
    return std::nullopt;
  }
}

bool FileAccess::Sync(const std::string& path) {
  {
    std::lock_guard lock(gObserverMutex);
    if (gObserver)
      gObserver(path);
  }
  Descriptor d{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
  struct stat st;
  if (d.fd < 0 || ::fstat(d.fd, &st) != 0 || !(S_ISREG(st.st_mode) || S_ISDIR(st.st_mode)))
    return false;
  return ::fsync(d.fd) == 0;
}

bool FileAccess::SyncTree(const std::string& path) {
  std::error_code ec;
  const fs::file_status status = fs::symlink_status(path, ec);
  if (ec)
    return false;
  bool ok = true;
  if (fs::is_directory(status)) {
    for (fs::directory_iterator it(path, ec), end; !ec && it != end; it.increment(ec)) {
      const fs::file_status s = it->symlink_status(ec);
      if (ec)
        break;
      if (fs::is_directory(s) || fs::is_regular_file(s))
        ok = SyncTree(it->path().string()) && ok;
    }
    if (ec)
      return false;
  }
  return Sync(path) && ok;
}

void FileAccess::SetSyncObserverForTesting(std::function<void(const std::string&)> observer) {
  std::lock_guard lock(gObserverMutex);
  gObserver = std::move(observer);
}
