// The encoded bytes of one image file, shared by a reader and every lazily
// decoded image it hands out; a path is made for decoders that only read
// files (a private temporary copy when the bytes came from memory). A file's
// bytes are read whole only when first asked for: until then its parts are
// read through the descriptor opened with it, which stays open with the
// source, so that what is read later (here or by a helper process handed the
// descriptor) is the file that was opened, even when another has taken its
// name meanwhile. Safe to use from several threads at once.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

class EncodedSource {
public:
  EncodedSource(std::string bytes, std::string path, std::string nameHint);
  ~EncodedSource();
  EncodedSource(const EncodedSource&) = delete;
  EncodedSource& operator=(const EncodedSource&) = delete;

  // No image file the program reads comes near this; a larger one is refused
  // unread rather than filling the memory.
  static constexpr uint64_t kMaxFileBytes = uint64_t(2) << 30;

  // Opens the file and reads its first part (a small file whole); nil when it
  // is no regular file, is larger than kMaxFileBytes or cannot be read. The
  // name hint is the path unless another is given (a descriptor's path in
  // /proc stands for the file a helper was handed).
  static std::shared_ptr<EncodedSource> FromFile(const std::string& path,
                                                 const std::string& nameHint = {});
  // The same for a file already open, whose descriptor the source takes over
  // (closed at once when nil); path is one that opens the same file.
  static std::shared_ptr<EncodedSource> FromDescriptor(int fd, const std::string& path,
                                                       const std::string& nameHint);
  static std::shared_ptr<EncodedSource> FromBytes(std::string bytes, std::string nameHint = {});

  // Every byte; a file is read whole at the first call (empty when it can no
  // longer be read whole).
  const uint8_t* data() const { return reinterpret_cast<const uint8_t*>(bytes().data()); }
  std::size_t size() const { return bytes().size(); }
  const std::string& bytes() const;
  // Whether the bytes are read (always for bytes from memory).
  bool hasBytes() const { return loaded_.load(std::memory_order_acquire); }
  // Lets go of a file's bytes read whole, which are read again when next
  // asked for; only while nothing else reads the source (its holder alone).
  void dropBytes();
  // The size without reading the bytes: the bytes' count once they are read,
  // before that the file's size as it was opened.
  uint64_t length() const;
  // The first part of a file, read as it was opened (all the bytes once they
  // are read).
  std::string_view head() const;
  // Up to n bytes from offset, fewer at the end; reads no more of a file.
  std::string part(uint64_t offset, std::size_t n) const;
  // The same into the caller's buffer: how many bytes it got, 0 past the end
  // or when the file can no longer be read.
  std::size_t readInto(uint64_t offset, uint8_t* into, std::size_t n) const;
  // The file name or type identifier that helps recognise the format.
  const std::string& nameHint() const { return nameHint_; }
  // The file the source was opened from, and its open descriptor; empty and
  // -1 for bytes from memory.
  const std::string& filePath() const { return path_; }
  int descriptor() const { return fd_; }
  // A file holding the bytes, with the given extension for a temporary copy;
  // empty when none can be written.
  std::string path(const std::string& extension);

private:
  // What a file source reads before anything is asked for.
  static constexpr std::size_t kHeadBytes = 16 << 10;

  mutable std::string bytes_;
  mutable std::atomic<bool> loaded_{true};
  // A file's first part while its bytes are not read, and its descriptor.
  std::string head_;
  int fd_ = -1;
  uint64_t length_ = 0;
  std::string path_;
  std::string nameHint_;
  std::string tempPath_;
  mutable std::mutex mutex_;
};
