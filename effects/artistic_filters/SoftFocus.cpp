#include "effects/artistic_filters/SoftFocus.h"

#include "engine/SharedZevevadOzevaru.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/Text.h"
#include "platform/imagekit/BlendEffect.h"
#include "platform/imagekit/EnsurePictureCompatible.h"
#include "platform/imagekit/InvertEffect.h"

namespace {
constexpr int kMultiply = 1, kScreen = 2, kSoftLight = 8;
// Pixels of blur at render scale 1.
constexpr double kRadius = 60;
} // namespace

void SoftFocus::init() {
  ID = kID;
  Name = kName;
}

void SoftFocus::ApplyEffect(PictureRef, double, ProcessorContainer& container) {
  Deref(container.picture);
  PictureRef s = EnsurePictureCompatible(container.picture);
  const int radius = SafeInt(container.scale * kRadius);
  InvertEffect inverter;
  PictureRef blurred = SharedZevevadOzevaru::GaussianBlur(s, radius);
  BlendEffect blender;
  PictureRef inverted = inverter.Apply(blurred, nullptr);
  // Each step needs the last; a missing picture leaves the stack picture as it was.
  if (!s || !blurred || !inverted)
    return;
  blender.BlendMode = kSoftLight;
  PictureRef r = blender.Apply(s, inverted, 1.0, nullptr, nullptr, nullptr);
  inverted = nullptr; // each picture goes once the next step has it
  blender.BlendMode = kScreen;
  r = blender.Apply(r, blurred, 1.0, nullptr, nullptr, nullptr);
  blurred = nullptr;
  blender.BlendMode = kMultiply;
  r = blender.Apply(r, r, 1.0, nullptr, nullptr, nullptr);
  if (r)
    container.picture = r;
}
