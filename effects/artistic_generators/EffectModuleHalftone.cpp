/*
 * Renders the photo in one of five halftone looks, picked by an index that comes from the popup or
 * from stored settings. ApplyEffect splits the work: ClassicDots paints vector dots over the
 * picture it is given, while Screen runs a Core Image filter and hands a new picture to the
 * container. The same number indexes kTypeTexts, the popup items and the type enum, so their order
 * has to agree. An unknown stored type becomes kNoType, which neither path accepts, and the photo
 * stays as it is.
 */
#include "effects/artistic_generators/EffectModuleHalftone.h"

#include <algorithm>

#include "effects/artistic_generators/GuardedDrawing.h"
#include "engine/CITools.h"
#include "graphics/CoreGraphics.h"
#include "platform/coreimage/CIFilter.h"
#include "platform/framework/Text.h"
#include "platform/imagekit/ScaleEffect.h"

namespace {

// Classic Dots are drawn in bands of rows of at least this many rows.
constexpr int32_t kMinimumBandRows = 16;

using TypeText = std::string (*)(const std::string&);
const TypeText kTypeTexts[] = {
    &EffectModuleHalftone::kEffectClassicDots, &EffectModuleHalftone::kEffectDotScreen,
    &EffectModuleHalftone::kEffectHatchScreen, &EffectModuleHalftone::kEffectCircularScreen,
    &EffectModuleHalftone::kEffectCMYKScreen};

} // namespace

EffectModuleHalftone::EffectModuleHalftone() {
  // settingsLoad reads this key itself, because a stored value may be text that has to go through
  // TypeFromStored.
  settings.Add("01", &effect, kClassicDots, kClassicDots).NotRead();
  settings.Add("02", &Width, 6, 6);
  settings.Add("03", &Strength, 100, 100);
  std::vector<SettingsTable::Caption> types(std::begin(kTypeTexts), std::end(kTypeTexts));
  SettingsTable::Mapping choice = SettingsTable::Choice(&effect, types);
  // An index beyond the five items leaves the type as it was.
  choice.set = [this](const Variant& v) {
    const int32_t index = v.IntegerValue();
    if (index >= 0 && index < kTypeCount)
      effect = index;
  };
  settings.Popup(&kScreenEffectType, types, choice);
  settings.Slider("Width", SettingsTable::Direct(&Width));
  settings.Slider("Strength", SettingsTable::Direct(&Strength));
}

void EffectModuleHalftone::init() {
  ID = kModuleID;
  Name = kEffectModulehalfToneName();
  TabledModule::init();
}

void EffectModuleHalftone::settingsLoad(const DictionaryRef& settings) {
  TabledModule::settingsLoad(settings);
  // Comes after the base load so that the converted type is the one that stays. An unrecognised
  // value gives kNoType, not Classic Dots.
  effect = TypeFromStored(settings->Lookup("01", kClassicDots));
}

int32_t EffectModuleHalftone::TypeFromStored(const Variant& stored) {
  if (stored.Type() == Variant::TypeString) {
    const std::string text = stored.StringValue();
    // The whole text must match: "Dot Screen" gives 1, but a digit string such as "2" matches no
    // item and gives kNoType.
    for (int32_t i = 0; i < kTypeCount; ++i)
      if (text == kTypeTexts[i]("en") || text == kTypeTexts[i](""))
        return i;
    return kNoType;
  }
  if (!stored.IsNumeric())
    return kNoType;
  const int32_t index = stored.IntegerValue();
  return index >= 0 && index < kTypeCount ? index : kNoType;
}

std::string EffectModuleHalftone::FilterName(int32_t type) {
  switch (type) {
  case kDotScreen:
    return "CIDotScreen";
  case kHatchScreen:
    return "CIHatchedScreen";
  case kCircularScreen:
    return "CICircularScreen";
  case kCMYKScreen:
    return "CICMYKHalftone";
  default:
    return "";
  }
}

void EffectModuleHalftone::Dot(float g, double value, int32_t& diameter, int32_t& offset) {
  const double cell = g;
  // White (value 1) gives diameter 0; black gives 1.5 cells, more than the cell's diagonal, so
  // black areas close up. At g 12 and value 0 the diameter is 18 and the offset (12 - 18) / 2 =
  // -3: the dot starts outside its cell.
  diameter = SafeInt(1.5 * (cell - cell * value));
  offset = SafeInt((cell - diameter) / 2);
}

void EffectModuleHalftone::ApplyEffect(PictureRef picture, double scale,
                                       ProcessorContainer& container) {
  if (!picture)
    return;
  if (effect == kClassicDots)
    ClassicDots(*picture, scale);
  else if (effect > kClassicDots && effect < kTypeCount)
    Screen(picture, scale, container);
}

void EffectModuleHalftone::ClassicDots(Picture& picture, double scale) {
  const float g = static_cast<float>(6 * scale);
  if (!(g > 0) || Strength == 0)
    return;
  const int32_t w = picture.Width(), h = picture.Height();
  // One pixel of the reduced copy stands for one cell, so scaling does the averaging of the
  // brightness.
  const int32_t columns = SafeInt(w / static_cast<double>(g));
  const int32_t rows = SafeInt(h / static_cast<double>(g));
  PictureRef reduced = ImageKit::BilinearScale(picture, columns, rows);
  if (!reduced)
    return;
  const float alpha = Strength / 100.0f;
  auto drawDots = [&](AdvancedGraphics& ag, int32_t top, int32_t bottom) {
    // The wash has to precede the dots, or it would cover them.
    ag.SetFillColor(Color(255, 255, 255), alpha);
    ag.DrawRect(CoreGraphics::CGRectMake(0, 0, w, h), 0);
    ag.SetFillColor(Color(0, 0, 0), alpha);
    for (int32_t j = 0; j < rows; ++j) {
      const Pixel32* line = reduced->constScanLine(j);
      for (int32_t i = 0; i < columns; ++i) {
        const Pixel32 p = line[i];
        int32_t d, o;
        // The strongest channel counts as brightness, so pure red is as bright as white and gets
        // no dot.
        Dot(g, std::max({red(p), green(p), blue(p)}) / 255.0, d, o);
        // A dot (with its smoothed edge) that cannot reach the band is left out.
        const float y = j * g + o;
        if (d > 0 && y + d + 2 >= top && y - 2 < bottom)
          ag.DrawOval(CoreGraphics::CGRectMake(i * g + o, y, d, d), 0);
      }
    }
  };
  GuardedDrawing::DrawBandsOnCopy(picture, "EffectModuleHalftone", kMinimumBandRows, drawDots);
}

void EffectModuleHalftone::Screen(const PictureRef& picture, double scale,
                                  ProcessorContainer& container) {
  GuardedDrawing::Run("EffectModuleHalftone", [&] {
    CIFilterRef filter = CIFilter::FilterWithName(FilterName(effect));
    if (!filter)
      return;
    CIImageRef image = CIImage::FromPicture(picture);
    // Defaults go in first; set later, they would overwrite the image and the width.
    filter->SetDefaults();
    filter->SetValue("inputImage", image);
    filter->SetValue("inputWidth", static_cast<double>(SafeInt(Width * scale)));
    CIImageRef output = filter->outputImage();
    if (output && Strength != 100)
      output = CITools::CIBlend(output, image, Strength / 100.0f);
    PictureRef rendered =
        output ? output->RenderPicture(0, 0, container.useSoftwareProcessing) : nullptr;
    // Without a screen image the photo passes through unchanged.
    if (rendered)
      container.picture = rendered;
  });
}
