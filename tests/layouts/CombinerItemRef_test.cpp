/*
 * Checks how an image reference supplies pictures of several sizes and fits them to a slot.
 * OptimizedPicture chooses among the thumbnail, the mid-size and the full-size picture, turns and
 * scales the choice, and keeps the fitted copy under a settings key. A reference backed by a file
 * may drop its larger pictures and read them again, so several tests delete the file to find out
 * what is still held. The last test covers the nine colour samples by which references are
 * compared.
 */
#include "layouts/CombinerItemRef.h"

#include <gtest/gtest.h>

#include <QDir>

#include "../imagefiles/ImageFiles.h"
#include "LayoutTestSupport.h"
#include "layouts/CombinerRenderingOptions.h"

namespace {

uint32_t Centre(const PictureRef& p) {
  // The mask drops the top byte, so the result compares directly with a plain RGB value.
  return p->constScanLine(p->Height() / 2)[p->Width() / 2] & 0xFFFFFFu;
}

CombinerRenderingOptions Options(int mode, bool printing = false, bool autoRotate = false) {
  CombinerRenderingOptions o;
  o.ScaleMode = mode;
  o.isPrinting = printing;
  o.AutoRotateForBestFit = autoRotate;
  return o;
}

} // namespace

TEST(CombinerItemRef, OnlyReadableImageFilesMakeReferences) {
  const std::string text = ImageFiles::TempPath("notes.jpg");
  // The name promises a JPEG but the content is text: the content has to decide. Each refusal is
  // an empty reference.
  ImageFiles::WriteBytes(text, "this is not a picture");
  EXPECT_FALSE(CombinerItemRef::createWithFolderitem(nullptr));
  EXPECT_FALSE(CombinerItemRef::createWithFolderitem(FolderItem::FromPath(text)));
  EXPECT_FALSE(CombinerItemRef::createWithFolderitem(FolderItem::FromPath("/nonexistent.jpg")));
  EXPECT_FALSE(
      CombinerItemRef::createWithFolderitem(FolderItem::FromPath(QDir::tempPath().toStdString())));
  EXPECT_FALSE(CombinerItemRef::createWithPicture(nullptr));
}

TEST(CombinerItemRef, TheThumbnailAndMidSizePictureFitTheirBoxes) {
  struct Case {
    // The longer side of the mid-size picture becomes 1024 whether that shrinks or enlarges: 512
    // by 256 grows to 1024 by 512.
    int w, h, midW, midH;
  } cases[] = {{4000, 3000, 1024, 768}, {512, 256, 1024, 512}};
  for (const Case& c : cases) {
    auto ref = CombinerItemRef::createWithFolderitem(
        JpegFile("photo" + std::to_string(c.w) + ".jpg", ImageFiles::Quadrants(c.w, c.h)));
    ASSERT_TRUE(ref);
    ASSERT_TRUE(ref->Preview);
    EXPECT_LE(std::max(ref->Preview->Width(), ref->Preview->Height()), 256);
    PictureRef mid = ref->MidRes();
    ASSERT_TRUE(mid);
    EXPECT_EQ(mid->Width(), c.midW);
    EXPECT_EQ(mid->Height(), c.midH);
  }
  auto square = CombinerItemRef::createWithPicture(Flat(2048, 2048, 0x336699));
  EXPECT_EQ(square->MidRes()->Width(), 1024);
  EXPECT_EQ(square->MidRes()->Height(), 1024);
  auto wide = CombinerItemRef::createWithPicture(Flat(800, 200, 0x336699));
  // A reference made from a picture gets a thumbnail of at most 160 pixels here, 800 / 5 by 200 /
  // 5, while one made from a file may reach 256.
  EXPECT_EQ(wide->Preview->Width(), 160);
  EXPECT_EQ(wide->Preview->Height(), 40);
  EXPECT_FALSE(wide->File);
}

TEST(CombinerItemRef, EveryPictureOfATurnedPhotoIsUpright) {
  // Stored 60 by 30, shown a quarter turn clockwise (orientation 6): 30 by 60.
  auto ref = CombinerItemRef::createWithFolderitem(
      JpegFile("turned.jpg", ImageFiles::Quadrants(60, 30), 6));
  ASSERT_TRUE(ref);
  // Fitting switches between these three by slot size, so one left unturned would show the photo
  // sideways at some sizes only.
  for (const PictureRef& p : {ref->Preview, ref->MidRes(), ref->HiRes()}) {
    ASSERT_TRUE(p);
    EXPECT_GT(p->Height(), p->Width());
    // The stored bottom-left (blue) is now the top-left.
    EXPECT_TRUE(ImageFiles::Near(p->constScanLine(2)[2] & 0xFFFFFFu, 0x0000FF, 60));
  }
}

