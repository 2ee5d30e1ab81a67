// Soft Focus: the dreamy look of a diffusion lens, from a strong blur of the
// photo and its negative mixed back in through three fixed blends. It has no
// settings of its own.
#pragma once

#include "engine/effectModule.h"

class SoftFocus : public effectModule {
public:
  static constexpr const char* kID = "7C47EDE1-FD56-49D6-AF3E-2A78BD750CEB";
  // A fixed text in every language.
  static constexpr const char* kName = "Soft Focus v4";

protected:
  void ApplyEffect(PictureRef picture, double scale, ProcessorContainer& container) override;
  void init() override;
};
