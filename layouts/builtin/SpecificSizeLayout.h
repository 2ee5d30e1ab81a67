// The built-in "Specific Size" layout: copies of the images at one print size
// in inches, in rows from the top left, each with light-grey cut marks.
#pragma once

#include <vector>

#include "layouts/CombinerLayout.h"
#include "platform/framework/Pair.h"

class SpecificSizeLayout : public CombinerLayout {
public:
  CombinerLayoutRef Clone() const override { return CloneOf(*this); }
  SpecificSizeLayout();
  static PD_LOCALIZED(kName, "SpecificSizeLayout.kName", "Specific Size");

  // The print-size presets in inches, width first; filled by the first layout made.
  static std::vector<PairRef>& size();

  // One copy's size in inches (Left the width, Right the height); starts as
  // preset 1 itself, so that the editor finds its menu entry by identity.
  PairRef CurrentSize;
  // Each image once instead of again and again until the page is full.
  bool PrintOne = false;

protected:
  bool CustomApply(Graphics& g, const Dictionary& items,
                   const CombinerRenderingOptions& options) override;
};
