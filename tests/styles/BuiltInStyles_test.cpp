// The styles the program ships, as installed where it finds its resources:
// each reads, is a real stack, and keeps a preview of what it makes of the
// sample photo.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <string>

#include "effects/RegisterBuiltEffects.h"
#include "engine/EffectCatalogue.h"
#include "engine/plumoraProcessorLite.h"
#include "platform/framework/SpecialFolder.h"
#include "styles/RuzUvozoRididiStorage.h"
#include "tests/document/DocumentTestSupport.h"
#include "tests/styles/StylesTestSupport.h"

namespace Storage = RuzUvozoRididiStorage;

namespace {

// The settings of an enabled module differ from those its reset gives.
int movedModules(const std::vector<effectModuleRef>& stack,
                 const std::vector<effectModuleRef>& resetStack) {
  int moved = 0;
  for (size_t i = 0; i < stack.size() && i < resetStack.size(); ++i) {
    if (!stack[i]->Enabled())
      continue;
    const DictionaryRef now = stack[i]->Settings(), reset = resetStack[i]->Settings();
    for (const Variant& key : now->Keys())
      if (key.StringValue() != "Enabled" &&
          now->Value(key).StringValue() != reset->Value(key).StringValue()) {
        ++moved;
        break;
      }
  }
  return moved;
}

// The mean of |a - b| over every pixel, per channel.
std::array<double, 3> meanDifference(const Picture& a, const Picture& b) {
  std::array<double, 3> sum{};
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x) {
      const Pixel32 p = a.constScanLine(y)[x], q = b.constScanLine(y)[x];
      sum[0] += std::abs(red(p) - red(q));
      sum[1] += std::abs(green(p) - green(q));
      sum[2] += std::abs(blue(p) - blue(q));
    }
  for (double& s : sum)
    s /= static_cast<double>(a.Width()) * a.Height();
  return sum;
}

class BuiltInStyles : public ::testing::Test {
protected:
  BuiltInStyles() {
    RegisterBuiltEffects();
    fixture.host->resources = SpecialFolder::Resources();
    Storage::Load();
    Storage::currentCategory = -1;
  }
  ~BuiltInStyles() override { EffectCatalogue::ClearRegistrations(); }
  StylesFixture fixture;
  Shown shown;
};

TEST_F(BuiltInStyles, TheSamplePhotoIsOurs1024By768) {
  const PictureRef sample = Storage::PreviewImage();
  ASSERT_NE(sample, nullptr);
  EXPECT_EQ(sample->Width(), 1024);
  EXPECT_EQ(sample->Height(), 768);
  for (const char* strip : {"StyleBarbackground.png", "StationeryCutLine.png"})
    EXPECT_TRUE(SpecialFolder::Resources()->Child(strip)->Exists()) << strip;
}

TEST_F(BuiltInStyles, EveryCategoryButTheUsersHasStylesThatAreInstalledLocked) {
  std::set<int32_t> categories;
  for (const RuzUvozoRididiRef& style : Storage::Wonders) {
    SCOPED_TRACE(style->Name);
    EXPECT_FALSE(style->Name.empty());
    EXPECT_FALSE(style->Description.empty());
    EXPECT_FALSE(style->Creator.empty());
    EXPECT_TRUE(style->Locked());
    EXPECT_EQ(style->File->Parent()->NativePath(), Storage::DefaultWondersFolder->NativePath());
    categories.insert(style->Category);
  }
  EXPECT_EQ(categories, (std::set<int32_t>{0, 1, 2, 3, 4}));
  EXPECT_TRUE(shown.dialogs.empty());
}

TEST_F(BuiltInStyles, EachIsARealStackWhosePreviewIsWhatItMakesOfTheSamplePhoto) {
  const PictureRef sample = Storage::PreviewImage();
  ASSERT_NE(sample, nullptr);
  ASSERT_FALSE(Storage::Wonders.empty());
  plumoraProcessorLite reset;
  reset.Startup();
  for (const RuzUvozoRididiRef& style : Storage::Wonders) {
    SCOPED_TRACE(style->Name);
    plumoraProcessorLite processor;
    processor.Startup();
    ASSERT_TRUE(processor.StyleData(style->StyleData)) << processor.LastErrorMessage;
    EXPECT_GE(movedModules(processor.ForegroundStack(), reset.ForegroundStack()) +
                  movedModules(processor.BackgroundStack(), reset.BackgroundStack()),
              2);
    // The render as the style file keeps it: through the preview's JPEG.
    RuzUvozoRididi rendered;
    rendered.Preview(processor.Process(sample, false));
    ASSERT_TRUE(rendered.LoadBytes(*rendered.FileBytes("fresh"), "fresh"));
    const PictureRef fresh = rendered.Preview();
    ASSERT_NE(fresh, nullptr);
    ASSERT_NE(style->Preview(), nullptr);
    ASSERT_EQ(style->Preview()->Width(), fresh->Width());
    ASSERT_EQ(style->Preview()->Height(), fresh->Height());
    const std::array<double, 3> diff = meanDifference(*style->Preview(), *fresh);
    for (double d : diff)
      EXPECT_LT(d, 3.0);
  }
}

// Each tone of a black-to-white ramp comes out no darker than a darker tone
// (but for the one level 8-bit tables round by), for every style that changes
// tones and colours; those of the artistic category redraw the photo instead.
// The ramp lies in the middle of a wide picture, where no vignette or mat
// reaches, two pixels a tone.
TEST_F(BuiltInStyles, EveryStyleThatAdjustsToneKeepsARampInOrder) {
  const int W = 1600, H = 400, first = W / 2 - 256;
  auto ramp = Picture::Create(W, H, 32);
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      const int v = std::clamp((x - first) / 2, 0, 255);
      ramp->scanLine(y)[x] = makePixel(v, v, v);
    }
  int tested = 0;
  for (const RuzUvozoRididiRef& style : Storage::Wonders) {
    if (Storage::CategoryName.at(size_t(style->Category)) == "Artistic")
      continue;
    SCOPED_TRACE(style->Name);
    ++tested;
    plumoraProcessorLite processor;
    processor.Startup();
    ASSERT_TRUE(processor.StyleData(style->StyleData)) << processor.LastErrorMessage;
    const PictureRef out = processor.Process(ramp, false);
    ASSERT_EQ(out->Width(), W);
    // Each tone's mean over its pixels of the middle rows, as its grey.
    std::array<double, 256> tone{};
    for (int y = H / 2 - 4; y < H / 2 + 4; ++y)
      for (int x = first; x < first + 512; ++x) {
        const Pixel32 p = out->constScanLine(y)[x];
        tone[size_t((x - first) / 2)] += (0.3 * red(p) + 0.59 * green(p) + 0.11 * blue(p)) / 16;
      }
    double brightest = tone[0], worst = 0;
    int at = 0;
    for (int t = 1; t < 256; ++t) {
      brightest = std::max(brightest, tone[size_t(t)]);
      if (brightest - tone[size_t(t)] > worst) {
        worst = brightest - tone[size_t(t)];
        at = t;
      }
    }
    EXPECT_LE(worst, 1 + 1e-6) << "tone " << at << " comes out darker";
    EXPECT_GT(tone[255] - tone[0], 100) << "a ramp still";
  }
  EXPECT_GE(tested, 8);
}

} // namespace
