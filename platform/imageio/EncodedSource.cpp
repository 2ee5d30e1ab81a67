#include "platform/imageio/EncodedSource.h"

#include <atomic>
#include <cstdio>
#include <fstream>

#include "platform/framework/SpecialFolder.h"

EncodedSource::EncodedSource(std::string bytes, std::string path, std::string nameHint)
    : bytes_(std::move(bytes)), path_(std::move(path)), nameHint_(std::move(nameHint)) {}

EncodedSource::~EncodedSource() {
  if (!tempPath_.empty())
    std::remove(tempPath_.c_str());
}

std::shared_ptr<EncodedSource> EncodedSource::FromFile(const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f)
    return nullptr;
  std::string bytes;
  char chunk[1 << 16];
  // Read in one go when the size is known; a stream or a growing file reads on.
  if (std::fseek(f, 0, SEEK_END) == 0) {
    const long size = std::ftell(f);
    if (size > 0)
      bytes.reserve(std::size_t(size));
    std::rewind(f);
  }
  std::size_t n;
  while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0)
    bytes.append(chunk, n);
  const bool failed = std::ferror(f) != 0;
  std::fclose(f);
  if (failed)
    return nullptr;
  return std::make_shared<EncodedSource>(std::move(bytes), path, path);
}

std::shared_ptr<EncodedSource> EncodedSource::FromBytes(std::string bytes, std::string nameHint) {
  return std::make_shared<EncodedSource>(std::move(bytes), std::string(), std::move(nameHint));
}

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
  out.write(bytes_.data(), std::streamsize(bytes_.size()));
  out.close();
  if (!out) {
    std::remove(target.c_str());
    return {};
  }
  tempPath_ = target;
  return tempPath_;
}
