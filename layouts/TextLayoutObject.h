// One line of text centred in its box on a layout page, at a fixed size or
// fitted to the box.
#pragma once

#include <memory>
#include <string>

#include "layouts/layoutObject.h"

class TextLayoutObject;
using TextLayoutObjectRef = std::shared_ptr<TextLayoutObject>;

class TextLayoutObject : public layoutObject {
public:
  layoutObjectRef Clone() const override { return std::make_shared<TextLayoutObject>(*this); }
  std::string Text;
  std::string TextFont;
  // Points of the paper; 0 fits the text to the box.
  int32_t TextSize = 0;

protected:
  void DrawSelf(Graphics& g, double pixelsPerPoint) override;
};
