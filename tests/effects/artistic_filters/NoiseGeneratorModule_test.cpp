#include "effects/artistic_filters/NoiseGeneratorModule.h"

#include "ArtisticFiltersTestSupport.h"
#include "platform/coreimage/CIFilter.h"
#include "platform/coreimage/CIVector.h"
#include "platform/imagekit/BlendEffect.h"

using namespace testpics;

namespace {

std::shared_ptr<NoiseGeneratorModule> noise(int strength, bool grey = false) {
  auto m = effectModule::Make<NoiseGeneratorModule>();
  m->ResetSettings();
  m->Enabled(true);
  m->ControlValue(0, grey);
  m->ControlValue(1, strength);
  return m;
}

PictureRef render(effectModule& m, const PictureRef& p, float docW, float docH) {
  ProcessorContainer c;
  c.picture = p;
  c.scale = 1;
  c.originalSize = CGSize{docW, docH};
  m.Apply(c);
  return c.picture;
}

// The generator's own pixels over w x h.
PictureRef rawNoise(int w, int h) {
  auto crop = CIFilter::FilterWithName("CICrop");
  crop->SetValue("inputImage", CIFilter::FilterWithName("CIRandomGenerator")->outputImage());
  crop->SetValue("inputRectangle", CIVector::Create(0, 0, w, h));
  return crop->outputImage()->RenderPicture(0, 0, false);
}

} // namespace

TEST(NoiseGeneratorModule, SoftLightsTheNoiseOverThePhotoTheSameEveryRender) {
  auto m = noise(100);
  EXPECT_EQ(m->ID, NoiseGeneratorModule::kID);
  EXPECT_EQ(m->Name, "Noise Generator");
  auto photo = Grid(32, 24);
  auto a = render(*m, photo, 0, 0), b = render(*m, photo->Clone(), 0, 0);
  EXPECT_NE(a, photo);
  EXPECT_TRUE(SamePixels(*a, *b));
  // Without a document the noise is one generator pixel per picture pixel;
  // a document of the picture's own size gives the same.
  auto n = rawNoise(32, 24);
  for (auto [x, y] : {std::pair{0, 0}, std::pair{17, 9}, std::pair{31, 23}})
    EXPECT_EQ(At(a, x, y), ImageKit::BlendPixel(At(photo, x, y), At(n, x, y), 8, 1)) << x;
  EXPECT_TRUE(SamePixels(*render(*m, photo, 32, 24), *a));
  // A document four times as large gives its grain reduced: another picture, just as fixed.
  auto reduced = render(*m, photo, 128, 96);
  EXPECT_GT(Differences(*reduced, *a), 0);
  EXPECT_TRUE(SamePixels(*reduced, *render(*m, photo, 128, 96)));
}

TEST(NoiseGeneratorModule, TheStrengthMixesAndNothingOrLessKeepsThePhoto) {
  auto photo = Grid(16, 16);
  auto full = render(*noise(100), photo, 0, 0);
  auto half = render(*noise(50), photo, 0, 0);
  for (auto [x, y] : {std::pair{3, 4}, std::pair{12, 1}})
    EXPECT_NEAR(red(At(half, x, y)), (red(At(full, x, y)) + red(At(photo, x, y))) / 2.0, 1);
  for (double stored : {0.0, -2.0}) {
    auto m = noise(100);
    auto d = m->Settings();
    d->Value("02", stored);
    m->Settings(d);
    auto out = render(*m, photo, 0, 0);
    EXPECT_NE(out, photo) << "rendered back into a new picture";
    EXPECT_TRUE(SamePixels(*out, *photo));
  }
  auto over = noise(100);
  auto d = over->Settings();
  d->Value("02", 3.0);
  over->Settings(d);
  EXPECT_TRUE(SamePixels(*render(*over, photo, 0, 0), *full));
}

TEST(NoiseGeneratorModule, GreyNoiseHasNoColourOfItsOwn) {
  auto grey = Flat(20, 20, makePixel(128, 128, 128));
  auto out = render(*noise(100, true), grey, 0, 0);
  int varied = 0;
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x) {
      const Pixel32 p = At(out, x, y);
      ASSERT_EQ(red(p), green(p));
      ASSERT_EQ(green(p), blue(p));
      varied += red(p) != 128;
    }
  EXPECT_GT(varied, 300);
}
