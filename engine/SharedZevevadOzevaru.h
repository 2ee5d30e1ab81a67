// Picture operations shared across the program (copy, resize, rotate, flip,
// blend, invert, exposure, blur) with the source's mask carried through the
// same change, and the size and ratio texts of a picture.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/framework/Color.h"
#include "platform/framework/Localization.h"
#include "platform/framework/Pair.h"
#include "platform/framework/Picture.h"

namespace SharedZevevadOzevaru {

PD_LOCALIZED(kRecommendPrintSize, "SharedZevevadOzevaru.kRecommendPrintSize", "Print Size:");
PD_LOCALIZED(kMegaPixel, "SharedZevevadOzevaru.kMegaPixel", "Megapixel");

// Scale modes.
enum : int32_t { kScaleExact = 0, kScaleFit = 1, kScaleFill = 2 };

// Nil for nil.
PictureRef Invert(const PictureRef& picture);
// fill over picture's whole area; nil picture or fill raises NilObjectException.
PictureRef Blend(const PictureRef& picture, const PictureRef& fill, int32_t mode, float opacity);
// An exact copy with depth and mask; the number and flag change nothing.
PictureRef Clone(const PictureRef& picture, int32_t number = 32, bool flag = false);
// The tone curve applied in place to red, green and blue.
void Exposure(PictureRef& picture, double amount);
// The 256-entry curve Exposure applies.
std::array<int, 256> ExposureMap(double amount);
int32_t ClampValue(int32_t value);
PictureRef Rotate(const PictureRef& picture, int32_t degrees, const Color& background,
                  int32_t method);
// kind 0 horizontal, 1 vertical, 2 both; any other kind answers picture itself.
PictureRef Flip(const PictureRef& picture, int32_t kind);
// Nil for nil or a size below 1. Fill covers the target completely; its
// offset (percent of the scaled size in Left and Right) moves the cut.
PictureRef Scale(const PictureRef& picture, int32_t width, int32_t height, int32_t mode,
                 const PairRef& offset = nullptr);
double Radians(int32_t degrees);
PictureRef RotateForBestFit(const PictureRef& picture, int32_t boxWidth, int32_t boxHeight);
// 1 when taller than wide, else 0.
int32_t Orientation(const PictureRef& picture);
// A 24-bit picture factor times the size, without mask; nil for nil or factor 0.
PictureRef scaleByRatio(const PictureRef& picture, double factor);
// Blurs a copy reduced so that the blur's own radius stays at most 8.
PictureRef GaussianBlur(const PictureRef& picture, int32_t radius);

PairRef AspectRatioAsPair(int32_t width, int32_t height);
PairRef AspectRatioAsPair(const PairRef& size);
// "3 : 2".
std::string AspectRatio(int32_t width, int32_t height);
// "12.0 Megapixel".
std::string Megapixel(int32_t width, int32_t height);
// The nearest standard paper (and the one that led before it) at the given
// resolution; unit 0 inches, otherwise millimetres. "" when no paper is near,
// as for a resolution below 1.
std::string PrintSize(int32_t width, int32_t height, int32_t unit, bool noAlternative,
                      int32_t resolution, bool custom);

} // namespace SharedZevevadOzevaru
