#include "platform/framework/FileAccess.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <mutex>
#include <new>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

#include <cstdio>
#include <cstring>

namespace fs = std::filesystem;

namespace {

thread_local std::string tLastFailure;

std::string SizeText(uint64_t bytes) {
  const char* units[] = {"bytes", "KB", "MB", "GB", "TB"};
  int unit = 0;
  uint64_t whole = bytes;
  while (whole >= 1024 && whole % 1024 == 0 && unit < 4) {
    whole /= 1024;
    ++unit;
  }
  if (whole >= 1024 && unit < 4) {
    // Not a round multiple: one decimal of the next unit.
    const double value = double(whole) / 1024.0;
    char text[32];
    std::snprintf(text, sizeof text, "%.1f %s", value, units[unit + 1]);
    return text;
  }
  return std::to_string(whole) + " " + units[unit];
}

int Fail(std::string reason, int error) {
  tLastFailure = std::move(reason);
  errno = error;
  return -1;
}

std::mutex gObserverMutex;
std::function<void(const std::string&)> gObserver;

struct Descriptor {
  int fd = -1;
  ~Descriptor() {
    if (fd >= 0)
      ::close(fd);
  }
};

// pread, tried again when a signal broke it off.
ssize_t readAt(int fd, char* into, std::size_t want, std::size_t at) {
  for (;;) {
    const ssize_t n = ::pread(fd, into, want, off_t(at));
    if (n >= 0 || errno != EINTR)
      return n;
  }
}

constexpr const char* kSpecial = "it is not a regular file (a device, pipe or socket)";

// The descriptor fd of path, opened without waiting, once it is known to be
// a regular file, made to wait again as files do; -1 (closed) otherwise.
int regularOnly(int fd) {
  if (fd < 0) {
    const int error = errno;
    // A FIFO opened for writing with no reader, or a device without its driver.
    return Fail(error == ENXIO || error == ENODEV ? kSpecial : FileAccess::DescribeError(error),
                error);
  }
  struct stat st;
  const bool known = ::fstat(fd, &st) == 0;
  if (!known || !S_ISREG(st.st_mode)) {
    const int error = !known ? errno : S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
    ::close(fd);
    return Fail(!known                ? FileAccess::DescribeError(error)
                : S_ISDIR(st.st_mode) ? "the file is a folder"
                                      : kSpecial,
                error);
  }
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0)
    ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  tLastFailure.clear();
  return fd;
}

} // namespace

int FileAccess::OpenRegular(const std::string& path, bool readWrite) {
  // Not waiting: opening a FIFO for reading would block until a writer came.
  return regularOnly(
      ::open(path.c_str(), (readWrite ? O_RDWR : O_RDONLY) | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
}

int FileAccess::OpenRegularForWriting(const std::string& path, bool append, bool readable) {
  // Not emptied at the open: what is there may not be a file to empty.
  const int fd = regularOnly(::open(path.c_str(),
                                    (readable ? O_RDWR : O_WRONLY) | O_CREAT |
                                        (append ? O_APPEND : 0) | O_NONBLOCK | O_CLOEXEC | O_NOCTTY,
                                    0666));
  if (fd >= 0 && !append && ::ftruncate(fd, 0) != 0) {
    const int error = errno;
    ::close(fd);
    return Fail(DescribeError(error), error);
  }
  return fd;
}

bool FileAccess::WriteRegular(const std::string& path, std::string_view bytes, bool append) {
  Descriptor d{OpenRegularForWriting(path, append)};
  if (d.fd < 0)
    return false;
  for (std::size_t done = 0; done < bytes.size();) {
    const ssize_t n = ::write(d.fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0) {
      Fail(DescribeError(n < 0 ? errno : EIO), n < 0 ? errno : EIO);
      return false;
    }
    done += std::size_t(n);
  }
  const int fd = std::exchange(d.fd, -1);
  if (::close(fd) != 0) {
    Fail(DescribeError(errno), errno);
    return false;
  }
  tLastFailure.clear();
  return true;
}

bool FileAccess::IsSpecial(const std::string& path) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0 || S_ISREG(st.st_mode) || S_ISDIR(st.st_mode))
    return false;
  tLastFailure = kSpecial;
  return true;
}

