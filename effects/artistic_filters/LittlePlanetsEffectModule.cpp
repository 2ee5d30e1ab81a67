#include "effects/artistic_filters/LittlePlanetsEffectModule.h"

#include "engine/SharedZevevadOzevaru.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/Text.h"
#include "platform/imagekit/BlendEffect.h"
#include "platform/imagekit/KitPictures.h"
#include "platform/imagekit/PolarCoordinatesEffect.h"

namespace {

constexpr int kNormal = 0;

// A grey mask of width by height whose column (or row) i is trunc(i x step),
// step being 255 / (count - 1) held in single precision.
PictureRef fadeMask(int width, int height, bool alongColumns) {
  const int count = alongColumns ? width : height;
  const float step = static_cast<float>(255.0 / (count - 1));
  PictureRef mask = Picture::Create(width, height);
  for (int y = 0; y < height; ++y) {
    Pixel32* row = mask->scanLine(y);
    for (int x = 0; x < width; ++x) {
      const int g = clamp255(SafeInt((alongColumns ? x : y) * static_cast<double>(step)));
      row[x] = makePixel(g, g, g);
    }
  }
  return mask;
}

PictureRef region(const Picture& p, int x, int y, int w, int h) {
  if (p.image().format() == QImage::Format_RGB32)
    return ImageKit::CopyPixels(p, x, y, w, h);
  return Picture::Adopt(p.image().copy(x, y, w, h));
}

} // namespace

void LittlePlanetsEffectModule::init() {
  ID = kID;
  Name = kLittlePlanets();
}

void LittlePlanetsEffectModule::ApplyEffect(PictureRef picture, double,
                                            ProcessorContainer& container) {
  const Picture& p = Deref(picture);
  const int W = p.Width(), H = p.Height();
  const int n = W / 8, m = SafeInt(H / 20.0);
  // Both fades need two columns or rows; a smaller picture passes unchanged.
  if (n < 2 || m < 2)
    return;
  const Pixel32 sky = p.constScanLine(0)[W / 2];
  const int bodyWidth = W - n;

  // The right-most eighth fades in over the left edge, so the ends meet at twelve o'clock.
  PictureRef body = region(p, 0, 0, bodyWidth, H);
  PictureRef strip = region(p, W - n, 0, n, H);
  body = ImageKit::BlendPicture(*body, *strip, kNormal, 1.0, fadeMask(n, H, true).get());

  // The top rows fade into the sky colour that also surrounds the disc.
  PictureRef band = Picture::Create(bodyWidth, m);
  band->image().fill(sky);
  body = ImageKit::BlendPicture(*body, *band, kNormal, 1.0, fadeMask(bodyWidth, m, false).get());

  PolarCoordinatesEffect polar;
  polar.BackColor = Color::FromPixel(sky);
  polar.RectangularToPolar = true;
  container.picture = polar.Apply(SharedZevevadOzevaru::Flip(body, 1));
}
