// The built-in "Photo Mosaic" layout: its page is whatever mosaic its
// generator holds.
#pragma once

#include <QPointer>

#include "layouts/CombinerLayout.h"
#include "layouts/builtin/CollageMakerObject.h"

class CollageCombinerLayout : public CombinerLayout {
public:
  CombinerLayoutRef Clone() const override { return CloneOf(*this); }
  CollageCombinerLayout();
  static PD_LOCALIZED(kName, "CollageCombinerLayout.kName", "Photo Mosaic");
  // The layouts editor's generator, which it owns.
  QPointer<CollageMakerObject> myRenderer;

protected:
  bool CustomApply(Graphics& g, const Dictionary& items,
                   const CombinerRenderingOptions& options) override;
};
