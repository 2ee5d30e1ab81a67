#include "effects/artistic_generators/GuardedDrawing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <stdexcept>
#include <utility>
#include <vector>

#include "GeneratorTestSupport.h"
#include "graphics/CoreGraphics.h"
#include "platform/framework/ParallelRows.h"

using namespace gentest;

namespace {

// Half-transparent black over the whole picture, from every band: a band
// that drew beyond its rows would darken them twice.
PictureRef HalfDarkened(int threads, std::vector<std::pair<int, int>>* bands) {
  const int saved = ParallelThreadCount();
  SetParallelThreadCount(threads);
  auto picture = Flat(30, 200, makePixel(255, 255, 255));
  std::mutex lock;
  const bool drawn = GuardedDrawing::DrawBandsOnCopy(
      *picture, "test", 16, [&](AdvancedGraphics& ag, int top, int bottom) {
        ag.SetFillColor(Color(0, 0, 0), 0.5f);
        ag.DrawRect(CoreGraphics::CGRectMake(0, 0, 30, 200), 0);
        std::lock_guard<std::mutex> hold(lock);
        bands->emplace_back(top, bottom);
      });
  SetParallelThreadCount(saved);
  EXPECT_TRUE(drawn);
  std::sort(bands->begin(), bands->end());
  return picture;
}

} // namespace

TEST(GuardedDrawing, BandsCoverThePictureOnceAndDrawOnlyTheirRows) {
  std::vector<std::pair<int, int>> whole, split;
  PictureRef one = HalfDarkened(1, &whole);
  PictureRef banded = HalfDarkened(4, &split);
  EXPECT_EQ(whole, (std::vector<std::pair<int, int>>{{0, 200}}));
  ASSERT_EQ(split.size(), 4u);
  EXPECT_EQ(split.front().first, 0);
  EXPECT_EQ(split.back().second, 200);
  for (size_t i = 1; i < split.size(); ++i)
    EXPECT_EQ(split[i].first, split[i - 1].second);
  EXPECT_NE(At(one, 0, 0), makePixel(255, 255, 255));
  EXPECT_TRUE(SamePixels(*one, *banded));
}

TEST(GuardedDrawing, APictureTooShortForTwoBandsIsDrawnWhole) {
  const int saved = ParallelThreadCount();
  SetParallelThreadCount(8);
  auto picture = Flat(10, 31, makePixel(9, 9, 9));
  int calls = 0;
  GuardedDrawing::DrawBandsOnCopy(*picture, "test", 16,
                                  [&](AdvancedGraphics&, int top, int bottom) {
                                    ++calls;
                                    EXPECT_EQ(top, 0);
                                    EXPECT_EQ(bottom, 31);
                                  });
  SetParallelThreadCount(saved);
  EXPECT_EQ(calls, 1);
}

TEST(GuardedDrawing, ABandThatFailsLeavesThePictureAsItWas) {
  const int saved = ParallelThreadCount();
  SetParallelThreadCount(4);
  auto picture = Flat(20, 120, makePixel(40, 50, 60));
  const bool drawn =
      GuardedDrawing::DrawBandsOnCopy(*picture, "test", 16, [](AdvancedGraphics& ag, int top, int) {
        ag.SetFillColor(Color(255, 0, 0), 1);
        ag.DrawRect(CoreGraphics::CGRectMake(0, 0, 20, 120), 0);
        if (top > 0)
          throw std::runtime_error("no context");
      });
  SetParallelThreadCount(saved);
  EXPECT_FALSE(drawn);
  EXPECT_EQ(Count(picture, makePixel(40, 50, 60)), 20 * 120);
}
