// Opens one file of every image type the program reads with whichever
// libplumora_platform the loader gives it (and the codecs beside that
// library), and checks that every image type a desktop entry names is one
// of them, and loads the log-in view's web engine plug-in. The install test
// runs it against an installed prefix.
// Usage: installed_codec_probe <work folder> <desktop file> <expected library folder>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cstdio>
#include <dlfcn.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/framework/LibraryPlugins.h"
#include "platform/framework/Text.h"
#include "platform/imageio/EncodedSource.h"
#include "platform/imageio/ImageFormat.h"
#include "platform/imageio/ImageReader.h"
#include "platform/imageio/ImageWriter.h"
#include "platform/imageio/PackBits.h"
#include "sharing/WebEngineView.h"

namespace {

using Id = ImageFormat::Id;

// The desktop's names of the types the program reads.
const struct {
  const char* mime;
  Id format;
} kMimeTypes[] = {
    {"image/jpeg", Id::JPEG},
    {"image/png", Id::PNG},
    {"image/tiff", Id::TIFF},
    {"image/gif", Id::GIF},
    {"image/bmp", Id::BMP},
    {"image/jp2", Id::JPEG2000},
    {"image/x-exr", Id::OpenEXR},
    {"image/x-tga", Id::TGA},
    {"image/x-sgi", Id::SGI},
    {"image/vnd.adobe.photoshop", Id::PSD},
    {"image/vnd.radiance", Id::Radiance},
    {"image/x-xbitmap", Id::XBM},
    {"image/x-macpaint", Id::MacPaint},
    {"image/x-pict", Id::PICT},
    {"application/pdf", Id::PDF},
};

PixelBuffer picture() {
  QImage image(40, 30, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter(&image).fillRect(0, 0, 20, 15, Qt::red);
  return PixelBuffer::FromQImage(image);
}

// A file of the format that the reader should read at 40 x 30 (MacPaint is
// always 576 x 720); empty when none could be made.
std::string makeFile(Id id, const std::string& folder) {
  const ImageFormat::Info& info = ImageFormat::Get(id);
  const std::string path = folder + "/sample." + Split(info.extensions, ";").front();
  std::string bytes;
  switch (id) {
  case Id::Radiance:
    bytes = "#?RADIANCE\nFORMAT=32-bit_rle_rgbe\n\n-Y 30 +X 40\n";
    for (int i = 0; i < 40 * 30; ++i)
      bytes += std::string("\x80\x40\x20\x81", 4);
    break;
  case Id::XBM: {
    std::ostringstream out;
    out << "#define s_width 40\n#define s_height 30\nstatic unsigned char s_bits[] = {\n";
    for (int i = 0; i < 5 * 30; ++i)
      out << (i ? ", " : "") << "0x0f";
    out << " };\n";
    bytes = out.str();
    break;
  }
  case Id::MacPaint: {
    bytes.assign(512, '\0');
    const std::vector<uint8_t> row(72, 0x0F);
    for (int y = 0; y < 720; ++y)
      PackBits::Encode(row.data(), row.size(), bytes);
    break;
  }
  default: {
    std::unique_ptr<ImageWriter> writer = ImageWriter::Create(info.uti, 1);
    if (!writer || !writer->addImage(picture(), PropertyValue::MakeDict()) ||
        !writer->finalize(bytes)) {
      std::printf("FAIL %s: cannot be written (%s)\n", info.name,
                  writer ? writer->lastError().c_str() : "no writer");
      return {};
    }
  }
  }
  std::ofstream(path, std::ios::binary) << bytes;
  return path;
}

// Whether the reader opens the file of the format and decodes its image.
bool opens(Id id, const std::string& folder) {
  const std::string path = makeFile(id, folder);
  if (path.empty())
    return false;
  auto reader = ImageReader::Open(EncodedSource::FromFile(path));
  const PixelBuffer pixels = reader ? reader->decode(0) : PixelBuffer();
  const int width = id == Id::MacPaint ? 576 : 40;
  if (!reader || reader->format() != id || pixels.width() != width) {
    std::printf("FAIL %s: %s\n", ImageFormat::Get(id).name,
                reader ? reader->failureAt(0).c_str() : "the file cannot be read");
    return false;
  }
  std::printf("ok %s\n", ImageFormat::Get(id).name);
  return true;
}

std::string mimeTypes(const std::string& desktopFile) {
  std::ifstream in(desktopFile);
  for (std::string line; std::getline(in, line);)
    if (line.rfind("MimeType=", 0) == 0)
      return line.substr(9);
  return {};
}

} // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: installed_codec_probe <folder> <desktop file> <library folder>\n");
    return 2;
  }
  QGuiApplication app(argc, argv);
  Dl_info where{};
  if (!dladdr(reinterpret_cast<void*>(&ImageReader::Open), &where) || !where.dli_fname ||
      std::filesystem::path(where.dli_fname).parent_path() != std::filesystem::path(argv[3])) {
    std::printf("FAIL the platform library is %s, not the one in %s\n",
                where.dli_fname ? where.dli_fname : "unknown", argv[3]);
    return 1;
  }
  int failed = 0;
  std::vector<Id> read;
  // Camera raw needs a camera's file, and FlashPix has no reader here.
  for (Id id : {Id::JPEG, Id::PNG, Id::TIFF, Id::JPEG2000, Id::GIF, Id::BMP, Id::Radiance,
                Id::OpenEXR, Id::SGI, Id::TGA, Id::PSD, Id::XBM, Id::MacPaint, Id::PDF, Id::PICT})
    if (opens(id, argv[1]))
      read.push_back(id);
    else
      ++failed;
  for (const std::string& type : Split(mimeTypes(argv[2]), ";")) {
    // Folders, and the styles, borders and layouts the program installs.
    if (type.empty() || type == "inode/directory" ||
        type == "application/x-plumora-duvida-oneclick" ||
        type == "application/x-plumora-duvida-border" ||
        type == "application/x-plumora-duvida-layouts")
      continue;
    bool known = false;
    for (const auto& m : kMimeTypes)
      if (type == m.mime)
        known = std::find(read.begin(), read.end(), m.format) != read.end();
    if (!known) {
      std::printf("FAIL the desktop entry names %s, which the program does not open\n",
                  type.c_str());
      ++failed;
    }
  }
  // The log-in view's web engine loads from beside the same library.
  std::string why;
  if (!LibraryPlugins::Entry(WebEngineView::kPluginFolder, WebEngineView::kPluginFile,
                             WebEngineView::kEntryName, &LibraryPlugins::CallAs<void>, &why)) {
    std::printf("FAIL the web engine plug-in does not load: %s\n", why.c_str());
    ++failed;
  }
  return failed == 0 ? 0 : 1;
}
