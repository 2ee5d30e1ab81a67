#include "effects/finishing/EffectModuleReflection.h"

#include <algorithm>

#include "effects/finishing/FinishingCaptions.h"
#include "engine/EffectModuleSharedConstants.h"
#include "engine/SharedZevevadOzevaru.h"
#include "graphics/AdvancedGraphicsModule.h"
#include "graphics/CoreGraphics.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/Graphics.h"
#include "platform/framework/Text.h"
#include "platform/imagekit/FlipEffect.h"
#include "platform/imagekit/KitPictures.h"
#include "platform/imagekit/MaskedDraw.h"
#include "plugins/imageops/host/ImageOperations.h"

namespace {

const std::vector<SettingsTable::Caption>& modeNames() {
  static const std::vector<SettingsTable::Caption> names = {
      EffectModuleReflection::kModeNameLeft, EffectModuleReflection::kModeNameRight,
      EffectModuleReflection::kModeNameTop, EffectModuleReflection::kModeNameBottom,
      EffectModuleReflection::kModeNameAll};
  return names;
}

// The last rows of s, the bottom one first, with its mask's rows alike.
PictureRef bottomRowsMirrored(const Picture& s, int rows) {
  auto mirrored = [rows](const Picture& from) {
    PictureRef part = ImageKit::CopyPixels(from, 0, from.Height() - rows, from.Width(), rows);
    ImageKit::FlipPictureInPlace(*part, ImageKit::FlipKind::Vertical);
    return part;
  };
  PictureRef out = mirrored(s);
  if (s.HasMask())
    out->SetMask(mirrored(*s.Mask()));
  return out;
}

} // namespace

EffectModuleReflection::EffectModuleReflection() {
  settings.Add("mode", &mode, 0, kAll);
  settings.Add("Percent", &Percent, 0.5f, Variant()).NotReset();
  settings.Add("backColor", &backColor, Color(0, 0, 0), Color(0, 0, 0));
  settings.Add("waves", &waves, 0, 0);
  SettingsTable::Mapping choice = SettingsTable::Choice(&mode, modeNames());
  settings.Popup(kMode, modeNames(), {choice.get, [this, set = choice.set](const Variant& v) {
                                        set(v);
                                        cache = nullptr;
                                      }});
  settings.ColorWell(EffectModuleSharedConstants::kColor, SettingsTable::Direct(&backColor));
  settings.Slider(FinishingCaptions::kEffectModuleWaveName, SettingsTable::Direct(&waves));
}

void EffectModuleReflection::init() {
  TabledModule::init();
  Control(0)->Menu->CheckOnly(kAll);
}

int32_t EffectModuleReflection::AllHeight(int32_t h) {
  return SafeInt(h * 1.25);
}

EffectModuleReflection::Area EffectModuleReflection::MirroredArea(int32_t mode, float percent,
                                                                  int32_t width, int32_t height) {
  Area a;
  switch (mode) {
  case kLeft:
    a.x = SafeInt(width * static_cast<double>(percent));
    a.w = width - a.x;
    a.h = height;
    break;
  case kRight:
    a.w = SafeInt(width * static_cast<double>(percent));
    a.h = height;
    break;
  case kTop:
    a.y = SafeInt(height * static_cast<double>(percent));
    a.w = width;
    a.h = height - a.y;
    break;
  case kBottom:
    a.w = width;
    a.h = SafeInt(height * static_cast<double>(percent));
    break;
  default:
    break;
  }
  return a;
}

void EffectModuleReflection::waveCache() {
  if (waves <= 0 || !cache)
    return;
  // The wave takes only 32-bit pictures and refuses others: the plain copy stays.
  if (PictureRef waved = Wave(cache, waves, backColor))
    cache = waved;
}

void EffectModuleReflection::ApplyEffect(PictureRef picture, double, ProcessorContainer& c) {
  Picture& s = Deref(picture);
  const int32_t w = s.Width(), h = s.Height();

  if (mode == kAll) {
    // Unmasked, the photo and its mirror write every pixel: no fill is needed.
    PictureRef p = s.HasMask() ? Picture::Create(w, AllHeight(h))
                               : ImageKit::NewKitPicture(w, AllHeight(h));
    ImageKit::DrawThroughMask(*p, s);
    const int32_t strip = p->Height() - h;
    // The strip shows only the photo's bottom rows mirrored; a wave moves
    // pixels across rows, so it takes the whole mirrored photo.
    const bool alike = !s.HasMask() || (s.Mask()->Width() == w && s.Mask()->Height() == h);
    cache = waves <= 0 && strip > 0 && alike ? bottomRowsMirrored(s, strip)
                                             : SharedZevevadOzevaru::Flip(picture, 1);
    waveCache();
    if (strip > 0) {
      ImageKit::DrawThroughMask(*p, *cache, 0, h);
      AdvancedGraphicsRef fade = AdvancedGraphicsModule::AdvancedGraphics(p->graphics());
      fade->DrawGradient(CoreGraphics::CGRectMake(0, static_cast<float>(h), static_cast<float>(w),
                                                  static_cast<float>(strip)),
                         backColor, backColor, 0.3f, 1.0f, 0);
      fade->Close();
    }
    c.picture = p;
    return;
  }

  // Only the part inside the picture: a stored Percent outside 0..1 must not
  // reach beyond it.
  cache = SharedZevevadOzevaru::Flip(picture, mode == kLeft || mode == kRight ? 0 : 1);
  Area a = MirroredArea(mode, Percent, w, h);
  const int32_t left = std::max(a.x, 0), top = std::max(a.y, 0);
  const int64_t right = std::min<int64_t>(static_cast<int64_t>(a.x) + a.w, w);
  const int64_t bottom = std::min<int64_t>(static_cast<int64_t>(a.y) + a.h, h);
  if (right <= left || bottom <= top)
    return;
  waveCache();
  Graphics& g = s.graphics();
  g.UseOldRenderer = true;
  const double cw = static_cast<double>(right - left), ch = static_cast<double>(bottom - top);
  g.DrawPicture(*cache, left, top, cw, ch, left, top, cw, ch);
  g.UseOldRenderer = false;
}
