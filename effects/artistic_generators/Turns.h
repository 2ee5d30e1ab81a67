// Degrees to radians as the bead rings and the confetti turn them: with pi
// taken as 3.14, so that stored styles draw as they always have.
#pragma once

inline constexpr double kRadiansPerDegree = 3.14 / 180;
