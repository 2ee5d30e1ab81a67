/*
 * Checks what a document does to its original picture: the size worked out from Crop, Orientation,
 * Rotation and Flip must agree with the picture that SetOrientation or Image really makes. Located
 * pictures carry their coordinates in the pixel colours, so a test can tell which source pixel
 * came out where. Later tests cover previews, a document with no original, and documents made from
 * a file, whose camera orientation must count the same on creating and on loading.
 */
#include <QImage>
#include <filesystem>
#include <gtest/gtest.h>

#include "DocumentTestSupport.h"
#include "document/InternalFileTypes.h"
#include "document/PlumoraDocument.h"
#include "metadata/CGImageProperties.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/Pixels.h"
#include "platform/imageio/ImagePropertyKeys.h"
#include "platform/imageio/ImageWriter.h"

namespace {

// Each pixel tells where it came from: red x / 16, green y / 16, blue 77.
PictureRef located(int w, int h) {
  // The steps of 16 keep a width of 4000 unambiguous: the last column gives 3999 / 16 = 249, below
  // the wrap at 256.
  QImage img(w, h, QImage::Format_RGB32);
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<QRgb*>(img.scanLine(y));
    for (int x = 0; x < w; ++x)
      row[x] = qRgb((x / 16) & 255, (y / 16) & 255, 77);
  }
  return Picture::FromQImage(img);
}

Pixel32 px(const PictureRef& p, int x, int y) {
  return p->constScanLine(y)[x];
}

// A 60 by 20 JPEG, red in its left sixth, tagged with the orientation.
FolderItemRef writeTagged(const QTemporaryDir& dir, const std::string& name, int orientation) {
  QImage img(60, 20, QImage::Format_RGB32);
  img.fill(qRgb(0, 0, 255));
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 10; ++x)
      img.setPixel(x, y, qRgb(255, 0, 0));
  auto writer = ImageWriter::Create("public.jpeg", 1);
  PropertyValue props = PropertyValue::MakeDict();
  props.set(ImagePropertyKeys::Orientation, PropertyValue::Int32(orientation));
  const FolderItemRef file = ItemIn(dir, name);
  // A null result means that the writer could not be made, or refused the image or the file;
  // callers assert it first.
  if (!writer || !writer->addImage(PixelBuffer::FromQImage(img), props) ||
      !writer->finalizeToFile(file->NativePath()))
    return nullptr;
  return file;
}

struct Shape {
  int crop, orientation, rotation, flip;
  int width, height;
};

} // namespace

TEST(PlumoraDocumentImages, ShownSizeFollowsCropOrientationRotationAndFlip) {
  auto doc = std::make_shared<MemoryDocument>(located(4000, 3000));
  // The crop keeps 0.8 of both sides, so 4000 by 3000 becomes 3200 by 2400; a quarter turn then
  // swaps them to 2400 by 3200. Orientation 1 and Rotation 1 together swap twice and end at 4000
  // by 3000.
  const Shape shapes[] = {
      {0, 0, 0, 0, 4000, 3000}, {1, 0, 0, 0, 3200, 2400}, {0, 1, 0, 0, 3000, 4000},
      {0, 1, 1, 0, 4000, 3000}, {0, 0, 2, 0, 4000, 3000}, {0, 0, 0, 1, 4000, 3000},
      {0, 0, 3, 0, 3000, 4000}, {1, 0, 1, 2, 2400, 3200}, {0, 7, 9, 5, 4000, 3000},
  };
  for (const Shape& s : shapes) {
    doc->Crop = s.crop;
    doc->Orientation = s.orientation;
    doc->Rotation = s.rotation;
    doc->Flip = s.flip;
    EXPECT_EQ(doc->Width(), s.width) << s.crop << s.orientation << s.rotation << s.flip;
    EXPECT_EQ(doc->Height(), s.height) << s.crop << s.orientation << s.rotation << s.flip;
    // Width and Height are the size of what Image gives.
    PictureRef shown = doc->SetOrientation(doc->ImageOriginal()->Clone());
    // SetOrientation covers the crop and the rotation as well, so its result must have the full
    // shown size. It gets a clone because it may hand back the very picture it was given.
    EXPECT_EQ(shown->Width(), s.width);
    EXPECT_EQ(shown->Height(), s.height);
  }
}

