// An image slot of a layout page: the box that shows one of the user's
// images, framed by an optional line, with a placeholder inviting a drop or a
// choice when empty and the editor's selection frame on screen.
#pragma once

#include <memory>
#include <string>

#include "layouts/layoutObject.h"
#include "platform/framework/Localization.h"

class CombinerItemRef;
class CombinerRenderingOptions;
class imageLayoutObject;
using imageLayoutObjectRef = std::shared_ptr<imageLayoutObject>;

class imageLayoutObject : public layoutObject {
public:
  layoutObjectRef Clone() const override { return std::make_shared<imageLayoutObject>(*this); }
  // As read from the layout file; drawing does not use it.
  std::string Shape;

  static PD_LOCALIZED(kNoIMageLine1, "imageLayoutObject.kNoIMageLine1", "Drag a picture here");
  static PD_LOCALIZED(kNoImageline2, "imageLayoutObject.kNoImageline2", "or click to choose");
  static PD_LOCALIZED(kDropMessage, "imageLayoutObject.kDropMessage", "Drop Image Here");

  // Draws the slot with its image, or its placeholder when it has none or a
  // drag hovers over it (screen passes only).
  virtual void DrawImage(Graphics& g, const std::shared_ptr<CombinerItemRef>& image,
                         const CombinerRenderingOptions& options);
};
