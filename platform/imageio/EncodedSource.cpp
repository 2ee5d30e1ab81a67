/*
 * A source is in one of two states, told apart by loaded_: all its bytes in memory, or only the
 * first 16 KiB of a larger file in head_, with the rest read through fd_. bytes() moves it from
 * the second state to the first and dropBytes() moves it back. part() and readInto() try memory,
 * then the head, and only then take mutex_, test loaded_ again and read the descriptor.
 */
#include "platform/imageio/EncodedSource.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/framework/FileAccess.h"
#include "platform/framework/SpecialFolder.h"

namespace {

// Up to n bytes of the file from offset; false on a read error.
bool ReadAt(int fd, uint64_t offset, std::size_t n, std::string& out) {
  // pread may give fewer bytes than asked, so the loop goes on until n are there or the file ends.
  // Asked for 100 bytes 50 before the end, it gets 50, then 0, and out is cut to 50.
  out.assign(n, '\0');
  std::size_t have = 0;
  while (have < n) {
    const ssize_t got = ::pread(fd, out.data() + have, n - have, off_t(offset + have));
    if (got == 0)
      break;
    if (got < 0) {
      if (errno == EINTR)
        continue;
      return false;
    }
    have += std::size_t(got);
  }
  out.resize(have);
  return true;
}

} // namespace

EncodedSource::EncodedSource(std::string bytes, std::string path, std::string nameHint)
    : bytes_(std::move(bytes)), path_(std::move(path)), nameHint_(std::move(nameHint)) {}

EncodedSource::~EncodedSource() {
  if (fd_ >= 0)
    ::close(fd_);
  // tempPath_ is set only by path() for a copy it wrote itself, so the file a source was opened
  // from is not removed.
  if (!tempPath_.empty())
    std::remove(tempPath_.c_str());
}

std::shared_ptr<EncodedSource> EncodedSource::FromFile(const std::string& path,
                                                       const std::string& nameHint) {
  const int fd = FileAccess::OpenRegular(path);
  if (fd < 0)
    return nullptr;
  return FromDescriptor(fd, path, nameHint.empty() ? path : nameHint);
}

std::shared_ptr<EncodedSource> EncodedSource::FromDescriptor(int fd, const std::string& path,
                                                             const std::string& nameHint) {
  if (fd < 0)
    return nullptr;
  // Made before the checks, so that a nullptr return below closes fd through the destructor.
  auto source = std::make_shared<EncodedSource>(std::string(), path, nameHint);
  source->fd_ = fd; // closed with the source from here on
  struct stat st;
  // ReadWhole reads a small file, and refuses one it cannot size or one too
  // large unread, saying why.
  if (::fstat(fd, &st) != 0 || st.st_size < 0 || uint64_t(st.st_size) <= kHeadBytes ||
      uint64_t(st.st_size) > kMaxFileBytes) {
    // A file of 16384 bytes comes here and keeps an empty head_; one of 16385 goes on below.
    std::optional<std::string> bytes = FileAccess::ReadWhole(fd, kMaxFileBytes);
    if (!bytes)
      return nullptr;
    source->bytes_ = std::move(*bytes);
    return source;
  }
  if (!ReadAt(fd, 0, kHeadBytes, source->head_))
    return nullptr;
  source->length_ = uint64_t(st.st_size);
  // Set last: once loaded_ is false, length() and head() answer from length_ and head_.
  source->loaded_.store(false, std::memory_order_release);
  return source;
}

std::shared_ptr<EncodedSource> EncodedSource::FromBytes(std::string bytes, std::string nameHint) {
  return std::make_shared<EncodedSource>(std::move(bytes), std::string(), std::move(nameHint));
}

const std::string& EncodedSource::bytes() const {
  if (loaded_.load(std::memory_order_acquire))
    return bytes_;
  std::lock_guard<std::mutex> lock(mutex_);
  // Another thread may have read the file while this one waited for the lock.
  if (!loaded_.load(std::memory_order_relaxed)) {
    // A file that can no longer be read whole gives no bytes.
    std::optional<std::string> whole = FileAccess::ReadWhole(fd_, kMaxFileBytes);
    bytes_ = whole ? std::move(*whole) : std::string();
    // Also set after a failed read, so the empty result stands and is not tried again at each
    // call. The release store makes bytes_ visible to readers that skip the lock.
    loaded_.store(true, std::memory_order_release);
  }
  return bytes_;
}