TEST(PlumoraDocumentImages, CropCutsFromTheOffsetAndOrientationShowsTheMiddle) {
  auto doc = std::make_shared<MemoryDocument>(located(4000, 3000));
  doc->Crop = true;
  PictureRef image = doc->Image();
  ASSERT_EQ(image->Width(), 3200);
  // The crop starts a tenth in from the left and the top: 4000 * 0.1 = 400 and 3000 * 0.1 = 300.
  EXPECT_EQ(px(image, 0, 0), px(located(4000, 3000), 400, 300));
  EXPECT_NE(image.get(), doc->ImageOriginal().get()); // a new picture

  doc->Crop = false;
  doc->Orientation = 1;
  image = doc->Image();
  ASSERT_EQ(image->Width(), 3000);
  ASSERT_EQ(image->Height(), 4000);
  // Scaled by 4/3 to cover 3000 by 4000, centred: the middle stays the middle.
  const Pixel32 middle = px(image, 1500, 2000);
  // Red holds the source column and green the source row, so the middle must still read column
  // 2000 (125) and row 1500 (93). The tolerance of 1 allows for the scaling, about 16 source
  // pixels.
  EXPECT_NEAR(red(middle), 2000 / 16 & 255, 1);
  EXPECT_NEAR(green(middle), 1500 / 16, 1);
}

TEST(PlumoraDocumentImages, NothingToApplyGivesThePictureItself) {
  auto doc = std::make_shared<MemoryDocument>(located(40, 30));
  PictureRef p = located(10, 10);
  // The same pointer comes back, with no copy, and null passes through without an exception.
  EXPECT_EQ(doc->SetOrientation(p), p);
  EXPECT_EQ(doc->SetOrientation(nullptr), nullptr);
}

TEST(PlumoraDocumentImages, PreviewsFitTheAreaAndShareThePictureWhenNothingApplies) {
  auto doc = std::make_shared<MemoryDocument>(located(4000, 3000));
  doc->GeneratePreviews(780, 580);
  ASSERT_TRUE(doc->PreviewBefore);
  // The tighter limit is the height: 580 / 3000 = 0.1933, and 4000 times that gives 773.
  EXPECT_EQ(doc->PreviewBefore->Width(), 773);
  EXPECT_EQ(doc->PreviewBefore->Height(), 580);
  EXPECT_EQ(doc->PreviewBase, doc->PreviewBefore);
  ASSERT_TRUE(doc->PreviewAfter);
  EXPECT_NE(doc->PreviewAfter, doc->PreviewBase);
  doc->ResetPreviews();
  EXPECT_FALSE(doc->PreviewBefore || doc->PreviewBase || doc->PreviewAfter);
  doc->Rotation = 1;
  doc->GeneratePreviews(780, 580);
  // The turn comes after the fitting: 773 by 580 becomes 580 by 773. Fitting the turned 3000 by
  // 4000 picture instead would give a width of 435.
  EXPECT_EQ(doc->PreviewBase->Width(), 580);
  EXPECT_EQ(doc->IntegritityCheck(), "No File");
}

TEST(PlumoraDocumentImages, WithoutTheOriginalThePictureOperationsRaise) {
  auto doc = std::make_shared<PlumoraDocument>();
  EXPECT_FALSE(doc->isValid());
  // Asking for the original is allowed and gives null; operations that need its pixels or size
  // raise.
  EXPECT_EQ(doc->ImageOriginal(), nullptr);
  EXPECT_THROW(doc->Image(), NilObjectException);
  EXPECT_THROW(doc->GeneratePreviews(100, 100), NilObjectException);
  EXPECT_THROW(doc->Width(), NilObjectException);
  EXPECT_THROW(doc->Height(), NilObjectException);
}

TEST(PlumoraDocumentImages, ANewDocumentOfAPicture) {
  InternalFileTypes::_Initialize();
  Shown shown;
  PlumoraDocumentRef doc = PlumoraDocument::CreateWithImage(located(400, 300), "Snap");
  EXPECT_FALSE(doc->Crop);
  // An offset of 0.1 and a size of 0.8 leave an equal margin of 0.1 on the far side.
  EXPECT_DOUBLE_EQ(doc->CropOffSet->Left.DoubleValue(), 0.1);
  EXPECT_DOUBLE_EQ(doc->CropOffSet->Right.DoubleValue(), 0.1);
  EXPECT_DOUBLE_EQ(doc->CropSize->Left.DoubleValue(), 0.8);
  EXPECT_DOUBLE_EQ(doc->CropSize->Right.DoubleValue(), 0.8);
  EXPECT_TRUE(doc->Dirty);
  EXPECT_EQ(doc->File, nullptr);
  ASSERT_TRUE(doc->tFile);
  EXPECT_TRUE(doc->tFile->Child(doc->OriginalImageID)->Exists());
  EXPECT_EQ(doc->OriginalImageID.substr(36), ".jpg");
  EXPECT_EQ(doc->Name, "Snap");
}

