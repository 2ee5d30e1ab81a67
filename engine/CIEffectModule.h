// Base of the modules that work through Core Image filters: the stack's
// picture goes in as an image, the subclass's filter chain comes out and is
// rendered back into the stack's picture.
#pragma once

#include "engine/effectModule.h"
#include "platform/coreimage/CIImage.h"

class CIEffectModule : public effectModule {
protected:
  // Raises NilObjectException when ApplyCIEffect answers nil.
  void ApplyEffect(PictureRef picture, double scale, ProcessorContainer& container) final;
  // The filtered image; nil (the default) fails the render.
  virtual CIImageRef ApplyCIEffect(CIImageRef /*image*/, double /*scale*/,
                                   ProcessorContainer& /*container*/) {
    return nullptr;
  }
};