TEST(CombinerItemRef, TheFittedCopyIsKeptForTheSameSlotAndSettings) {
  auto ref = FlatRef(400, 300, 0x808080);
  CombinerRenderingOptions o = Options(2);
  PictureRef first = ref->OptimizedPicture(100, 80, 0, o, 90);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->Width(), 100);
  EXPECT_EQ(first->Height(), 80);
  // The same pointer, not merely equal pixels, proves that nothing was fitted again.
  EXPECT_EQ(ref->OptimizedPicture(100, 80, 0, o, 90), first);
  o.hiRes = true;
  o.isPrinting = true; // neither is part of the key
  EXPECT_EQ(ref->OptimizedPicture(100, 80, 0, o, 90), first);
  EXPECT_NE(ref->OptimizedPicture(100, 81, 0, o, 90), first);
  // The key opens with width and height in two bytes each, low byte first: 100 is 0x64 and 81 is
  // 0x51. The length of 4 is needed because the text contains zero bytes, at which a plain literal
  // would end.
  EXPECT_EQ(ref->mLastPreviewSettings.substr(0, 4), std::string("\x64\x00\x51\x00", 4));
  // A slot without area, or larger than any picture, gets none.
  CombinerRenderingOptions stretch = Options(0);
  EXPECT_FALSE(ref->OptimizedPicture(70000, 10, 0, stretch, 90));
  EXPECT_FALSE(ref->OptimizedPicture(0, 10, 0, stretch, 90));
}

TEST(CombinerItemRef, TheSmallestPictureThatCoversTheSlotIsTheSource) {
  auto ref = std::make_shared<CombinerItemRef>();
  // Each size has its own colour, so the colour of the fitted copy tells which one it was made
  // from.
  ref->Preview = Flat(256, 192, 0xFF0000);
  ref->MidRes(Flat(1024, 768, 0x00FF00));
  ref->HiRes(Flat(4000, 3000, 0x0000FF));
  struct Case {
    int w, h;
    bool printing;
    uint32_t from;
  } cases[] = {{100, 80, false, 0xFF0000},
               {300, 80, false, 0x00FF00},
               {1024, 1024, false, 0x00FF00},
               {1025, 10, false, 0x0000FF},
               {100, 80, true, 0x0000FF}};
  for (const Case& c : cases) {
    CombinerRenderingOptions o = Options(0, c.printing);
    // On screen the longer side of the slot decides: up to 256 the thumbnail serves, up to 1024
    // the mid-size picture, beyond that the full size. The slot of 1024 by 1024 still takes the
    // mid-size picture although that is only 768 high. Printing takes the full size even for a
    // small slot. With no file to read from, the larger pictures must survive the first case,
    // which the thumbnail serves.
    PictureRef p = ref->OptimizedPicture(c.w, c.h, 0, o, 90);
    ASSERT_TRUE(p);
    EXPECT_EQ(Centre(p), c.from) << c.w << "x" << c.h;
  }
}

TEST(CombinerItemRef, AFileBackedReferenceLetsGoOfWhatTheThumbnailServes) {
  const std::string path = ImageFiles::TempPath("release.jpg");
  ASSERT_TRUE(ImageFiles::Write(path, "public.jpeg", {ImageFiles::Quadrants(1000, 750)}));
  auto ref = CombinerItemRef::createWithFolderitem(FolderItem::FromPath(path));
  ASSERT_TRUE(ref);
  EXPECT_EQ(ref->Preview->Width(), 256);
  EXPECT_EQ(ref->Preview->Height(), 192);
  // Both larger pictures are loaded first, so that there is something to let go of when the small
  // slot is fitted.
  ASSERT_TRUE(ref->HiRes());
  ASSERT_TRUE(ref->MidRes());
  CombinerRenderingOptions o = Options(2);
  ASSERT_TRUE(ref->OptimizedPicture(100, 80, 0, o, 90));
  // Nothing of the file is held any more: without the file there is none.
  ASSERT_EQ(std::remove(path.c_str()), 0);
  EXPECT_FALSE(ref->HiRes());
  EXPECT_FALSE(ref->MidRes());
}

