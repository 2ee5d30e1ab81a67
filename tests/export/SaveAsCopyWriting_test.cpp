/*
 * Drives the export dialog through to the files it writes and reads them back with independent
 * means: Qt for the pixels, exiv2 for the tags, and the raw bytes. A test normally opens a picture
 * or a layout, aims the dialog, sets its fields, and saves to a queued answer; success is a closed
 * dialog with the file in place, and a refusal is a message with the dialog still open. Since a
 * successful save closes the dialog, each further export asks for the dialog and aims it anew. The
 * later tests change the photo under the open dialog and check that preview, estimate and file
 * agree.
 */
#include <QAbstractItemView>
#include <QApplication>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <cstring>
#include <exiv2/exiv2.hpp>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iostream>
#include <map>
#include <optional>
#include <sys/resource.h>

#include "ExportTestSupport.h"
#include "app/Preferences.h"
#include "document/FolderitemExtensions.h"
#include "effects/color/EffectModuleSepia.h"
#include "effects/fixing/EffectModuleExposure.h"
#include "effects/fixing/EffectModuleSharpen.h"
#include "engine/SharedZevevadOzevaru.h"
#include "export/ExportSource.h"
#include "foundation_bridge/CoreFoundation.h"
#include "imagefiles/ImageFile.h"
#include "imagefiles/ImageIO.h"
#include "platform/coregraphics/DisplayProfile.h"
#include "platform/framework/SpecialFolder.h"
#include "platform/imageio/IccProfile.h"
#include "platform/imagekit/ConvolutionEffect.h"
#include "tests/support/ScratchDisk.h"

