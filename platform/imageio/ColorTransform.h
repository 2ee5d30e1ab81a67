// A Little CMS transform of pixels from one profile to another, made once per
// pair of profiles and layout and kept for every picture that needs it: the
// embedded profile of a file's picture to the working space (sRGB, or its
// tone curve for grey) as the picture is decoded, the working space to a
// screen's profile as a photo is drawn. Applying one splits the rows over the
// cores. Safe to use from several threads at once.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/imageio/PixelBuffer.h"

class ColorTransform {
public:
  // What the pixels of a buffer hold: the colours its layout says (grey or
  // RGB), or, in a colour layout without alpha, CMYK inks (0 no ink) in the
  // order C, M, Y, K of its bytes (8 bits) or words (16 bits).
  enum class Content { Colors, Inks };

  // The transform of pixels of that layout and content from profile `from` to
  // profile `to` (the working space when empty; the same layout comes out,
  // colours in place of inks). Null when there is nothing to do (both are the
  // working space, or the same), and null with the reason in why when a
  // profile cannot be used: a damaged profile, one of other colours than the
  // pixels, a transform Little CMS cannot build.
  static std::shared_ptr<const ColorTransform> Get(std::string_view from, std::string_view to,
                                                   PixelBuffer::Layout layout, Content content,
                                                   std::string* why);
  // From the file's profile to the working space.
  static std::shared_ptr<const ColorTransform> ToWorkingSpace(std::string_view from,
                                                              PixelBuffer::Layout layout,
                                                              Content content, std::string* why) {
    return Get(from, {}, layout, content, why);
  }

  // The pixels converted in their own storage, which the caller hands over as
  // its only holder (a decoder's fresh buffer); into a new buffer when its
  // storage is shared all the same. A buffer of another layout than the
  // transform's comes back as it is.
  PixelBuffer applyInPlace(PixelBuffer pixels) const;
  // Rows of pixels of the transform's layout, from in to out (which may be the same).
  void apply(const uint8_t* in, std::ptrdiff_t inBytesPerRow, uint8_t* out,
             std::ptrdiff_t outBytesPerRow, int width, int height) const;

  PixelBuffer::Layout layout() const { return layout_; }

  ~ColorTransform();
  ColorTransform(const ColorTransform&) = delete;
  ColorTransform& operator=(const ColorTransform&) = delete;

  // Transforms the cache keeps, and the bytes of their profiles it keeps at
  // most beside the newest; the oldest used goes first.
  static constexpr int kCached = 16;
  static constexpr std::size_t kCachedProfileBytes = std::size_t(32) << 20;
  // Drops every kept transform (tests count how often one is made).
  static void ClearCache();
  // How many transforms were made since the program started.
  static int MadeCount();

  // Little CMS's objects and the tables made of them (ColorTransform.cpp).
  struct State;

private:
  ColorTransform(std::unique_ptr<State> state, PixelBuffer::Layout layout, Content content);

  std::unique_ptr<State> state_;
  PixelBuffer::Layout layout_;
  Content content_;
};
