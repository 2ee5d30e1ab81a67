// The thumbnail helper: answers the thumbnail requests of the program that
// started it (ThumbnailHelper), on the connection it was handed, until that
// ends.
#include <cstdlib>
#include <cstring>
#include <malloc.h>
#include <string>
#include <sys/types.h>

#include "thumbnails/ThumbnailHelper.h"

int main(int argc, char** argv) {
  // Large decoding buffers go back to the system when freed.
  mallopt(M_MMAP_THRESHOLD, 64 << 10);
  pid_t parent = 0;
  for (int i = 1; i < argc; ++i)
    if (std::strncmp(argv[i], "--parent=", 9) == 0)
      parent = pid_t(std::strtol(argv[i] + 9, nullptr, 10));
  return ThumbnailHelper::Serve(ThumbnailHelper::kHelperSocket, ThumbnailHelper::kHelperSocket,
                                parent);
}
