/*
 * Draws the page through the generator, with no subject and hence no overlay, while that generator
 * lives.
 */
#include "layouts/builtin/CollageCombinerLayout.h"

CollageCombinerLayout::CollageCombinerLayout() {
  Name = kName();
}

bool CollageCombinerLayout::CustomApply(Graphics& g, const Dictionary&,
                                        const CombinerRenderingOptions&) {
  if (myRenderer)
    myRenderer->Draw(g, nullptr, false);
  return true;
}
