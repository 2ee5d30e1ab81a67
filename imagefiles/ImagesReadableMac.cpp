#include "imagefiles/ImagesReadableMac.h"

#include "imagefiles/ImagesTypeTable.h"

namespace ImagesReadableMac {

namespace {

constexpr ImagesTypeTable::Row kRows[] = {
    {"Raw Images", "dng;cr2;crw;orf;nef;srf;mrw;raf;dcr", ""},
    {"Radience", "hdr", ""},
    {"FlashPix", "fpx;fpix", ""},
    {"Encapsulated PostScript", "eps", ""},
    {"MacPaint", "pnt;pntg;mac", "PNTG"},
    {"xBitmap Image", "xbm", ""},
    {"Mac OS X Icon", "icns", ""},
    {"Windows Icon", "ico", ""},
};

ImagesTypeTable::Store& store() {
  static ImagesTypeTable::Store s(kRows);
  return s;
}

} // namespace

void Build() {
  store().Types();
}

std::string All() {
  return "Raw Images;Radience;FlashPix;Encapsulated PostScript;MacPaint;xBitmap Image;"
         "Mac OS X Icon;Windows Icon;";
}

const std::vector<FileTypeRef>& Types() {
  return store().Types();
}

void TearDown() {
  store().TearDown();
}

} // namespace ImagesReadableMac
