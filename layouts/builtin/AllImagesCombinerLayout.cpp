/*
 * Rebuilds the page as the smallest square grid that holds the whole image set, filled row by row
 * from the top left.
 */
#include "layouts/builtin/AllImagesCombinerLayout.h"

#include <cmath>

#include "layouts/imageLayoutObject.h"
#include "platform/framework/System.h"

AllImagesCombinerLayout::AllImagesCombinerLayout() {
  Name = kName();
}

void AllImagesCombinerLayout::BuildDynamicLayout(const Dictionary& items) {
  ignoreReferences = true;
  // Five images give a root of about 2.24, so n is 3: nine slots, the last four without an image.
  // An empty set gives n 0 and no slots, and u goes unused.
  const int n = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(items.Count()))));
  const auto u = static_cast<float>(1.0 / n);
  item.clear();
  for (int i = 0; i < n; ++i) {
    for (int j = 0; j < n; ++j) {
      auto slot = std::make_shared<imageLayoutObject>();
      slot->Left = static_cast<float>(j * static_cast<double>(u));
      slot->Top = static_cast<float>(i * static_cast<double>(u));
      slot->Width = u;
      slot->Height = u;
      slot->LineColor = Color(255, 255, 255);
      slot->LineThickness = 0.001f;
      item.push_back(slot);
      System::YieldToNextThread();
    }
    System::YieldToNextThread();
  }
}
