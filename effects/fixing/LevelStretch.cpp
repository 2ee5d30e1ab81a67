#include "effects/fixing/LevelStretch.h"

#include <algorithm>
#include <numeric>

#include "engine/SharedZevevadOzevaru.h"
#include "platform/framework/Text.h"
#include "platform/imagekit/ScaleEffect.h"

namespace LevelStretch {
namespace {

// A copy for measuring; a side that would round to nothing keeps one pixel.
PictureRef reducedCopy(const Picture& picture, double width, double height) {
  return ImageKit::BilinearScale(picture, std::max(1, SafeInt(width)),
                                 std::max(1, SafeInt(height)));
}

} // namespace

Counts BrightnessCounts(const Picture& picture) {
  const double s = 128.0 / picture.Width();
  PictureRef copy = reducedCopy(picture, s * picture.Width(), s * picture.Height());
  Counts counts{};
  for (int y = 0; y < copy->Height(); ++y) {
    const Pixel32* row = copy->constScanLine(y);
    for (int x = 0; x < copy->Width(); ++x)
      ++counts[std::max({red(row[x]), green(row[x]), blue(row[x])})];
  }
  return counts;
}

std::array<Counts, 3> ChannelCounts(const Picture& picture) {
  double s = 320.0 / picture.Width();
  if (s * picture.Height() > 320)
    s = 320.0 / picture.Height();
  PictureRef copy = reducedCopy(picture, picture.Width() * s, s * picture.Height());
  std::array<Counts, 3> counts{};
  for (int y = 0; y < copy->Height(); ++y) {
    const Pixel32* row = copy->constScanLine(y);
    for (int x = 0; x < copy->Width(); ++x) {
      ++counts[0][red(row[x])];
      ++counts[1][green(row[x])];
      ++counts[2][blue(row[x])];
    }
  }
  return counts;
}

int32_t Cutoff(const Counts& counts) {
  return SafeInt(std::accumulate(counts.begin(), counts.end(), 0LL) * 0.001);
}

void FindLimits(const Counts& counts, int32_t& minLevel, int32_t& maxLevel) {
  const int32_t cutoff = Cutoff(counts);
  maxLevel = 255;
  for (int i = 255; i >= 1; --i)
    if (counts[i] > cutoff) {
      maxLevel = i;
      break;
    }
  minLevel = 0;
  for (int i = 0; i <= 254; ++i)
    if (counts[i] > cutoff) {
      minLevel = i;
      break;
    }
}

std::array<int, 256> Table(int32_t minLevel, int32_t maxLevel) {
  std::array<int, 256> table{};
  for (int i = 0; i < 256; ++i)
    table[i] = i;
  if (minLevel == maxLevel)
    return table;
  const double f = 1 / ((static_cast<double>(maxLevel) - minLevel) / 255);
  for (int i = 0; i < 256; ++i)
    table[i] = SharedZevevadOzevaru::ClampValue(SafeInt((i - minLevel) * f));
  return table;
}

} // namespace LevelStretch
