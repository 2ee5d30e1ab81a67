/*
 * Remembers failed reads in a bounded in-memory list, newest first. Of turns a file into the
 * identity that, with the image index and the ask, keys an entry. Add stores the failure with the
 * limits it happened under, and Find weighs those against the limits of the new read. Both hold
 * the mutex; Of touches no shared state.
 */
#include "thumbnails/ReadFailures.h"

#include <algorithm>
#include <sys/stat.h>

namespace {

ReadFailures::File fileOf(const struct stat& st) {
  ReadFailures::File f;
  f.device = uint64_t(st.st_dev);
  f.inode = uint64_t(st.st_ino);
  f.size = uint64_t(st.st_size);
  f.modified = int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  // The change time also moves when a rewrite puts the old modification time back.
  f.changed = int64_t(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
  return f;
}

// Whether a limit of a (zero: none) is no longer than b.
bool noLonger(std::chrono::milliseconds a, std::chrono::milliseconds b) {
  if (b.count() == 0)
    return true;
  return a.count() != 0 && a <= b;
}

} // namespace

std::optional<ReadFailures::File> ReadFailures::Of(int fd) {
  struct stat st;
  if (fd < 0 || ::fstat(fd, &st) != 0)
    return std::nullopt;
  return fileOf(st);
}

std::optional<ReadFailures::File> ReadFailures::Of(const std::string& path) {
  struct stat st;
  // Follows symbolic links, so a link and its target share one identity.
  if (::stat(path.c_str(), &st) != 0)
    return std::nullopt;
  return fileOf(st);
}

std::optional<ReadFailures::Failure> ReadFailures::Find(const File& file, int index, Ask ask,
                                                        std::chrono::milliseconds limit,
                                                        uint64_t memoryBytes) const {
  using Fault = ThumbnailHelper::Fault;
  std::lock_guard lock(mutex_);
  for (const Entry& e : entries_) {
    if (!(e.file == file) || e.index != index || e.ask != ask)
      continue;
    const bool stands = [&] {
      switch (e.failure.fault) {
      case Fault::kCrashed:
      case Fault::kGarbled:
        return true;
      case Fault::kTimedOut:
        return noLonger(limit, e.limit);
      case Fault::kNone: // the reader's own: it ended in time, so only memory counts
      case Fault::kOutOfMemory:
        // Zero means no bound. After a failure at 512 MB, a read allowed 256 MB is refused, while
        // one allowed 1 GB or unbounded is tried.
        return e.memoryBytes == 0 || (memoryBytes != 0 && memoryBytes <= e.memoryBytes);
      case Fault::kNotStarted:
      case Fault::kEndedFromOutside:
      case Fault::kShortOfMemory:
        return false;
      }
      return false;
    }();
    if (stands)
      return e.failure;
  }
  return std::nullopt;
}

void ReadFailures::Add(const File& file, int index, Ask ask, std::chrono::milliseconds limit,
                       uint64_t memoryBytes, Failure failure) {
  // A helper that could not start, or that something else ended, says
  // nothing of the file.
  if (!ThumbnailHelper::FileCaused(failure.fault))
    return;
  std::lock_guard lock(mutex_);
  // Keeps one entry per key, so the latest failure's limits replace the earlier ones.
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                [&](const Entry& e) {
                                  return e.file == file && e.index == index && e.ask == ask;
                                }),
                 entries_.end());
  entries_.push_front({file, index, ask, limit, memoryBytes, std::move(failure)});
  // One entry was added, so dropping one restores the bound; the oldest added goes, however often
  // Find returned it.
  if (entries_.size() > kKept)
    entries_.pop_back();
}

ReadFailures& ReadFailures::Shared() {
  static ReadFailures* shared = new ReadFailures; // outlives every reader
  return *shared;
}
