#include "platform/imageio/PsdComposite.h"

#include <vector>

#include "platform/imageio/PackBits.h"

namespace {

constexpr int kGreyMode = 1, kRgbMode = 3;

// Where the flattened image's data begins, and what it holds.
struct Layout {
  int width = 0, height = 0, channels = 0, depth = 0, colours = 0;
  bool big = false; // the large-document variant: wider lengths
  bool alpha = false;
  std::size_t data = 0;
};

bool Locate(const uint8_t* d, std::size_t n, Layout& l) {
  std::size_t at = 0;
  bool ok = true;
  auto take = [&](int bytes) -> uint64_t {
    if (!ok || bytes > 8 || at + std::size_t(bytes) > n) {
      ok = false;
      return 0;
    }
    uint64_t v = 0;
    for (int i = 0; i < bytes; ++i)
      v = v << 8 | d[at++];
    return v;
  };
  auto skip = [&](uint64_t bytes) {
    if (!ok || bytes > n - at)
      ok = false;
    else
      at += std::size_t(bytes);
  };
  if (n < 26 || d[0] != '8' || d[1] != 'B' || d[2] != 'P' || d[3] != 'S')
    return false;
  skip(4);
  const uint64_t version = take(2);
  skip(6);
  const uint64_t channels = take(2), h = take(4), w = take(4), depth = take(2), mode = take(2);
  if (!ok || (version != 1 && version != 2) || channels < 1 || channels > 56 || h < 1 || w < 1 ||
      h > (1u << 20) || w > (1u << 20) || h * w > (uint64_t(1) << 28) ||
      (depth != 8 && depth != 16) || (mode != kGreyMode && mode != kRgbMode))
    return false;
  l.big = version == 2;
  l.width = int(w);
  l.height = int(h);
  l.channels = int(channels);
  l.depth = int(depth);
  l.colours = mode == kRgbMode ? 3 : 1;
  if (l.channels < l.colours)
    return false;
  skip(take(4)); // colour mode data
  skip(take(4)); // image resources
  // Layer and mask information: a negative layer count says the first extra
  // channel of the flattened image is its transparency.
  const uint64_t section = take(l.big ? 8 : 4);
  if (!ok || section > n - at)
    return false;
  const std::size_t sectionEnd = at + std::size_t(section);
  if (section >= (l.big ? 8u : 4u) + 2u) {
    const uint64_t info = take(l.big ? 8 : 4);
    if (ok && info >= 2)
      l.alpha = int16_t(uint16_t(take(2))) < 0 && l.channels > l.colours;
  }
  if (!ok)
    return false;
  at = sectionEnd;
  l.data = at;
  return at + 2 <= n;
}

} // namespace

bool PsdComposite::ReadHeader(const uint8_t* d, std::size_t n, Header& h) {
  Layout l;
  if (!Locate(d, n, l))
    return false;
  h = {l.width, l.height, l.alpha};
  return true;
}

PixelBuffer PsdComposite::Decode(const uint8_t* d, std::size_t n) {
  Layout l;
  if (!Locate(d, n, l))
    return {};
  const int planes = l.colours + (l.alpha ? 1 : 0);
  const std::size_t rowBytes = std::size_t(l.width) * std::size_t(l.depth / 8);
  const std::size_t rows = std::size_t(l.height) * std::size_t(l.channels);
  const unsigned compression = unsigned(d[l.data] << 8 | d[l.data + 1]);
  std::size_t at = l.data + 2;
  // Every plane the image needs, one after another, rows of rowBytes.
  std::vector<uint8_t> samples(rowBytes * std::size_t(l.height) * std::size_t(planes));
  const std::size_t wanted = std::size_t(l.height) * std::size_t(planes);
  if (compression == 0) {
    if (rowBytes * wanted > n - at)
      return {};
    std::copy(d + at, d + at + rowBytes * wanted, samples.begin());
  } else if (compression == 1) {
    // A table of every row's coded length, then the rows in order.
    const std::size_t entry = l.big ? 4 : 2;
    if (rows > (n - at) / entry)
      return {};
    std::size_t data = at + rows * entry;
    for (std::size_t r = 0; r < wanted; ++r) {
      uint64_t length = 0;
      for (std::size_t i = 0; i < entry; ++i)
        length = length << 8 | d[at + r * entry + i];
      if (length > n - data)
        return {};
      std::size_t in = data;
      const std::size_t end = data + std::size_t(length);
      if (PackBits::Decode(d, end, in, samples.data() + r * rowBytes, rowBytes) != rowBytes)
        return {};
      data = end;
    }
  } else {
    return {};
  }
  PixelBuffer out = PixelBuffer::Allocate(
      l.width, l.height, l.alpha ? PixelBuffer::Layout::BGRA8 : PixelBuffer::Layout::BGRX8);
  if (out.isNull())
    return {};
  const std::size_t plane = rowBytes * std::size_t(l.height);
  auto sample = [&](int p, int y, int x) -> uint8_t {
    const uint8_t* s = samples.data() + std::size_t(p) * plane + std::size_t(y) * rowBytes;
    if (l.depth == 8)
      return s[x];
    const unsigned v = unsigned(s[2 * x] << 8 | s[2 * x + 1]);
    return uint8_t((v * 255 + 32767) / 65535);
  };
  for (int y = 0; y < l.height; ++y) {
    uint8_t* row = out.mutableRow(y);
    for (int x = 0; x < l.width; ++x) {
      const uint8_t r = sample(0, y, x);
      row[4 * x + 2] = r;
      row[4 * x + 1] = l.colours == 3 ? sample(1, y, x) : r;
      row[4 * x + 0] = l.colours == 3 ? sample(2, y, x) : r;
      row[4 * x + 3] = l.alpha ? sample(l.colours, y, x) : 255;
    }
  }
  return out;
}
