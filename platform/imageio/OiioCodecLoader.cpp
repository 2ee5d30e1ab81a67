// The program's side of the OpenImageIO codec plug-in: loaded by absolute
// path, from beside this library, on the first call that needs it.
#include <dlfcn.h>
#include <filesystem>
#include <mutex>

#include "platform/framework/System.h"
#include "platform/imageio/OiioCodec.h"

namespace {

// Returns null with the reason in why. The handle is not closed, because the table and its
// functions live in the plug-in.
const OiioCodec::Entry* load(std::string& why) {
  Dl_info self{};
  // The address of a function in this library leads to the file it was loaded from.
  if (!::dladdr(reinterpret_cast<void*>(&OiioCodec::Probe), &self) || !self.dli_fname) {
    why = "the platform library's own folder is unknown";
    return nullptr;
  }
  std::error_code ec;
  // Resolves symbolic links, so the plug-in is looked for beside the real file.
  const std::filesystem::path lib = std::filesystem::canonical(self.dli_fname, ec);
  if (ec) {
    why = "the platform library's own folder is unknown";
    return nullptr;
  }
  const std::filesystem::path path = lib.parent_path() / OiioCodec::kPluginFile;
  // Unresolved symbols fail here instead of at a later call, and the plug-in's symbols, some named
  // like the functions below, stay out of the global scope.
  void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    // Read at once, since dlerror reports the latest failure and then clears it.
    const char* error = ::dlerror();
    why = error ? error : "cannot load " + path.string();
    return nullptr;
  }
  auto entry = reinterpret_cast<OiioCodec::EntryFunction>(::dlsym(handle, OiioCodec::kEntryName));
  const OiioCodec::Entry* codec = entry ? entry() : nullptr;
  if (!codec)
    why = path.string() + " has no " + OiioCodec::kEntryName;
  return codec;
}

// The loaded codec, or nullptr with the reason in error; loaded once.
const OiioCodec::Entry* codec(std::string* error) {
  static std::once_flag once;
  static const OiioCodec::Entry* entry = nullptr;
  static std::string why;
  // A failure is remembered like a success: later calls get null and the same reason, without
  // another try.
  std::call_once(once, [] {
    entry = load(why);
    if (!entry)
      System::DebugLog("The OpenImageIO codec cannot be loaded: " + why);
  });
  if (!entry && error)
    *error = "the OpenImageIO codec cannot be loaded: " + why;
  return entry;
}

} // namespace

bool OiioCodec::Probe(EncodedSource& source, const std::string& plugin, int maxImages,
                      std::vector<ImageInfo>& images, std::string* error) {
  const Entry* c = codec(error);
  // Without a codec the result is false and error holds the loading failure.
  return c && c->probe(source, plugin, maxImages, images, error);
}

PixelBuffer OiioCodec::Decode(EncodedSource& source, const std::string& plugin, int index,
                              std::string* error) {
  const Entry* c = codec(error);
  return c ? c->decode(source, plugin, index, error) : PixelBuffer();
}

bool OiioCodec::Write(const std::string& plugin, const std::vector<OutputImage>& images,
                      std::string& out, std::string* error) {
  const Entry* c = codec(error);
  return c && c->write(plugin, images, out, error);
}
