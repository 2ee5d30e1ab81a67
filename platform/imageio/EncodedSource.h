// The encoded bytes of one image file, shared by a reader and every lazily
// decoded image it hands out; a path is made for decoders that only read
// files (a private temporary copy when the bytes came from memory).
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

class EncodedSource {
public:
  EncodedSource(std::string bytes, std::string path, std::string nameHint);
  ~EncodedSource();
  EncodedSource(const EncodedSource&) = delete;
  EncodedSource& operator=(const EncodedSource&) = delete;

  // No image file the program reads comes near this; a larger one is refused
  // unread rather than filling the memory.
  static constexpr uint64_t kMaxFileBytes = uint64_t(2) << 30;

  // Reads the whole file; nil when it is no regular file, is larger than
  // kMaxFileBytes or cannot be read.
  static std::shared_ptr<EncodedSource> FromFile(const std::string& path);
  static std::shared_ptr<EncodedSource> FromBytes(std::string bytes, std::string nameHint = {});

  const uint8_t* data() const { return reinterpret_cast<const uint8_t*>(bytes_.data()); }
  std::size_t size() const { return bytes_.size(); }
  const std::string& bytes() const { return bytes_; }
  // The file name or type identifier that helps recognise the format.
  const std::string& nameHint() const { return nameHint_; }
  // A file holding the bytes, with the given extension for a temporary copy;
  // empty when none can be written.
  std::string path(const std::string& extension);

private:
  std::string bytes_;
  std::string path_;
  std::string nameHint_;
  std::string tempPath_;
  std::mutex mutex_;
};
