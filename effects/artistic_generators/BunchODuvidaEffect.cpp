/*
 * Cuts the photo into twelve prints and draws them as a pile through a Core Graphics context
 * opened over the picture. ResetPhotoOrder decides the drawing order and the angles, Grid and
 * Centre work out the places, and ApplyEffect joins the two by cell number. The order must hold
 * exactly twelve entries before anything is drawn. The render scale affects only the frames and
 * shadows.
 */
#include "effects/artistic_generators/BunchODuvidaEffect.h"

#include <algorithm>
#include <cmath>

#include "effects/artistic_generators/GuardedDrawing.h"
#include "graphics/CoreGraphics.h"
#include "platform/carbon/QuickDraw.h"
#include "platform/corefoundation/SystemLibraries.h"
#include "platform/coregraphics/CGContext.h"
#include "platform/coregraphics/CGImage.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/Graphics.h"
#include "platform/framework/RandomSource.h"
#include "platform/framework/Text.h"

namespace {

// Releases a system image through the bound release function, once.
struct ImageHolder {
  CGImageRef image = nullptr;
  ~ImageHolder() {
    if (image)
      CGImageRelease(image);
  }
};

} // namespace

void BunchODuvidaEffect::init() {
  Name = kBrokenImage();
  ID = kModuleID;
  AddControl(EffectModuleControl::Create("", EffectModuleControl::kPushButton));
  ResetSettings();
}

bool BunchODuvidaEffect::ButtonPushed(int32_t) {
  ResetPhotoOrder();
  return false;
}

void BunchODuvidaEffect::ResetPhotoOrder() {
  std::vector<int32_t> cells;
  for (int32_t i = 0; i < kPrints; ++i)
    cells.push_back(i);
  PhotoOrder.clear();
  RandomSource& rnd = SharedRandom();
  for (int32_t n = 0; n < kPrints; ++n) {
    const double r1 = rnd.Number();
    // With twelve cells left u is 11, so k lies from 1 to 11; with one left u is 0 and the cap
    // brings k down to 0.
    const int32_t u = static_cast<int32_t>(cells.size()) - 1;
    // Never the first number while others remain: cell 0 is drawn last.
    const int32_t k = SafeInt(std::min(r1 * u + 1, static_cast<double>(u)));
    const int32_t cell = cells[static_cast<size_t>(k)];
    const float angle = static_cast<float>(rnd.Number() * 31 - 15);
    PhotoOrder.push_back(CGPoint{static_cast<float>(cell), angle});
    // Erasing keeps the others in order, so cell 0 stays at the front and no cell is used twice.
    cells.erase(cells.begin() + k);
  }
}

// A square picture counts as portrait. For 1200 by 900 the cells are 300 by 300, stepX is 60 / 3 =
// 20 and stepY is 60 / 2 = 30.
BunchODuvidaEffect::Layout BunchODuvidaEffect::Grid(int32_t width, int32_t height) {
  Layout l;
  const bool landscape = height < width;
  l.columns = landscape ? 4 : 3;
  l.rows = landscape ? 3 : 4;
  l.cellWidth = width / l.columns;
  l.cellHeight = height / l.rows;
  l.stepX = 60 / (l.columns - 1);
  l.stepY = 60 / (l.rows - 1);
  if (l.cellWidth <= 0 || l.cellHeight <= 0)
    return l;
  // The extra pixel in each stride keeps out a surplus column or row: at width 1200 the origins
  // are 0, 301, 602 and 903, whereas a stride of 300 would also accept 1200. The cell numbers
  // count on exactly that many per row.
  for (int32_t y = 0; y <= height; y += l.cellHeight + 1)
    for (int32_t x = 0; x <= width; x += l.cellWidth + 1)
      l.origins.push_back(CGPoint{static_cast<float>(x), static_cast<float>(y)});
  return l;
}

