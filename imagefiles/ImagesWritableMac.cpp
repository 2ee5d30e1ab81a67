#include "imagefiles/ImagesWritableMac.h"

#include "imagefiles/ImagesTypeTable.h"

namespace ImagesWritableMac {

namespace {

constexpr ImagesTypeTable::Row kRows[] = {
    {"JPEG image", "jpg;jpe;jpeg", "JPEG"},
    {"JPEG 2000 image", "jp2", ""},
    {"Windows bitmap image", "bmp", ""},
    {"PNG image", "png", "PNGf"},
    {"PDF document", "pdf", ""},
    {"Adobe Duvidahop document", "psd", ""},
    {"GIF Image", "gif", ""},
    {"TIFF image", "tif;tiff", "TIFF"},
    {"PICT image", "pct;pict;pic", "PICT"},
    {"Silicon Graphics image", "sgi", ".SGI"},
    {"TGA image", "tga;targa", "TPIC"},
    {"ILM OpenEXR", "exr", ""},
};

ImagesTypeTable::Store& store() {
  static ImagesTypeTable::Store s(kRows);
  return s;
}

FileTypeRef row(size_t i) {
  return store().Types()[i];
}

} // namespace

void Build() {
  store().Types();
}

std::string All() {
  return "JPEG image;JPEG 2000 image;Windows bitmap image;PNG image;PDF document;Adobe Duvidahop "
         "document;GIF Image;TIFF image;PICT image;Silicon Graphics image;TGA image;ILM OpenEXR;";
}

FileTypeRef Jpeg() {
  return row(0);
}
FileTypeRef JPEG2000() {
  return row(1);
}
FileTypeRef WindowsBitmap() {
  return row(2);
}
FileTypeRef PNG() {
  return row(3);
}
FileTypeRef PDF() {
  return row(4);
}
FileTypeRef Duvidahop() {
  return row(5);
}
FileTypeRef GIF() {
  return row(6);
}
FileTypeRef TIFF() {
  return row(7);
}
FileTypeRef PICT() {
  return row(8);
}
FileTypeRef SGI() {
  return row(9);
}
FileTypeRef TGA() {
  return row(10);
}

const std::vector<FileTypeRef>& Types() {
  return store().Types();
}

void TearDown() {
  store().TearDown();
}

} // namespace ImagesWritableMac