// A printed page of many images holds one full-size picture at a time: a
// printed slot of any size lets it go once fitted; a large slot on screen
// keeps it.
TEST(CombinerItemRef, APrintedSlotLetsGoOfTheFullSizePicture) {
  struct Case {
    int w, h;
    bool printing, kept;
  } cases[] = {{100, 80, true, false},
               {1024, 768, true, false},
               {1500, 1125, true, false},
               {782, 1128, true, false},
               {1500, 1125, false, true}};
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + (c.printing ? " printed" : " on screen"));
    // A name for each case, since every case deletes its file.
    const std::string path = ImageFiles::TempPath("printed" + std::to_string(n++) + ".jpg");
    ASSERT_TRUE(ImageFiles::Write(path, "public.jpeg", {ImageFiles::Quadrants(1000, 750)}));
    auto ref = CombinerItemRef::createWithFolderitem(FolderItem::FromPath(path));
    ASSERT_TRUE(ref);
    CombinerRenderingOptions o = Options(2, c.printing);
    const PictureRef fitted = ref->OptimizedPicture(c.w, c.h, 0, o, 90);
    ASSERT_TRUE(fitted);
    EXPECT_EQ(fitted->Width(), c.w);
    // Asked again while the file still exists; the same pointer shows that releasing the source
    // leaves the fitted copy in place.
    EXPECT_EQ(ref->OptimizedPicture(c.w, c.h, 0, o, 90), fitted) << "the fitted copy is kept";
    ASSERT_EQ(std::remove(path.c_str()), 0);
    // With the file gone, a picture can only come from memory, so this tells whether the reference
    // still held it.
    EXPECT_EQ(static_cast<bool>(ref->HiRes()), c.kept);
  }
}

TEST(CombinerItemRef, APortraitPictureTurnsForALandscapeSlotOnly) {
  // Top half red, bottom half blue, 40 by 80.
  auto ref = CombinerItemRef::createWithPicture(Halves(40, 80, false, 0xFF0000, 0x0000FF));
  CombinerRenderingOptions o = Options(0, false, true);
  // Turned by 90 degrees clockwise the top (red) comes to the right.
  PictureRef turned = ref->OptimizedPicture(160, 80, 0, o, 90);
  ASSERT_TRUE(turned);
  EXPECT_TRUE(ImageFiles::Near(turned->constScanLine(40)[150] & 0xFFFFFFu, 0xFF0000, 30));
  EXPECT_TRUE(ImageFiles::Near(turned->constScanLine(40)[10] & 0xFFFFFFu, 0x0000FF, 30));
  // A square slot gains nothing from a turn, so the red half stays on top.
  PictureRef square = ref->OptimizedPicture(80, 80, 0, o, 90);
  EXPECT_TRUE(ImageFiles::Near(square->constScanLine(10)[40] & 0xFFFFFFu, 0xFF0000, 30));
}

TEST(CombinerItemRef, SamplesAreTakenOnceAndCompareByHueSaturationAndValue) {
  auto red = FlatRef(90, 90, 0xFF0000);
  red->CreateSamples();
  ASSERT_TRUE(red->hasSamples);
  ASSERT_EQ(red->Samples().size(), 9u);
  EXPECT_EQ(red->Compare(red->Samples()), 0);
  // Pure red and green differ in hue alone, by a third of the circle. That counts 33 for each of
  // the nine samples: 9 * 33 = 297.
  EXPECT_EQ(red->Compare(std::vector<Color>(9, Color(0, 255, 0))), 297);
  // Replacing the thumbnail does not take the samples again.
  red->Preview = Flat(10, 10, 0x00FF00);
  red->CreateSamples();
  EXPECT_EQ(red->Samples()[4], Color(255, 0, 0));
  // Each sample stands for its ninth of the picture.
  auto p = Picture::Create(90, 90, 32);
  for (int y = 0; y < 90; ++y)
    for (int x = 0; x < 90; ++x)
      p->scanLine(y)[x] = makePixel(x / 30 * 100, y / 30 * 100, 0);
  auto grid = CombinerItemRef::createWithPicture(p);
  // Puts the exact pixels in place of the thumbnail, so that no scaling blurs the borders between
  // the ninths.
  grid->Preview = p;
  grid->CreateSamples();
  // Samples run row by row: 5 is the right one of the middle row, 6 the left one of the bottom
  // row.
  EXPECT_EQ(grid->Samples()[5], Color(200, 100, 0));
  EXPECT_EQ(grid->Samples()[6], Color(0, 200, 0));

  CombinerItemRef none;
  none.CreateSamples();
  EXPECT_FALSE(none.hasSamples);
  EXPECT_TRUE(none.Samples().empty());
  // Without samples the distance is the greatest there is. A 0 would pass for a perfect match.
  EXPECT_EQ(none.Compare(std::vector<Color>(9, Color())), CombinerItemRef::kFarthest);
}
