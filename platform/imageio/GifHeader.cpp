#include "platform/imageio/GifHeader.h"

#include <string>

#include "platform/imageio/ImagePropertyKeys.h"

namespace K = ImagePropertyKeys;
using Verdict = GifHeader::Verdict;

namespace {

// The screens the plug-in paints, whose whole canvas it allocates.
constexpr uint64_t kMaxCanvas = uint64_t(1) << 27;

constexpr uint8_t kExtension = 0x21, kImage = 0x2C, kTrailer = 0x3B;
constexpr uint8_t kComment = 0xFE, kApplication = 0xFF;

unsigned LE16(const uint8_t* p) {
  return unsigned(p[0] | p[1] << 8);
}

// Bytes of the file read in order; ok turns false at the first read past its end.
struct Walk {
  const uint8_t* d;
  std::size_t n;
  std::size_t at = 0;
  bool ok = true;

  const uint8_t* take(std::size_t bytes) {
    if (!ok || bytes > n - at) {
      ok = false;
      return nullptr;
    }
    at += bytes;
    return d + at - bytes;
  }
  // The colour table a field's flags announce, skipped; whether there is one.
  bool table(uint8_t flags) {
    if (!(flags & 0x80))
      return false;
    take(std::size_t(3) << ((flags & 7) + 1));
    return true;
  }
  // Sub-blocks up to their empty one, each handed to each (its length, then
  // its bytes).
  template <class Each> void blocks(Each each) {
    for (;;) {
      const uint8_t* length = take(1);
      if (!length || *length == 0 || !take(*length))
        return;
      each(length);
    }
  }
};

} // namespace

Verdict GifHeader::Read(const uint8_t* d, std::size_t n, int maxImages,
                        std::vector<OiioCodec::ImageInfo>& frames) {
  frames.clear();
  if (n < 13 || d[0] != 'G' || d[1] != 'I' || d[2] != 'F')
    return Verdict::kRefused;
  const unsigned width = LE16(d + 6), height = LE16(d + 8);
  if (width == 0 || height == 0 || uint64_t(width) * height > kMaxCanvas)
    return Verdict::kDamagedOrHuge;
  Walk w{d, n, 13};
  const bool global = w.table(d[10]);
  while (w.ok && int(frames.size()) < maxImages) {
    OiioCodec::ImageInfo frame;
    std::string comment;
    int loops = -1;
    const uint8_t* record = w.take(1);
    while (record && *record == kExtension) {
      const uint8_t* code = w.take(1);
      // What the plug-in keeps of a block: the last piece of a comment, and
      // the count of an application's block of three bytes.
      w.blocks([&](const uint8_t* block) {
        if (*code == kComment)
          comment.assign(reinterpret_cast<const char*>(block + 1), *block);
        else if (*code == kApplication && *block == 3)
          loops = int(block[3] << 8 | block[2]);
      });
      record = w.take(1);
    }
    if (!record || *record != kImage)
      break; // the trailer, a block of no kind, or the end of the file
    const uint8_t* descriptor = w.take(9);
    const bool local = descriptor && w.table(descriptor[8]);
    const uint8_t* codeSize = w.take(1);
    if (!codeSize || *codeSize > 8 || (!local && !global))
      break;
    w.blocks([](const uint8_t*) {});
    if (!w.ok)
      break;
    frame.width = int(width);
    frame.height = int(height);
    frame.channels = 4;
    frame.bitsPerSample = 8;
    frame.hasAlpha = true;
    frame.layout = OiioCodec::LayoutFor(4, 8, false, true);
    if (!comment.empty())
      frame.properties.group(K::TIFFGroup)
          .set(K::TIFFImageDescription, PropertyValue::String(comment));
    frame.properties.set(K::ColorModel, PropertyValue::String(K::ColorModelRGB));
    frame.properties.set(K::IsIndexed, PropertyValue::Bool(true));
    if (loops >= 0)
      frame.properties.group(K::GIFGroup).set(K::GIFLoopCount, PropertyValue::Int32(loops));
    frames.push_back(std::move(frame));
    // A frame without pixels leaves its data unread, where the next
    // frame's blocks are looked for.
    if (LE16(descriptor + 4) == 0 || LE16(descriptor + 6) == 0)
      break;
  }
  return frames.empty() ? Verdict::kRefused : Verdict::kRead;
}
