#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <ostream>
#include <stdexcept>
#include <string>

#include "platform/framework/ParallelRows.h"
#include "platform/imageio/JpegCodec.h"
#include "tests/support/SamePixels.h"

namespace {

// Content that reaches every part of the coding: noise (long codes, 0xFF
// bytes to stuff), a smooth ramp (few coefficients), flat ground with lone
// dots (long runs of zeros) and black and white blocks (large DC steps).
PixelBuffer Picture(int width, int height, PixelBuffer::Layout layout) {
  PixelBuffer px = PixelBuffer::Allocate(width, height, layout);
  const int channels = layout == PixelBuffer::Layout::Gray8 ? 1 : 4;
  uint32_t seed = 12345;
  for (int y = 0; y < height; ++y) {
    uint8_t* row = px.mutableRow(y);
    for (int x = 0; x < width; ++x) {
      const int zone = x * 4 / width;
      for (int c = 0; c < channels; ++c) {
        seed = seed * 1664525u + 1013904223u;
        int v = 0;
        if (zone == 0)
          v = int(seed >> 24);
        else if (zone == 1)
          v = (x + y * (c + 1)) & 0xFF;
        else if (zone == 2)
          v = (x % 37 == 0 && y % 29 == 0) ? 255 : 96 + c * 20;
        else
          v = ((x / 8 + y / 8) % 2) ? 255 : 0;
        row[x * channels + c] = uint8_t(c == 3 ? 255 : v);
      }
    }
  }
  return px;
}

struct EncodeCase {
  const char* name;
  int width, height;
  PixelBuffer::Layout layout;
  int quality;
  double dpi;
  bool icc;
};
void PrintTo(const EncodeCase& c, std::ostream* os) {
  *os << c.name;
}

class JpegEncodeOnCores : public ::testing::TestWithParam<EncodeCase> {
protected:
  void TearDown() override { SetParallelThreadCount(threads_); }
  std::string encode(const PixelBuffer& px, int threads) {
    const EncodeCase& c = GetParam();
    JpegCodec::EncodeOptions o;
    o.quality = c.quality;
    o.dpiX = o.dpiY = c.dpi;
    if (c.icc)
      o.icc = std::string(3000, 'p');
    SetParallelThreadCount(threads);
    std::string out, error;
    EXPECT_TRUE(JpegCodec::Encode(px, o, out, &error)) << error;
    return out;
  }
  const int threads_ = ParallelThreadCount();
};

// The file is the same byte for byte however many cores encode it.
TEST_P(JpegEncodeOnCores, WritesTheFileOfASinglePass) {
  const EncodeCase& c = GetParam();
  const PixelBuffer px = Picture(c.width, c.height, c.layout);
  const std::string single = encode(px, 1);
  const std::string several = encode(px, 4);
  ASSERT_FALSE(single.empty());
  EXPECT_EQ(several.size(), single.size());
  EXPECT_TRUE(several == single);
  // And it is a whole file that decodes.
  const PixelBuffer back =
      JpegCodec::Decode(reinterpret_cast<const uint8_t*>(several.data()), several.size());
  ASSERT_FALSE(back.isNull());
  EXPECT_EQ(back.width(), c.width);
  EXPECT_EQ(back.height(), c.height);
}

using L = PixelBuffer::Layout;
INSTANTIATE_TEST_SUITE_P(
    Pictures, JpegEncodeOnCores,
    ::testing::Values(EncodeCase{"OddSizeQuality90", 1283, 821, L::BGRX8, 90, 0, false},
                      EncodeCase{"WholeStripsQuality100", 1024, 1024, L::BGRA8, 100, 0, false},
                      EncodeCase{"ResolutionAndProfile", 1100, 1003, L::BGRX8, 95, 300, true},
                      EncodeCase{"NarrowAndTall", 17, 65000, L::BGRX8, 90, 0, false},
                      EncodeCase{"Grey", 1201, 907, L::Gray8, 60, 0, false},
                      EncodeCase{"HalfResolutionColour", 1283, 821, L::BGRX8, 80, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(JpegEncode, APictureTooWideFailsWithAMessageOnAnyNumberOfCores) {
  const int threads = ParallelThreadCount();
  const PixelBuffer px = Picture(70000, 16, PixelBuffer::Layout::BGRX8);
  for (int n : {1, 4}) {
    SetParallelThreadCount(n);
    std::string out, error;
    EXPECT_FALSE(JpegCodec::Encode(px, {}, out, &error));
    EXPECT_FALSE(error.empty());
  }
  SetParallelThreadCount(threads);
}

// Tables made for the picture give fewer bytes and the very same pixels, at
// full and at half colour resolution, on one core or several.
TEST(JpegEncode, OptimizedCodingKeepsThePixelsInFewerBytes) {
  const int threads = ParallelThreadCount();
  const PixelBuffer px = Picture(1283, 821, PixelBuffer::Layout::BGRX8);
  for (int quality : {95, 85})
    for (int n : {1, 4}) {
      SCOPED_TRACE(quality * 10 + n);
      SetParallelThreadCount(n);
      JpegCodec::EncodeOptions o;
      o.quality = quality;
      std::string plain, optimized;
      ASSERT_TRUE(JpegCodec::Encode(px, o, plain));
      o.optimizeCoding = true;
      ASSERT_TRUE(JpegCodec::Encode(px, o, optimized));
      EXPECT_LT(optimized.size(), plain.size());
      const PixelBuffer a =
          JpegCodec::Decode(reinterpret_cast<const uint8_t*>(plain.data()), plain.size());
      const PixelBuffer b =
          JpegCodec::Decode(reinterpret_cast<const uint8_t*>(optimized.data()), optimized.size());
      ASSERT_FALSE(a.isNull());
      ASSERT_FALSE(b.isNull());
      EXPECT_TRUE(SamePixels(a, b));
    }
  SetParallelThreadCount(threads);
}

struct EndCase {
  const char* name;
  std::string bytes;
  bool found;
};

// The marker is looked for in the last 4096 bytes only; a lone 0xFF or a
// marker split by the end does not count.
TEST(JpegEndMarker, IsFoundOnlyWholeAndNearTheEnd) {
  const std::string fill(5000, '\x11');
  const EndCase cases[] = {
      {"empty", "", false},
      {"one byte", "\xFF", false},
      {"just the marker", "\xFF\xD9", true},
      {"at the end", fill + "\xFF\xD9", true},
      {"padding after it", fill + "\xFF\xD9" + std::string(100, '\0'), true},
      {"0xFF runs before it", fill + "\xFF\xFF\xFF\xD9\xFF", true},
      {"other markers only", fill + std::string("\xFF\xD8\xFF\x00\xFF", 5), false},
      {"too far back", "\xFF\xD9" + fill, false},
      {"first of the last 4096", "\xFF\xD9" + std::string(4094, '\x11'), true},
      {"one before them", "\xFF\xD9" + std::string(4095, '\x11'), false},
  };
  for (const EndCase& c : cases)
    EXPECT_EQ(
        JpegCodec::HasEndMarker(reinterpret_cast<const uint8_t*>(c.bytes.data()), c.bytes.size()),
        c.found)
        << c.name;
}

} // namespace

namespace {

struct StreamCase {
  const char* name;
  PixelBuffer::Layout layout;
  int denom;
  std::size_t keep;  // bytes of the file kept; 0 for all
  std::size_t piece; // the most one read gives
};
void PrintTo(const StreamCase& c, std::ostream* os) {
  *os << c.name;
}

} // namespace

// Read piece by piece, a file decodes to the pixels its bytes in memory give,
// at every reduction, cut short or whole.
class JpegStreamDecode : public ::testing::TestWithParam<StreamCase> {};

TEST_P(JpegStreamDecode, GivesWhatTheBytesInMemoryGive) {
  const StreamCase& c = GetParam();
  std::string file;
  JpegCodec::EncodeOptions o;
  o.quality = 85;
  ASSERT_TRUE(JpegCodec::Encode(Picture(331, 203, c.layout), o, file, nullptr));
  if (c.keep)
    file.resize(file.size() * c.keep / 100);
  int reads = 0;
  const JpegCodec::ReadFunction read = [&](uint64_t offset, uint8_t* into, std::size_t n) {
    ++reads;
    if (offset >= file.size())
      return std::size_t(0);
    const std::size_t k = std::min({n, c.piece, std::size_t(file.size() - offset)});
    std::memcpy(into, file.data() + offset, k);
    return k;
  };
  const PixelBuffer streamed = JpegCodec::Decode(read, c.denom);
  const PixelBuffer whole =
      JpegCodec::Decode(reinterpret_cast<const uint8_t*>(file.data()), file.size(), c.denom);
  EXPECT_TRUE(SamePixels(streamed, whole));
  EXPECT_EQ(streamed.width(), (331 + c.denom - 1) / c.denom);
  EXPECT_GT(reads, c.piece < file.size() ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, JpegStreamDecode,
    ::testing::Values(StreamCase{"full", PixelBuffer::Layout::BGRX8, 1, 0, 1 << 20},
                      StreamCase{"eighth", PixelBuffer::Layout::BGRX8, 8, 0, 4096},
                      StreamCase{"oddPieces", PixelBuffer::Layout::BGRX8, 2, 0, 7},
                      StreamCase{"grayQuarter", PixelBuffer::Layout::Gray8, 4, 0, 1000},
                      StreamCase{"cutShort", PixelBuffer::Layout::BGRX8, 8, 60, 4096}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(JpegStreamDecode, NoBytesOrAFailingReadGiveNothing) {
  const JpegCodec::ReadFunction empty = [](uint64_t, uint8_t*, std::size_t) {
    return std::size_t(0);
  };
  EXPECT_TRUE(JpegCodec::Decode(empty, 8).isNull());
  const JpegCodec::ReadFunction throws = [](uint64_t, uint8_t*, std::size_t) -> std::size_t {
    throw std::runtime_error("gone");
  };
  EXPECT_TRUE(JpegCodec::Decode(throws, 8).isNull());
}
