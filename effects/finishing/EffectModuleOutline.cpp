#include "effects/finishing/EffectModuleOutline.h"

#include <algorithm>

#include "effects/finishing/FinishingCaptions.h"
#include "engine/EffectModuleSharedConstants.h"
#include "engine/SharedZevevadOzevaru.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/Graphics.h"
#include "platform/framework/Text.h"
#include "platform/imagekit/KitPictures.h"
#include "platform/imagekit/MaskedDraw.h"
#include "platform/imagekit/NearestScale.h"
#include "plugins/imageops/host/ImageOperations.h"

namespace {

using namespace EffectModuleSharedConstants;

const std::vector<SettingsTable::Caption>& shapeNames() {
  static const std::vector<SettingsTable::Caption> names = {
      kShapeNameSquares, kShapeNameRoundedSquares,
      kShapeNameCircles, EffectModuleOutline::kShapeNameOldTV,
      kShapeNameFlower,  kShapeNameHeart};
  return names;
}

const std::vector<SettingsTable::Caption>& effectNames() {
  static const std::vector<SettingsTable::Caption> names = {
      kNone,
      "Blur",
      FinishingCaptions::kEffectModuleDiffuseName,
      FinishingCaptions::kEffectModuleWaveName,
      EffectModuleOutline::kPixelate,
      EffectModuleOutline::kEffectGlass};
  return names;
}

// The flower's petals reach 0.75 of this from the centre.
constexpr double kPetal = 0.66;

} // namespace

EffectModuleOutline::EffectModuleOutline() {
  settings.Add("outlineColor", &outlineColor, Color(255, 255, 255), Color(255, 255, 255));
  settings.Add("shape", &Shape, 0, 0);
  settings.Add("Size", &Size, 0.1f, 0.1f);
  settings.Add("Effect", &Effect, 0, 0);
  settings.Popup(kShape, shapeNames(), SettingsTable::Choice(&Shape, shapeNames()));
  settings.Slider(kSize, SettingsTable::Scaled(&Size, 200));
  settings.ColorWell(kColor, SettingsTable::Direct(&outlineColor));
  settings.Popup(kEffect, effectNames(), SettingsTable::Choice(&Effect, effectNames()));
}

void EffectModuleOutline::init() {
  Name = kEffectModuleOutlinename();
  ID = kModuleID;
  TabledModule::init();
  Control(0)->Menu->CheckOnly(Shape);
  Control(3)->Menu->CheckOnly(Effect);
}

EffectModuleOutline::Box EffectModuleOutline::OpeningBox(int32_t width, int32_t height,
                                                         float size) {
  // Both sides lose the same number of pixels, reckoned from the width in the
  // setting's own precision, so that slider steps give whole pixels.
  const float cut = static_cast<float>(width) * size;
  Box b;
  b.w = SafeInt(static_cast<float>(width) - cut);
  b.h = SafeInt(static_cast<float>(height) - cut);
  b.x = SafeInt((width - static_cast<double>(b.w)) / 2);
  b.y = SafeInt((height - static_cast<double>(b.h)) / 2);
  b.cx = SafeInt(width / 2.0);
  b.cy = SafeInt(height / 2.0);
  return b;
}

EffectModuleOutline::Figure EffectModuleOutline::OpeningFigure(int32_t shape, const Box& box,
                                                               int32_t width, int32_t height) {
  auto f = FigureShape::Create();
  switch (shape) {
  case kOldTV: {
    // Each edge bulges a quarter of the way towards the picture's border.
    const auto l = static_cast<float>(box.x), t = static_cast<float>(box.y);
    const auto r = static_cast<float>(box.x + box.w), b = static_cast<float>(box.y + box.h);
    const float mx = width / 2.0f, my = height / 2.0f;
    f->AddQuad(l, t, r, t, mx, t / 2);
    f->AddQuad(r, t, r, b, r + l / 2, my);
    f->AddQuad(r, b, l, b, mx, b + t / 2);
    f->AddQuad(l, b, l, t, l / 2, my);
    return {f, 0, 0};
  }
  case kFlower: {
    const auto p = static_cast<float>(SafeInt(std::min(box.w, box.h) * kPetal));
    f->AddCubic(0, 0, 0, 0, p, -p, -p, -p);
    f->AddCubic(0, 0, 0, 0, -p, -p, -p, p);
    f->AddCubic(0, 0, 0, 0, -p, p, p, p);
    f->AddCubic(0, 0, 0, 0, p, p, p, -p);
    return {f, static_cast<double>(box.cx), static_cast<double>(box.cy)};
  }
  case kHeart: {
    const int32_t m = std::min(box.w, box.h), half = m / 2, quarter = half / 2;
    const auto a = static_cast<float>(half), b = static_cast<float>(quarter);
    f->AddCubic(-a, -b, 0, -b, -a, -a, 0, -a);
    f->AddCubic(0, -b, a, -b, 0, -a, a, -a);
    f->AddQuad(a, -b, 0, a, a, b);
    f->AddQuad(0, a, -a, -b, -a, b);
    return {f, static_cast<double>(box.cx), static_cast<double>(box.cy)};
  }
  default:
    return {};
  }
}