TEST(PlumoraDocumentImages, TheStoredMidSizePreviewOnceItIsThere) {
  InternalFileTypes::_Initialize();
  Shown shown;
  PlumoraDocumentRef doc = PlumoraDocument::CreateWithImage(located(400, 300), "Snap");
  // Hiding the file by a rename shows that a failed read is not remembered: the later call must
  // find the preview.
  const std::filesystem::path mid = doc->tFile->Child("MidSizePreview.jpg")->path();
  const std::filesystem::path kept = doc->tFile->Child("kept.jpg")->path();
  std::filesystem::rename(mid, kept);
  EXPECT_EQ(doc->MidSizePreview(), nullptr);
  std::filesystem::rename(kept, mid);
  ExtendedPictureRef preview = doc->MidSizePreview();
  ASSERT_TRUE(preview);
  EXPECT_EQ(preview->Width(), 1024);
  EXPECT_EQ(doc->MidSizePreview(), preview); // read once
}

TEST(PlumoraDocumentImages, NewAndReloadedDocumentsStandTheSameWayUp) {
  InternalFileTypes::_Initialize();
  QTemporaryDir dir;
  // A 60 by 20 image whose camera says "turn a quarter to the right" (6).
  const FolderItemRef file = writeTagged(dir, "turned.jpg", 6);
  ASSERT_TRUE(file);

  Shown shown;
  PlumoraDocumentRef doc = PlumoraDocument::CreateFromImageFile(file);
  ASSERT_TRUE(doc);
  ASSERT_EQ(doc->ImageOriginal()->Width(), 20);
  ASSERT_EQ(doc->ImageOriginal()->Height(), 60);
  // With the tenth that a new document cuts at the top, 6 of the 60 rows go. The turned picture
  // has 10 red rows there, so 4 remain and row 2 lies within them.
  doc->Crop = true;
  doc->File = ItemIn(dir, "Turned");
  ASSERT_TRUE(doc->Save());
  auto back = std::make_shared<PlumoraDocument>();
  ASSERT_TRUE(back->Load(doc->File)) << back->lastErrorMessage;
  EXPECT_EQ(back->ImageOriginal()->Width(), 20);
  EXPECT_EQ(back->ImageOriginal()->Height(), 60);
  EXPECT_EQ(back->Width(), doc->Width());
  EXPECT_EQ(back->Height(), doc->Height());
  // The red end of the picture is on top in both.
  EXPECT_GT(red(px(back->Image(), 8, 2)), 200);
  EXPECT_GT(red(px(doc->Image(), 8, 2)), 200);
}

TEST(PlumoraDocumentImages, MetadataOfTheOriginalKeptOrReadAnew) {
  InternalFileTypes::_Initialize();
  QTemporaryDir dir;
  const FolderItemRef file = writeTagged(dir, "tagged.jpg", 6);
  ASSERT_TRUE(file);
  Shown shown;
  PlumoraDocumentRef doc = PlumoraDocument::CreateFromImageFile(file);
  ASSERT_TRUE(doc);
  const auto kept = doc->OriginalMetaData();
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->Orientation(), 6);
  ASSERT_TRUE(doc->GetMetaData());
  EXPECT_EQ(doc->GetMetaData()->Orientation(), 6);

  // The stored original changes under the document: only GetMetaData sees it.
  const FolderItemRef stored = doc->PastedImage("tagged.jpg");
  ASSERT_TRUE(stored);
  ASSERT_TRUE(writeTagged(dir, "other.jpg", 3));
  std::filesystem::remove(stored->path());
  std::filesystem::copy_file(ItemIn(dir, "other.jpg")->path(), stored->path());
  // This compares the object, not just its values: the kept metadata does not follow the file,
  // which now says 3.
  EXPECT_EQ(doc->OriginalMetaData(), kept);
  ASSERT_TRUE(doc->GetMetaData());
  EXPECT_EQ(doc->GetMetaData()->Orientation(), 3);

  std::filesystem::remove(stored->path());
  EXPECT_EQ(doc->GetMetaData(), nullptr);
  auto empty = std::make_shared<PlumoraDocument>();
  EXPECT_EQ(empty->OriginalMetaData(), nullptr);
}
