// The peer of the blender: the sixteen blend modes written with OpenCV's
// per-element operations on 8-bit pictures of 4 channels (blue, green, red,
// pad), with the formulas of our blender (DESIGN.md, Blend modes), then mixed
// with the opacity. Modes that need a division, a square root or a colour's
// luminosity work in single-precision planes, as OpenCV's operations must.
#pragma once

#include <opencv2/core.hpp>

namespace OpenCvBlendPeer {

// A new picture: fore blended over back with the mode at the opacity.
cv::Mat Blend(const cv::Mat& back, const cv::Mat& fore, int mode, double opacity);

} // namespace OpenCvBlendPeer
