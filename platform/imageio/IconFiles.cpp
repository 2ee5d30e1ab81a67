/*
 * Holds one process-wide reader function and puts size and result checks around each call to it.
 */
#include "platform/imageio/IconFiles.h"

#include <atomic>

namespace IconFiles {

namespace {

std::atomic<Reader> installed{nullptr};

} // namespace

void Install(Reader reader) {
  installed.store(reader, std::memory_order_release);
}

bool Installed() {
  return installed.load(std::memory_order_acquire) != nullptr;
}

bool Read(const EncodedSource& source, const char* kind, std::vector<PixelBuffer>& pictures,
          std::string& why) {
  pictures.clear();
  why.clear();
  // Loaded once, so that the null test and the call below see the same pointer even if Install
  // runs between them.
  const Reader reader = installed.load(std::memory_order_acquire);
  if (!reader) {
    why = std::string("this program has no reader of ") + kind + " files installed";
    return false;
  }
  if (source.length() > kMaxFileBytes) {
    why = std::string("the file is larger than any ") + kind + " file this program opens";
    return false;
  }
  if (!reader(source.bytes(), pictures) || pictures.empty()) {
    // A reader that fails may have added pictures already; the caller gets none.
    pictures.clear();
    why = std::string("the file's ") + kind + " data is damaged";
    return false;
  }
  return true;
}

} // namespace IconFiles
