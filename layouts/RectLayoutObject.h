// A filled, outlined rectangle of a layout page, its corners optionally rounded.
#pragma once

#include "layouts/layoutObject.h"

class RectLayoutObject : public layoutObject {
public:
  layoutObjectRef Clone() const override { return std::make_shared<RectLayoutObject>(*this); }
  // Corner rounding as a fraction of the page width; 0 gives square corners.
  float Arc = 0;

protected:
  void DrawSelf(Graphics& g, double pixelsPerPoint) override;
};
