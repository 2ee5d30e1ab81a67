#include "platform/imageio/PsdComposite.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

#include "platform/imageio/Deflate.h"
#include "platform/imageio/ImagePropertyKeys.h"
#include "platform/imageio/PackBits.h"
#include "platform/imageio/PixelBufferOps.h"
#include "platform/imageio/SrgbEncoding.h"

namespace {

constexpr int kBitmapMode = 0, kGreyMode = 1, kIndexedMode = 2, kRgbMode = 3, kCmykMode = 4,
              kMultichannelMode = 7, kDuotoneMode = 8, kLabMode = 9;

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

// The least a run-length coded row of n bytes takes: a run of at most 128
// bytes costs 2.
uint64_t LeastCodedRow(uint64_t n) {
  return 2 * ((n + 127) / 128);
}
// Whether the first planes of stored (each of rows x rowBytes), coded as
// compression states, can come out of the length bytes at d + at (after the
// compression field): raw ones exactly, run-length coded ones by their table
// of every stored row's length, each long enough for its row and all within
// the length, Deflate ones (with or without prediction, which changes no
// length) by the most their stream can give, counted over the whole stream:
// a flat plane packs all its rows into fewer bytes than it has rows.
// Nothing is decoded.
bool PlanesFit(const uint8_t* d, uint64_t at, uint64_t length, unsigned compression,
               uint64_t stored, uint64_t planes, uint64_t rows, uint64_t rowBytes, bool big) {
  const uint64_t needed = planes * rows; // at most 56 x 2^20
  if (needed == 0 || rowBytes == 0)
    return true;
  switch (compression) {
  case 0:
    return rowBytes <= length / needed;
  case 1: {
    const uint64_t entry = big ? 4 : 2;
    const uint64_t table = stored * rows * entry;
    if (table > length)
      return false;
    uint64_t sum = 0;
    const uint64_t least = LeastCodedRow(rowBytes);
    for (uint64_t r = 0; r < needed; ++r) {
      uint64_t coded = 0;
      for (uint64_t i = 0; i < entry; ++i)
        coded = coded << 8 | d[at + r * entry + i];
      sum += coded;
      if (coded < least || sum > length - table)
        return false;
    }
    return true;
  }
  case 2:
  case 3:
    return needed * rowBytes <= Deflate::MostInflated(length);
  default:
    return false;
  }
}

// Where the flattened image's data begins, and what it holds.
struct Layout {
  int width = 0, height = 0, channels = 0, depth = 0, mode = 0, colours = 0;
  bool big = false; // the large-document variant: wider lengths
  bool alpha = false;
  std::size_t table = 0; // an indexed picture's colours: 256 red, then green, then blue
  std::size_t data = 0;
};

// The colours of each pixel of a mode the flattened image is read in, or 0.
int ColoursOf(uint64_t mode) {
  switch (mode) {
  case kBitmapMode:
  case kGreyMode:
  case kIndexedMode:
  case kDuotoneMode: // its inks' curves aside, a grey picture
    return 1;
  case kRgbMode:
  case kLabMode:
    return 3;
  case kCmykMode:
    return 4;
  default:
    return 0;
  }
}

bool Locate(const uint8_t* d, std::size_t n, Layout& l, std::string* why = nullptr) {
  Bytes r{d, n};
  if (n < 26 || d[0] != '8' || d[1] != 'B' || d[2] != 'P' || d[3] != 'S')
    return false;
  r.skip(4);
  const uint64_t version = r.take(2);
  r.skip(6);
  const uint64_t channels = r.take(2), h = r.take(4), w = r.take(4), depth = r.take(2),
                 mode = r.take(2);
  if (!r.ok || (version != 1 && version != 2) || channels < 1 || channels > 56 || h < 1 || w < 1 ||
      h > (1u << 20) || w > (1u << 20) || h * w > (uint64_t(1) << 28))
    return false;
  if (why && mode == kMultichannelMode)
    *why = "the file is a multichannel Photoshop picture, whose channels have no colours this "
           "program shows";
  else if (why && depth == 32 && ColoursOf(mode) > 0)
    *why = "the file is a Photoshop picture of 32 bits a channel, which this program does not open";
  l.colours = ColoursOf(mode);
  const bool depthFits = mode == kBitmapMode    ? depth == 1
                         : mode == kIndexedMode ? depth == 8
                                                : depth == 8 || depth == 16;
  if (l.colours == 0 || !depthFits)
    return false;
  l.big = version == 2;
  l.width = int(w);
  l.height = int(h);
  l.channels = int(channels);
  l.depth = int(depth);
  l.mode = int(mode);
  if (l.channels < l.colours)
    return false;
  const uint64_t colourData = r.take(4);
  if (mode == kIndexedMode && colourData < 768)
    return false;
  l.table = r.at;
  r.skip(colourData);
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

// Grey pixels stay grey, for a grey profile.
PixelBuffer::Layout OutputLayout(const Layout& l) {
  if (l.alpha)
    return PixelBuffer::Layout::BGRA8;
  return l.colours == 1 && l.mode != kIndexedMode ? PixelBuffer::Layout::Gray8
                                                  : PixelBuffer::Layout::BGRX8;
}

struct Mode {
  uint64_t id;
  const char* name;
  uint64_t channels; // at least
  bool depths[4];    // 1, 8, 16, 32 bits
};

const Mode* ModeOf(uint64_t mode) {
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
  for (const Mode& k : kModes)
    if (k.id == mode)
      return &k;
  return nullptr;
}

// The channels every picture of the mode has.
uint64_t ModeColours(uint64_t mode) {
  const Mode* m = ModeOf(mode);
  return m ? m->channels : 1;
}

// Why a header's channels and depth do not fit its colour mode, which
// decoders take on trust; empty when they fit.
std::string ModeMismatch(uint64_t mode, uint64_t channels, uint64_t depth) {
  const Mode* m = ModeOf(mode);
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

std::size_t PsdComposite::ResourcesEnd(const uint8_t* d, std::size_t n) {
  Bytes r{d, n, 26};
  r.skip(r.take(4)); // colour mode data
  const uint64_t resources = r.take(4);
  return r.ok && resources <= std::numeric_limits<std::size_t>::max() - r.at
             ? r.at + std::size_t(resources)
             : 0;
}

bool PsdComposite::Resources(const uint8_t* d, std::size_t n, std::vector<Resource>& blocks) {
  blocks.clear();
  if (n < 30 || d[0] != '8' || d[1] != 'B' || d[2] != 'P' || d[3] != 'S')
    return false;
  const std::size_t end = ResourcesEnd(d, n);
  if (end == 0 || end > n)
    return false;
  Bytes r{d, n, 26};
  r.skip(r.take(4)); // colour mode data
  r.skip(4);
  while (r.ok && r.at + 12 <= end) {
    Resource block;
    block.start = r.at;
    block.photoshop = r.take(4) == 0x3842494D; // "8BIM"
    block.id = uint16_t(r.take(2));
    const uint64_t nameLength = r.take(1);
    r.skip(nameLength + ((nameLength + 1) % 2));
    const uint64_t size = r.take(4);
    if (!r.ok || size > end - std::min(r.at, end))
      return false;
    block.data = r.at;
    block.size = std::size_t(size);
    blocks.push_back(block);
    r.skip(size + size % 2);
  }
  return r.ok;
}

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
  // Image resources: every block's size must stay inside the section.
  std::vector<PsdComposite::Resource> blocks;
  const std::size_t resourcesEnd = PsdComposite::ResourcesEnd(d, n);
  if (!r.ok || resourcesEnd == 0 || resourcesEnd > n || !PsdComposite::Resources(d, n, blocks))
    return false;
  r.at = resourcesEnd;
  const uint64_t section = r.take(big ? 8 : 4);
  if (!r.ok || section > n - r.at)
    return false;
  const std::size_t sectionEnd = r.at + std::size_t(section);
  const uint64_t info = section >= (big ? 8u : 4u) ? r.take(big ? 8 : 4) : 0;
  if (!r.ok || info > sectionEnd - r.at)
    return false;
  const std::size_t infoEnd = r.at + std::size_t(info);
  // The layers' records, then their channels' data in the same order.
  struct Channel {
    int id;
    uint64_t length;
  };
  struct Layer {
    uint64_t rows, columns;
    std::vector<Channel> channels;
  };
  std::vector<Layer> layers;
  const int count = info >= 2 ? std::abs(int16_t(r.take(2))) : 0;
  for (int i = 0; r.ok && i < count; ++i) {
    const int64_t top = int32_t(r.take(4)), left = int32_t(r.take(4));
    const int64_t bottom = int32_t(r.take(4)), right = int32_t(r.take(4));
    if (bottom < top || right < left || bottom - top > (1 << 20) || right - left > (1 << 20) ||
        (bottom - top) * (right - left) > kMaxArea)
      return false;
    const uint64_t channelCount = r.take(2);
    if (channelCount > 56)
      return false;
    Layer layer{uint64_t(bottom - top), uint64_t(right - left), {}};
    for (uint64_t c = 0; c < channelCount; ++c) {
      const int id = int16_t(uint16_t(r.take(2)));
      const uint64_t length = r.take(big ? 8 : 4);
      if (length > n)
        return false;
      layer.channels.push_back({id, length});
    }
    layers.push_back(std::move(layer));
    r.skip(12);
    r.skip(r.take(4)); // extra data
  }
  if (!r.ok)
    return false;
  // Each channel's data: its compression, then its rows, which must be able
  // to fill the layer. A mask's rows are those of the mask's own rectangle.
  for (const Layer& layer : layers)
    for (const Channel& c : layer.channels) {
      if (c.length < 2 || c.length > infoEnd - std::min(r.at, infoEnd))
        return false;
      const unsigned compression = unsigned(d[r.at] << 8 | d[r.at + 1]);
      const uint64_t rowBytes = (layer.columns * depth + 7) / 8;
      if (c.id >= -1 &&
          !PlanesFit(d, r.at + 2, c.length - 2, compression, 1, 1, layer.rows, rowBytes, big)) {
        if (why)
          *why = "the data of a layer of " + std::to_string(layer.columns) + " x " +
                 std::to_string(layer.rows) + " pixels is too short for it";
        return false;
      }
      r.at += std::size_t(c.length);
    }
  // The flattened image: the colours of its mode at least.
  r.at = sectionEnd;
  const uint64_t compression = r.take(2);
  if (!r.ok)
    return false;
  if (!PlanesFit(d, r.at, n - r.at, unsigned(compression), channels, ModeColours(mode), h,
                 (w * depth + 7) / 8, big)) {
    if (why)
      *why = "its header states a picture of " + std::to_string(w) + " x " + std::to_string(h) +
             " pixels, whose data is too short for it";
    return false;
  }
  return true;
}

bool PsdComposite::ReadHeader(const uint8_t* d, std::size_t n, Header& h, std::string* why) {
  Layout l;
  if (!Locate(d, n, l, why))
    return false;
  h = {l.width,
       l.height,
       l.alpha,
       l.depth,
       OutputLayout(l),
       l.mode == kCmykMode                        ? ImagePropertyKeys::ColorModelCMYK
       : l.mode == kLabMode                       ? ImagePropertyKeys::ColorModelLab
       : l.colours == 3 || l.mode == kIndexedMode ? ImagePropertyKeys::ColorModelRGB
                                                  : ImagePropertyKeys::ColorModelGray,
       l.mode == kCmykMode && !l.alpha};
  return true;
}

PixelBuffer PsdComposite::Decode(const uint8_t* d, std::size_t n, bool* inks) {
  if (inks)
    *inks = false;
  Layout l;
  if (!Locate(d, n, l))
    return {};
  const int planes = l.colours + (l.alpha ? 1 : 0);
  const std::size_t rowBytes = (std::size_t(l.width) * std::size_t(l.depth) + 7) / 8;
  const std::size_t rows = std::size_t(l.height) * std::size_t(l.channels);
  const unsigned compression = unsigned(d[l.data] << 8 | d[l.data + 1]);
  std::size_t at = l.data + 2;
  // What the rows cost is counted against the data before anything is made for them.
  if ((compression != 0 && compression != 1) ||
      !PlanesFit(d, at, n - at, compression, std::size_t(l.channels), std::size_t(planes),
                 std::size_t(l.height), rowBytes, l.big))
    return {};
  // Every plane the image needs, one after another, rows of rowBytes.
  std::vector<uint8_t> samples(rowBytes * std::size_t(l.height) * std::size_t(planes));
  const std::size_t wanted = std::size_t(l.height) * std::size_t(planes);
  if (compression == 0) {
    std::copy(d + at, d + at + rowBytes * wanted, samples.begin());
  } else {
    // A table of every row's coded length, then the rows in order.
    const std::size_t entry = l.big ? 4 : 2;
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
  }
  const bool grey = OutputLayout(l) == PixelBuffer::Layout::Gray8;
  const bool handInks = inks && l.mode == kCmykMode && !l.alpha;
  PixelBuffer out = PixelBuffer::Allocate(l.width, l.height, OutputLayout(l));
  if (out.isNull())
    return {};
  const std::size_t plane = rowBytes * std::size_t(l.height);
  // A sample at 16 bits (8-bit ones times 257; a bitmap's set bits black).
  auto sample16 = [&](int p, int y, int x) -> unsigned {
    const uint8_t* s = samples.data() + std::size_t(p) * plane + std::size_t(y) * rowBytes;
    if (l.depth == 1)
      return s[x / 8] >> (7 - x % 8) & 1 ? 0 : 65535;
    if (l.depth == 8)
      return s[x] * 257u;
    return unsigned(s[2 * x] << 8 | s[2 * x + 1]);
  };
  auto sample = [&](int p, int y, int x) -> uint8_t {
    return uint8_t((sample16(p, y, x) * 255 + 32767) / 65535);
  };
  const uint8_t* table = d + l.table;
  for (int y = 0; y < l.height; ++y) {
    uint8_t* row = out.mutableRow(y);
    if (grey) {
      for (int x = 0; x < l.width; ++x)
        row[x] = sample(0, y, x);
      continue;
    }
    for (int x = 0; x < l.width; ++x) {
      uint8_t* px = row + 4 * x;
      if (l.mode == kIndexedMode) {
        const uint8_t i = sample(0, y, x);
        px[2] = table[i], px[1] = table[256 + i], px[0] = table[512 + i];
      } else if (l.mode == kCmykMode) {
        // Stored as the paper each ink leaves: C, M, Y and K in memory order.
        for (int i = 0; i < 4; ++i)
          px[i] = uint8_t(255 - sample(i, y, x));
      } else if (l.mode == kLabMode) {
        // a* and b* of 0 are 128 at 8 bits, 32768 at 16.
        auto ab = [&](int p) {
          const double v = sample16(p, y, x);
          return l.depth == 8 ? v / 257 - 128 : (v - 32768) / 256;
        };
        double rgb[3];
        SrgbEncoding::FromLab(sample16(0, y, x) * 100.0 / 65535, ab(1), ab(2), rgb);
        for (int i = 0; i < 3; ++i)
          px[2 - i] = uint8_t(std::lround(rgb[i] * 255));
      } else {
        const uint8_t r = sample(0, y, x);
        px[2] = r;
        px[1] = l.colours == 3 ? sample(1, y, x) : r;
        px[0] = l.colours == 3 ? sample(2, y, x) : r;
      }
      if (l.mode != kCmykMode)
        px[3] = l.alpha ? sample(l.colours, y, x) : 255;
    }
  }
  if (l.mode == kCmykMode && !handInks) {
    PixelBufferOps::InksToColors(out);
    for (int y = 0; l.alpha && y < l.height; ++y)
      for (int x = 0; x < l.width; ++x)
        out.mutableRow(y)[4 * x + 3] = sample(l.colours, y, x);
  }
  if (inks)
    *inks = handInks;
  return out;
}