std::optional<std::string> FileAccess::ReadRegular(const std::string& path, uint64_t maxBytes,
                                                   const std::atomic<bool>* stop,
                                                   const StartCheck& acceptStart) {
  Descriptor d{OpenRegular(path)};
  if (d.fd < 0)
    return std::nullopt;
  return ReadWhole(d.fd, maxBytes, stop, acceptStart);
}

std::optional<std::string> FileAccess::ReadWhole(int fd, uint64_t maxBytes,
                                                 const std::atomic<bool>* stop,
                                                 const StartCheck& acceptStart) {
  // A read that can be stopped goes in pieces of this size, so that it looks
  // at the flag often.
  constexpr std::size_t kPiece = std::size_t(4) << 20;
  const auto fail = [](std::string reason, int error) {
    Fail(std::move(reason), error);
    return std::nullopt;
  };
  const std::string tooLarge = "the file is larger than " + SizeText(maxBytes);
  struct stat st;
  if (::fstat(fd, &st) != 0)
    return fail(DescribeError(errno), errno);
  if (st.st_size < 0 || uint64_t(st.st_size) > maxBytes)
    return fail(tooLarge, EFBIG);
  if (acceptStart) {
    char start[kStartBytes];
    std::size_t have = 0;
    while (have < sizeof start) {
      const ssize_t n = readAt(fd, start + have, sizeof start - have, have);
      if (n < 0)
        return fail(DescribeError(errno), errno);
      if (n == 0)
        break;
      have += std::size_t(n);
    }
    if (!acceptStart(std::string_view(start, have)))
      return fail("it is not a file of the kind expected", EILSEQ);
  }
  try {
    // Read straight into the result; one byte more than the stated size
    // shows whether the file grew meanwhile.
    std::string bytes(std::size_t(st.st_size) + 1, '\0');
    std::size_t have = 0;
    for (;;) {
      if (have == bytes.size()) {
        // A file that grows while it is read is taken only up to the limit.
        if (have > maxBytes)
          return fail(tooLarge, EFBIG);
        bytes.resize(std::min<uint64_t>(uint64_t(have) * 2, maxBytes + 1));
      }
      if (stop && stop->load())
        return fail("the read was stopped", ECANCELED);
      const std::size_t want = stop ? std::min(kPiece, bytes.size() - have) : bytes.size() - have;
      const ssize_t n = readAt(fd, bytes.data() + have, want, have);
      if (n == 0)
        break;
      if (n < 0)
        return fail(DescribeError(errno), errno);
      have += std::size_t(n);
    }
    if (have > maxBytes)
      return fail(tooLarge, EFBIG);
    bytes.resize(have);
    tLastFailure.clear();
    return bytes;
  } catch (const std::bad_alloc&) {
    return fail("there is not enough memory to read it", ENOMEM);
  }
}

std::string FileAccess::LastFailure() {
  return tLastFailure;
}

std::string FileAccess::DescribeError(int errnum) {
  switch (errnum) {
  case 0:
    return {};
  case ENOENT:
    return "the file does not exist";
  case ENOTDIR:
    return "a folder on its path is not a folder";
  case EACCES:
  case EPERM:
    return "you do not have permission";
  case ENOSPC:
  case EDQUOT:
    return "there is no space left on the disk";
  case EROFS:
    return "the disk is read-only";
  case EISDIR:
    return "the file is a folder";
  case ENAMETOOLONG:
    return "its name is too long";
  case ELOOP:
    return "its path has too many links";
  case EMFILE:
  case ENFILE:
    return "too many files are open";
  case ENOMEM:
    return "there is not enough memory";
  case EFBIG:
    return "the file is too large";
  case EIO:
    return "the disk could not be read or written (an input/output error)";
  default:
    return std::strerror(errnum);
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
