#include "platform/imageio/Jpeg2000Header.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/imageio/ImagePropertyKeys.h"

namespace K = ImagePropertyKeys;
using Verdict = Jpeg2000Header::Verdict;

namespace {

uint64_t BE(const uint8_t* p, int bytes) {
  uint64_t v = 0;
  for (int i = 0; i < bytes; ++i)
    v = v << 8 | p[i];
  return v;
}

uint64_t CeilDiv(uint64_t a, uint64_t b) {
  return (a + b - 1) / b;
}

// A component as the decoder hands it over: its sampling and precision.
struct Component {
  uint64_t dx = 1, dy = 1;
  unsigned precision = 8;
};

// What the header box says of the components the decoder makes of the
// codestream's: a palette box with its mapping box turns them into the
// mapping's channels, each of the palette's precision. False where OpenJPEG
// refuses the box.
bool ApplyHeader(const uint8_t* d, const Jpeg2000Header::Box& header,
                 std::vector<Component>& components, std::string& icc) {
  using Jpeg2000Header::Tag;
  bool imageHeader = false, colour = false;
  std::vector<unsigned> palette; // each channel's precision
  struct Mapping {
    uint64_t component, column;
  };
  std::vector<Mapping> mapping;
  bool mapped = false;
  Jpeg2000Header::Box box;
  for (std::size_t at = header.content; at < header.end; at = box.end) {
    if (!Jpeg2000Header::BoxAt(d, at, header.end, box))
      return false;
    const uint8_t* c = d + box.content;
    const std::size_t size = box.end - box.content;
    if (box.type == Tag("ihdr")) {
      imageHeader = true;
    } else if (box.type == Tag("colr")) {
      if (size < 3)
        return false;
      // Only the first box of a method it knows (an enumerated space, or a
      // restricted profile) counts; one of another method is passed over.
      if (!colour && (c[0] == 1 || c[0] == 2)) {
        colour = true;
        if (c[0] == 2)
          icc.assign(reinterpret_cast<const char*>(c + 3), size - 3);
      }
    } else if (box.type == Tag("pclr")) {
      if (!palette.empty() || size < 3)
        return false;
      const uint64_t entries = BE(c, 2), channels = c[2];
      if (entries == 0 || entries > 1024 || channels == 0 || size < 3 + channels)
        return false;
      uint64_t entryBytes = 0;
      for (uint64_t i = 0; i < channels; ++i) {
        palette.push_back((c[3 + i] & 0x7F) + 1u);
        entryBytes += (palette.back() + 7) / 8;
      }
      if (entries * entryBytes > size - 3 - channels)
        return false;
    } else if (box.type == Tag("cmap")) {
      if (palette.empty() || mapped || size < 4 * palette.size())
        return false;
      mapped = true;
      for (std::size_t i = 0; i < palette.size(); ++i)
        mapping.push_back({BE(c + 4 * i, 2), c[4 * i + 3]});
    }
  }
  if (!imageHeader)
    return false;
  if (!mapped)
    return true;
  std::vector<Component> made;
  for (std::size_t i = 0; i < mapping.size(); ++i) {
    if (mapping[i].component >= components.size() || mapping[i].column >= palette.size())
      return false;
    Component c = components[std::size_t(mapping[i].component)];
    c.precision = palette[i];
    made.push_back(c);
  }
  components = std::move(made);
  return true;
}

} // namespace

bool Jpeg2000Header::BoxAt(const uint8_t* d, std::size_t at, std::size_t end, Box& box) {
  if (at > end || end - at < 8)
    return false;
  uint64_t length = BE(d + at, 4);
  std::size_t header = 8;
  if (length == 1) {
    if (end - at < 16)
      return false;
    length = BE(d + at + 8, 8);
    header = 16;
  } else if (length == 0) {
    length = end - at;
  }
  if (length < header || length > end - at)
    return false;
  box = {at, at + header, at + std::size_t(length), uint32_t(BE(d + at + 4, 4))};
  return true;
}

bool Jpeg2000Header::Find(const uint8_t* d, std::size_t from, std::size_t end, uint32_t type,
                          Box& out) {
  Box box;
  for (std::size_t at = from; BoxAt(d, at, end, box); at = box.end)
    if (box.type == type) {
      out = box;
      return true;
    }
  return false;
}

