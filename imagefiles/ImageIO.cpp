#include "imagefiles/ImageIO.h"

#include <mutex>

#include "platform/imageio/CGImageSource.h"

namespace ImageIO {
namespace {

std::mutex& errorMutex() {
  static std::mutex m;
  return m;
}
std::string& lastError() {
  static std::string text;
  return text;
}
void setError(const std::string& text) {
  std::lock_guard<std::mutex> lock(errorMutex());
  lastError() = text;
}

} // namespace

ImageFileRef OpenAsImageFile(const FolderItemRef& file, int32_t) {
  if (!file)
    return nullptr;
  std::error_code ec;
  if (file->IsSymlink() && !std::filesystem::exists(file->path(), ec)) {
    setError("Dead Alias/Link: " + file->NativePath());
    return nullptr;
  }
  if (!file->Exists() || file->Directory() || !file->IsReadable())
    return nullptr;
  CGImageSourceRef source = CGImageSourceCreateWithPath(file->NativePath(), nullptr);
  if (!source)
    return nullptr;
  auto result = std::make_shared<ImageFile>();
  const size_t count = CGImageSourceGetCount(source);
  for (size_t i = 0; i < count; ++i) {
    CGImageRef image = CGImageSourceCreateImageAtIndex(source, i, nullptr);
    if (!image)
      continue;
    PictureRef picture = Picture::FromQImage(CGImageGetQImage(image));
    CGImageRelease(image);
    if (picture)
      result->Images.push_back(std::make_shared<ExtendedPicture>(picture));
  }
  CFRelease(source);
  if (result->Images.empty())
    return nullptr;
  return result;
}

std::string LastErrorMessage() {
  std::lock_guard<std::mutex> lock(errorMutex());
  return lastError();
}

} // namespace ImageIO
