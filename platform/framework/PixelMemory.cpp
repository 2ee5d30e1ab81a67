#include "platform/framework/PixelMemory.h"

#include <algorithm>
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
    // The same size, or else the smallest kept block not much larger: its
    // pages are already there. It comes back counted at the size asked for.
    auto best = k.blocks.end();
    for (auto it = k.blocks.begin(); it != k.blocks.end(); ++it)
      if (it->second >= size && it->second <= size + size / 2 &&
          (best == k.blocks.end() || it->second < best->second))
        best = it;
    if (best != k.blocks.end()) {
      void* block = best->first;
      k.bytes -= best->second;
      k.blocks.erase(best);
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
    // Full: the larger blocks stay, as they also serve smaller requests.
    auto smallest = std::min_element(k.blocks.begin(), k.blocks.end(),
                                     [](const auto& a, const auto& b) { return a.second < b.second; });
    if (smallest->second >= size) {
      std::free(block);
      return;
    }
    std::free(smallest->first);
    k.bytes -= smallest->second;
    k.blocks.erase(smallest);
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
