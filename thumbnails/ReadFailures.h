// The files whose picture a helper could not read, by what the file is (its
// device, inode, size and times), so that the same unchanged file is not
// read again for what failed: a crash or a nonsense answer for any road, a
// time limit for a road with no longer one, memory for a road with no more.
// What the file did not cause (a helper ended from outside, a machine short
// of memory) is not kept. A file that changes is read again. Safe from any
// thread.
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <string>

#include "thumbnails/ThumbnailHelper.h"

class ReadFailures {
public:
  // What the file is now, from an open descriptor or a path; nothing when it
  // cannot be looked at.
  struct File {
    uint64_t device = 0, inode = 0, size = 0;
    int64_t modified = 0, changed = 0; // nanoseconds
    bool operator==(const File&) const = default;
  };
  static std::optional<File> Of(int fd);
  static std::optional<File> Of(const std::string& path);

  // What was asked of the file: an image's pixels (a decode or a thumbnail
  // made from them) or a thumbnail that may come from one the file holds.
  enum class Ask { kImage, kThumbnail };
  struct Failure {
    ThumbnailHelper::Fault fault = ThumbnailHelper::Fault::kNone; // kNone: the reader's own
    ImageReader::Status status = ImageReader::StatusInvalidData;
    std::string why;
  };
  // The failure that stands for a read with these limits (a zero time limit:
  // none), when one does.
  std::optional<Failure> Find(const File& file, int index, Ask ask, std::chrono::milliseconds limit,
                              uint64_t memoryBytes) const;
  void Add(const File& file, int index, Ask ask, std::chrono::milliseconds limit,
           uint64_t memoryBytes, Failure failure);

  // The one list the program keeps.
  static ReadFailures& Shared();

private:
  struct Entry {
    File file;
    int index;
    Ask ask;
    std::chrono::milliseconds limit;
    uint64_t memoryBytes;
    Failure failure;
  };
  static constexpr std::size_t kKept = 256;
  mutable std::mutex mutex_;
  std::deque<Entry> entries_;
};