namespace {

using SaveAsCopyWritingTest = ExportTest;

// Red grows to the right, green downwards, and blue runs along the diagonal, starting over after
// 256 steps. A picture that is turned, mirrored or cropped wrongly therefore differs in nearly all
// of its pixels, which a plain colour would hide.
PictureRef gradient(int w, int h) {
  PictureRef p = Picture::Create(w, h);
  for (int y = 0; y < h; ++y) {
    QRgb* row = reinterpret_cast<QRgb*>(p->image().scanLine(y));
    for (int x = 0; x < w; ++x)
      row[x] = qRgb(x * 255 / w, y * 255 / h, (x + y) % 256);
  }
  return p;
}

std::string contents(const FolderItemRef& file) {
  std::ifstream in(file->path(), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The resolution exiv2 reads from the file's tags, in pixels per inch; 0 for none.
double taggedResolution(const FolderItemRef& file) {
  auto image = Exiv2::ImageFactory::open(file->NativePath());
  image->readMetadata();
  const Exiv2::ExifData& exif = image->exifData();
  const auto x = exif.findKey(Exiv2::ExifKey("Exif.Image.XResolution"));
  const auto y = exif.findKey(Exiv2::ExifKey("Exif.Image.YResolution"));
  const auto unit = exif.findKey(Exiv2::ExifKey("Exif.Image.ResolutionUnit"));
  // Unit 2 is inches. A missing tag, another unit or two unequal directions count as no
  // resolution, so a half-written set fails the comparison.
  if (x == exif.end() || y == exif.end() || unit == exif.end() || unit->toLong() != 2 ||
      x->toFloat() != y->toFloat())
    return 0;
  return x->toFloat();
}

// The resolution the image reader finds in the file's own fields.
int32_t readResolution(const FolderItemRef& file) {
  ImageFileRef opened = ImageIO::OpenAsImageFile(file, 0);
  ExtendedPictureRef first = opened ? opened->FirstImage() : nullptr;
  return first ? first->HorizontalResolution() : 0;
}

TEST_F(SaveAsCopyWritingTest, TheFileCarriesTheResolutionTheDialogShows) {
  FakeLayouts layouts(gradient(300, 200));
  openPicture(gradient(400, 300));
  int n = 0;
  for (bool metadata : {true, false}) {
    // Without metadata there are no tags to read, but the resolution still has to be in the
    // format's own fields, so that check runs in both rounds.
    Preferences::Value("uploads.IncludeMetaData") = metadata;
    for (int mode = 0; mode < 2; ++mode) {
      for (const auto& [row, extension] :
           {std::pair{0, "jpg"}, std::pair{2, "png"}, std::pair{6, "tif"}}) {
        SCOPED_TRACE(std::string(mode == 0 ? "page " : "photo ") + extension +
                     (metadata ? "" : " without metadata"));
        SaveAsCopy& d = dialog();
        ASSERT_TRUE(mode == 0 ? d.ShowFromLayouts(layouts) : d.ShowFromMainWindowEditor(processor));
        choose(row, 75);
        typeSize(200, 150);
        // The page is proposed at 300; the photo is given 240.
        if (mode == 1)
          d.nRes.setText("240");
        // Read before saving, since the dialog closes once the file is written.
        const double shown = d.nRes.text().toDouble();
        const FolderItemRef file = temp("res" + std::to_string(n++) + "." + extension);
        save(file);
        ASSERT_TRUE(file->Exists());
        if (metadata) {
          EXPECT_EQ(taggedResolution(file), shown);
        }
        EXPECT_EQ(readResolution(file), shown);
      }
    }
  }
}

// A photo file whose own fields state a resolution: the JPEG's JFIF density
// (none when jfif is 0), EXIF resolution tags (none when exif is 0) and
// orientation, or a PNG's pixel size.
struct MarkedPhoto {
  const char* name;
  int jfifX, jfifY, exif, orientation;
  int32_t proposed;
};

FolderItemRef markedPhoto(const FolderItemRef& file, const MarkedPhoto& m) {
  QImage image(60, 40, QImage::Format_RGB32);
  image.fill(qRgb(90, 140, 200));
  // Qt keeps dots per metre; a whole number of them gives back the dots per inch.
  image.setDotsPerMeterX(m.jfifX > 0 ? int(std::lround(m.jfifX / 0.0254)) : 3780);
  // 299 per inch is 11771.65 per metre, stored as 11772, which reads back as 299.01 and so as 299.
  // The fallback for a side of 0 does not survive in a JPEG, whose header is rewritten below.
  image.setDotsPerMeterY(m.jfifY > 0 ? int(std::lround(m.jfifY / 0.0254)) : 3780);
  if (!image.save(QString::fromStdString(file->NativePath())))
    return nullptr;
  if (m.jfifX == 0 && file->Extension() == "jpg") {
    // A JFIF header of density unit 0 states an aspect ratio only.
    std::string bytes = contents(file);
    // The name follows the first six bytes of the file. The explicit length of 5 keeps its closing
    // zero in the comparison, and 20 bytes cover the whole header that is patched here.
    if (bytes.size() < 20 || bytes.compare(6, 5, std::string("JFIF\0", 5)) != 0)
      return nullptr;
    bytes[13] = 0;
    // Both densities are two bytes with the high one first, so this writes 1 by 1.
    bytes[14] = 0, bytes[15] = 1, bytes[16] = 0, bytes[17] = 1;
    // The stream is a temporary that is closed at the end of this statement, so the bytes are on
    // disk before exiv2 opens the file.
    std::ofstream(file->path(), std::ios::binary) << bytes;
  }
  // Orientation 1 is upright and is not written; a photo without tags skips exiv2 altogether.
  if (m.exif > 0 || m.orientation > 1) {
    auto photo = Exiv2::ImageFactory::open(file->NativePath());
    photo->readMetadata();
    Exiv2::ExifData& exif = photo->exifData();
    if (m.exif > 0) {
      exif["Exif.Image.XResolution"] = Exiv2::URational(m.exif, 1);
      exif["Exif.Image.YResolution"] = Exiv2::URational(m.exif, 1);
      // The cast selects exiv2's 16-bit value type, which this tag has in the EXIF standard.
      exif["Exif.Image.ResolutionUnit"] = uint16_t(2);
    }
    if (m.orientation > 1)
      exif["Exif.Image.Orientation"] = uint16_t(m.orientation);
    photo->writeMetadata();
  }
  return file;
}

// The dialog has to propose the file's own resolution, show it in the description of the original,
// and write it into the export. A photo that states none is proposed at 72.
TEST_F(SaveAsCopyWritingTest, APhotoIsProposedAndWrittenAtItsOwnResolution) {
  const MarkedPhoto cases[] = {
      {"jfif299.jpg", 299, 299, 0, 1, 299},
      {"exif240.jpg", 0, 0, 240, 1, 240},
      {"both.jpg", 300, 300, 300, 1, 300},
      {"pixels240.png", 240, 240, 0, 1, 240},
      // Turned a quarter by its orientation: across is the file's down.
      {"turned.jpg", 300, 150, 0, 6, 150},
      {"none.jpg", 0, 0, 0, 1, 72},
  };
  for (const MarkedPhoto& c : cases) {
    SCOPED_TRACE(c.name);
    const FolderItemRef photo = markedPhoto(temp(c.name), c);
    ASSERT_TRUE(photo);
    ASSERT_TRUE(openPhoto(photo->NativePath()));
    SaveAsCopy& d = dialog();
    ASSERT_TRUE(d.ShowFromMainWindowEditor(processor));
    EXPECT_EQ(d.OriginalResolution, c.proposed);
    EXPECT_EQ(d.nRes.text().toInt(), c.proposed);
    EXPECT_NE(d.origInfo.Text().find("@ " + std::to_string(c.proposed) + " pixels/inch"),
              std::string::npos)
        << d.origInfo.Text();
    choose(0, 75);
    // The whole source name goes into the new one, as in written-pixels240.png.jpg, so no export
    // lands on its own source and every case is written as a JPEG.
    const FolderItemRef file = temp(std::string("written-") + c.name + ".jpg");
    save(file);
    ASSERT_TRUE(file->Exists());
    EXPECT_EQ(taggedResolution(file), c.proposed);
    EXPECT_EQ(readResolution(file), c.proposed);
  }
}

// A camera photo of 64 x 48 pixels turned by its orientation, with EXIF,
// GPS, IPTC and an XMP packet that repeats its orientation, size and
// resolution and holds properties of a namespace of its own.
FolderItemRef photoWithXmp(const FolderItemRef& file) {
  QImage image(64, 48, QImage::Format_RGB32);
  image.fill(qRgb(200, 120, 60));
  if (!image.save(QString::fromStdString(file->NativePath())))
    return nullptr;
  // exiv2 refuses a key whose prefix it does not know, so the namespace is registered before
  // Xmp.pdt.Note is used. The registration holds for the process and also serves the reading back.
  Exiv2::XmpProperties::registerNs("http://example.org/plumora-test/", "pdt");
  auto photo = Exiv2::ImageFactory::open(file->NativePath());
  photo->readMetadata();
  Exiv2::ExifData& exif = photo->exifData();
  // A quarter turn: the stored 64 x 48 pixels are a photo of 48 x 64 when upright.
  exif["Exif.Image.Orientation"] = uint16_t(6);
  exif["Exif.Image.Make"] = "Canon";
  exif["Exif.Photo.PixelXDimension"] = uint32_t(64);
  exif["Exif.Photo.PixelYDimension"] = uint32_t(48);
  exif["Exif.GPSInfo.GPSLatitudeRef"] = "S";
  exif["Exif.Image.Artist"] = "Ana Lima, Bo Berg";
  exif["Exif.Image.Copyright"] = "(c) 2009 Ana";
  photo->iptcData()["Iptc.Application2.ObjectName"] = "Harbour";
  Exiv2::XmpData& xmp = photo->xmpData();
  xmp["Xmp.dc.title"] = "lang=x-default Boats at dusk";
  // Each read adds one item. The subject is an unordered bag and the creators an ordered sequence,
  // so both kinds of list pass through the export.
  Exiv2::XmpArrayValue subject(Exiv2::xmpBag);
  subject.read("sky");
  subject.read("sea");
  xmp.add(Exiv2::XmpKey("Xmp.dc.subject"), &subject);
  Exiv2::XmpArrayValue creators(Exiv2::xmpSeq);
  creators.read("Ana Lima");
  creators.read("Bo Berg");
  xmp.add(Exiv2::XmpKey("Xmp.dc.creator"), &creators);
  xmp["Xmp.dc.rights"] = "lang=x-default (c) 2009 Ana";
  // The second assignment adds a language to the first instead of replacing it; the test expects
  // both back.
  xmp["Xmp.dc.rights"] = "lang=de-DE (c) 2009 Ana";
  xmp["Xmp.xmp.Rating"] = "4";
  xmp["Xmp.photoshop.City"] = "Valparaiso";
  xmp["Xmp.pdt.Note"] = "kept as it is";
  xmp["Xmp.tiff.Orientation"] = "6";
  xmp["Xmp.tiff.XResolution"] = "72/1";
  xmp["Xmp.tiff.YResolution"] = "72/1";
  xmp["Xmp.exif.PixelXDimension"] = "64";
  xmp["Xmp.exif.PixelYDimension"] = "48";
  photo->writeMetadata();
  return file;
}

// Each property of the file as exiv2 prints it; absent ones are left out.
std::map<std::string, std::string> readBackTags(const FolderItemRef& file) {
  std::map<std::string, std::string> tags;
  auto image = Exiv2::ImageFactory::open(file->NativePath());
  image->readMetadata();
  for (const Exiv2::Exifdatum& d : image->exifData())
    tags[d.key()] = d.toString();
  for (const Exiv2::Iptcdatum& d : image->iptcData())
    tags[d.key()] = d.toString();
  for (const Exiv2::Xmpdatum& d : image->xmpData()) {
    tags[d.key()] = d.toString();
    // The count is kept beside the text because the text alone is ambiguous: two creators print
    // just as one creator called "Ana Lima, Bo Berg" would.
    tags[d.key() + " items"] = std::to_string(d.count());
  }
  return tags;
}

TEST_F(SaveAsCopyWritingTest, ThePhotosXmpIsWrittenWithWhatTheExportChanged) {
  const FolderItemRef photo = photoWithXmp(temp("camera.jpg"));
  ASSERT_TRUE(photo);
  ASSERT_TRUE(openPhoto(photo->NativePath()));
  int n = 0;
  for (bool metadata : {true, false}) {
    Preferences::Value("uploads.IncludeMetaData") = metadata;
    for (const auto& [row, extension] :
         {std::pair{0, "jpg"}, std::pair{2, "png"}, std::pair{6, "tif"}}) {
      SCOPED_TRACE(std::string(extension) + (metadata ? "" : " without metadata"));
      SaveAsCopy& d = dialog();
      ASSERT_TRUE(d.ShowFromMainWindowEditor(processor));
      choose(row, 75);
      // Twice the upright 48 x 64. New size, resolution and orientation all differ from what the
      // photo's tags say, so a value merely copied is noticed.
      typeSize(96, 128);
      d.nRes.setText("240");
      const FolderItemRef file = temp("xmp" + std::to_string(n++) + "." + extension);
      save(file);
      ASSERT_TRUE(file->Exists());
      // Not const, because the lookups below use the subscript: a tag that is absent yields an
      // empty text and fails its comparison. The check for absence uses count instead.
      std::map<std::string, std::string> tags = readBackTags(file);
      if (!metadata) {
        EXPECT_EQ(tags.count("Xmp.pdt.Note"), 0u);
        EXPECT_EQ(tags.count("Exif.Image.Make"), 0u);
        continue;
      }
      // EXIF, GPS and IPTC as before.
      EXPECT_EQ(tags["Exif.Image.Make"], "Canon");
      EXPECT_EQ(tags["Exif.GPSInfo.GPSLatitudeRef"], "S");
      EXPECT_EQ(tags["Iptc.Application2.ObjectName"], "Harbour");
      // The pixels are written already turned. Keeping the photo's 6 would make a viewer turn them
      // a second time.
      EXPECT_EQ(tags["Exif.Image.Orientation"], "1");
      EXPECT_EQ(tags["Exif.Photo.PixelXDimension"], "96");
      EXPECT_EQ(tags["Exif.Photo.PixelYDimension"], "128");
      // The photo's XMP, with the export's orientation, size and resolution.
      EXPECT_EQ(tags["Xmp.dc.title"], "lang=\"x-default\" Boats at dusk");
      EXPECT_EQ(tags["Xmp.dc.subject"], "sky, sea");
      EXPECT_EQ(tags["Xmp.xmp.Rating"], "4");
      EXPECT_EQ(tags["Xmp.photoshop.City"], "Valparaiso");
      EXPECT_EQ(tags["Xmp.pdt.Note"], "kept as it is");
      EXPECT_EQ(tags["Xmp.tiff.Orientation"], "1");
      EXPECT_EQ(tags["Xmp.tiff.XResolution"], "240/1");
      EXPECT_EQ(tags["Xmp.tiff.YResolution"], "240/1");
      EXPECT_EQ(tags["Xmp.exif.PixelXDimension"], "96");
      EXPECT_EQ(tags["Xmp.exif.PixelYDimension"], "128");
      // What the export leaves as it was keeps every item and language.
      EXPECT_EQ(tags["Xmp.dc.creator"], "Ana Lima, Bo Berg");
      EXPECT_EQ(tags["Xmp.dc.creator items"], "2");
      EXPECT_EQ(tags["Xmp.dc.rights"],
                "lang=\"x-default\" (c) 2009 Ana, lang=\"de-DE\" (c) 2009 Ana");
    }
  }
  // The user's own details replace the artist and the copyright in both.
  Preferences::Value("uploads.IncludeMetaData") = true;
  // Switched on only after the loop, whose checks expect the photo's own creators and rights.
  Preferences::Value("uploads.IncludeMyDetails") = true;
  app().userTagImages = true;
  app().usersFullName = "Cy Dane";
  app().usersContactLink = "cy@example.org";
  app().usersCopyright = "(c) Cy";
  SaveAsCopy& d = dialog();
  ASSERT_TRUE(d.ShowFromMainWindowEditor(processor));
  choose(0, 75);
  const FolderItemRef file = temp("xmp-mine.jpg");
  save(file);
  std::map<std::string, std::string> tags = readBackTags(file);
  EXPECT_EQ(tags["Exif.Image.Artist"], "Cy Dane cy@example.org");
  EXPECT_EQ(tags["Xmp.dc.creator"], "Cy Dane cy@example.org");
  // The replacement has the default language only; the German entry of the photo is gone with the
  // text it translated.
  EXPECT_EQ(tags["Xmp.dc.rights"], "lang=\"x-default\" (c) Cy");
  EXPECT_EQ(tags["Xmp.pdt.Note"], "kept as it is");
}

TEST_F(SaveAsCopyWritingTest, SaveOpensInPicturesThenWhereTheLastExportWent) {
  openPicture(gradient(40, 30));
  const FolderItemRef home = SpecialFolder::UserHome();
  const FolderItemRef pictures = SpecialFolder::Pictures();
  // The test's own home, which it may change.
  ASSERT_EQ(home->NativePath(), temp("home")->NativePath());
  // Both locations are confirmed before the folder is removed with all its contents just below.
  ASSERT_EQ(pictures->NativePath(), home->Child("Pictures")->NativePath());
  // Without a Pictures folder, home.
  std::filesystem::remove_all(pictures->path());
  SaveAsCopy& d = dialog();
  ASSERT_TRUE(d.ShowFromMainWindowEditor(processor));
  // A cancelled save leaves the dialog open, so the same dialog can be asked again after the
  // folder has been put back.
  save(nullptr);
  EXPECT_EQ(initialFolders.back(), home->NativePath());
  std::filesystem::create_directories(pictures->path());
  save(nullptr);
  EXPECT_EQ(initialFolders.back(), pictures->NativePath());
  const FolderItemRef folder = makeFolder("exports");
  save(folder->Child("one.png"));
  ASSERT_TRUE(d.IsClosed());
  // The folder of the last successful export outlasts the dialog that wrote it and takes
  // precedence over Pictures. The cancelled attempts before it left nothing behind.
  ASSERT_TRUE(dialog().ShowFromMainWindowEditor(processor));
  save(nullptr);
  EXPECT_EQ(initialFolders.back(), folder->NativePath());
  dialog().Close();
}

TEST_F(SaveAsCopyWritingTest, TheTypedExtensionDecidesTheKind) {
  openPicture(gradient(400, 300));
  SaveAsCopy* d = &dialog();
  ASSERT_TRUE(d->ShowFromMainWindowEditor(processor));
  // The dialog is set to JPEG while the name typed below ends in png; the name wins.
  choose(0, 75);
  typeSize(200, 100);
  save(temp("chosen.png"));
  EXPECT_TRUE(d->IsClosed());
  const std::string png = contents(temp("chosen.png"));
  ASSERT_GE(png.size(), 8u);
  // A PNG starts with eight signature bytes, of which the second to the fourth spell its name.
  // Looking at the bytes shows that the content changed, not only the extension.
  EXPECT_EQ(png.substr(1, 3), "PNG");
  EXPECT_EQ(QImage(QString::fromStdString(temp("chosen.png")->NativePath())).size(),
            QSize(200, 100));
  // The suggestion was made from the chosen format, before the user typed another extension.
  EXPECT_EQ(suggested.back(), "Picture.jpg");

  d = &dialog();
  ASSERT_TRUE(d->ShowFromMainWindowEditor(processor));
  // The document writer gives the package its own extension's spelling.
  save(temp("Package.PLUMPHOTO"));
  // A photo document is a folder with a Contents folder inside, not a single file.
  EXPECT_TRUE(std::filesystem::is_directory(temp("Package.plumPhoto")->path() / "Contents"));
}

TEST_F(SaveAsCopyWritingTest, APhotoDocumentKeepsTheOriginalAndTheEdits) {
  auto document = openPicture(gradient(400, 300));
  document->Rotation = 1;
  document->Flip = 2;
  document->Crop = true;
  // Offset and size are shares of the picture, not pixels.
  document->CropOffSet = Pair::Create(Variant(0.2), Variant(0.1));
  document->CropSize = Pair::Create(Variant(0.5), Variant(0.6));
  threeEffectsOn();
  SaveAsCopy& d = dialog();
  ASSERT_TRUE(d.ShowFromMainWindowEditor(processor));
  // Row 4 is the photo document.
  choose(4, 75);
  save(temp("copy.plumPhoto"));
  EXPECT_TRUE(d.IsClosed());

  PlumoraDocument copy;
  ASSERT_TRUE(copy.Load(temp("copy.plumPhoto")));
  ASSERT_TRUE(copy.ImageOriginal());
  // The picture is stored as it was opened, neither turned nor cropped. The edits travel beside it
  // as values, so they can still be undone in the copy.
  EXPECT_EQ(copy.ImageOriginal()->Width(), 400);
  EXPECT_EQ(copy.ImageOriginal()->Height(), 300);
  EXPECT_EQ(copy.Rotation, 1);
  EXPECT_EQ(copy.Flip, 2);
  EXPECT_TRUE(copy.Crop);
  EXPECT_DOUBLE_EQ(copy.CropSize->Left.DoubleValue(), 0.5);
  EXPECT_DOUBLE_EQ(copy.CropOffSet->Left.DoubleValue(), 0.2);
  // The effects are held by the processor rather than by the document, so this shows that the
  // export collected them from there.
  EXPECT_EQ(copy.StyleData, processor.StyleData());
  EXPECT_EQ(copy.Name, "copy.plumPhoto");
}

TEST_F(SaveAsCopyWritingTest, ALayoutDocumentHoldsThePageAtTheTargetSize) {
  FakeLayouts layouts(gradient(300, 200));
  SaveAsCopy& d = dialog();
  ASSERT_TRUE(d.ShowFromLayouts(layouts));
  typeSize(300, 400);
  save(temp("page.plumPhoto"));
  EXPECT_EQ(suggested.back(), "Card- One-Two.jpg");
  PlumoraDocument copy;
  ASSERT_TRUE(copy.Load(temp("page.plumPhoto")));
  // A page has no original to keep, so the document holds the finished drawing at the size typed,
  // 300 x 400.
  EXPECT_EQ(copy.ImageOriginal()->Width(), 300);
  EXPECT_EQ(copy.ImageOriginal()->Height(), 400);
  EXPECT_TRUE(
      layouts.selected->drawn->lastHiRes); // the editor's options are left as the dialog set them
  EXPECT_FALSE(layouts.options->isPrinting);
}

TEST_F(SaveAsCopyWritingTest, ATurnedCroppedPhotoMatchesTheReferenceRender) {
  auto document = openPicture(gradient(4000, 3000));
  document->Rotation = 1;
  document->Crop = true;
  document->CropOffSet = Pair::Create(Variant(0.1), Variant(0.1));
  document->CropSize = Pair::Create(Variant(0.8), Variant(0.8));
  threeEffectsOn();
  SaveAsCopy& d = dialog();
  ASSERT_TRUE(d.ShowFromMainWindowEditor(processor));
  const int w = document->Width(), h = document->Height();
  // The quarter turn makes 4000 x 3000 into 3000 x 4000, and the crop keeps 0.8 of each side.
  EXPECT_EQ(w, 2400);
  EXPECT_EQ(h, 3200);
  // PNG loses nothing, which is what allows an exact comparison of pixels below.
  choose(2, 75);
  save(temp("turned.png"));
  ASSERT_TRUE(d.IsClosed());

  // Scaled first and processed second, in the order the export has to keep: sharpening at another
  // size would give other pixels.
  const PictureRef reference = processor.Process(
      SharedZevevadOzevaru::Scale(document->Image(), w, h, SharedZevevadOzevaru::kScaleExact),
      true);
  const QImage written = QImage(QString::fromStdString(temp("turned.png")->NativePath()))
                             .convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(written.size(), QSize(w, h));
  const QImage expected = reference->image().convertToFormat(QImage::Format_RGB32);
  int differing = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      differing += (written.pixel(x, y) & 0xFFFFFF) != (expected.pixel(x, y) & 0xFFFFFF);
  EXPECT_EQ(differing, 0);
}

// A photograph exported at its own size with Exposure and Sharpen: the
// pixels of the file drawn upright, through the exposure curve, then sharpened.
TEST_F(SaveAsCopyWritingTest, AnUprightPhotoRendersAsItsDrawnPixelsThroughTheEffects) {
  const std::string path = matePhoto("Dune.jpg");
  auto document = openPhoto(path);
  ASSERT_TRUE(document);
  auto exposure = std::dynamic_pointer_cast<EffectModuleExposure>(
      processor.ItemVIaID(EffectModuleExposure::kModuleID));
  auto sharpen = std::dynamic_pointer_cast<EffectModuleSharpen>(
      processor.ItemVIaID(EffectModuleSharpen::kModuleID));
  ASSERT_TRUE(exposure && sharpen);
  exposure->Power = 2;
  exposure->Enabled(true);
  sharpen->Enabled(true);
  // Goes to the export's source directly, without the dialog or a file, so a difference can only
  // come from the render.
  auto source = ExportSource::FromProcessor(processor);
  ASSERT_TRUE(source);
  const PictureRef rendered = source->Render(document->Width(), document->Height(), 72);
  ASSERT_TRUE(rendered);

  const PictureRef drawn =
      CoreFoundation::OpenPictureUsingNSImage(FolderItem::FromPath(path), false);
  ASSERT_TRUE(drawn);
  // A deep copy, because the exposure below changes the picture in place and drawn is needed
  // untouched at the end.
  PictureRef expected = Picture::Adopt(drawn->image().copy());
  // The amount equals the Power set above, and the sharpening comes after it as in the stack; the
  // other way round the pixels would not match.
  SharedZevevadOzevaru::Exposure(expected, 2);
  expected = ImageKit::SharpenPicture(*expected);
  ASSERT_EQ(rendered->Width(), expected->Width());
  ASSERT_EQ(rendered->Height(), expected->Height());
  int differing = 0;
  for (int y = 0; y < expected->Height(); ++y)
    for (int x = 0; x < expected->Width(); ++x)
      differing += (rendered->constScanLine(y)[x] & 0xFFFFFFu) !=
                   (expected->constScanLine(y)[x] & 0xFFFFFFu);
  EXPECT_EQ(differing, 0);
  // The render leaves the document's picture as it was opened.
  const PictureRef original = document->ImageOriginal();
  // A sample of every 97th row, compared as four bytes per pixel.
  for (int y = 0; y < original->Height(); y += 97)
    ASSERT_EQ(std::memcmp(original->constScanLine(y), drawn->constScanLine(y),
                          static_cast<size_t>(original->Width()) * 4),
              0);
}

TEST_F(SaveAsCopyWritingTest, ATargetUnderAPixelIsRefusedAndTheDialogStays) {
  openPicture(gradient(400, 300));
  SaveAsCopy& d = dialog();
  ASSERT_TRUE(d.ShowFromMainWindowEditor(processor));
  typeSize(0, 100);
  // The file dialog gets a valid answer; it is the size that is refused, so no file may appear
  // under that name.
  save(temp("none.jpg"));
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], "Saving the picture failed with no reason as to why");
  EXPECT_FALSE(temp("none.jpg")->Exists());
  EXPECT_FALSE(d.IsClosed());

  // The dialog stayed open after the refusal and is used again. 40000 is past the longest side of
  // 30000.
  typeSize(40000, 100);
  save(temp("huge.jpg"));
  EXPECT_EQ(messages.size(), 2u);
  EXPECT_FALSE(d.IsClosed());

  FakeLayouts layouts(gradient(30, 20));
  // The open dialog is aimed at a page without being closed first, and the same refusal holds for
  // it. The messages add up over the three attempts.
  ASSERT_TRUE(SaveAsCopy::Instance().ShowFromLayouts(layouts));
  typeSize(100, 0);
  save(temp("page.jpg"));
  EXPECT_EQ(messages.size(), 3u);
  EXPECT_FALSE(temp("page.jpg")->Exists());
}

TEST_F(SaveAsCopyWritingTest, ACancelledOrRefusedFileLeavesTheDialogOpen) {
  openPicture(gradient(400, 300));
  SaveAsCopy& d = dialog();
  ASSERT_TRUE(d.ShowFromMainWindowEditor(processor));
  save(nullptr);
  EXPECT_FALSE(d.IsClosed());
  // Cancelling is the user's own choice and brings up no message.
  EXPECT_TRUE(dialogs.empty());

  // A folder already has the chosen name, so it cannot be written as a file; this does bring up a
  // message.
  save(makeFolder("taken.jpg"));
  EXPECT_FALSE(d.IsClosed());
  EXPECT_EQ(dialogs.size(), 1u);
}

TEST_F(SaveAsCopyWritingTest, AFailedWriteLeavesTheOldFileWholeAndTheDialogOpen) {
  openPicture(gradient(400, 300));
  SaveAsCopy& d = dialog();
  ASSERT_TRUE(d.ShowFromMainWindowEditor(processor));
  const FolderItemRef old = makeFile("kept.xyz", "the old bytes");
  save(old);
  ASSERT_EQ(messages.size(), 1u);
  // Searching backwards from position 0 can only match at the start, so this checks how the
  // message begins and leaves the rest open.
  EXPECT_EQ(messages[0].rfind("Unable to save the image to the file \"kept.xyz\"", 0), 0u);
  // The earlier content has to survive a failed write byte for byte.
  EXPECT_EQ(contents(old), "the old bytes");
  EXPECT_FALSE(d.IsClosed());
}

// A page written to a disk that fills up, or past a size limit: the message
// names the folder and why, nothing of the file is left, the dialog stays.
TEST_F(SaveAsCopyWritingTest, AWriteTheDiskCannotTakeSaysWhyAndLeavesNothing) {
  FakeLayouts layouts(gradient(300, 200));
  const std::string advice =
      "Unable to save the image to the file \"page.png\"\n\nPlease check and make sure that you "
      "are trying to save to a disk or folder that has enough space and one that you can write "
      "to. The folder \"";
  const struct {
    const char* what;
    bool fullDisk;
    const char* why;
  } cases[] = {{"a full disk", true, "there is no space left on the disk"},
               {"a size limit", false, "the file is too large"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QTemporaryDir place;
    const FolderItemRef folder = FolderItem::FromPath(place.filePath("Pictures").toStdString());
    ASSERT_TRUE(folder->CreateAsFolder());
    // Declared after the temporary directory, so it is destroyed first, before that directory is
    // removed.
    ScratchDisk disk(folder->NativePath(), ScratchDisk::Full);
    // Where such a disk cannot be set up the case is skipped with a note on the error stream; the
    // size limit is still tested.
    if (c.fullDisk && !disk.Available()) {
      std::cerr << "skipped: " << disk.Why() << "\n";
      continue;
    }
    if (c.fullDisk) {
      ASSERT_TRUE(disk.Spoil());
    }
    const auto held = [&] {
      std::vector<std::string> names;
      for (const auto& e : std::filesystem::directory_iterator(folder->path()))
        names.push_back(e.path().filename().string());
      return names;
    };
    // Listed after the disk was prepared, so whatever that left in the folder counts as having
    // been there before. A partial or temporary file of the export would show up as an extra name.
    const std::vector<std::string> before = held();
    SaveAsCopy& d = dialog();
    ASSERT_TRUE(d.ShowFromLayouts(layouts));
    choose(2, 75);
    // Large enough that the PNG exceeds the 16 KB allowed in the second case.
    typeSize(1200, 1600);
    messages.clear();
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // By default this signal ends the process when a write passes the limit. Ignored, it lets the
    // write fail with an error the program can report.
    const auto handler = std::signal(SIGXFSZ, SIG_IGN);
    if (!c.fullDisk) {
      rlimit small = saved;
      // Only the soft limit is lowered; the hard one stays, so the old value can be set again
      // without special rights. The limit holds for the whole process, which is why it is lifted
      // right after the save.
      small.rlim_cur = 16 * 1024;
      ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    }
    save(folder->Child("page.png"));
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, handler);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], advice + FolderitemExtensions::RelativePath(folder) +
                               "\" could not be written: " + c.why + ".");
    EXPECT_EQ(held(), before);
    EXPECT_FALSE(d.IsClosed());
    // The failure left the dialog open, so it is closed by hand before the next case and before
    // the folder goes away.
    d.Close();
  }
}

