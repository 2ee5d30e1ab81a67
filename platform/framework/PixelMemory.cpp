#include "platform/framework/PixelMemory.h"

#include <cstdlib>
#include <mutex>
#include <sys/mman.h>
#include <vector>

namespace PixelMemory {
namespace {

constexpr std::size_t kHugePage = std::size_t(2) << 20;
// Blocks kept at most: a picture let go just before the next is made, as in a
// stack of modules, and one more. Large pictures are also made outside this
// (drawing surfaces, image conversions), and what is kept adds to those.
constexpr std::size_t kMostKept = 2;

std::size_t rounded(std::size_t bytes) {
  return (bytes + kHugePage - 1) / kHugePage * kHugePage;
}

struct Kept {
  std::mutex mutex;
  std::vector<std::pair<void*, std::size_t>> blocks;
  std::size_t bytes = 0;
};

Kept& kept() {
  static Kept* k = new Kept; // outlives every picture
  return *k;
}

void releaseLocked(Kept& k) {
  for (const auto& [block, size] : k.blocks)
    std::free(block);
  k.blocks.clear();
  k.bytes = 0;
}

} // namespace

void* Allocate(std::size_t bytes) {
  if (bytes < kLargeBlock)
    return nullptr;
  const std::size_t size = rounded(bytes);
  Kept& k = kept();
  {
    std::lock_guard lock(k.mutex);
    for (auto it = k.blocks.begin(); it != k.blocks.end(); ++it)
      if (it->second == size) {
        void* block = it->first;
        k.blocks.erase(it);
        k.bytes -= size;
        return block;
      }
    // None of this size: what is kept goes before anything new is mapped.
    releaseLocked(k);
  }
  void* block = std::aligned_alloc(kHugePage, size);
  if (block)
    madvise(block, size, MADV_HUGEPAGE);
  return block;
}

void Free(void* block, std::size_t bytes) {
  if (!block)
    return;
  const std::size_t size = rounded(bytes);
  Kept& k = kept();
  std::lock_guard lock(k.mutex);
  if (k.blocks.size() >= kMostKept) {
    std::free(block);
    return;
  }
  k.blocks.emplace_back(block, size);
  k.bytes += size;
}

void ReleaseKept() {
  Kept& k = kept();
  std::lock_guard lock(k.mutex);
  releaseLocked(k);
}

QImage LargeImage(int width, int height) {
  const std::size_t stride = static_cast<std::size_t>(width) * 4;
  const std::size_t bytes = stride * static_cast<std::size_t>(height);
  void* block = Allocate(bytes);
  if (!block)
    return QImage();
  struct Owned {
    void* block;
    std::size_t bytes;
  };
  auto* owned = new Owned{block, bytes};
  return QImage(
      static_cast<uchar*>(block), width, height, static_cast<qsizetype>(stride),
      QImage::Format_RGB32,
      [](void* info) {
        auto* o = static_cast<Owned*>(info);
        Free(o->block, o->bytes);
        delete o;
      },
      owned);
}

std::size_t KeptBytes() {
  Kept& k = kept();
  std::lock_guard lock(k.mutex);
  return k.bytes;
}

} // namespace PixelMemory
