// A filled, outlined ellipse inscribed in its box on a layout page.
#pragma once

#include "layouts/layoutObject.h"

class OvalLayoutObject : public layoutObject {
protected:
  void DrawSelf(Graphics& g) override;
};