// References from bytes() and views that head() gave while loaded point into bytes_ and must not
// be used afterwards.
void EncodedSource::dropBytes() {
  std::lock_guard<std::mutex> lock(mutex_);
  // Only a file's bytes read after its head can be read again.
  if (fd_ < 0 || head_.empty() || !loaded_.load(std::memory_order_relaxed))
    return;
  length_ = bytes_.size();
  // Swapping with an empty string gives the memory back, where clear() may keep it.
  std::string().swap(bytes_);
  loaded_.store(false, std::memory_order_release);
}

uint64_t EncodedSource::length() const {
  return loaded_.load(std::memory_order_acquire) ? bytes_.size() : length_;
}

std::string_view EncodedSource::head() const {
  return loaded_.load(std::memory_order_acquire) ? std::string_view(bytes_) : head_;
}

// The head answers only a range wholly inside it: with 16384 bytes, offset 16000 and n 384 fit, n
// 385 goes to the descriptor. Subtracting after the offset test avoids an overflowing sum.
std::string EncodedSource::part(uint64_t offset, std::size_t n) const {
  if (loaded_.load(std::memory_order_acquire))
    return offset < bytes_.size() ? bytes_.substr(std::size_t(offset), n) : std::string();
  // The head does not change.
  if (offset <= head_.size() && n <= head_.size() - offset)
    return head_.substr(std::size_t(offset), n);
  std::lock_guard<std::mutex> lock(mutex_);
  if (loaded_.load(std::memory_order_relaxed))
    return offset < bytes_.size() ? bytes_.substr(std::size_t(offset), n) : std::string();
  std::string out;
  if (!ReadAt(fd_, offset, n, out))
    out.clear();
  return out;
}

std::size_t EncodedSource::readInto(uint64_t offset, uint8_t* into, std::size_t n) const {
  auto fromString = [&](const std::string& from) -> std::size_t {
    if (offset >= from.size())
      return 0;
    const std::size_t k = std::min<std::size_t>(n, from.size() - std::size_t(offset));
    std::memcpy(into, from.data() + offset, k);
    return k;
  };
  if (loaded_.load(std::memory_order_acquire))
    return fromString(bytes_);
  if (offset <= head_.size() && n <= head_.size() - offset)
    return fromString(head_);
  std::lock_guard<std::mutex> lock(mutex_);
  if (loaded_.load(std::memory_order_relaxed))
    return fromString(bytes_);
  std::size_t have = 0;
  while (have < n) {
    const ssize_t got = ::pread(fd_, into + have, n - have, off_t(offset + have));
    if (got == 0)
      break;
    if (got < 0) {
      if (errno == EINTR)
        continue;
      // An error partway counts as nothing read, though into may already hold some bytes.
      return 0;
    }
    have += std::size_t(got);
  }
  return have;
}

// The extension matters only at the call that writes the copy; later calls get that same file.
std::string EncodedSource::path(const std::string& extension) {
  if (!path_.empty())
    return path_;
  std::lock_guard<std::mutex> lock(mutex_);
  if (!tempPath_.empty())
    return tempPath_;
  static std::atomic<unsigned> counter{0};
  const FolderItemRef folder = SpecialFolder::Temporary();
  if (!folder)
    return {};
  const std::string name = "source-" + std::to_string(++counter) + "." + extension;
  const std::string target = (folder->path() / name).string();
  std::ofstream out(target, std::ios::binary | std::ios::trunc);
  // Only a source from memory has no path: its bytes are there.
  out.write(bytes_.data(), std::streamsize(bytes_.size()));
  // Closing flushes what is still buffered, so a failed write shows in the test below. tempPath_
  // then stays empty and a later call tries again.
  out.close();
  if (!out) {
    std::remove(target.c_str());
    return {};
  }
  tempPath_ = target;
  return tempPath_;
}
