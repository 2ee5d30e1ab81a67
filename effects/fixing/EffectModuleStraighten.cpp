#include "effects/fixing/EffectModuleStraighten.h"

#include <cstdlib>

#include "effects/fixing/FixingPictures.h"
#include "engine/EffectModuleSharedConstants.h"
#include "platform/framework/Text.h"
#include "platform/imagekit/EnsurePictureCompatible.h"
#include "platform/imagekit/ScaleEffect.h"

EffectModuleStraighten::EffectModuleStraighten() {
  settings.Add("Angle", &Angle, 0, 0).ReadAs("angle");
  settings.Slider(&EffectModuleSharedConstants::kAngle,
                  {[this] { return Variant(Angle + 50); },
                   [this](const Variant& v) { Angle = v.IntegerValue() - 50; }},
                  0.5f);
  // The one slider answers whatever row it is asked for.
  settings.EveryIndexIsTheRow();
}

void EffectModuleStraighten::init() {
  rotKing = std::make_unique<RotateEffect>();
  rotKing->MultiprocessingHint = -1;
  TabledModule::init();
}

void EffectModuleStraighten::ApplyEffect(PictureRef picture, double, ProcessorContainer&) {
  Picture& target = Deref(picture);
  const int w = target.Width(), h = target.Height();
  int dw = 0, dh = 0;
  rotKing->CalculateDestinationSize(w, h, Angle, dw, dh);
  const double zoom = std::abs(Angle) / 50.0 + 1;
  const int zw = SafeInt(dw * zoom), zh = SafeInt(dh * zoom);
  const int left = SafeInt((w - zw) / 2.0), top = SafeInt((h - zh) / 2.0);
  // The kit turns only depth-32 pictures.
  PictureRef source = target.Depth() == 32 ? picture : EnsurePictureCompatible(picture);
  PictureRef rotated = rotKing->Apply(source, Angle, Color(255, 255, 255), 1);
  if (!rotated || rotated == source) // no turn: the picture stays as it is
    return;
  // The whole turned canvas (dw x dh), scaled to zw x zh at (left, top); the rest is cut off.
  ImageKit::BilinearScaleInto(*rotated, target, left, top, zw, zh);
}

void EffectModuleStraighten::PostProcess(PictureRef& picture, double) {
  if (picture)
    FixingPictures::DrawGuideGrid(*picture);
}
