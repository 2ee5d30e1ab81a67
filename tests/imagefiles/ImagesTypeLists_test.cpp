#include <gtest/gtest.h>

#include "imagefiles/ImagesReadableMac.h"
#include "imagefiles/ImagesWritableMac.h"
#include "platform/framework/Text.h"

namespace {

struct Row {
  const char *name, *extensions, *macType;
};

void expectRows(const std::vector<FileTypeRef>& types, const std::vector<Row>& rows) {
  ASSERT_EQ(types.size(), rows.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(types[i]->Name, rows[i].name);
    EXPECT_EQ(types[i]->Extensions, rows[i].extensions) << rows[i].name;
    EXPECT_EQ(types[i]->MacType, rows[i].macType) << rows[i].name;
    EXPECT_EQ(types[i]->MacCreator, "") << rows[i].name;
    EXPECT_TRUE(types[i]->IsRegistered()) << rows[i].name;
  }
}

} // namespace

TEST(ImagesReadableMac, RowsAndAll) {
  ImagesReadableMac::Build();
  expectRows(ImagesReadableMac::Types(), {{"Raw Images", "dng;cr2;crw;orf;nef;srf;mrw;raf;dcr", ""},
                                          {"Radience", "hdr", ""},
                                          {"FlashPix", "fpx;fpix", ""},
                                          {"Encapsulated PostScript", "eps", ""},
                                          {"MacPaint", "pnt;pntg;mac", "PNTG"},
                                          {"xBitmap Image", "xbm", ""},
                                          {"Mac OS X Icon", "icns", ""},
                                          {"Windows Icon", "ico", ""}});
  EXPECT_EQ(ImagesReadableMac::All(), "Raw Images;Radience;FlashPix;Encapsulated PostScript;"
                                      "MacPaint;xBitmap Image;Mac OS X Icon;Windows Icon;");
  EXPECT_TRUE(FileType::RegisteredNamed("Radience"));
}

TEST(ImagesWritableMac, RowsAccessorsAndAll) {
  ImagesWritableMac::Build();
  expectRows(ImagesWritableMac::Types(), {{"JPEG image", "jpg;jpe;jpeg", "JPEG"},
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
                                          {"ILM OpenEXR", "exr", ""}});
  const std::vector<FileTypeRef> accessors = {
      ImagesWritableMac::Jpeg(), ImagesWritableMac::JPEG2000(), ImagesWritableMac::WindowsBitmap(),
      ImagesWritableMac::PNG(),  ImagesWritableMac::PDF(),      ImagesWritableMac::Duvidahop(),
      ImagesWritableMac::GIF(),  ImagesWritableMac::TIFF(),     ImagesWritableMac::PICT(),
      ImagesWritableMac::SGI(),  ImagesWritableMac::TGA()};
  for (size_t i = 0; i < accessors.size(); ++i)
    EXPECT_EQ(accessors[i], ImagesWritableMac::Types()[i]);
  EXPECT_EQ(ImagesWritableMac::Jpeg(), ImagesWritableMac::Jpeg());
  EXPECT_EQ(ImagesWritableMac::All(),
            "JPEG image;JPEG 2000 image;Windows bitmap image;PNG image;PDF document;Adobe "
            "Duvidahop document;GIF Image;TIFF image;PICT image;Silicon Graphics image;TGA "
            "image;ILM OpenEXR;");
}

TEST(ImagesTypeLists, FiltersJoinWithoutEmptyElements) {
  const std::string both = ImagesReadableMac::All() + ImagesWritableMac::All();
  EXPECT_EQ(CountFields(both, ";"), 21) << "20 names, each followed by \";\"";
  EXPECT_EQ(NthField(both, ";", 9), "JPEG image");
  FileTypeRef border = FileType::Create();
  border->Name = "Plumora Duvida Border";
  border->Extensions = "plumBorder";
  const std::string filter = border + ImagesReadableMac::All() + ImagesWritableMac::All();
  EXPECT_EQ(filter.rfind("Plumora Duvida Border;Raw Images;", 0), 0u);
  EXPECT_EQ(filter.find(";;"), std::string::npos);
  EXPECT_TRUE(border->IsRegistered());
}

// The export dialog's format menu, in its order.
TEST(ImagesWritableMac, ExportMenuOrder) {
  const std::vector<FileTypeRef> menu = {
      ImagesWritableMac::Jpeg(),         ImagesWritableMac::JPEG2000(),  ImagesWritableMac::PNG(),
      ImagesWritableMac::PDF(),          ImagesWritableMac::Duvidahop(), ImagesWritableMac::TIFF(),
      ImagesWritableMac::WindowsBitmap()};
  std::vector<std::string> names;
  for (const FileTypeRef& t : menu)
    names.push_back(t->Name);
  EXPECT_EQ(names, (std::vector<std::string>{"JPEG image", "JPEG 2000 image", "PNG image",
                                             "PDF document", "Adobe Duvidahop document",
                                             "TIFF image", "Windows bitmap image"}));
}

TEST(FileType, AssigningAFieldWithdrawsTheRegistration) {
  FileTypeRef t = FileType::Create();
  t->Name = "Test type";
  EXPECT_EQ(t->ToText(), "Test type");
  EXPECT_TRUE(t->IsRegistered());
  t->Extensions = "tst";
  EXPECT_FALSE(t->IsRegistered());
  EXPECT_EQ("a" + t, "a;Test type");
  EXPECT_TRUE(t->IsRegistered());
  EXPECT_EQ(t + std::string(";b;"), "Test type;b;");
}