TEST_F(SaveAsCopyWritingTest, CancelClosesAndWritesNothing) {
  openPicture(gradient(40, 30));
  SaveAsCopy& d = dialog();
  ASSERT_TRUE(d.ShowFromMainWindowEditor(processor));
  d.CancelButton_Action();
  EXPECT_TRUE(d.IsClosed());
  // The file dialog records a suggestion whenever it is asked, so an empty list means it never
  // was.
  EXPECT_TRUE(suggested.empty());
}

// Return and Escape reach the dialog's buttons from whichever field has the focus.
TEST_F(SaveAsCopyWritingTest, ReturnSavesAndEscapeCancels) {
  openPicture(gradient(40, 30));
  SaveAsCopy& d = dialog();
  ASSERT_TRUE(d.ShowFromMainWindowEditor(processor));
  d.activateWindow();
  // Keyboard focus belongs to the active window, so the dialog is activated and waited for before
  // any key is sent.
  QApplication::setActiveWindow(&d);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&d, 2000));
  EXPECT_TRUE(d.saveButton.Default) << "drawn as the default button";
  d.nWidth.setFocus();
  saveAnswers.push_back(nullptr); // the user cancels the file dialog
  // Sent to the width field rather than to a button, so the key has to find its way from the field
  // to Save.
  QTest::keyClick(&d.nWidth, Qt::Key_Return);
  ASSERT_EQ(suggested.size(), 1u) << "Return pressed Save";
  EXPECT_FALSE(d.IsClosed());
  QTest::keyClick(&d.nWidth, Qt::Key_Escape);
  EXPECT_TRUE(d.IsClosed()) << "Escape pressed Cancel";
  // Still one: Escape closed the dialog without asking for a file again.
  EXPECT_EQ(suggested.size(), 1u);
}

