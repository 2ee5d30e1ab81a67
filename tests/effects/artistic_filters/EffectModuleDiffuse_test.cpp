#include "effects/artistic_filters/EffectModuleDiffuse.h"

#include <algorithm>
#include <vector>

#include "ArtisticFiltersTestSupport.h"

using namespace testpics;

namespace {

std::shared_ptr<EffectModuleDiffuse> diffuse(int radius, bool blur) {
  auto m = effectModule::Make<EffectModuleDiffuse>();
  m->ResetSettings();
  m->Enabled(true);
  m->ControlValue(0, radius);
  m->ControlValue(1, blur);
  return m;
}

std::vector<Pixel32> sortedPixels(const Picture& p) {
  std::vector<Pixel32> v;
  for (int y = 0; y < p.Height(); ++y)
    v.insert(v.end(), p.constScanLine(y), p.constScanLine(y) + p.Width());
  std::sort(v.begin(), v.end());
  return v;
}

} // namespace

TEST(DiffuseModule, TheDistanceFollowsTheScaleAndBelowOnePixelNothingMoves) {
  struct Case {
    int radius;
    double scale;
    bool changes;
  } cases[] = {{0, 1.0, false}, {0, 5.0, false}, {1, 0.9, false}, {1, 2.0, true}, {10, 1.0, true}};
  FixedClock clock(1000);
  for (const Case& c : cases)
    for (bool blur : {false, true}) {
      auto p = Grid(40, 30);
      auto before = p->Clone();
      EXPECT_EQ(RunModule(*diffuse(c.radius, blur), p, c.scale), p);
      EXPECT_EQ(Differences(*p, *before) > 0, c.changes) << c.radius << " at " << c.scale;
    }
}

TEST(DiffuseModule, SwappingKeepsTheColoursAndAFixedSeedRepeatsTheScatter) {
  auto src = Grid(40, 30);
  auto a = src->Clone(), b = src->Clone(), later = src->Clone();
  {
    FixedClock clock(5000);
    RunModule(*diffuse(6, false), a);
    RunModule(*diffuse(6, false), b);
  }
  {
    FixedClock clock(5001);
    RunModule(*diffuse(6, false), later);
  }
  EXPECT_TRUE(SamePixels(*a, *b));
  EXPECT_GT(Differences(*a, *later), 0) << "another second scatters anew";
  EXPECT_EQ(sortedPixels(*a), sortedPixels(*src));
}
