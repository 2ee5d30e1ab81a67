#include "platform/imageio/CodecPlugins.h"

#include <dlfcn.h>
#include <filesystem>
#include <map>
#include <mutex>
#include <string_view>

#include "platform/framework/System.h"
#include "platform/imageio/OiioCodec.h"
#include "platform/imageio/PdfDecoder.h"

namespace {

// Each plug-in's function is called through a pointer of its own type: a call
// through another function type is undefined, even where the results agree.
template <class Table> const void* callAs(void* symbol) {
  return reinterpret_cast<const Table* (*)()>(symbol)();
}

const void* callEntry(const char* entryName, void* symbol) {
  if (std::string_view(entryName) == OiioCodec::kEntryName)
    return callAs<OiioCodec::Entry>(symbol);
  if (std::string_view(entryName) == PdfDecoder::kEntryName)
    return callAs<PdfDecoder::Entry>(symbol);
  return nullptr;
}

struct Loaded {
  const void* entry = nullptr;
  std::string why;
};

Loaded load(const char* file, const char* entryName) {
  Loaded l;
  Dl_info self{};
  std::error_code ec;
  if (!::dladdr(reinterpret_cast<void*>(&CodecPlugins::Entry), &self) || !self.dli_fname) {
    l.why = "the platform library's own folder is unknown";
    return l;
  }
  const std::filesystem::path lib = std::filesystem::canonical(self.dli_fname, ec);
  if (ec) {
    l.why = "the platform library's own folder is unknown";
    return l;
  }
  const std::filesystem::path path = lib.parent_path() / "plumora-duvida" / "codecs" / file;
  void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* error = ::dlerror();
    l.why = error ? error : "cannot load " + path.string();
    return l;
  }
  void* symbol = ::dlsym(handle, entryName);
  l.entry = symbol ? callEntry(entryName, symbol) : nullptr;
  if (!l.entry)
    l.why = path.string() + " has no " + entryName;
  return l;
}

} // namespace

const void* CodecPlugins::Entry(const char* file, const char* entryName, std::string* error) {
  static std::mutex mutex;
  static std::map<std::string, Loaded> loaded;
  std::lock_guard lock(mutex);
  auto it = loaded.find(file);
  if (it == loaded.end()) {
    it = loaded.emplace(file, load(file, entryName)).first;
    if (!it->second.entry)
      System::DebugLog(std::string("The codec ") + file + " cannot be loaded: " + it->second.why);
  }
  if (!it->second.entry && error)
    *error = std::string("the codec ") + file + " cannot be loaded: " + it->second.why;
  return it->second.entry;
}

// The OpenImageIO codec's functions, through its plug-in.

namespace {
const OiioCodec::Entry* oiio(std::string* error) {
  return static_cast<const OiioCodec::Entry*>(
      CodecPlugins::Entry(OiioCodec::kPluginFile, OiioCodec::kEntryName, error));
}
} // namespace

bool OiioCodec::Probe(EncodedSource& source, const std::string& plugin, int maxImages,
                      std::vector<ImageInfo>& images, std::string* error) {
  const Entry* c = oiio(error);
  return c && c->probe(source, plugin, maxImages, images, error);
}

PixelBuffer OiioCodec::Decode(EncodedSource& source, const std::string& plugin, int index,
                              std::string* error) {
  const Entry* c = oiio(error);
  return c ? c->decode(source, plugin, index, error) : PixelBuffer();
}

bool OiioCodec::Write(const std::string& plugin, const std::vector<OutputImage>& images,
                      std::string& out, std::string* error) {
  const Entry* c = oiio(error);
  return c && c->write(plugin, images, out, error);
}

// The PDF reader's functions, through its plug-in.

namespace {
const PdfDecoder::Entry* pdf() {
  return static_cast<const PdfDecoder::Entry*>(
      CodecPlugins::Entry(PdfDecoder::kPluginFile, PdfDecoder::kEntryName, nullptr));
}
} // namespace

bool PdfDecoder::Pages(const EncodedSource& source, int maxPages, std::vector<PageSize>& out) {
  out.clear();
  const Entry* c = pdf();
  return c && c->pages(source, maxPages, out);
}

PixelBuffer PdfDecoder::Render(const EncodedSource& source, int page) {
  const Entry* c = pdf();
  return c ? c->render(source, page) : PixelBuffer();
}