// An open list takes Return and Escape for itself: Return chooses the row,
// Escape closes the list; neither reaches the dialog's buttons.
TEST_F(SaveAsCopyWritingTest, KeysInAnOpenListStayInTheList) {
  openPicture(gradient(40, 30));
  // The last key sent and the row expected after it. Two steps down lead from row 0 to row 2;
  // Return and Enter keep it, and Escape falls back to row 0.
  const struct {
    Qt::Key last;
    int row;
  } cases[] = {{Qt::Key_Return, 2}, {Qt::Key_Enter, 2}, {Qt::Key_Escape, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.last);
    SaveAsCopy& d = dialog();
    ASSERT_TRUE(d.ShowFromMainWindowEditor(processor));
    d.activateWindow();
    QApplication::setActiveWindow(&d);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d, 2000));
    d.format.setCurrentIndex(0);
    d.format.setFocus();
    QTest::keyClick(&d.format, Qt::Key_Space);
    ASSERT_TRUE(d.format.view()->isVisible()) << "the list is open";
    for (Qt::Key key : {Qt::Key_Down, Qt::Key_Down, c.last}) {
      // Looked up anew for each key, because an open list takes the focus away from the box that
      // opened it.
      QWidget* target = QApplication::focusWidget();
      ASSERT_TRUE(target);
      QTest::keyClick(target, key);
    }
    EXPECT_FALSE(d.format.view()->isVisible());
    EXPECT_EQ(d.format.currentIndex(), c.row);
    EXPECT_TRUE(suggested.empty()) << "the key pressed Save";
    EXPECT_FALSE(d.IsClosed()) << "the key pressed Cancel";
    // With the list closed the keys reach the buttons again.
    saveAnswers.push_back(nullptr);
    QTest::keyClick(&d.format, Qt::Key_Return);
    EXPECT_EQ(suggested.size(), 1u);
    // Emptied so that the next case again starts from no file dialog at all.
    suggested.clear();
    QTest::keyClick(&d.format, Qt::Key_Escape);
    EXPECT_TRUE(d.IsClosed());
  }
}

} // namespace

