#include "effects/artistic_generators/EffectModuleMosaic.h"

#include <algorithm>
#include <cstring>

#include "effects/artistic_generators/GuardedDrawing.h"
#include "engine/EffectModuleSharedConstants.h"
#include "graphics/AdvancedGraphicsModule.h"
#include "graphics/CoreGraphics.h"
#include "platform/coregraphics/CGContext.h"
#include "platform/framework/Graphics.h"
#include "platform/framework/ParallelRows.h"
#include "platform/framework/RandomSource.h"
#include "platform/framework/Text.h"
#include "platform/imagekit/ScaleEffect.h"

namespace {

const Color kDefaultBackColor(0xFF, 0xDF, 0xA6);

// Bands thinner than this would draw most tiles more than once.
constexpr int32_t kMinimumBandRows = 16;

std::vector<SettingsTable::Caption> ShapeItems() {
  return {&EffectModuleSharedConstants::kRandom,
          &EffectModuleSharedConstants::kShapeNameSquares,
          &EffectModuleSharedConstants::kShapeNameRoundedSquares,
          &EffectModuleSharedConstants::kShapeNameCircles,
          &EffectModuleMosaic::kASCIICharacters,
          &EffectModuleMosaic::kShapeNameDiamonds};
}

// A facet colour: the base colour's saturation and value times factor, at most 1.
Color Shade(const Color& base, double factor) {
  return HSV(base.Hue(), std::min(base.Saturation() * factor, 1.0),
             std::min(base.Value() * factor, 1.0));
}

} // namespace

EffectModuleMosaic::EffectModuleMosaic() {
  settings.Add("TileCount", &TileCount, 66, 60);
  // Only red, green and blue are kept; the alpha follows the opacity.
  settings.Add("BackColor",
               {[this] { return Variant(BackColor ? BackColor->ColorValue() : Color()); },
                [this](const Variant& v) { BackColor = RGBAColor::Create(v.ColorValue()); }},
               kDefaultBackColor, kDefaultBackColor);
  settings.Add("Background", &Background, true, true);
  settings.Add("DropShadow", &DropShadow, true, true);
  settings.Add("shapes", &shapes, 1, 1);
  settings.Add("Transparency", &Transparency, 1.0, 1.0f);
  settings.Add("varyPlacement", &varyPlacement, 0.25, 0.25f);

  const std::vector<SettingsTable::Caption> items = ShapeItems();
  SettingsTable::Mapping shape = SettingsTable::Choice(&shapes, items);
  shape.set = [this](const Variant& v) {
    const int32_t index = v.IntegerValue();
    if (index == EffectModuleControl::kNoChoice)
      return;
    shapes = index;
    Control(0)->Menu->CheckOnly(index);
  };
  settings.Popup(&EffectModuleSharedConstants::kShape, items, shape);
  // The slider spans 10 to 210 tiles.
  settings.Slider(&kTileCount, SettingsTable::Scaled(&TileCount, 0.5, -10));
  settings.CheckBox(&kUsebackground, SettingsTable::Direct(&Background));
  // A colour object from the panel is kept as it is and brings its opacity.
  settings.ColorWell(&EffectModuleSharedConstants::kbackColor,
                     {[this] { return BackColor ? Variant(BackColor->ColorValue()) : Variant(); },
                      [this](const Variant& v) {
                        RGBAColorRef chosen = v.As<RGBAColor>();
                        BackColor = chosen ? chosen : RGBAColor::Create(v.ColorValue());
                        Transparency = BackColor->Alpha;
                      }});
  settings.Slider(&EffectModuleSharedConstants::kOpacity,
                  SettingsTable::Scaled(&Transparency, 100));
  settings.Slider(&kVaryDistance, SettingsTable::Scaled(&varyPlacement, 100));
  settings.CheckBox(&EffectModuleSharedConstants::kDropShadow, SettingsTable::Direct(&DropShadow));
}

void EffectModuleMosaic::init() {
  TabledModule::init();
  Control(0)->Menu->CheckOnly(shapes);
}

void EffectModuleMosaic::settingsLoad(const DictionaryRef& settings) {
  TabledModule::settingsLoad(settings);
  BackColor->Alpha = Transparency;
}

void EffectModuleMosaic::settingsReset() {
  TabledModule::settingsReset();
  Control(0)->Menu->CheckOnly(kSquare);
}

