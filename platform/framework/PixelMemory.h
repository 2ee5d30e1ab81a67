// Storage for large pictures and pixel buffers: 2 MiB aligned, in huge pages,
// and kept for the next picture of the same size when one is let go, so that
// a render that makes and drops photo-sized pictures one after another pays
// for fresh pages (faulted in and cleared by the system) once, as smaller
// pictures do through the heap. At most two blocks are kept, the larger
// ones when more are let go; a request no kept block serves (of its size, or
// up to half as large again) first gives every kept block back.
#pragma once

#include <QImage>
#include <cstddef>

namespace PixelMemory {

// Below this size the heap serves, and Allocate returns nullptr.
constexpr std::size_t kLargeBlock = std::size_t(8) << 20;

// At least bytes, uninitialised (a kept block holds old pixels); nullptr when
// bytes is below kLargeBlock or the memory is not there.
void* Allocate(std::size_t bytes);
// Gives back what Allocate returned for the same bytes.
void Free(void* block, std::size_t bytes);
// Gives every kept block back to the system.
void ReleaseKept();
// The bytes kept now, for tests.
std::size_t KeptBytes();

// A Format_RGB32 image of width x height whose pixels (uninitialised) live in
// such a block, given back when the image's last copy goes; a null image when
// it is too small for one (the caller makes an ordinary image then).
QImage LargeImage(int width, int height);

} // namespace PixelMemory