namespace {

// The render the editor would show of the document now: its preview through both stacks.
void renderPreview(plumoraProcessorLite& processor, PlumoraDocument& document) {
  // The previews are made again first, since a crop or a turn changes the base. A clone of the
  // base is processed, which leaves the base itself without effects.
  document.GeneratePreviews(640, 480);
  document.PreviewAfter = processor.Process(document.PreviewBase->Clone(), true);
}

// The number of pixels of two pictures of one size that differ.
int differingPixels(const QImage& a, const QImage& b) {
  // Pictures of different size give -1, which no test takes for equal, and are never read pixel by
  // pixel.
  if (a.size() != b.size())
    return -1;
  const QImage x = a.convertToFormat(QImage::Format_RGB32);
  const QImage y = b.convertToFormat(QImage::Format_RGB32);
  int n = 0;
  for (int j = 0; j < x.height(); ++j)
    for (int i = 0; i < x.width(); ++i)
      n += (x.pixel(i, j) & 0xFFFFFF) != (y.pixel(i, j) & 0xFFFFFF);
  return n;
}

// The number of pixels of the written file that differ from the whole photo
// the processor's stacks make of the document at its size.
int differingFromTheWholePhoto(plumoraProcessorLite& processor, PlumoraDocument& document,
                               const FolderItemRef& file) {
  // The full-size counterpart of the preview: the document's picture at its own size, then both
  // stacks.
  const PictureRef expected = processor.Process(
      SharedZevevadOzevaru::Scale(document.Image(), document.Width(), document.Height(),
                                  SharedZevevadOzevaru::kScaleExact),
      true);
  return differingPixels(QImage(QString::fromStdString(file->NativePath())), expected->image());
}

} // namespace

