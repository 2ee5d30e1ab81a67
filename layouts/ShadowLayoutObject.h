// A filled box casting the interface kit's drop shadow on a layout page.
#pragma once

#include "layouts/layoutObject.h"

class ShadowLayoutObject : public layoutObject {
public:
  layoutObjectRef Clone() const override { return std::make_shared<ShadowLayoutObject>(*this); }
  // Offsets as fractions of the page width and height; blur of the page height.
  float xOffset = 0;
  float yOffset = 0;
  float Blur = 0;

protected:
  void DrawSelf(Graphics& g, double pixelsPerPoint) override;
};
