// Our side of the thumbnail row, a whole process as vipsthumbnail is: opens
// each file as the browser does (ImageIO::OpenAsImageFile, mode 2: the
// 256-pixel thumbnail) and writes the thumbnail's pixels as a binary PPM into
// the output folder, the file's name with ".ppm".
//   pd_thumbnail_tool <output folder> <file> ...
#include <cstdio>
#include <filesystem>
#include <string>

#include "imagefiles/ImageIO.h"
#include "platform/coregraphics/CGImage.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s <output folder> <file> ...\n", argv[0]);
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  int failed = 0;
  for (int i = 2; i < argc; ++i) {
    ImageFileRef opened = ImageIO::OpenAsImageFile(FolderItem::FromPath(argv[i]), 2);
    const PixelBuffer px = opened && opened->ThumbNail && opened->ThumbNail->handle
                               ? CGImageGetPixelBuffer(opened->ThumbNail->handle)
                               : PixelBuffer();
    if (px.isNull() || px.layout() != PixelBuffer::Layout::BGRX8) {
      std::fprintf(stderr, "%s: no thumbnail\n", argv[i]);
      ++failed;
      continue;
    }
    const std::string name = std::filesystem::path(argv[i]).filename().string() + ".ppm";
    FILE* out = std::fopen((folder / name).c_str(), "wb");
    if (!out) {
      ++failed;
      continue;
    }
    std::fprintf(out, "P6\n%d %d\n255\n", px.width(), px.height());
    std::string row(static_cast<size_t>(px.width()) * 3, '\0');
    for (int y = 0; y < px.height(); ++y) {
      const uint8_t* p = px.row(y);
      for (int x = 0; x < px.width(); ++x) {
        row[static_cast<size_t>(x) * 3] = static_cast<char>(p[x * 4 + 2]);
        row[static_cast<size_t>(x) * 3 + 1] = static_cast<char>(p[x * 4 + 1]);
        row[static_cast<size_t>(x) * 3 + 2] = static_cast<char>(p[x * 4]);
      }
      std::fwrite(row.data(), 1, row.size(), out);
    }
    std::fclose(out);
  }
  return failed == 0 ? 0 : 1;
}