// The photo changes under the open dialog (effects, a crop, a turn) and the
// editor renders it: told of it, the dialog's preview, estimate and target
// follow, and Save writes the new state, also when it is pressed before the
// dialog's turn to follow has come.
TEST_F(SaveAsCopyWritingTest, AChangedPhotoIsWhatThePreviewShowsAndSaveWrites) {
  const struct {
    const char* name;
    std::function<void(PlumoraDocument&)> change;
  } changes[] = {
      {"effects", [this](PlumoraDocument&) { threeEffectsOn(); }},
      {"a crop",
       [](PlumoraDocument& d) {
         d.Crop = true;
         d.CropOffSet = Pair::Create(Variant(0.1), Variant(0.2));
         d.CropSize = Pair::Create(Variant(0.5), Variant(0.6));
       }},
      {"a turn", [](PlumoraDocument& d) { d.Rotation = 1; }},
  };
  int n = 0;
  for (const auto& c : changes) {
    // Each change is tried twice: once with the event loop run before saving, so the dialog can
    // follow, and once with Save pressed straight after the notice.
    for (const bool savedAtOnce : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (savedAtOnce ? ", saved at once" : ""));
      // Clears the effects of an earlier round, which would otherwise be part of this one.
      processor.Reset();
      auto document = openPicture(gradient(400, 300));
      renderPreview(processor, *document);
      SaveAsCopy& d = dialog();
      ASSERT_TRUE(d.ShowFromMainWindowEditor(processor));
      choose(2, 75);
      // Holding the old source keeps its address in use, so a different pointer later proves that
      // a new copy was made.
      const ExportSourceRef before = d.EstimateRequest().source;

      c.change(*document);
      renderPreview(processor, *document);
      SaveAsCopy::SourceChanged(processor);
      if (!savedAtOnce) {
        QCoreApplication::processEvents();
        EXPECT_NE(d.EstimateRequest().source, before) << "the estimate follows";
        // The crop makes the target 200 x 180 and the turn 300 x 400, so a target that did not
        // follow is noticed in both.
        EXPECT_EQ(d.Size.TargetWidth(), document->Width());
        EXPECT_EQ(d.Size.TargetHeight(), document->Height());
        EXPECT_EQ(d.nWidth.text().toInt(), document->Width());
        ASSERT_TRUE(d.tempFrame);
        // The same placement the dialog uses for its preview, so that the expected picture is
        // scaled to exactly the same size and can be compared pixel by pixel.
        const SaveAsCopy::Placement p =
            SaveAsCopy::PreviewPlacement(d.PreviewArea.width(), d.PreviewArea.height(),
                                         d.Size.TargetWidth(), d.Size.TargetHeight());
        const PictureRef shown = SharedZevevadOzevaru::Scale(
            document->PreviewAfter, p.width, p.height, SharedZevevadOzevaru::kScaleExact);
        EXPECT_EQ(differingPixels(d.tempFrame->image(), shown->image()), 0)
            << "the preview follows";
      }
      const FolderItemRef file = temp("followed" + std::to_string(n++) + ".png");
      save(file);
      ASSERT_TRUE(d.IsClosed());
      EXPECT_EQ(differingFromTheWholePhoto(processor, *document, file), 0)
          << "Save writes the photo as it is now";
    }
  }
}

