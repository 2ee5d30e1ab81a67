// The built-in "Year in Pictures" layout: the images laid out one per cell of
// a grid over the page, in the cells where a text (the current year unless
// the user changes it), rendered tiny, has black pixels.
#pragma once

#include "layouts/CombinerLayout.h"

class TextCombinerLayout : public CombinerLayout {
public:
  CombinerLayoutRef Clone() const override { return CloneOf(*this); }
  TextCombinerLayout();
  static PD_LOCALIZED(kName, "TextCombinerLayout.kName", "Year in Pictures");

protected:
  // Makes the year object the first time; later rebuilds keep it.
  void BuildDynamicLayout(const Dictionary& items) override;
  bool CustomApply(Graphics& g, const Dictionary& items,
                   const CombinerRenderingOptions& options) override;
};
