// The image reader's helper: answers the thumbnail and picture requests of
// the program that started it (ThumbnailHelper), on the connection it was
// handed, until that ends; icon files are read with the program's own icon
// reader.
#include <cstdlib>
#include <cstring>
#include <malloc.h>
#include <new>
#include <string>
#include <sys/types.h>

#include <fcntl.h>

#include "imagefiles/ImageIO.h"
#include "thumbnails/ThumbnailHelper.h"

#if !defined(__SANITIZE_ADDRESS__)
// An allocation refused under the helper's memory bound is told apart from
// a damaged file (the sanitizer keeps its own allocator).
void* operator new(std::size_t size) {
  if (void* p = std::malloc(size ? size : 1))
    return p;
  ThumbnailHelper::NoteAllocationRefused();
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
  return operator new(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  void* p = std::malloc(size ? size : 1);
  if (!p)
    ThumbnailHelper::NoteAllocationRefused();
  return p;
}
void* operator new[](std::size_t size, const std::nothrow_t& n) noexcept {
  return operator new(size, n);
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}
#endif

int main(int argc, char** argv) {
  // Large decoding buffers go back to the system when freed.
  mallopt(M_MMAP_THRESHOLD, 64 << 10);
  pid_t parent = 0;
  bool yield = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], "--parent=", 9) == 0)
      parent = pid_t(std::strtol(argv[i] + 9, nullptr, 10));
    yield = yield || std::strcmp(argv[i], "--yield") == 0;
  }
  // The program reads the user's icon files here, with its own icon reader.
  ImageIO::InstallIconReader();
  if (::fcntl(ThumbnailHelper::kHelperNote, F_GETFD) >= 0)
    ThumbnailHelper::NoteEndingSignals(ThumbnailHelper::kHelperNote);
  return ThumbnailHelper::Serve(ThumbnailHelper::kHelperSocket, ThumbnailHelper::kHelperSocket,
                                parent, yield);
}
