// The built-in "Greeting Card" layout: the image of slot 0 upside down in the
// front panel of a sheet folded once (the top half) or twice (the top-left
// quarter), sized from the page or, when printing, from the paper and margins.
#pragma once

#include <cstdint>

#include "layouts/CombinerLayout.h"

class GreetingCardCombinerLayout : public CombinerLayout {
public:
  CombinerLayoutRef Clone() const override { return CloneOf(*this); }
  GreetingCardCombinerLayout();
  static PD_LOCALIZED(kName, "GreetingCardCombinerLayout.kName", "Greeting Card");
  // 1 a single fold, 2 a double fold.
  int32_t Folds = 1;

protected:
  bool CustomApply(Graphics& g, const Dictionary& items,
                   const CombinerRenderingOptions& options) override;
};
