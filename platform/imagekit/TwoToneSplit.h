// Two-tone split: every pixel becomes one of two colours, chosen by its HSV
// value (its largest channel) after a tone curve on each channel.
#pragma once

#include <array>

#include "platform/framework/Picture.h"

namespace ImageKit {

// A pixel whose largest channel after the curve (entries clamped to 0..255)
// is 128 or more, a value of at least 0.5, becomes light; any other dark.
// The mask is untouched.
void TwoToneSplitInPlace(Picture& picture, const std::array<int, 256>& tone, Pixel32 dark,
                         Pixel32 light);

} // namespace ImageKit
