// Building blocks of the per-pixel kit operations: rows fetched once on the
// calling thread (so that any thread may write them), the mask rule, and
// 256-entry channel tables.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "platform/framework/ParallelRows.h"
#include "platform/framework/Picture.h"

namespace ImageKit {

// The depths the kit's operations accept.
inline bool AcceptsDepth(const Picture& p) {
  return p.Depth() == 24 || p.Depth() == 32;
}
// A mask the kit can read for picture: nil or of the same size.
inline bool MaskFits(const Picture& picture, const Picture* mask) {
  return !mask || (mask->Width() == picture.Width() && mask->Height() == picture.Height());
}
// What the kit objects ask of their arguments: a source of an accepted depth and a fitting mask.
inline bool Usable(const PictureRef& source, const PictureRef& mask = nullptr) {
  return source && AcceptsDepth(*source) && MaskFits(*source, mask.get());
}

class WritableRows {
public:
  explicit WritableRows(Picture& p)
      : base_(p.image().bits()), stride_(static_cast<size_t>(p.image().bytesPerLine())) {}
  Pixel32* operator[](int y) const { return reinterpret_cast<Pixel32*>(base_ + y * stride_); }

private:
  uchar* base_;
  size_t stride_;
};

class ReadableRows {
public:
  explicit ReadableRows(const Picture& p)
      : base_(p.image().constBits()), stride_(static_cast<size_t>(p.image().bytesPerLine())) {}
  const Pixel32* operator[](int y) const {
    return reinterpret_cast<const Pixel32*>(base_ + y * stride_);
  }

private:
  const uchar* base_;
  size_t stride_;
};

// out = f(in) for every pixel of source written to target (which may be
// source itself); with a mask, black takes f's result and white keeps in.
template <typename F>
void MapPixels(const Picture& source, Picture& target, const Picture* mask, F f) {
  const WritableRows out(target); // first: a shared target detaches before source is read
  const ReadableRows in(source);
  const std::optional<ReadableRows> m = mask ? std::optional(ReadableRows(*mask)) : std::nullopt;
  const int w = source.Width();
  ParallelRows(source.Height(), [&](int begin, int end) {
    for (int y = begin; y < end; ++y) {
      const Pixel32* s = in[y];
      Pixel32* o = out[y];
      if (m) {
        const Pixel32* mr = (*m)[y];
        for (int x = 0; x < w; ++x)
          o[x] = maskMixPixel(f(s[x]), s[x], maskValue(mr[x]));
      } else {
        for (int x = 0; x < w; ++x)
          o[x] = f(s[x]);
      }
    }
  });
}

using ChannelTable = std::array<uint8_t, 256>;
struct ChannelTables {
  ChannelTable red, green, blue;
};
// The same table for the three channels.
inline ChannelTables SameTables(const ChannelTable& t) {
  return {t, t, t};
}

// Every channel through its table, from source into target (may be source).
void ApplyTables(const Picture& source, Picture& target, const ChannelTables& tables,
                 const Picture* mask);

// A channel table for each grey of a mask.
using TablesByGrey = std::array<ChannelTable, 256>;
// Every channel of source through the table the mask's grey there picks, into
// target (may be source); mask of source's size.
void ApplyTablesByGrey(const Picture& source, Picture& target, const TablesByGrey& tables,
                       const Picture& mask);

// round(x / 255) for 0 <= x <= 255 * 255, which is (x + 127) / 255 there (no
// such x / 255 ends in a half), in a form that vectorises.
constexpr uint32_t Div255(uint32_t x) {
  const uint32_t v = x + 128;
  return (v + (v >> 8)) >> 8;
}

// n pixels of the exact mask mix (maskMixPixel): out[i] mixes effect[i]
// (where the grey of mask[i] is black) with source[i] (where it is white).
// out may be effect or source.
void MaskMixRow(const Pixel32* effect, const Pixel32* source, const Pixel32* mask, Pixel32* out,
                int n);
// The same mix of one colour with source[i] through a mask of one byte a
// pixel (the grey itself).
void ColourMixRow(Pixel32 colour, const Pixel32* source, const uint8_t* mask, Pixel32* out, int n);
// out[j] = in[n - 1 - j] for every j below n; in and out do not overlap.
void ReverseBytes(const uint8_t* in, uint8_t* out, int n);

} // namespace ImageKit