EffectModuleMosaic::Grid EffectModuleMosaic::TileGrid(int32_t tileCount, float varyPlacement,
                                                      int32_t width, int32_t height) {
  Grid g;
  const double ratio = tileCount / ((width + height) / 2.0);
  g.columns = SafeInt(width * ratio);
  g.rows = SafeInt(height * ratio);
  if (!g.Drawable())
    return g;
  g.tileWidth = width / (g.columns - 1.0);
  g.tileHeight = height / (g.rows - 1.0);
  g.cornerRadius = SafeInt(g.tileHeight / 3);
  g.jitter = SafeInt(width * 0.1 * varyPlacement);
  g.shadowDistance = SafeInt(g.tileHeight * 0.2);
  return g;
}

std::vector<EffectModuleMosaic::Facet> EffectModuleMosaic::DiamondFacets(int32_t x, int32_t y,
                                                                         int32_t width,
                                                                         int32_t height,
                                                                         const Color& sample) {
  Color b = sample;
  if (sample.Value() == 1)
    b = HSV(sample.Hue(), sample.Saturation() * 0.66, sample.Value() * 0.66);
  else if (sample.Value() == 0)
    b = HSV(sample.Hue(), sample.Saturation(), 0.1);
  const int32_t ix = SafeInt(width / 3.5), iy = SafeInt(height / 3.5);
  const int32_t mx = SafeInt(x + width / 2.0), my = SafeInt(y + height / 2.0);
  const int32_t r = x + width, bottom = y + height;
  const Color top = Shade(b, 1.5), upper = Shade(b, 1.25), lower = Shade(b, 0.75),
              base = Shade(b, 0.5);
  return {
      {x + ix, y, r - ix, y, mx, my, top},
      {x, y + iy, x + ix, y, mx, my, upper},
      {r - ix, y, r, y + iy, mx, my, upper},
      {x, y + iy, x, bottom - iy, mx, my, b},
      {r, y + iy, r, bottom - iy, mx, my, b},
      {x, bottom - iy, x + ix, bottom, mx, my, lower},
      {r, bottom - iy, r - ix, bottom, mx, my, lower},
      {x + ix, bottom, r - ix, bottom, mx, my, base},
  };
}

void EffectModuleMosaic::DrawDiamond(AdvancedGraphics& g, int32_t x, int32_t y, int32_t width,
                                     int32_t height, const Color& sample, double alpha) {
  std::vector<int32_t> points;
  for (const Facet& f : DiamondFacets(x, y, width, height, sample)) {
    // Corners on one line (small tiles have them) cover no pixel, nor cast a shadow.
    if (static_cast<int64_t>(f.x2 - f.x1) * (f.cy - f.y1) ==
        static_cast<int64_t>(f.y2 - f.y1) * (f.cx - f.x1))
      continue;
    g.SetFillColor(f.colour, static_cast<float>(alpha));
    points.assign({0, f.x1, f.y1, f.x2, f.y2, f.cx, f.cy});
    g.DrawPolygon(&points, 0);
  }
}

namespace {

// One tile of a render, with the random numbers it took already drawn.
struct Tile {
  int32_t shape, x, y, letter;
  Color sample;
};

// How far the pixels of a tile can reach above its top and below its top
// (shadow and blur included), so that a band of rows can leave out the
// tiles that cannot touch it.
struct TileReach {
  int32_t above, below;
};

} // namespace

