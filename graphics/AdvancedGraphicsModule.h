// Helpers of the advanced drawing object: making one over a framework
// Graphics, and the generic RGB colour space its gradients use.
#pragma once

#include "graphics/AdvancedGraphics.h"
#include "platform/coregraphics/CGColorSpace.h"

namespace AdvancedGraphicsModule {

// A new drawing object over g, owned by the caller.
AdvancedGraphicsRef AdvancedGraphics(Graphics& g);

// The generic RGB space, made once per run (safely from any thread) and
// never released; the caller must not release it.
CGColorSpaceRef ColorSpaceGenericRGB();
// What ColorSpaceGenericRGB has made so far: null before its first call.
CGColorSpaceRef ColorSpaceRefDEVICERGB();

} // namespace AdvancedGraphicsModule
