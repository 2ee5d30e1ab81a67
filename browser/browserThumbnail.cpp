/*
 * Expands packed thumbnails on demand and keeps the latest ones in one cache shared by all
 * thumbnails. Each thumbnail refers to its expanded picture only weakly, so a picture dropped from
 * the cache is freed unless a caller still holds it.
 */
#include "browser/browserThumbnail.h"

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

#include "thumbnails/ThumbnailJob.h"

namespace {

// The pictures expanded last, newest at the back (GUI thread).
std::deque<PictureRef>& Expanded() {
  static std::deque<PictureRef> cache;
  return cache;
}

} // namespace

browserThumbnailRef browserThumbnail::Create(int width, int height, QByteArray packed) {
  if (packed.isEmpty() || width < 1 || height < 1)
    return nullptr;
  return std::make_shared<browserThumbnail>(width, height, std::move(packed));
}

browserThumbnail::browserThumbnail(int width, int height, QByteArray packed)
    : ExtendedPicture(PictureRef()), width_(width), height_(height), packed_(std::move(packed)) {}

browserThumbnail::~browserThumbnail() {
  // Otherwise the cache would go on holding a picture whose thumbnail is gone until newer ones
  // pushed it out.
  if (PictureRef p = expanded_.lock()) {
    std::deque<PictureRef>& cache = Expanded();
    cache.erase(std::remove(cache.begin(), cache.end(), p), cache.end());
  }
}

PictureRef browserThumbnail::Picture() {
  std::deque<PictureRef>& cache = Expanded();
  PictureRef p = expanded_.lock();
  if (p) {
    // Drawn again: kept the longest.
    auto at = std::find(cache.begin(), cache.end(), p);
    // A picture that left the cache but is still held by a caller is returned without being put
    // back.
    if (at != cache.end() && at + 1 != cache.end()) {
      cache.erase(at);
      cache.push_back(p);
    }
    return p;
  }
  p = Picture::Adopt(ThumbnailJob::Unpack(packed_, width_, height_), 32);
  if (!p)
    return nullptr;
  expanded_ = p;
  cache.push_back(p);
  while (cache.size() > std::size_t(kCachedPictures))
    cache.pop_front();
  return p;
}