// The decoder reads the first codestream box, however far into the file other
// boxes put it, after the header box; it allocates by the codestream's SIZ
// segment, whose picture is held to a size and components an image may have,
// and to at least the least a tile takes (a tile-part's SOT and SOD markers)
// for each of its tiles, as a codestream holds every one.
Verdict Jpeg2000Header::Read(const uint8_t* d, std::size_t n, OiioCodec::ImageInfo& info) {
  static const uint8_t signature[] = {0, 0, 0, 12, 'j', 'P', ' ', ' '};
  std::size_t start = 0, end = n;
  Box header;
  bool jp2 = false;
  if (n >= sizeof signature && std::memcmp(d, signature, sizeof signature) == 0) {
    jp2 = true;
    bool found = false, headed = false;
    Box box;
    for (std::size_t at = 0; !found && at < n; at = box.end) {
      if (!BoxAt(d, at, n, box))
        return Verdict::kDamagedOrHuge;
      if (box.type == Tag("jp2h") && !headed) {
        header = box;
        headed = true;
      }
      found = box.type == Tag("jp2c");
      if (found)
        start = box.content, end = box.end;
    }
    if (!found || !headed)
      return Verdict::kDamagedOrHuge;
  }
  static const uint8_t siz[] = {0xFF, 0x4F, 0xFF, 0x51};
  if (end - start < 4 + 38 || std::memcmp(d + start, siz, 4) != 0)
    return Verdict::kDamagedOrHuge;
  const std::size_t p = start + 4;
  const uint64_t x1 = BE(d + p + 4, 4), y1 = BE(d + p + 8, 4), x0 = BE(d + p + 12, 4),
                 y0 = BE(d + p + 16, 4);
  const int64_t w = int64_t(x1) - int64_t(x0), h = int64_t(y1) - int64_t(y0);
  const unsigned count = unsigned(BE(d + p + 36, 2));
  if (w <= 0 || h <= 0 || w > (1 << 20) || h > (1 << 20) || count < 1 || count > 16 ||
      w * h * count > (int64_t(1) << 28) || end - p < 38 + 3 * std::size_t(count))
    return Verdict::kDamagedOrHuge;
  const int64_t tileWidth = int64_t(BE(d + p + 20, 4)), tileHeight = int64_t(BE(d + p + 24, 4));
  const int64_t across = int64_t(x1) - int64_t(BE(d + p + 28, 4)),
                down = int64_t(y1) - int64_t(BE(d + p + 32, 4));
  if (tileWidth <= 0 || tileHeight <= 0 || across <= 0 || down <= 0)
    return Verdict::kDamagedOrHuge;
  const int64_t tiles =
      ((across + tileWidth - 1) / tileWidth) * ((down + tileHeight - 1) / tileHeight);
  constexpr int64_t kLeastTile = 12 + 2;
  if (tiles > int64_t(end - start) / kLeastTile)
    return Verdict::kDamagedOrHuge;
  std::vector<Component> components;
  for (unsigned i = 0; i < count; ++i) {
    const uint8_t* c = d + p + 38 + 3 * i;
    components.push_back({c[1], c[2], (c[0] & 0x7Fu) + 1});
    if (c[1] == 0 || c[2] == 0 || components.back().precision > 31)
      return Verdict::kDamagedOrHuge;
  }
  std::string icc;
  if (jp2 && !ApplyHeader(d, header, components, icc))
    return Verdict::kDamagedOrHuge;
  const int channels = int(components.size());
  if (channels != 1 && channels != 3 && channels != 4)
    return Verdict::kRefused;
  // The plug-in's picture spans every component's samples, each placed by its
  // sampling as the decoder places them.
  uint64_t left = UINT64_MAX, right = 0, top = UINT64_MAX, bottom = 0;
  unsigned precision = 0;
  for (const Component& c : components) {
    const uint64_t cx0 = CeilDiv(x0, c.dx), cy0 = CeilDiv(y0, c.dy);
    left = std::min(left, cx0);
    right = std::max(right, cx0 + (CeilDiv(x1, c.dx) - cx0) * c.dx);
    top = std::min(top, cy0);
    bottom = std::max(bottom, cy0 + (CeilDiv(y1, c.dy) - cy0) * c.dy);
    precision = std::max(precision, c.precision);
  }
  info = {};
  info.width = int(right - left);
  info.height = int(bottom - top);
  info.channels = channels;
  info.bitsPerSample = int(std::min(precision, 16u));
  info.hasAlpha = channels == 4;
  info.layout = OiioCodec::LayoutFor(channels, precision <= 8 ? 8 : 16, false, info.hasAlpha);
  info.properties.set(K::ColorModel,
                      PropertyValue::String(channels == 1 ? K::ColorModelGray : K::ColorModelRGB));
  info.icc = std::move(icc);
  return Verdict::kRead;
}
