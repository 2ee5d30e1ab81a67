#include "platform/imageio/PsdComposite.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "platform/imageio/PackBits.h"

namespace {

constexpr int kGreyMode = 1, kRgbMode = 3;

// Big-endian numbers read one after another; ok turns false, and stays so,
// at the first read past the end.
struct Bytes {
  const uint8_t* d;
  std::size_t n;
  std::size_t at = 0;
  bool ok = true;

  uint64_t take(int bytes) {
    if (!ok || bytes > 8 || at + std::size_t(bytes) > n) {
      ok = false;
      return 0;
    }
    uint64_t v = 0;
    for (int i = 0; i < bytes; ++i)
      v = v << 8 | d[at++];
    return v;
  }
  void skip(uint64_t bytes) {
    if (!ok || bytes > n - at)
      ok = false;
    else
      at += std::size_t(bytes);
  }
};

// Where the flattened image's data begins, and what it holds.
struct Layout {
  int width = 0, height = 0, channels = 0, depth = 0, colours = 0;
  bool big = false; // the large-document variant: wider lengths
  bool alpha = false;
  std::size_t data = 0;
};

bool Locate(const uint8_t* d, std::size_t n, Layout& l) {
  Bytes r{d, n};
  if (n < 26 || d[0] != '8' || d[1] != 'B' || d[2] != 'P' || d[3] != 'S')
    return false;
  r.skip(4);
  const uint64_t version = r.take(2);
  r.skip(6);
  const uint64_t channels = r.take(2), h = r.take(4), w = r.take(4), depth = r.take(2),
                 mode = r.take(2);
  if (!r.ok || (version != 1 && version != 2) || channels < 1 || channels > 56 || h < 1 || w < 1 ||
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
  r.skip(r.take(4)); // colour mode data
  r.skip(r.take(4)); // image resources
  // Layer and mask information: a negative layer count says the first extra
  // channel of the flattened image is its transparency.
  const uint64_t section = r.take(l.big ? 8 : 4);
  if (!r.ok || section > n - r.at)
    return false;
  const std::size_t sectionEnd = r.at + std::size_t(section);
  if (section >= (l.big ? 8u : 4u) + 2u) {
    const uint64_t info = r.take(l.big ? 8 : 4);
    if (r.ok && info >= 2)
      l.alpha = int16_t(uint16_t(r.take(2))) < 0 && l.channels > l.colours;
  }
  if (!r.ok)
    return false;
  r.at = sectionEnd;
  l.data = r.at;
  return r.at + 2 <= n;
}

// Why a header's channels and depth do not fit its colour mode, which
// decoders take on trust; empty when they fit.
std::string ModeMismatch(uint64_t mode, uint64_t channels, uint64_t depth) {
  struct Mode {
    uint64_t id;
    const char* name;
    uint64_t channels; // at least
    bool depths[4];    // 1, 8, 16, 32 bits
  };
  static const Mode kModes[] = {
      {0, "a bitmap", 1, {true, false, false, false}},
      {1, "a grey", 1, {false, true, true, true}},
      {2, "an indexed-colour", 1, {false, true, false, false}},
      {3, "an RGB", 3, {false, true, true, true}},
      {4, "a CMYK", 4, {false, true, true, true}},
      {7, "a multichannel", 1, {false, true, true, false}},
      {8, "a duotone", 1, {false, true, true, true}},
      {9, "a Lab", 3, {false, true, true, true}},
  };
  const Mode* m = nullptr;
  for (const Mode& k : kModes)
    if (k.id == mode)
      m = &k;
  if (!m)
    return "its header states colour mode " + std::to_string(mode) + ", which does not exist";
  if (channels < m->channels || channels > 56)
    return "its header states " + std::to_string(channels) +
           (channels == 1 ? " channel for " : " channels for ") + m->name +
           " picture, which needs " + std::to_string(m->channels) + " to 56";
  const int depthIndex = depth == 1 ? 0 : depth == 8 ? 1 : depth == 16 ? 2 : depth == 32 ? 3 : -1;
  if (depthIndex < 0 || !m->depths[depthIndex])
    return "its header states " + std::to_string(depth) + " bits a channel for " + m->name +
           " picture";
  return {};
}

} // namespace

// The sizes a layered file states for its image and every layer, which
// OpenImageIO's plug-in allocates for as it opens the file, and the
// channels and depth of its colour mode, which it reads by.
bool PsdComposite::SizesFit(const uint8_t* d, std::size_t n, std::string* why) {
  Bytes r{d, n};
  constexpr int64_t kMaxArea = int64_t(1) << 28;
  r.skip(4);
  const bool big = r.take(2) == 2;
  r.skip(6);
  const uint64_t channels = r.take(2), h = r.take(4), w = r.take(4), depth = r.take(2),
                 mode = r.take(2);
  if (!r.ok)
    return false;
  const std::string mismatch = ModeMismatch(mode, channels, depth);
  if (!mismatch.empty()) {
    if (why)
      *why = mismatch;
    return false;
  }
  if (h < 1 || w < 1 || h > (1u << 20) || w > (1u << 20) || int64_t(h * w) > kMaxArea)
    return false;
  const uint64_t colourData = r.take(4);
  if (r.ok && mode == 2 && colourData != 768) {
    if (why)
      *why = "its header states an indexed-colour picture without its table of 256 colours";
    return false;
  }
  r.skip(colourData);
  // Image resources: every block's size must stay inside the section.
  const uint64_t resources = r.take(4);
  if (!r.ok || resources > n - r.at)
    return false;
  const std::size_t resourcesEnd = r.at + std::size_t(resources);
  while (r.ok && r.at + 12 <= resourcesEnd) {
    r.skip(4 + 2);
    const uint64_t nameLength = r.take(1);
    r.skip(nameLength + ((nameLength + 1) % 2));
    const uint64_t size = r.take(4);
    if (!r.ok || size > resourcesEnd - std::min(r.at, resourcesEnd))
      return false;
    r.skip(size + size % 2);
  }
  if (!r.ok)
    return false;
  r.at = resourcesEnd;
  const uint64_t section = r.take(big ? 8 : 4);
  if (!r.ok || section == 0)
    return r.ok;
  const uint64_t info = r.take(big ? 8 : 4);
  if (!r.ok || info == 0)
    return r.ok;
  const int layers = std::abs(int16_t(r.take(2)));
  for (int i = 0; r.ok && i < layers; ++i) {
    const int64_t top = int32_t(r.take(4)), left = int32_t(r.take(4));
    const int64_t bottom = int32_t(r.take(4)), right = int32_t(r.take(4));
    if (bottom < top || right < left || bottom - top > (1 << 20) || right - left > (1 << 20) ||
        (bottom - top) * (right - left) > kMaxArea)
      return false;
    const uint64_t count = r.take(2);
    if (count > 56)
      return false;
    for (uint64_t c = 0; c < count; ++c) {
      r.skip(2);
      if (r.take(big ? 8 : 4) > n)
        return false;
    }
    r.skip(12);
    r.skip(r.take(4)); // extra data
  }
  return r.ok;
}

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
