// Line Art: the photo as a line drawing, from the photo blended with a
// blurred negative of itself in colour dodge; the blur sets the thickness of
// the lines. Other modules may own one as a stage of their own work.
#pragma once

#include "engine/TabledModule.h"
#include "platform/framework/Localization.h"

class EffectModuleLineArt : public TabledModule<> {
public:
  static constexpr const char* kID = "0BDF9AD3-852D-855C-82F2-D7830B635FD6";
  static PD_LOCALIZED(kEffectModuleLineArt, "EffectModuleLineArt.kEffectModuleLineArt", "Line Art");

  EffectModuleLineArt();

protected:
  // Draws into the given picture; the container's picture stays the same object.
  void ApplyEffect(PictureRef picture, double scale, ProcessorContainer& container) override;
  void init() override;

private:
  // The negative's blur radius at render scale 1; an owner's private stage keeps 0.
  int32_t thickness = 0;
};