// With the bottom layer shown in the editor (its preview the bottom stack
// alone), the dialog's preview is still the whole photo that Save writes:
// the top layer's sepia over the bottom one.
TEST_F(SaveAsCopyWritingTest, ThePreviewIsTheWholePhotoWhateverLayerTheEditorShows) {
  processor.Reset();
  auto document = openPicture(gradient(400, 300));
  processor.ChangeStack(0);
  // Switched on in stack 0, the upper of the two layers.
  processor.ItemVIaID(EffectModuleSepia::kModuleID)->Enabled(true);
  // As ChangeStack leaves it, without a canvas to redraw.
  processor.CurrentStack = 1;
  document->GeneratePreviews(640, 480);
  // What the editor shows of the bottom layer, whose stack has nothing on.
  document->PreviewAfter = SharedZevevadOzevaru::Clone(document->PreviewBase);
  SaveAsCopy& d = dialog();
  ASSERT_TRUE(d.ShowFromMainWindowEditor(processor));
  choose(2, 75);
  ASSERT_TRUE(d.tempFrame);
  const SaveAsCopy::Placement p = SaveAsCopy::PreviewPlacement(
      d.PreviewArea.width(), d.PreviewArea.height(), d.Size.TargetWidth(), d.Size.TargetHeight());
  // Brings a picture to the preview's size, so that both candidates below are compared on equal
  // terms.
  const auto shownAt = [&](const PictureRef& picture) {
    return SharedZevevadOzevaru::Scale(picture, p.width, p.height,
                                       SharedZevevadOzevaru::kScaleExact)
        ->image();
  };
  const PictureRef whole = processor.Process(document->PreviewBase->Clone(), true);
  EXPECT_EQ(differingPixels(d.tempFrame->image(), shownAt(whole)), 0) << "the whole photo";
  // More than half of the pixels must differ. A few would not be enough to tell the sepia photo
  // from the plain layer with certainty.
  EXPECT_GT(differingPixels(d.tempFrame->image(), shownAt(document->PreviewAfter)),
            p.width * p.height / 2)
      << "not the layer the editor shows";
  const FolderItemRef file = temp("whole.png");
  save(file);
  ASSERT_TRUE(d.IsClosed());
  EXPECT_EQ(differingFromTheWholePhoto(processor, *document, file), 0)
      << "Save writes the whole photo";
}