void EffectModuleMosaic::ApplyEffect(PictureRef picture, double, ProcessorContainer&) {
  if (!picture)
    return;
  const int32_t w = picture->Width(), h = picture->Height();
  const Grid grid = TileGrid(TileCount, varyPlacement, w, h);
  if (!grid.Drawable())
    return;
  PictureRef reduced = ImageKit::BilinearScale(*picture, grid.columns, grid.rows);
  if (!reduced)
    return;
  const double tw = grid.tileWidth, th = grid.tileHeight;

  // The tiles in drawing order: rows from the bottom up, each from the left.
  // The random numbers are drawn here, in the order the drawing takes them.
  RandomSource& rnd = SharedRandom();
  const int32_t letters = static_cast<int32_t>(std::strlen(kCharacters));
  std::vector<Tile> tiles;
  tiles.reserve(static_cast<size_t>(grid.columns) * grid.rows);
  for (int32_t j = grid.rows - 1; j >= 0; --j) {
    const Pixel32* line = reduced->constScanLine(j);
    for (int32_t i = 0; i < grid.columns; ++i) {
      Tile t{shapes, 0, 0, 0, Color::FromPixel(line[i])};
      if (t.shape == kRandom)
        t.shape = 1 + SafeInt(std::min(5 * rnd.Number(), 4.0));
      if (varyPlacement != 0) {
        const double r1 = rnd.Number(), r2 = rnd.Number();
        t.x = SafeInt(i * tw + r1 * grid.jitter);
        t.y = SafeInt(j * th + r2 * grid.jitter);
      } else {
        t.x = SafeInt(i * tw);
        t.y = SafeInt(j * th);
      }
      if (t.shape == kLetter)
        t.letter = std::min(SafeInt(rnd.Number() * letters), letters - 1);
      if (t.shape >= kSquare && t.shape <= kDiamond)
        tiles.push_back(t);
    }
  }

  // A tile's pixels lie in its box, a letter's glyph up to twice the tile
  // height above its point; the shadow adds its offset and its blur of twice
  // that, which spreads three deviations (the blur's half) and a pixel.
  const int32_t size = SafeInt(th) + 2;
  const int32_t spread = DropShadow ? 4 * grid.shadowDistance + 4 : 0;
  const TileReach reach{(shapes == kLetter || shapes == kRandom ? 2 * size : 0) + spread + 2,
                        size + spread + 2};

  GuardedDrawing::DrawOnCopy(*picture, "EffectModuleMosaic", [&](Picture& work) {
    // Bands of rows drawn side by side, one a core, each through its own
    // drawing object clipped to its rows, over the same pixels. Each band
    // draws, in the render's order, every tile that can reach it, so that
    // each pixel sees the drawing it would see were the picture drawn whole;
    // a shadow is made only as far as it falls into the band.
    uchar* bits = work.image().bits();
    const qsizetype stride = work.image().bytesPerLine();
    const int32_t bands = std::clamp(h / kMinimumBandRows, 1, ParallelThreadCount());
    auto drawBand = [&](int32_t band) {
      const int32_t top = band * h / bands, bottom = (band + 1) * h / bands;
      PictureRef view =
          Picture::Adopt(QImage(bits, w, h, stride, QImage::Format_RGB32), work.Depth());
      AdvancedGraphicsRef ag = AdvancedGraphicsModule::AdvancedGraphics(view->graphics());
      if (bands > 1)
        CGContextClipToRect(ag->Handle, CoreGraphics::CGRectMake(0, h - bottom, w, bottom - top));
      const auto shadow = [&] {
        if (DropShadow)
          ag->SetShadow(0, -grid.shadowDistance, 2.0f * grid.shadowDistance);
      };
      ag->SetTextFontAndSize("Arial Black", static_cast<float>(th));
      if (Background) {
        // An opaque back colour covers the whole picture and hides its own
        // shadow; only its outline's shadow shows.
        const CGRect whole = CoreGraphics::CGRectMake(0, 0, w, h);
        ag->SetFillColor(BackColor ? BackColor->ColorValue() : kDefaultBackColor, Transparency);
        if (Transparency < 1)
          shadow();
        ag->DrawRect(whole, 0);
        shadow();
        ag->DrawRect(whole, 2);
      } else {
        shadow();
      }
      const float fw = static_cast<float>(tw), fh = static_cast<float>(th);
      for (const Tile& t : tiles) {
        if (t.y + reach.below < top || t.y - reach.above >= bottom)
          continue;
        ag->SetFillColor(t.sample, Transparency);
        switch (t.shape) {
        case kSquare:
          ag->DrawRect(DropShadow ? CoreGraphics::CGRectMake(t.x, t.y, fw, fh)
                                  : CoreGraphics::CGRectMake(t.x, t.y, fw + 1, fh + 1),
                       0);
          break;
        case kRoundedSquare:
          ag->DrawRoundRect(CoreGraphics::CGRectMake(t.x, t.y, fw, fh),
                            static_cast<float>(grid.cornerRadius), 0);
          break;
        case kOval:
          ag->DrawOval(CoreGraphics::CGRectMake(t.x, t.y, fw, fh), 0);
          break;
        case kLetter:
          ag->DrawString(std::string(1, kCharacters[t.letter]), t.x, t.y);
          break;
        case kDiamond:
          DrawDiamond(*ag, t.x, t.y, SafeInt(tw), SafeInt(th), t.sample, Transparency);
          break;
        default:
          break;
        }
      }
      ag->Close();
    };
    if (bands == 1) {
      drawBand(0);
      return;
    }
    ParallelRows(
        bands,
        [&](int begin, int end) {
          for (int32_t band = begin; band < end; ++band)
            drawBand(band);
        },
        1);
  });
}
