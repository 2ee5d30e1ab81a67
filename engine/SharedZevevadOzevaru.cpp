#include "engine/SharedZevevadOzevaru.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "graphics/ImageIO1.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/RGBSurface.h"
#include "platform/framework/Text.h"
#include "platform/imagekit/BlendEffect.h"
#include "platform/imagekit/FlipEffect.h"
#include "platform/imagekit/GaussianBlur.h"
#include "platform/imagekit/InvertEffect.h"
#include "platform/imagekit/KitPictures.h"
#include "platform/imagekit/RotateEffect.h"
#include "platform/imagekit/ScaleEffect.h"

namespace SharedZevevadOzevaru {
namespace {

// Gives result the source's mask after the same geometric change.
template <typename Change> void carryMask(const Picture& source, Picture& result, Change change) {
  if (!source.HasMask())
    return;
  PictureRef mask = change(*source.Mask());
  if (!mask)
    throw NilObjectException("The mask could not be changed");
  if (mask->Width() != result.Width() || mask->Height() != result.Height())
    mask = ImageKit::BilinearScale(*mask, result.Width(), result.Height());
  result.SetMask(mask);
}

// Copies src into dst at (ox, oy), clipped to dst.
void place(const Picture& src, Picture& dst, int ox, int oy) {
  const int x0 = std::max(0, ox), x1 = std::min(dst.Width(), ox + src.Width());
  for (int y = std::max(0, oy); y < std::min(dst.Height(), oy + src.Height()); ++y)
    if (x0 < x1)
      std::copy(src.constScanLine(y - oy) + (x0 - ox), src.constScanLine(y - oy) + (x1 - ox),
                dst.scanLine(y) + x0);
}

// Whole pixels of a scaled length; a hair of rounding error does not lose a pixel.
int truncatedLength(double v) {
  return SafeInt(v + 1e-7);
}
int coveringLength(double v) {
  return SafeInt(std::ceil(v - 1e-7));
}

const char* const kPaperNames[] = {"A0",
                                   "A1",
                                   "A2",
                                   "Super A3",
                                   "Tabloid Extra",
                                   "A3",
                                   "Tabloid",
                                   "US Letter",
                                   "US Legal",
                                   "ROC 16K",
                                   "A4",
                                   "A5",
                                   "A6",
                                   "A7",
                                   "A8",
                                   "A9",
                                   "A10",
                                   "JB5",
                                   "B5",
                                   "#10 Envelope",
                                   "DL Envelope",
                                   "Choukui Envelope",
                                   "Photo",
                                   "Photo",
                                   "Photo",
                                   "Photo"};
const int kPaperSizes[][2] = {
    {841, 1189}, {594, 841}, {420, 594}, {330, 482}, {304, 457}, {297, 420}, {279, 431},
    {215, 279},  {215, 355}, {196, 273}, {210, 297}, {148, 210}, {105, 148}, {74, 105},
    {52, 74},    {37, 52},   {26, 37},   {182, 257}, {176, 250}, {104, 241}, {109, 220},
    {119, 234},  {76, 127},  {102, 152}, {127, 178}, {203, 254}};

std::string sizeText(double wmm, double hmm, int unit) {
  if (unit != 0)
    return Format(wmm, "0.0") + "mm x " + Format(hmm, "0.0") + "mm)";
  return Format(wmm / 25.4, "0.0") + "\" x " + Format(hmm / 25.4, "0.0") + "\")";
}

} // namespace

PictureRef Invert(const PictureRef& picture) {
  if (!picture)
    return nullptr;
  PictureRef result = ImageKit::InvertPicture(*picture);
  carryMask(*picture, *result, [](const Picture& m) { return m.Clone(); });
  return result;
}

PictureRef Blend(const PictureRef& picture, const PictureRef& fill, int32_t mode, float opacity) {
  PictureRef result =
      ImageKit::BlendPicture(Deref(picture), Deref(fill), mode, static_cast<double>(opacity));
  carryMask(*picture, *result, [](const Picture& m) { return m.Clone(); });
  return result;
}

PictureRef Clone(const PictureRef& picture, int32_t, bool) {
  return Deref(picture).Clone();
}

std::array<int, 256> ExposureMap(double amount) {
  std::array<int, 256> map{};
  map[0] = 0;
  map[255] = 255;
  for (int i = 1; i < 255; ++i) {
    const double a = i / 255.0;
    const double v = a + amount * ((a / (std::sqrt(a) / (1 - a))) / 10);
    map[i] = ClampValue(SafeInt(v * 255));
  }
  return map;
}

void Exposure(PictureRef& picture, double amount) {
  if (!picture)
    return;
  picture->rgbSurface().Transform(ExposureMap(amount));
}

int32_t ClampValue(int32_t value) {
  return std::max(0, std::min(value, 255));
}

PictureRef Rotate(const PictureRef& picture, int32_t degrees, const Color& background,
                  int32_t method) {
  PictureRef result = ImageKit::RotatePicture(Deref(picture), degrees, background, method);
  carryMask(*picture, *result, [&](const Picture& m) {
    return ImageKit::RotatePicture(m, degrees, Color(255, 255, 255), method);
  });
  return result;
}

PictureRef Flip(const PictureRef& picture, int32_t kind) {
  if (kind < 0 || kind > 2)
    return picture;
  const auto k = static_cast<ImageKit::FlipKind>(kind);
  PictureRef result = ImageKit::FlipPicture(Deref(picture), k);
  carryMask(*picture, *result, [&](const Picture& m) { return ImageKit::FlipPicture(m, k); });
  return result;
}

PictureRef Scale(const PictureRef& picture, int32_t width, int32_t height, int32_t mode,
                 const PairRef& offset) {
  if (!picture || width < 1 || height < 1)
    return nullptr;
  const Picture& src = *picture;
  const double sw0 = src.Width(), sh0 = src.Height();
  if (mode == kScaleFill) {
    PictureRef result = Picture::Create(width, height, 32);
    double s = width / sw0;
    if (sh0 * s < height)
      s = height / sh0;
    const int sw = std::max(width, coveringLength(sw0 * s));
    const int sh = std::max(height, coveringLength(s * sh0));
    int ox = (width - sw) / 2, oy = (height - sh) / 2;
    if (offset) {
      ox = SafeInt(std::max(std::min(ox + sw * offset->Left.DoubleValue() / 100, 0.0),
                            static_cast<double>(width - sw)));
      oy = SafeInt(std::max(std::min(oy + sh * offset->Right.DoubleValue() / 100, 0.0),
                            static_cast<double>(height - sh)));
    }
    place(*ImageKit::BilinearScale(src, sw, sh), *result, ox, oy);
    if (src.HasMask())
      place(*ImageKit::BilinearScale(*src.Mask(), sw, sh), *result->Mask(), ox, oy);
    return result;
  }
  if (mode == kScaleFit) {
    double s = width / sw0;
    if (height < s * sh0)
      s = height / sh0;
    width = std::max(1, truncatedLength(sw0 * s));
    height = std::max(1, truncatedLength(s * sh0));
  }
  PictureRef result = ImageKit::BilinearScale(src, width, height);
  if (result && src.HasMask())
    result->SetMask(ImageKit::BilinearScale(*src.Mask(), width, height));
  return result;
}

double Radians(int32_t degrees) {
  return degrees * std::numbers::pi / 180.0;
}

PictureRef RotateForBestFit(const PictureRef& picture, int32_t boxWidth, int32_t boxHeight) {
  if (boxWidth == boxHeight)
    return picture;
  const Picture& p = Deref(picture);
  const bool boxWide = boxWidth > boxHeight;
  if ((boxWide && p.Width() < p.Height()) || (!boxWide && p.Width() > p.Height()))
    return Rotate(picture, 270, Color(255, 255, 255), 1);
  return picture;
}

int32_t Orientation(const PictureRef& picture) {
  const Picture& p = Deref(picture);
  return p.Width() < p.Height() ? 1 : 0;
}

PictureRef scaleByRatio(const PictureRef& picture, double factor) {
  if (!picture || factor == 0 || !std::isfinite(factor))
    return nullptr;
  const int w = SafeInt(factor * picture->Width()), h = SafeInt(factor * picture->Height());
  PictureRef scaled = ImageKit::BilinearScale(*picture, w, h);
  return scaled ? Picture::Adopt(scaled->image(), 24) : nullptr;
}

PictureRef GaussianBlur(const PictureRef& picture, int32_t radius) {
  if (!picture)
    return nullptr;
  ::GaussianBlur blur(std::max(radius, 1));
  if (radius < 2)
    return blur.ApplyEffect(picture);
  float f;
  if (radius <= 8) {
    blur.Radius = 2;
    f = radius / 2.0f;
  } else {
    blur.Radius = 8;
    f = radius / 8.0f;
  }
  ScaleEffect scaler;
  PictureRef reduced =
      scaler.BilinearScale(picture, SafeInt(picture->Width() / f), SafeInt(picture->Height() / f));
  if (!reduced)
    return nullptr;
  return scaler.BilinearScale(blur.ApplyEffect(reduced), picture->Width(), picture->Height());
}

PairRef AspectRatioAsPair(int32_t width, int32_t height) {
  if (width == height)
    return Pair::Create(Variant(1), Variant(1));
  auto [x, y] = ImageIO1::ReducedAspectRatio(width, height);
  return Pair::Create(Variant(x), Variant(y));
}

PairRef AspectRatioAsPair(const PairRef& size) {
  const Pair& p = Deref(size);
  return AspectRatioAsPair(p.Left.IntegerValue(), p.Right.IntegerValue());
}

std::string AspectRatio(int32_t width, int32_t height) {
  PairRef r = AspectRatioAsPair(width, height);
  return Format(r->Left.DoubleValue(), "0") + " : " + Format(r->Right.DoubleValue(), "0");
}

std::string Megapixel(int32_t width, int32_t height) {
  const double mp = static_cast<double>(width) * static_cast<double>(height) / 1000000.0;
  return Format(mp, "0.0") + " " + kMegaPixel();
}

std::string PrintSize(int32_t width, int32_t height, int32_t unit, bool noAlternative,
                      int32_t resolution, bool custom) {
  if (resolution < 1)
    return "";
  const long long wmm = SafeInt64(static_cast<double>(width) / resolution * 25.4);
  const long long hmm = SafeInt64(static_cast<double>(height) / resolution * 25.4);
  long long best = 4500000;
  int chosen = -1, previous = -1;
  for (int i = 0; i < 26; ++i) {
    const long long d = std::llabs(kPaperSizes[i][0] - wmm) + std::llabs(kPaperSizes[i][1] - hmm);
    if (d < best) {
      previous = chosen;
      chosen = i;
      best = d;
    }
  }
  if (chosen < 0)
    return "";
  if (custom && best < 10)
    return "Custom (" + sizeText(static_cast<double>(wmm), static_cast<double>(hmm), unit);
  std::string text = std::string(kPaperNames[chosen]) + " (" +
                     sizeText(kPaperSizes[chosen][0], kPaperSizes[chosen][1], unit);
  if (previous >= 0 && !noAlternative)
    text += std::string(" or ") + kPaperNames[previous] + " (" +
            sizeText(kPaperSizes[previous][0], kPaperSizes[previous][1], unit);
  return text;
}

} // namespace SharedZevevadOzevaru