// A render of the photo that changed nothing leaves the dialog on what it
// copied, its estimate running on; a render of another processor is not its.
TEST_F(SaveAsCopyWritingTest, ARenderThatChangesNothingKeepsWhatTheDialogCopied) {
  auto document = openPicture(gradient(400, 300));
  SaveAsCopy& d = dialog();
  ASSERT_TRUE(d.ShowFromMainWindowEditor(processor));
  const ExportEstimateRequest before = d.EstimateRequest();
  // Other preview sizes make a new render but change neither effects, crop nor turn.
  document->GeneratePreviews(320, 240);
  SaveAsCopy::SourceChanged(processor);
  plumoraProcessorLite other;
  // This processor has no part in the open dialog, so its notice must pass without effect.
  SaveAsCopy::SourceChanged(other);
  QCoreApplication::processEvents();
  EXPECT_EQ(d.EstimateRequest().source, before.source);
  // An unchanged generation means that no new estimate was asked for, so the running one can still
  // deliver its answer.
  EXPECT_EQ(d.EstimateRequest().generation, before.generation);
}

// A closed dialog keeps nothing of the photo or the page it was aimed at: its
// copies, its preview and the estimate's render go.
TEST_F(SaveAsCopyWritingTest, AClosedDialogLetsWhatItCopiedGo) {
  FakeLayouts layouts(gradient(300, 200));
  openPicture(gradient(400, 300));
  for (int mode = 0; mode < 2; ++mode) {
    SCOPED_TRACE(mode == 0 ? "page" : "photo");
    SaveAsCopy& d = dialog();
    ASSERT_TRUE(mode == 0 ? d.ShowFromLayouts(layouts) : d.ShowFromMainWindowEditor(processor));
    // A weak pointer sees the copy without keeping it alive. The request it was taken from is a
    // temporary and is gone after this line.
    const std::weak_ptr<const ExportSource> copied = d.EstimateRequest().source;
    // The estimate's render made and kept.
    EXPECT_TRUE(QTest::qWaitFor([&] { return d.Filesize != SaveAsCopy::kCalculating(); }, 20000));
    d.Close();
    // Checked directly after the close, with no events run in between: neither the worker nor its
    // cached render may still hold the source.
    EXPECT_TRUE(copied.expired());
    EXPECT_FALSE(d.tempFrame);
  }
}

namespace {

// A screen's profile for the case; none again after it, however it ends.
struct ScreenProfile {
  explicit ScreenProfile(const std::string& icc) { DisplayProfile::SetForTesting(icc); }
  // Clearing the profile in the destructor also covers a failed ASSERT, which returns from the
  // middle of a test and would otherwise leave the profile to the tests after it.
  ~ScreenProfile() { DisplayProfile::SetForTesting(""); }
};

// A screen with a profile of its own (Adobe RGB): the preview shows the photo
// as the editor's canvas does, converted to it; the file written stays sRGB.
TEST_F(SaveAsCopyWritingTest, ThePreviewFollowsTheScreensProfileAndTheFileStaysSrgb) {
  const QRgb red = qRgb(220, 40, 40);
  PictureRef photo = Picture::Create(400, 300);
  photo->image().fill(red);
  openPicture(photo);
  // Optional, so that the profile can be lifted before the end of the test.
  std::optional<ScreenProfile> adobe(IccProfile::AdobeRGB());
  // One pixel through the canvas's own conversion gives the colour the preview has to show.
  QImage one(1, 1, QImage::Format_RGB32);
  one.fill(red);
  const QRgb onCanvas = DisplayProfile::ForScreen(one).pixel(0, 0);
  // If the profile barely changed this red, the comparison below could not tell a converted
  // preview from an unconverted one.
  ASSERT_GT(std::abs(qRed(onCanvas) - qRed(red)), 20) << "the profile converts the red";
  SaveAsCopy& d = dialog();
  ASSERT_TRUE(d.ShowFromMainWindowEditor(processor));
  // Taken from the widget as it is painted, because the conversion belongs to the display and not
  // to the picture behind it.
  const QImage shown = d.PreviewArea.grab().toImage().convertToFormat(QImage::Format_RGB32);
  const QRgb middle = shown.pixel(shown.width() / 2, shown.height() / 2);
  // The three channels together may be off by 3, which leaves room for rounding but not for the
  // shift checked above.
  EXPECT_LE(std::abs(qRed(middle) - qRed(onCanvas)) + std::abs(qGreen(middle) - qGreen(onCanvas)) +
                std::abs(qBlue(middle) - qBlue(onCanvas)),
            3)
      << std::hex << middle << " shown, " << onCanvas << " on the canvas";
  choose(2, 100);
  save(temp("red.png"));
  // Lifted only after the save, so the file was written while the screen's profile was in force
  // and must still hold 220, 40, 40.
  adobe.reset();
  const QImage written(QString::fromStdString(temp("red.png")->NativePath()));
  ASSERT_FALSE(written.isNull());
  const QRgb inFile = written.pixel(written.width() / 2, written.height() / 2);
  EXPECT_EQ(qRed(inFile), qRed(red));
  EXPECT_EQ(qGreen(inFile), qGreen(red));
  EXPECT_EQ(qBlue(inFile), qBlue(red));
}

} // namespace
