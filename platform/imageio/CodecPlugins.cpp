/*
 * Forwards the calls of the OpenImageIO, TIFF and PDF codecs to function tables that live in
 * plug-ins. Each method asks a small typed helper for its codec's table, the helper asks
 * CodecPlugins::Entry, and the method calls through what comes back. A plug-in that cannot be
 * loaded gives a null table, which the methods turn into false or an empty PixelBuffer.
 */
#include "platform/imageio/CodecPlugins.h"

#include <mutex>
#include <set>
#include <string_view>

#include "platform/framework/LibraryPlugins.h"
#include "platform/framework/System.h"
#include "platform/imageio/OiioCodec.h"
#include "platform/imageio/PdfDecoder.h"
#include "platform/imageio/TiffCodec.h"

namespace {

// Picks the CallAs instance for the table type that belongs to this entry name, compared as text.
// A new codec needs its line here, or Entry refuses its name.
LibraryPlugins::Call callOf(const char* entryName) {
  if (std::string_view(entryName) == OiioCodec::kEntryName)
    return &LibraryPlugins::CallAs<OiioCodec::Entry>;
  if (std::string_view(entryName) == TiffCodec::kEntryName)
    return &LibraryPlugins::CallAs<TiffCodec::Entry>;
  if (std::string_view(entryName) == PdfDecoder::kEntryName)
    return &LibraryPlugins::CallAs<PdfDecoder::Entry>;
  return nullptr;
}

} // namespace

const void* CodecPlugins::Entry(const char* file, const char* entryName, std::string* error) {
  // Stands as the reason when callOf does not know the name, since the loader is then skipped.
  std::string why = std::string("no codec has the entry ") + entryName;
  const LibraryPlugins::Call call = callOf(entryName);
  const void* entry = call ? LibraryPlugins::Entry("codecs", file, entryName, call, &why) : nullptr;
  if (!entry) {
    // Each file is logged once per process, however many pictures ask for it, while error is
    // filled at every failure.
    static std::mutex mutex;
    static std::set<std::string> told;
    if (std::lock_guard lock(mutex); told.insert(file).second)
      System::DebugLog(std::string("The codec ") + file + " cannot be loaded: " + why);
    if (error)
      *error = std::string("the codec ") + file + " cannot be loaded: " + why;
  }
  return entry;
}

// The OpenImageIO codec's functions, through its plug-in.

namespace {
const OiioCodec::Entry* oiio(std::string* error) {
  // The cast is unchecked: the entry name must be the one callOf pairs with this table type.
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

// The TIFF codec's functions, through its plug-in.

namespace {
const TiffCodec::Entry* tiff(std::string* error) {
  return static_cast<const TiffCodec::Entry*>(
      CodecPlugins::Entry(TiffCodec::kPluginFile, TiffCodec::kEntryName, error));
}
} // namespace

bool TiffCodec::Probe(const EncodedSource& source, int maxImages, std::vector<ImageInfo>& images,
                      std::string* error) {
  // Emptied before the plug-in is asked for, so a failed load leaves no entries of an earlier
  // call.
  images.clear();
  const Entry* c = tiff(error);
  return c && c->probe(source, maxImages, images, error);
}

PixelBuffer TiffCodec::Decode(const EncodedSource& source, int index, std::string* error,
                              bool* inks) {
  // Set first because decode is not reached when the plug-in fails to load.
  if (inks)
    *inks = false;
  const Entry* c = tiff(error);
  return c ? c->decode(source, index, error, inks) : PixelBuffer();
}

// The PDF reader's functions, through its plug-in.

namespace {
// Pages and Render have no error parameter, so a failed load is explained in the system log alone.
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
