#include "platform/imageio/SharedPixels.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <map>
#include <mutex>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace SharedPixels {
namespace {

std::atomic<bool> gLarge{false};
std::atomic<bool> gRefused{false};

struct Block {
  std::size_t size;
  int fd;
};

// The live memory files this process made, by the address they are mapped at.
struct Blocks {
  std::mutex mutex;
  std::map<uintptr_t, Block> byBase;
  std::size_t bytes = 0;
  std::size_t budget = 0;
  // The block made ahead of the next large picture, and its size.
  std::shared_ptr<uint8_t> reserved;
  std::size_t reservedSize = 0;
};

Blocks& blocks() {
  static Blocks* b = new Blocks; // outlives every buffer
  return *b;
}

constexpr std::size_t kHugePage = std::size_t(2) << 20;

// A shared mapping of the whole file; a large one starts on a huge page's
// boundary, so that the file's huge pages map whole. MAP_FAILED when it
// cannot be mapped.
void* mapFile(int fd, std::size_t size) {
  if (size < kHugePage)
    return ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  const std::size_t span = size + kHugePage;
  void* area = ::mmap(nullptr, span, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (area == MAP_FAILED)
    return area;
  const auto start = uintptr_t(area);
  const uintptr_t aligned = (start + kHugePage - 1) & ~uintptr_t(kHugePage - 1);
  void* at = ::mmap(reinterpret_cast<void*>(aligned), size, PROT_READ | PROT_WRITE,
                    MAP_SHARED | MAP_FIXED, fd, 0);
  if (at == MAP_FAILED) {
    ::munmap(area, span);
    return at;
  }
  if (aligned > start)
    ::munmap(area, aligned - start);
  const uintptr_t end = aligned + size;
  if (start + span > end)
    ::munmap(reinterpret_cast<void*>(end), start + span - end);
  return at;
}

// The mapping's pages in place; false (the mapping gone) when they cannot be.
bool populate(void* at, std::size_t size) {
  ::madvise(at, size, MADV_HUGEPAGE);
  if (::madvise(at, size, MADV_POPULATE_WRITE) != 0 && errno != EINVAL) {
    ::munmap(at, size);
    return false;
  }
  return true;
}

// A shared mapping of the whole file, in place before it returns;
// MAP_FAILED when it cannot be mapped.
void* mapShared(int fd, std::size_t size) {
  void* at = mapFile(fd, size);
  if (at != MAP_FAILED && !populate(at, size))
    return MAP_FAILED;
  return at;
}

#ifndef MADV_COLLAPSE
#define MADV_COLLAPSE 25
#endif

// Has a new memory file of whole huge pages, mapped at `at`, take them where
// the system has them (most systems give shared memory none unasked): rows
// written into 4 KB pages cost twice as long. One small page of each huge
// page's range, then their collapse; what cannot be had stays as it is.
void takeHugePages(int fd, void* at, std::size_t size) {
  for (std::size_t offset = 0; offset + kHugePage <= size; offset += kHugePage)
    if (::fallocate(fd, 0, off_t(offset), 4096) != 0)
      return;
  ::madvise(at, size, MADV_COLLAPSE);
}

std::size_t pageRounded(std::size_t bytes) {
  const auto page = std::size_t(::sysconf(_SC_PAGESIZE));
  return (bytes + page - 1) / page * page;
}

// A memory file's size for bytes: a large one in whole huge pages.
std::size_t blockSize(std::size_t bytes) {
  if (bytes >= kLargeBuffer)
    return (bytes + kHugePage - 1) / kHugePage * kHugePage;
  return pageRounded(bytes);
}

// The bytes rows take: bytesPerRow for each but the last, which needs only its pixels.
bool rowsFit(int width, int height, PixelBuffer::Layout layout, std::ptrdiff_t bytesPerRow,
             std::size_t offset, std::size_t size) {
  const int bpp = PixelBuffer::BitsPerPixel(layout);
  if (width < 1 || height < 1 || bpp == 0 || bytesPerRow < 1)
    return false;
  const std::size_t pixels = std::size_t(width) * std::size_t(bpp) / 8;
  if (std::size_t(bytesPerRow) < pixels || std::size_t(bytesPerRow) % 4 != 0 || offset % 4 != 0)
    return false;
  if (offset > size || std::size_t(height - 1) > (size - offset) / std::size_t(bytesPerRow))
    return false;
  return std::size_t(height - 1) * std::size_t(bytesPerRow) + pixels <= size - offset;
}

} // namespace

void UseForLargeBuffers() {
  gLarge.store(true);
}

bool UsedForLargeBuffers() {
  return gLarge.load(std::memory_order_relaxed);
}

void SetBudget(std::size_t bytes) {
  Blocks& b = blocks();
  std::lock_guard lock(b.mutex);
  b.budget = bytes;
}

bool TakeRefused() {
  return gRefused.exchange(false);
}

namespace {

std::shared_ptr<uint8_t> newBlock(std::size_t bytes) {
  const std::size_t size = blockSize(bytes);
  Blocks& b = blocks();
  {
    std::lock_guard lock(b.mutex);
    if (b.budget > 0 && (size > b.budget || b.bytes > b.budget - size)) {
      gRefused.store(true);
      return nullptr;
    }
    b.bytes += size;
  }
  auto giveBack = [&b, size] {
    std::lock_guard lock(b.mutex);
    b.bytes -= size;
  };
  const int fd = ::memfd_create("pixels", MFD_CLOEXEC | MFD_ALLOW_SEALING);
  if (fd < 0) {
    giveBack();
    return nullptr;
  }
  // The pages are taken now, so that a shortage is a refusal here and not a
  // fault in the middle of a decode.
  void* at = MAP_FAILED;
  if (::ftruncate(fd, off_t(size)) == 0 &&
      ::fcntl(fd, F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_SEAL) == 0)
    at = mapFile(fd, size);
  if (at != MAP_FAILED) {
    if (size >= kLargeBuffer)
      takeHugePages(fd, at, size);
    // errno stays the failure's: munmap leaves it when it succeeds.
    if (::fallocate(fd, 0, 0, off_t(size)) != 0) {
      ::munmap(at, size);
      at = MAP_FAILED;
    } else if (!populate(at, size)) {
      at = MAP_FAILED;
    }
  }
  if (at == MAP_FAILED) {
    if (errno == ENOMEM || errno == ENOSPC)
      gRefused.store(true);
    ::close(fd);
    giveBack();
    return nullptr;
  }
  {
    std::lock_guard lock(b.mutex);
    b.byBase[uintptr_t(at)] = {size, fd};
  }
  return std::shared_ptr<uint8_t>(static_cast<uint8_t*>(at), [size, fd](uint8_t* p) {
    Blocks& b = blocks();
    {
      std::lock_guard lock(b.mutex);
      b.byBase.erase(uintptr_t(p));
      b.bytes -= size;
    }
    ::munmap(p, size);
    ::close(fd);
  });
}

} // namespace

std::shared_ptr<uint8_t> Allocate(std::size_t bytes) {
  if (bytes == 0)
    return nullptr;
  Blocks& b = blocks();
  {
    std::lock_guard lock(b.mutex);
    // The reserved block serves a picture of its size, or up to half as small.
    if (b.reserved && bytes <= b.reservedSize && bytes >= b.reservedSize / 2) {
      b.reservedSize = 0;
      return std::move(b.reserved);
    }
  }
  return newBlock(bytes);
}

int Reserve(std::size_t bytes) {
  std::shared_ptr<uint8_t> block = bytes > 0 ? newBlock(bytes) : nullptr;
  if (!block)
    return -1;
  Blocks& b = blocks();
  std::lock_guard lock(b.mutex);
  const auto it = b.byBase.find(uintptr_t(block.get()));
  b.reserved = std::move(block);
  b.reservedSize = blockSize(bytes);
  return it->second.fd;
}

bool Find(const PixelBuffer& pixels, int& fd, std::size_t& offset, std::size_t& size) {
  if (pixels.isNull())
    return false;
  const auto p = uintptr_t(pixels.data());
  Blocks& b = blocks();
  std::lock_guard lock(b.mutex);
  auto it = b.byBase.upper_bound(p);
  if (it == b.byBase.begin())
    return false;
  --it;
  if (p - it->first >= it->second.size)
    return false;
  fd = it->second.fd;
  offset = p - it->first;
  size = it->second.size;
  return rowsFit(pixels.width(), pixels.height(), pixels.layout(), pixels.bytesPerRow(), offset,
                 size);
}

PixelBuffer InMemoryFile(const PixelBuffer& pixels) {
  int fd = -1;
  std::size_t offset = 0, size = 0;
  if (pixels.isNull() || Find(pixels, fd, offset, size))
    return pixels;
  const std::size_t row =
      (std::size_t(pixels.width()) * std::size_t(pixels.bitsPerPixel()) / 8 + 15) &
      ~std::size_t(15);
  std::shared_ptr<uint8_t> storage = Allocate(row * std::size_t(pixels.height()));
  if (!storage)
    return {};
  const std::size_t used = std::size_t(pixels.width()) * std::size_t(pixels.bytesPerPixel());
  for (int y = 0; y < pixels.height(); ++y)
    std::memcpy(storage.get() + std::size_t(y) * row, pixels.row(y), used);
  uint8_t* data = storage.get();
  return PixelBuffer::Adopt(pixels.width(), pixels.height(), pixels.layout(), std::ptrdiff_t(row),
                            data, std::move(storage));
}

void LetGo(const PixelBuffer& pixels, int begin, int end) {
  if (!pixels.exclusive() || begin < 0 || end > pixels.height() || begin >= end)
    return;
  const auto page = uintptr_t(::sysconf(_SC_PAGESIZE));
  const auto first = (uintptr_t(pixels.row(begin)) + page - 1) / page * page;
  const auto last =
      uintptr_t(pixels.row(end - 1) + std::size_t(pixels.width()) * pixels.bytesPerPixel()) / page *
      page;
  // Removing pages is for shared mappings of files alone: private memory
  // refuses it and stays as it is.
  if (last > first)
    ::madvise(reinterpret_cast<void*>(first), last - first, MADV_REMOVE);
}

Mapping MapWhole(int fd, std::string& why) {
  struct Closed {
    int fd;
    ~Closed() { ::close(fd); }
  } closed{fd};
  Mapping m;
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size <= 0) {
    why = "the pixels came in no memory file";
    return m;
  }
  const int seals = ::fcntl(fd, F_GET_SEALS);
  if (seals < 0 || !(seals & F_SEAL_SHRINK)) {
    why = "the pixels came in a memory file whose size is not sealed";
    return m;
  }
  const auto size = std::size_t(st.st_size);
  void* at = mapShared(fd, size);
  if (at == MAP_FAILED) {
    why = "the pixels could not be mapped: " + std::string(std::strerror(errno));
    return m;
  }
  m.device = uint64_t(st.st_dev);
  m.inode = uint64_t(st.st_ino);
  m.size = size;
  m.at = std::shared_ptr<const void>(
      at, [size](const void* p) { ::munmap(const_cast<void*>(p), size); });
  return m;
}

PixelBuffer Map(int fd, int width, int height, PixelBuffer::Layout layout,
                std::ptrdiff_t bytesPerRow, std::size_t offset, std::string& why, Mapping* known) {
  struct stat st;
  Mapping m;
  if (known && known->at && ::fstat(fd, &st) == 0 && uint64_t(st.st_dev) == known->device &&
      uint64_t(st.st_ino) == known->inode) {
    ::close(fd);
    m = std::move(*known);
    *known = {};
  } else {
    m = MapWhole(fd, why);
    if (!m.at)
      return {};
  }
  if (!rowsFit(width, height, layout, bytesPerRow, offset, m.size) ||
      std::size_t(height) * std::size_t(bytesPerRow) > PixelBuffer::MaxBytes) {
    why = "the pixels do not fit the memory file they came in";
    return {};
  }
  // The mapping is writable and the buffer's alone: the program may finish
  // the pixels where they lie.
  auto* data = static_cast<uint8_t*>(const_cast<void*>(m.at.get())) + offset;
  return PixelBuffer::Adopt(width, height, layout, bytesPerRow, data, std::move(m.at));
}

} // namespace SharedPixels
