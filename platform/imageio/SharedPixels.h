// Pixel buffers in memory files that another process maps: a helper process
// that decodes for the program makes its large buffers there and hands the
// file over a socket, and the program maps it as a buffer of its own without
// copying a pixel. A file's size is sealed once it is made, so that nothing
// the other side does can take mapped pages away. Safe from any thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/imageio/PixelBuffer.h"

namespace SharedPixels {

// From here on every buffer of at least kLargeBuffer bytes that PixelBuffer
// allocates lives in a memory file (a helper process calls this once).
void UseForLargeBuffers();
bool UsedForLargeBuffers();
inline constexpr std::size_t kLargeBuffer = std::size_t(8) << 20;

// The bytes of memory files that may be live at once (0: no bound); one that
// would pass it is not made.
void SetBudget(std::size_t bytes);
// Whether a memory file was refused for the budget or the system's memory
// since the last call (which clears it).
bool TakeRefused();

// Writable storage of at least bytes in a new memory file (the reserved one
// when it fits); null when none can be made.
std::shared_ptr<uint8_t> Allocate(std::size_t bytes);
// Makes a memory file of bytes ahead of the picture that will need it, its
// pages taken and mapped now: the next Allocate of about its size takes it.
// Its descriptor, borrowed; -1 when none can be made.
int Reserve(std::size_t bytes);

// The memory file the buffer's rows lie in: its descriptor (the buffer's
// own; it stays open while the buffer lives), the offset of data() in it and
// the file's size; false when they lie elsewhere.
bool Find(const PixelBuffer& pixels, int& fd, std::size_t& offset, std::size_t& size);
// The buffer itself when its rows lie in a memory file, else a copy in a new
// one; null when none can be made.
PixelBuffer InMemoryFile(const PixelBuffer& pixels);
// Gives the whole pages of rows begin to end - 1 of an exclusive buffer
// whose rows lie in a memory file's mapping back to the system, for rows
// that are read no more (they read as zeros after); elsewhere (or for a
// buffer others hold) nothing changes.
void LetGo(const PixelBuffer& pixels, int begin, int end);

// A whole memory file another process made, mapped ahead of the answer that
// will use it.
struct Mapping {
  uint64_t device = 0, inode = 0;
  std::size_t size = 0;
  std::shared_ptr<const void> at;
};
// Maps the whole file, taking the descriptor over; empty, with the reason in
// why, when it is no memory file whose size is sealed.
Mapping MapWhole(int fd, std::string& why);

// A buffer over a memory file another process filled: the rows from offset,
// in the mapping known when the file is its own (which is then used up),
// else in a new one. Takes the descriptor over (closed before it returns:
// the mapping keeps the file). Null, with the reason in why, when the file
// is not one whose size is sealed or is too small for the rows stated.
PixelBuffer Map(int fd, int width, int height, PixelBuffer::Layout layout,
                std::ptrdiff_t bytesPerRow, std::size_t offset, std::string& why,
                Mapping* known = nullptr);

} // namespace SharedPixels
