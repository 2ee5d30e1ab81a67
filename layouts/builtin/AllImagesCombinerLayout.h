// The built-in "All Images" layout: every image of the set in a square grid
// of equal slots, as many across as down, framed by a thin white line.
#pragma once

#include "layouts/CombinerLayout.h"

class AllImagesCombinerLayout : public CombinerLayout {
public:
  AllImagesCombinerLayout();
  CombinerLayoutRef Clone() const override { return CloneOf(*this); }
  static PD_LOCALIZED(kName, "AllImagesCombinerLayout.kName", "All Images");

protected:
  void BuildDynamicLayout(const Dictionary& items) override;
};
