// The measurements and the stretch shared by Auto Contrast, Auto Levels and
// the Levels histogram: level counts taken on a reduced copy, the lowest and
// highest levels that hold more than a cut-off of its pixels, and the table
// that spreads them over 0..255.
#pragma once

#include <array>
#include <cstdint>

#include "platform/framework/Picture.h"

namespace LevelStretch {

using Counts = std::array<int32_t, 256>;

// Each pixel's largest component (its HSV value) on a copy 128 pixels wide,
// the height in proportion.
Counts BrightnessCounts(const Picture& picture);
// Red, green and blue on a copy whose larger side is 320 pixels.
std::array<Counts, 3> ChannelCounts(const Picture& picture);

// A level counts when it holds more than 0.1 % of the pixels counted.
int32_t Cutoff(const Counts& counts);
// max: the first counting level from 255 down to 1 (255 when none);
// min: the first from 0 up to 254 (0 when none).
void FindLimits(const Counts& counts, int32_t& minLevel, int32_t& maxLevel);
// (i - min) * 255 / (max - min), clamped; a flat channel (min = max) keeps its levels.
std::array<int, 256> Table(int32_t minLevel, int32_t maxLevel);

} // namespace LevelStretch
