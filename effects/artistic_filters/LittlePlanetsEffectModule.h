// Little Planets: the photo wrapped into a round planet, its bottom edge at
// the centre and its top edge at the rim, after its ends are faded into each
// other and its top into one sky colour, which also surrounds the disc.
#pragma once

#include "engine/effectModule.h"
#include "platform/framework/Localization.h"

class LittlePlanetsEffectModule : public effectModule {
public:
  static constexpr const char* kID = "8448C9DD-6DBE-4790-ADB2-956E33AF7C17";
  static PD_LOCALIZED(kLittlePlanets, "LittlePlanetsEffectModule.kLittlePlanets", "Little Planets");

protected:
  // Puts a picture one eighth narrower into the container.
  void ApplyEffect(PictureRef picture, double scale, ProcessorContainer& container) override;
  void init() override;
};
