// Drawing helpers of the interface kit, kept with the graphics layer so that the
// effects below the kit draw with them too.
#pragma once

#include <cstdint>

#include "platform/coregraphics/CGContext.h"

class Graphics;

namespace InterfaceKitSupport {

// Fills the rectangle (top-left coordinates of g) in black with a shadow of
// the system's default colour offsetY pixels below and offsetX to the right,
// blurred by blur; the next shape drawn over the rectangle leaves only the
// shadow showing. Nothing for a nil g or when no context can be opened on it;
// the eighth value is not used.
void DrawDropShadow(Graphics* g, float x, float y, float width, float height, float offsetX,
                    float offsetY, float blur, float unused);
// The same in a context's own space, with the offset in the system's base
// space (positive y up), in the context's fill colour.
void DrawDropShadow(CGContextRef context, float x, float y, float width, float height,
                    float offsetX, float offsetY, float blur);

} // namespace InterfaceKitSupport
