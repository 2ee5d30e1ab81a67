#include "platform/imageio/EncodedSource.h"

#include <atomic>
#include <cstdio>
#include <fstream>
#include <optional>

#include "platform/framework/FileAccess.h"
#include "platform/framework/SpecialFolder.h"

EncodedSource::EncodedSource(std::string bytes, std::string path, std::string nameHint)
    : bytes_(std::move(bytes)), path_(std::move(path)), nameHint_(std::move(nameHint)) {}

EncodedSource::~EncodedSource() {
  if (!tempPath_.empty())
    std::remove(tempPath_.c_str());
}

std::shared_ptr<EncodedSource> EncodedSource::FromFile(const std::string& path) {
  std::optional<std::string> bytes = FileAccess::ReadRegular(path, kMaxFileBytes);
  if (!bytes)
    return nullptr;
  return std::make_shared<EncodedSource>(std::move(*bytes), path, path);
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
