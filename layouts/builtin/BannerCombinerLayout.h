// The "Large Format @ Home" layout: one picture printed across a grid of
// pages, each page full with its share; on screen the whole banner shrunk
// into the page area.
#pragma once

#include <cstdint>

#include "layouts/CombinerLayout.h"

class BannerCombinerLayout : public CombinerLayout {
public:
  CombinerLayoutRef Clone() const override { return CloneOf(*this); }
  static PD_LOCALIZED(kName, "BannerCombinerLayout.kName", "Large Format @ Home");
  int32_t PagesHorizontally = 1;
  int32_t PagesVertically = 1;

protected:
  bool CustomApply(Graphics& g, const Dictionary& items,
                   const CombinerRenderingOptions& options) override;
};
