// Memory files of pixels: what one side writes another mapping reads, a
// large file lies in huge pages in both mappings where the system has them,
// and rows read no more are let go.
#include "platform/imageio/SharedPixels.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

#include "platform/framework/PixelMemory.h"
#include "platform/imageio/PixelBufferOps.h"
#include "tests/support/PeakMemory.h"
#include "tests/support/SamePixels.h"

#ifndef MADV_COLLAPSE
#define MADV_COLLAPSE 25
#endif

namespace {

using Layout = PixelBuffer::Layout;

// The part in huge pages, in kB, of the shared mapping that starts at `at`
// (from /proc/self/smaps); -1 when no mapping starts there.
long pmdMappedKb(const void* at) {
  std::ifstream smaps("/proc/self/smaps");
  bool inside = false;
  for (std::string line; std::getline(smaps, line);) {
    const std::string first = line.substr(0, line.find(' '));
    const auto dash = first.find('-');
    if (dash != std::string::npos && std::all_of(first.begin(), first.end(), [](char c) {
          return std::isxdigit(c) || c == '-';
        })) {
      inside = std::stoull(first.substr(0, dash), nullptr, 16) == uintptr_t(at);
      continue;
    }
    if (inside && line.rfind("ShmemPmdMapped:", 0) == 0)
      return std::stol(line.substr(15));
  }
  return -1;
}

// Whether the system puts a memory file of its own here in huge pages when asked.
bool systemHasHugeSharedPages() {
  constexpr std::size_t huge = std::size_t(2) << 20;
  const int fd = ::memfd_create("probe", MFD_CLOEXEC);
  bool has = false;
  void* area = ::mmap(nullptr, 2 * huge, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (fd >= 0 && area != MAP_FAILED && ::ftruncate(fd, off_t(huge)) == 0 &&
      ::fallocate(fd, 0, 0, 4096) == 0) {
    const auto aligned = (uintptr_t(area) + huge - 1) & ~uintptr_t(huge - 1);
    void* at = ::mmap(reinterpret_cast<void*>(aligned), huge, PROT_READ | PROT_WRITE,
                      MAP_SHARED | MAP_FIXED, fd, 0);
    has = at != MAP_FAILED && ::madvise(at, huge, MADV_COLLAPSE) == 0;
  }
  if (area != MAP_FAILED)
    ::munmap(area, 2 * huge);
  if (fd >= 0)
    ::close(fd);
  return has;
}

// A 24 MB picture in a new memory file, each row numbered in its first and last pixels.
PixelBuffer numberedRows(int width = 3000, int height = 2000) {
  const std::ptrdiff_t row = std::ptrdiff_t(width) * 4;
  std::shared_ptr<uint8_t> block = SharedPixels::Allocate(std::size_t(row) * std::size_t(height));
  if (!block)
    return {};
  uint8_t* data = block.get();
  for (int y = 0; y < height; ++y) {
    auto* pixels = reinterpret_cast<uint32_t*>(data + y * row);
    pixels[0] = uint32_t(y);
    pixels[width - 1] = ~uint32_t(y);
  }
  return PixelBuffer::Wrap(width, height, Layout::BGRX8, row, data, std::move(block));
}

struct Mapped {
  PixelBuffer pixels;
  std::size_t offset = 0, size = 0;
};

// The buffer's memory file mapped once more, as the other side maps it.
Mapped mappedAgain(const PixelBuffer& pixels) {
  Mapped m;
  int fd = -1;
  if (!SharedPixels::Find(pixels, fd, m.offset, m.size))
    return m;
  std::string why;
  m.pixels = SharedPixels::Map(::dup(fd), pixels.width(), pixels.height(), pixels.layout(),
                               pixels.bytesPerRow(), m.offset, why);
  EXPECT_TRUE(why.empty()) << why;
  return m;
}

TEST(SharedPixels, WhatOneMappingHoldsAnotherReads) {
  const PixelBuffer written = numberedRows();
  ASSERT_FALSE(written.isNull());
  const Mapped other = mappedAgain(written);
  ASSERT_FALSE(other.pixels.isNull());
  EXPECT_NE(other.pixels.data(), written.data());
  EXPECT_GE(other.size, std::size_t(written.bytesPerRow()) * std::size_t(written.height()));
  for (int y : {0, 1, 999, 1998, 1999}) {
    const auto* row = reinterpret_cast<const uint32_t*>(other.pixels.row(y));
    EXPECT_EQ(row[0], uint32_t(y));
    EXPECT_EQ(row[written.width() - 1], ~uint32_t(y));
  }
  EXPECT_EQ(std::memcmp(other.pixels.data(), written.data(),
                        std::size_t(written.bytesPerRow()) * std::size_t(written.height())),
            0);
}

TEST(SharedPixels, ALargeFileLiesInHugePagesInEveryMappingWhereTheSystemHasThem) {
  const PixelBuffer written = numberedRows();
  ASSERT_FALSE(written.isNull());
  const Mapped other = mappedAgain(written);
  ASSERT_FALSE(other.pixels.isNull());
  if (!systemHasHugeSharedPages())
    GTEST_SKIP() << "the system gives memory files no huge pages";
  const long made = pmdMappedKb(written.data() - other.offset);
  ASSERT_GE(made, 0) << "the buffer does not start its memory file";
  EXPECT_EQ(std::size_t(made) << 10, other.size) << "only part of the file lies in huge pages";
  EXPECT_EQ(pmdMappedKb(other.pixels.data() - other.offset), made)
      << "the other mapping does not map the huge pages whole";
}

// A deeper picture mapped from the other side, converted to 8 bits, lets
// its rows go as they are read: the process never holds the new rows beside
// the whole of the old, and the pixels are Qt's conversion of the whole.
TEST(SharedPixels, ADeepPictureConvertedLetsItsRowsGoAsTheyAreRead) {
  constexpr int kWidth = 3000, kHeight = 2000;
  const std::ptrdiff_t row = std::ptrdiff_t(kWidth) * 8;
  Mapped m;
  {
    std::shared_ptr<uint8_t> block =
        SharedPixels::Allocate(std::size_t(row) * std::size_t(kHeight));
    ASSERT_TRUE(block);
    for (int y = 0; y < kHeight; ++y) {
      auto* px = reinterpret_cast<uint16_t*>(block.get() + y * row);
      for (int x = 0; x < kWidth * 4; ++x)
        px[x] = uint16_t((x * 977 + y * 131) & 0xFFFF);
    }
    uint8_t* data = block.get();
    const PixelBuffer made =
        PixelBuffer::Adopt(kWidth, kHeight, Layout::RGBA16, row, data, std::move(block));
    m = mappedAgain(made);
  }
  ASSERT_TRUE(m.pixels.exclusive()) << "the other side's mapping alone is left";
  const PixelBuffer expected =
      PixelBuffer::FromQImage(m.pixels.view().convertToFormat(QImage::Format_ARGB32_Premultiplied));
  PixelMemory::ReleaseKept();
  PixelBuffer converted;
  uint64_t rise = 0;
  {
    const PeakMemory peak;
    converted = PixelBufferOps::Convert(std::move(m.pixels), Layout::BGRA8Premultiplied);
    rise = peak.ResidentRise();
  }
  EXPECT_TRUE(SamePixels(converted, expected));
  const uint64_t newRows = uint64_t(kWidth) * kHeight * 4;
#if defined(__SANITIZE_ADDRESS__)
  // A sanitized build keeps each band's freed conversion in quarantine: as
  // much again as the new rows.
  const uint64_t kept = newRows;
#else
  const uint64_t kept = 0;
#endif
  EXPECT_LT(rise, newRows / 2 + kept) << "the new rows took the place of the old";
}

} // namespace