// At width 1200 the first column moves right by 30, the second by about 10, the third left by
// about 10 and the last by about 30.
CGPoint BunchODuvidaEffect::Layout::Centre(int32_t cell) const {
  const CGPoint o = origins[static_cast<size_t>(cell)];
  const double px = o.x, py = o.y;
  return CGPoint{static_cast<float>(px + cellWidth / 2.0 + 30 - (px / cellWidth) * stepX),
                 static_cast<float>(py + cellHeight / 2.0 + 30 - (py / cellHeight) * stepY)};
}

void BunchODuvidaEffect::ApplyEffect(PictureRef picture, double scale, ProcessorContainer&) {
  if (!picture || PhotoOrder.size() != static_cast<size_t>(kPrints))
    return;
  const int32_t w = picture->Width(), h = picture->Height();
  const Layout layout = Grid(w, h);
  if (!layout.Drawable())
    return;
  GuardedDrawing::DrawOnCopy(*picture, "BunchODuvidaEffect", [&](Picture& work) {
    // Every print is cut from the photo as it came in, never from the pile.
    ImageHolder photo{CGImageCreateWithQImage(picture->image())};
    Deref(photo.image, "No image of the photo");
    Graphics& g = work.graphics();
    CGrafPtr port = GetGraphicsPort(&g);
    CGContextRef c = nullptr;
    if (QDBeginCGContext(port, &c) != kQDNoErr || !c)
      throw NilObjectException("No drawing context over the picture");
    // Declared only once the context is open and after the photo, so the context is closed before
    // the photo is released, also when an exception leaves the block.
    struct End {
      CGrafPtr port;
      CGContextRef& context;
      ~End() { QDEndCGContext(port, &context); }
    } end{port, c};
    auto cut = PD_BIND("Carbon", CGImageCreateWithImageInRect);
    auto beginLayer = PD_BIND("Carbon", CGContextBeginTransparencyLayer);
    auto endLayer = PD_BIND("Carbon", CGContextEndTransparencyLayer);

    CGContextSetRGBStrokeColor(c, 1, 1, 1, 1);
    CGContextSetLineWidth(c, 8 * scale);
    // The white ground covers its own shadow, so it is laid without one.
    CGContextSetRGBFillColor(c, 1, 1, 1, 1);
    CGContextFillRect(c, CGRect{{0, 0}, {static_cast<float>(w), static_cast<float>(h)}});
    // The shadow falls s pixels straight down the picture.
    const int32_t s = SafeInt(3 * scale);
    // A shadow's offset ignores the current transform, so prints turned by different angles still
    // cast their shadows the same way. At scale 1 the offset is 3 and the blur 6.
    CGContextSetShadow(c, CGSize{0, static_cast<float>(-s)}, 2.0 * s);

    const float cw = static_cast<float>(layout.cellWidth),
                ch = static_cast<float>(layout.cellHeight);
    // Centred on the origin, so that the rotation turns a print about its own middle.
    const CGRect print{{-cw / 2, -ch / 2}, {cw, ch}};
    for (const CGPoint& entry : PhotoOrder) {
      const int32_t cell = SafeInt(entry.x);
      // PhotoOrder is public, so a cell number is checked before it indexes the origins.
      if (cell < 0 || cell >= kPrints)
        continue;
      const CGPoint origin = layout.origins[static_cast<size_t>(cell)];
      const CGPoint centre = layout.Centre(cell);
      CGContextSaveGState(c);
      // The layout counts y from the top and the context from the bottom, hence h minus y. The
      // saved state is restored after each print, or the shifts and turns would add up.
      CGContextTranslateCTM(c, centre.x, h - centre.y);
      CGContextRotateCTM(c, CoreGraphics::Radian(entry.y));
      ImageHolder part{cut(photo.image, CGRect{origin, {cw, ch}})};
      // Photo and frame in one layer cast one shadow.
      beginLayer(c, nullptr);
      if (part.image)
        CGContextDrawImage(c, print, part.image);
      // The line straddles the print's edge: at scale 1, 4 of its 8 pixels cover the photo and 4
      // lie outside.
      CGContextStrokeRect(c, print);
      endLayer(c);
      CGContextRestoreGState(c);
    }
  });
}
