/*
 * Drives crop passes over pictures in memory and compares the stored rectangle, the crop switch
 * and the resulting pixels with what was framed. A pass starts in Prepare, called directly or
 * through BeginCrop, which switches the document's crop off so that the whole photo shows. The
 * tests then set CropOffset and CropSize as fractions of the displayed picture, and Apply or
 * Cancel ends the pass. Tests that end a pass create a FakeCropHost first, which installs itself
 * as the shared ICropHost and selects the earlier module again when told to leave cropping. The
 * later tests repeat this over combinations of orientation switch, rotation and flip, and the last
 * one checks the CropFrame conversion alone.
 */
#include <gtest/gtest.h>

#include "CropTestSupport.h"
#include "crop/CropEditor.h"
#include "crop/CropFrame.h"

namespace {

// The horizontal half of a pair: the x of an offset, the width of a size or the first number of a
// ratio. The pair must be set, since it is dereferenced unchecked.
double L(const PairRef& p) {
  return p->Left.DoubleValue();
}
// The vertical half: y, height or the second number of a ratio.
double R(const PairRef& p) {
  return p->Right.DoubleValue();
}

// One case of the ratio rule. For 16:9, 0.8 of 3000 is 2400 pixels, 2400 * 9 / 16 = 1350, and 1350
// / 2000 gives 0.675. For 8:10, 2400 pixels would need a height of 3000, but below an offset of
// 0.1 only 1800 remain; the expected 0.8995 is 1799 pixels, and 1799 * 8 / 10 / 3000 gives
// 0.479733.
struct Constrain {
  const char* name;
  // Picture size in pixels; it matters because a ratio holds between pixels, not between
  // fractions.
  int w, h;
  // The frame before the ratio is chosen, which may reach past the picture's edge.
  double ox, oy, sw, sh;
  // Gives the ratio text that SetCropRatio takes.
  std::string (*ratio)(const std::string&);
  // The expected size as fractions of the picture.
  double ew, eh;
};

// The fixed points of the ratio rule, to single precision.
const Constrain kConstrain[] = {
    {"16:9 fits", 3000, 2000, 0.1, 0.1, 0.8, 0.8, CropModule::kCropAspectRatio16x9, 0.8, 0.675},
    {"8:10 shrinks to the room", 3000, 2000, 0.1, 0.1, 0.8, 0.8, CropModule::kCropAspectRatio8x10,
     0.479733, 0.8995},
    {"1:1 shrinks to the room", 3000, 2000, 0.1, 0.1, 0.8, 0.8, CropModule::kCropAspectRatio1x1,
     0.599667, 0.8995},
    {"square from the middle", 1000, 1000, 0.5, 0.5, 0.8, 0.8, CropModule::kCropAspectRatio1x1, 0.5,
     0.5},
    {"portrait 16:9", 2000, 3000, 0.1, 0.1, 0.8, 0.8, CropModule::kCropAspectRatio16x9, 0.8, 0.3},
    {"free form past the edge", 3000, 2000, 0.5, 0.5, 0.8, 0.8,
     CropModule::kCropAspectRatioFreeForm, 0.8, 0.8},
};

class CropConstrain : public ::testing::TestWithParam<Constrain> {};

// Choosing a ratio reshapes the frame at once and leaves its left edge exactly where it was; just
// the size gives way.
TEST_P(CropConstrain, HoldsTheFrameToTheRatio) {
  const Constrain& c = GetParam();
  RecordingProcessor processor;
  processor.Document = std::make_shared<MemoryDocument>(Picture::Create(c.w, c.h));
  auto m = effectModule::Make<OpenCropModule>();
  ASSERT_TRUE(m->Prepare(processor));
  // The frame is set after Prepare, which takes its own frame from the document, and before
  // SetCropRatio, which reshapes the frame it finds.
  m->CropOffset = Pair::Create(c.ox, c.oy);
  m->CropSize = Pair::Create(c.sw, c.sh);
  m->SetCropRatio(c.ratio(""));
  EXPECT_NEAR(L(m->CropSize), c.ew, 2e-6) << c.name;
  EXPECT_NEAR(R(m->CropSize), c.eh, 2e-6) << c.name;
  EXPECT_EQ(L(m->CropOffset), c.ox);
  EXPECT_EQ(processor.renders.back(), false); // redrawn from the caches
}

INSTANTIATE_TEST_SUITE_P(Table, CropConstrain, ::testing::ValuesIn(kConstrain));

// The stored rectangle is 0.8 by 0.8, so 4000 x 3000 gives 3200 x 2400 pixels, reduced to 4:3, and
// 3000 x 2000 gives 2400 x 1600, reduced to 3:2.
TEST(CropModule, PrepareTakesTheStoredRectanglesRatioAndSwitchesTheCropOff) {
  struct Case {
    int w, h;
    double ratioW, ratioH;
  } cases[] = {{4000, 3000, 4, 3}, {3000, 2000, 3, 2}};
  for (const Case& c : cases) {
    RecordingProcessor processor;
    auto doc = DocumentOf(c.w, c.h);
    doc->Crop = true;
    processor.Document = doc;
    auto m = effectModule::Make<CropModule>();
    ASSERT_TRUE(m->Prepare(processor));
    EXPECT_DOUBLE_EQ(L(m->CropRatio), c.ratioW);
    EXPECT_DOUBLE_EQ(R(m->CropRatio), c.ratioH);
    // The former switch is remembered before it is cleared, so that Cancel can put it back.
    EXPECT_TRUE(m->lastCropEnabled);
    EXPECT_FALSE(doc->Crop);
    // Exactly one render, and a full one, because switching the crop off changes the whole
    // picture.
    EXPECT_EQ(processor.renders, std::vector<bool>{true});
  }
}

TEST(CropModule, TheOwnRatioOfAVeryWidePictureHoldsNothing) {
  RecordingProcessor processor;
  processor.Document = DocumentOf(8000, 900);
  auto m = effectModule::Make<CropModule>();
  ASSERT_TRUE(m->Prepare(processor));
  // This frame would end at 1.3 of the picture. A ratio in force would have to shrink it, as the
  // square from the middle in the table shows, so an unchanged size proves that none is held.
  m->CropOffset = Pair::Create(0.5, 0.5);
  m->CropSize = Pair::Create(0.8, 0.8);
  m->SetCropRatio("Current Photo's Ratio 9:1");
  EXPECT_NEAR(L(m->CropRatio), 7.89, 0.01);
  EXPECT_DOUBLE_EQ(L(m->CropSize), 0.8);
  EXPECT_DOUBLE_EQ(R(m->CropSize), 0.8);
}

// Calls ConstrainCrop directly with a 1:1 ratio in force and a width of zero. Both numbers must
// come back exactly, so the height is not derived from the empty width either.
TEST(CropModule, AFrameWithoutAreaIsLeftAlone) {
  RecordingProcessor processor;
  processor.Document = DocumentOf(3000, 2000);
  auto m = effectModule::Make<OpenCropModule>();
  ASSERT_TRUE(m->Prepare(processor));
  m->CropSize = Pair::Create(0.0, 0.5);
  m->CropRatio = Pair::Create(1, 1);
  m->ConstrainCrop();
  EXPECT_EQ(L(m->CropSize), 0.0);
  EXPECT_EQ(R(m->CropSize), 0.5);
}

// A refused Prepare must leave no trace: the crop switch stays on and nothing is rendered. Both
// ways to fail are tried, no document at all and a document without a picture.
TEST(CropModule, WithoutACroppableDocumentNothingBeginsAndNothingChanges) {
  RecordingProcessor processor;
  auto m = effectModule::Make<CropModule>();
  EXPECT_FALSE(CropModule::CanCrop(processor));
  EXPECT_FALSE(m->Prepare(processor)); // no document
  auto unreadable = std::make_shared<MemoryDocument>(nullptr);
  unreadable->Crop = true;
  processor.Document = unreadable;
  EXPECT_FALSE(CropModule::CanCrop(processor));
  EXPECT_FALSE(m->Prepare(processor));
  EXPECT_TRUE(unreadable->Crop);
  EXPECT_TRUE(processor.renders.empty());
}

// How a pass ends: the rectangle, the crop switch, the changed mark and the
// selection afterwards.
TEST(CropModule, ApplyStoresTheFrameSwitchesTheCropOnAndMarksTheDocumentChanged) {
  RecordingProcessor processor;
  // Declared after the processor it refers to, so it is destroyed first and uninstalls itself
  // while the processor still lives.
  FakeCropHost host(processor);
  auto doc = DocumentOf(3000, 2000);
  processor.Document = doc;
  CropModuleRef m = BeginCrop(processor);
  ASSERT_TRUE(m);
  EXPECT_TRUE(CropEditor::Exists()); // the focus showed the palette
  m->CropOffset = Pair::Create(0.2, 0.3);
  m->CropSize = Pair::Create(0.5, 0.4);
  m->Apply();
  EXPECT_DOUBLE_EQ(L(doc->CropOffSet), 0.2);
  EXPECT_DOUBLE_EQ(R(doc->CropSize), 0.4);
  EXPECT_TRUE(doc->Crop);
  // Apply leaves cropping through the host, and does so once; a second call would toggle or end
  // something else in an editor.
  EXPECT_EQ(host.cropMethods, 1);
  EXPECT_EQ(host.dirtied, std::vector<bool>{true});
  EXPECT_EQ(processor.SelectedEffect(), nullptr); // lem was nil
  EXPECT_FALSE(CropEditor::Exists());
}

// Runs with the switch off and on beforehand, since a Cancel that simply set a fixed value would
// pass one of the two.
TEST(CropModule, CancelPutsTheSwitchBackAndLeavesTheRectangleAndTheMark) {
  for (bool before : {false, true}) {
    RecordingProcessor processor;
    FakeCropHost host(processor);
    auto doc = DocumentOf(3000, 2000);
    doc->Crop = before;
    processor.Document = doc;
    CropModuleRef m = BeginCrop(processor);
    ASSERT_TRUE(m);
    // Moves the frame away from the stored rectangle, so that a Cancel that stored it would show
    // up below as 0 and 1 in place of 0.1 and 0.8.
    m->CropOffset = Pair::Create(0.0, 0.0);
    m->CropSize = Pair::Create(1.0, 1.0);
    m->Cancel();
    EXPECT_EQ(doc->Crop, before);
    EXPECT_DOUBLE_EQ(L(doc->CropOffSet), 0.1);
    EXPECT_DOUBLE_EQ(L(doc->CropSize), 0.8);
    EXPECT_TRUE(host.dirtied.empty());
    EXPECT_FALSE(CropEditor::Exists());
  }
}

TEST(CropModule, TheEarlierModuleIsSelectedAgain) {
  RecordingProcessor processor;
  FakeCropHost host(processor);
  processor.Document = DocumentOf(300, 200);
  // A plain module is enough here, as the test compares only which object is selected.
  auto earlier = effectModule::Make<effectModule>();
  processor.SelectedEffect(earlier);
  CropModuleRef m = BeginCrop(processor);
  ASSERT_TRUE(m);
  EXPECT_EQ(processor.SelectedEffect(), m);
  m->Cancel();
  EXPECT_EQ(processor.SelectedEffect(), earlier);
}

// The frame lives in the displayed picture, whatever turns the photo.
struct Turned {
  bool orientationSwitch;
  // The rotation counts quarter turns, 0 to 3; flip runs from 0 to 2.
  int rotation, flip;
};

// All 2 * 4 * 3 = 24 combinations, so that errors which show only when two turns meet are caught.
std::vector<Turned> allTurns() {
  std::vector<Turned> out;
  for (bool s : {false, true})
    for (int r = 0; r < 4; ++r)
      for (int f = 0; f < 3; ++f)
        out.push_back({s, r, f});
  return out;
}

// The 12 combinations without the orientation switch, for tests that compare pixel by pixel.
std::vector<Turned> uprightTurns() {
  std::vector<Turned> out;
  for (const Turned& t : allTurns())
    if (!t.orientationSwitch)
      out.push_back(t);
  return out;
}

// Names each case, such as SwitchRotation3Flip2. GoogleTest needs these names to be unique and
// accepts letters and digits, so all three values go in without separators such as spaces or
// dashes.
std::string turnName(const ::testing::TestParamInfo<Turned>& i) {
  return std::string(i.param.orientationSwitch ? "Switch" : "Upright") + "Rotation" +
         std::to_string(i.param.rotation) + "Flip" + std::to_string(i.param.flip);
}

class CropTurned : public ::testing::TestWithParam<Turned> {};
// Without the orientation switch, which reshapes the picture, every pixel
// keeps its place.
class CropTurnedInPlace : public ::testing::TestWithParam<Turned> {};

// The rectangle is deliberately lopsided: its left margin is 0.15 and its right one 0.25, its top
// 0.05 and its bottom 0.25. A missed mirroring or an exchange of the axes therefore changes the
// numbers.
std::shared_ptr<MemoryDocument> turnedDocument(const Turned& t, PictureRef picture) {
  auto doc = std::make_shared<MemoryDocument>(std::move(picture));
  doc->Orientation = t.orientationSwitch ? 1 : 0;
  doc->Rotation = t.rotation;
  doc->Flip = t.flip;
  doc->CropOffSet = Pair::Create(0.15, 0.05);
  doc->CropSize = Pair::Create(0.6, 0.7);
  return doc;
}

// Opening a pass and applying it at once must not shift the rectangle, or repeated passes would
// make the crop creep.
TEST_P(CropTurned, AnUntouchedFrameStoresTheSameRectangle) {
  RecordingProcessor processor;
  FakeCropHost host(processor);
  auto doc = turnedDocument(GetParam(), Picture::Create(3000, 2000));
  processor.Document = doc;
  CropModuleRef m = BeginCrop(processor);
  ASSERT_TRUE(m);
  m->Apply();
  EXPECT_NEAR(L(doc->CropOffSet), 0.15, 1e-6);
  EXPECT_NEAR(R(doc->CropOffSet), 0.05, 1e-6);
  EXPECT_NEAR(L(doc->CropSize), 0.6, 1e-6);
  EXPECT_NEAR(R(doc->CropSize), 0.7, 1e-6);
}

TEST_P(CropTurned, AWidescreenFrameGivesAWidescreenPhoto) {
  const Turned& t = GetParam();
  RecordingProcessor processor;
  FakeCropHost host(processor);
  auto doc = turnedDocument(t, Picture::Create(3000, 2000));
  processor.Document = doc;
  CropModuleRef m = BeginCrop(processor);
  ASSERT_TRUE(m);
  // The switch and an odd number of quarter turns each exchange width and height, and together
  // they cancel out: the switch with rotation 1 shows 3000 wide again.
  const bool swapped = t.orientationSwitch != (t.rotation % 2 == 1);
  EXPECT_EQ(m->PictureWidth(), swapped ? 2000 : 3000);
  m->CropOffset = Pair::Create(0.1, 0.1);
  m->CropSize = Pair::Create(0.8, 0.8);
  m->SetCropRatio(CropModule::kCropAspectRatio16x9(""));
  m->Apply();
  const double w = doc->Width(), h = doc->Height();
  // One pixel of slack, as both sides are whole pixels.
  EXPECT_NEAR(w * 9 / 16, h, 1.0) << w << " x " << h;
  // Also rules out an empty result, since 0 x 0 would satisfy the ratio check.
  EXPECT_GT(w, h);
}

TEST_P(CropTurnedInPlace, AQuarterOfTheShownPictureIsWhatTheCropGives) {
  const Turned& t = GetParam();
  RecordingProcessor processor;
  FakeCropHost host(processor);
  // Both sides stay below 256, so each pixel has a colour of its own and a match proves its place.
  auto doc = turnedDocument(t, LocatedPicture(60, 40));
  processor.Document = doc;
  doc->Crop = false;
  // The reference is the uncropped original after turning, taken before the pass begins.
  const PictureRef shown = doc->SetOrientation(doc->ImageOriginal());
  CropModuleRef m = BeginCrop(processor);
  ASSERT_TRUE(m);
  m->CropOffset = Pair::Create(0.0, 0.0);
  m->CropSize = Pair::Create(0.5, 0.5);
  m->Apply();
  const PictureRef cropped = doc->Image();
  ASSERT_EQ(cropped->Width(), shown->Width() / 2);
  ASSERT_EQ(cropped->Height(), shown->Height() / 2);
  // Compares exactly, with no tolerance for blending. The assertion stops at the first mismatch in
  // place of reporting up to 600 pixels.
  for (int y = 0; y < cropped->Height(); ++y)
    for (int x = 0; x < cropped->Width(); ++x)
      ASSERT_EQ(cropped->constScanLine(y)[x], shown->constScanLine(y)[x]) << x << "," << y;
}

INSTANTIATE_TEST_SUITE_P(AllTurns, CropTurned, ::testing::ValuesIn(allTurns()), turnName);
INSTANTIATE_TEST_SUITE_P(UprightTurns, CropTurnedInPlace, ::testing::ValuesIn(uprightTurns()),
                         turnName);

// A photo of four coloured quarters: red, green above blue, yellow.
PictureRef quarters(int w, int h) {
  QImage img(w, h, QImage::Format_RGB32);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      img.setPixel(x, y,
                   y < h / 2 ? (x < w / 2 ? qRgb(255, 0, 0) : qRgb(0, 255, 0))
                             : (x < w / 2 ? qRgb(0, 0, 255) : qRgb(255, 255, 0)));
  return Picture::FromQImage(img);
}

// The mean distance, over the picture's inner part, to one colour.
double meanDistance(const Picture& p, QRgb colour) {
  double sum = 0;
  int n = 0;
  for (int y = p.Height() / 8; y < p.Height() * 7 / 8; ++y)
    for (int x = p.Width() / 8; x < p.Width() * 7 / 8; ++x, ++n) {
      const QRgb c = p.constScanLine(y)[x];
      sum += std::abs(qRed(c) - qRed(colour)) + std::abs(qGreen(c) - qGreen(colour)) +
             std::abs(qBlue(c) - qBlue(colour));
    }
  // A picture too small to have an inner part gives a huge distance, so it fails the comparison
  // and cannot pass as a perfect match.
  return n ? sum / n : 1e9;
}

TEST_P(CropTurned, EachQuarterOfTheShownPictureIsWhatTheCropKeeps) {
  const Turned& t = GetParam();
  for (const double x : {0.0, 0.5})
    for (const double y : {0.0, 0.5}) {
      SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
      RecordingProcessor processor;
      FakeCropHost host(processor);
      auto doc = turnedDocument(t, quarters(300, 200));
      processor.Document = doc;
      CropModuleRef m = BeginCrop(processor);
      ASSERT_TRUE(m);
      const PictureRef shown = doc->Image(); // the whole photo, turned
      // Samples the middle of the framed quarter: for x = 0.5 in a picture 300 wide, (0.5 + 0.25)
      // * 300 = 225. The colour is read from the turned picture, so the test needs no rule about
      // which quarter ends up where.
      const QRgb framed = shown->constScanLine(static_cast<int>(
          (y + 0.25) * shown->Height()))[static_cast<int>((x + 0.25) * shown->Width())];
      m->CropOffset = Pair::Create(x, y);
      m->CropSize = Pair::Create(0.5, 0.5);
      m->Apply();
      const PictureRef kept = doc->Image();
      EXPECT_NEAR(kept->Width(), shown->Width() / 2, 2);
      EXPECT_NEAR(kept->Height(), shown->Height() / 2, 2);
      // Two of the quarter colours differ by at least 255, so a limit of 3 lets in little more
      // than one wrong pixel in a hundred.
      EXPECT_LT(meanDistance(*kept, framed), 3);
    }
}

// A frame the switched photo cannot keep whole, too tall for its width near
// the edge: the crop keeps the frame's middle, in the frame's shape.
TEST(CropModule, ASwitchedFrameTooTallToKeepWholeKeepsItsMiddle) {
  RecordingProcessor processor;
  FakeCropHost host(processor);
  // At 240 x 160 the coordinates fit into a colour channel without wrapping, so red can be
  // compared as a position.
  auto doc = turnedDocument({true, 0, 0}, LocatedPicture(240, 160));
  processor.Document = doc;
  CropModuleRef m = BeginCrop(processor);
  ASSERT_TRUE(m);
  const PictureRef shown = doc->Image();
  m->CropOffset = Pair::Create(0.0, 0.0);
  m->CropSize = Pair::Create(0.25, 1.0);
  m->Apply();
  const PictureRef kept = doc->Image();
  EXPECT_NEAR(static_cast<double>(kept->Width()) / kept->Height(),
              0.25 * shown->Width() / shown->Height(), 0.02);
  // Every kept pixel comes from inside the frame (red tells x, green y).
  const int frameLeft = qRed(shown->constScanLine(0)[0]);
  const int frameRight = qRed(shown->constScanLine(0)[shown->Width() / 4 - 1]);
  // The outermost pixels are left out and one step of red is allowed, as the comparison is about
  // position and not about exact colours.
  for (int y = 1; y < kept->Height() - 1; ++y)
    for (int x = 1; x < kept->Width() - 1; ++x) {
      const int from = qRed(kept->constScanLine(y)[x]);
      ASSERT_GE(from, frameLeft - 1) << x << "," << y;
      ASSERT_LE(from, frameRight + 1) << x << "," << y;
    }
}

TEST(CropFrame, TurnsAndBackAreInverse) {
  // Within the middle that the switch shows of a 3000 x 2000 photo.
  const CropRect r{0.35, 0.2, 0.3, 0.4};
  // Tried for all 24 turns, with the picture size given because the switch depends on the photo's
  // shape.
  for (const Turned& t : allTurns()) {
    const CropTurn turn{t.orientationSwitch, t.rotation, t.flip, 3000, 2000};
    const CropRect back = CropFrame::ToOriginal(CropFrame::ToDisplayed(r, turn), turn);
    EXPECT_NEAR(back.x, r.x, 1e-12);
    EXPECT_NEAR(back.y, r.y, 1e-12);
    EXPECT_NEAR(back.w, r.w, 1e-12);
    EXPECT_NEAR(back.h, r.h, 1e-12);
  }
  // A quarter turn puts the original's top-left corner at the top right.
  const CropRect turned = CropFrame::ToDisplayed({0, 0, 0.25, 0.5}, {false, 1, 0});
  // The original's height becomes the width, so the new left edge is 1 - (0 + 0.5) = 0.5, while
  // the old width of 0.25 becomes the height.
  EXPECT_DOUBLE_EQ(turned.x, 0.5);
  EXPECT_DOUBLE_EQ(turned.y, 0);
  EXPECT_DOUBLE_EQ(turned.w, 0.5);
  EXPECT_DOUBLE_EQ(turned.h, 0.25);
}

} // namespace