void EffectModuleOutline::cutOpening(Picture& mask, int32_t shape, const Box& box) {
  if (box.w <= 0 || box.h <= 0)
    return; // no room for an opening: the matte covers everything
  Graphics& g = mask.graphics();
  g.ForeColor = Color(255, 255, 255);
  switch (shape) {
  case kSquare:
    g.FillRect(box.x, box.y, box.w, box.h);
    return;
  case kRoundedSquare: {
    const int32_t corner = SafeInt(box.h * 0.25);
    g.FillRoundRect(box.x, box.y, box.w, box.h, corner, corner);
    return;
  }
  case kOval:
    g.FillOval(box.x, box.y, box.w, box.h);
    return;
  default:
    break;
  }
  const Figure f = OpeningFigure(shape, box, mask.Width(), mask.Height());
  if (!f.shape)
    return;
  f.shape->FillColor = Color(255, 255, 255);
  f.shape->Fill = 100;
  g.DrawObject(*f.shape, f.x, f.y);
  if (shape == kFlower) {
    f.shape->Rotation = kFlowerTurn;
    g.DrawObject(*f.shape, f.x, f.y);
  }
}

void EffectModuleOutline::softenEdge(PictureRef& layer, const PictureRef& photo,
                                     double scale) const {
  const int32_t r = SafeInt(30 * scale);
  PictureRef mask = layer->Mask();
  switch (Effect) {
  case kEffectBlur:
    if (PictureRef blurred = SharedZevevadOzevaru::GaussianBlur(mask, r))
      layer->SetMask(blurred);
    return;
  case kEffectDiffuse:
    if (!(30 * scale > 0))
      return;
    if (PictureRef blurred = SharedZevevadOzevaru::GaussianBlur(mask, r))
      layer->SetMask(mask = blurred);
    // The diffusion gives nothing for a radius below 1: the blurred edge stays.
    if (PictureRef scattered = Diffuse(mask, r, true))
      layer->SetMask(scattered);
    return;
  case kEffectWave:
    // Pixels pulled in from outside the picture are black: opaque matte.
    if (PictureRef waved = Wave(mask, 15.0, Color(0, 0, 0)))
      layer->SetMask(waved);
    return;
  case kEffectPixelate: {
    auto cells = Picture::Create(kPixelateCells, kPixelateCells, 24);
    cells->graphics().DrawPicture(*mask, 0, 0, kPixelateCells, kPixelateCells);
    layer->SetMask(ImageKit::NearestScale(*cells, mask->Width(), mask->Height()));
    return;
  }
  case kEffectGlassy: {
    // The matte becomes an even mix of its colour and the blurred photo; the
    // blend carries the layer's mask along.
    PictureRef frosted = SharedZevevadOzevaru::GaussianBlur(photo, r);
    if (!frosted)
      return;
    if (PictureRef glass = SharedZevevadOzevaru::Blend(layer, frosted, 0, 0.5f))
      layer = glass;
    return;
  }
  default:
    return;
  }
}

void EffectModuleOutline::ApplyEffect(PictureRef picture, double scale, ProcessorContainer&) {
  Picture& p = Deref(picture);
  const int32_t w = p.Width(), h = p.Height();
  PictureRef layer = ImageKit::NewKitPicture(w, h);
  ImageKit::FillPixels(*layer, outlineColor.ToPixel());
  cutOpening(*layer->Mask(), Shape, OpeningBox(w, h, Size));
  softenEdge(layer, picture, scale);
  ImageKit::DrawThroughMask(p, *layer);
}
