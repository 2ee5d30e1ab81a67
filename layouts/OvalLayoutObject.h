// A filled, outlined ellipse inscribed in its box on a layout page.
#pragma once

#include "layouts/layoutObject.h"

class OvalLayoutObject : public layoutObject {
public:
  layoutObjectRef Clone() const override { return std::make_shared<OvalLayoutObject>(*this); }

protected:
  void DrawSelf(Graphics& g, double pixelsPerPoint) override;
};
