// Every operation reports its rows at its own cadence, on the caller's
// thread and in order, and always ends with (total, total).
#include <gtest/gtest.h>

#include <functional>
#include <thread>

#include "PluginTestSupport.h"
#include "plugins/imageops/host/BarrelDistortion.h"
#include "plugins/imageops/host/ImageOperations.h"

using namespace PluginTest;

namespace {

constexpr int kHeight = 101;

struct Cadence {
  const char* name;
  int every;
  std::function<PictureRef(const PictureRef&, const IProgressHandlerRef&)> run;
};

const Cadence kCadences[] = {
    {"RedEyeReduction", 20,
     [](const PictureRef& p, const IProgressHandlerRef& h) {
       return RedEyeReduction(p, 0, Filled(p->Width(), p->Height(), 0), h);
     }},
    {"OilPaintFilter", 40,
     [](const PictureRef& p, const IProgressHandlerRef& h) {
       return OilPaintFilter(p, 1, 10, nullptr, h);
     }},
    {"Wave", 40,
     [](const PictureRef& p, const IProgressHandlerRef& h) {
       return Wave(p, 5, Color(0, 0, 0), nullptr, h);
     }},
    {"Diffuse", 20,
     [](const PictureRef& p, const IProgressHandlerRef& h) {
       return Diffuse(p, 2, false, nullptr, h);
     }},
    {"BarrelDistortion", 50,
     [](const PictureRef& p, const IProgressHandlerRef& h) {
       return BarrelDistortion().ApplyEffect(p, h);
     }},
};

void PrintTo(const Cadence& c, std::ostream* os) {
  *os << c.name;
}

class ProgressCadence : public ::testing::TestWithParam<Cadence> {};

TEST_P(ProgressCadence, RowsAtTheCadenceThenTheTotal) {
  const Cadence& c = GetParam();
  auto progress = std::make_shared<RecordingProgress>();
  ASSERT_TRUE(c.run(Pattern(64, kHeight), progress));
  std::vector<ProgressCall> expected;
  for (int row = 0; row < kHeight; row += c.every)
    expected.push_back({row, kHeight, {}});
  expected.push_back({kHeight, kHeight, {}});
  EXPECT_EQ(progress->calls, expected);
  for (const ProgressCall& call : progress->calls)
    EXPECT_EQ(call.thread, std::this_thread::get_id());
}

INSTANTIATE_TEST_SUITE_P(Operations, ProgressCadence, ::testing::ValuesIn(kCadences),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Progress, WaterDropsCountsTheCopyTheDropsAndTheMaskPass) {
  FixedClock clock(1000);
  const int n = 45;
  auto progress = std::make_shared<RecordingProgress>();
  ASSERT_TRUE(WaterDrops(Pattern(80, kHeight), 10, n, Filled(80, kHeight, 0), progress));
  const int total = n + 2 * kHeight;
  std::vector<ProgressCall> expected = {{kHeight, total, {}}};
  for (int i = 0; i < n; i += 20)
    expected.push_back({i + kHeight, total, {}});
  for (int row = 0; row < kHeight; row += 20)
    expected.push_back({row + n + kHeight, total, {}});
  expected.push_back({total, total, {}});
  EXPECT_EQ(progress->calls, expected);
}

TEST(Progress, WithoutAMaskWaterDropsStartsAtTheCopyAndEndsAtTheTotal) {
  FixedClock clock(1000);
  auto progress = std::make_shared<RecordingProgress>();
  ASSERT_TRUE(WaterDrops(Pattern(80, kHeight), 10, 5, nullptr, progress));
  ASSERT_FALSE(progress->calls.empty());
  EXPECT_EQ(progress->calls.front(), (ProgressCall{kHeight, 5 + kHeight, {}}));
  EXPECT_EQ(progress->calls.back(), (ProgressCall{5 + kHeight, 5 + kHeight, {}}));
}

TEST(Progress, ARefusedCallReportsNothing) {
  auto progress = std::make_shared<RecordingProgress>();
  EXPECT_FALSE(Wave(Pattern(10, 10, 24), 5, Color(0, 0, 0), nullptr, progress));
  EXPECT_FALSE(OilPaintFilter(Pattern(10, 10), 0, 10, nullptr, progress));
  EXPECT_TRUE(progress->calls.empty());
}

} // namespace
