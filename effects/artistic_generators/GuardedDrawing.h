// Keeps a generator's drawing failure inside the module: a drawing that fails
// (no context, a missing system function) is logged and leaves the stack
// picture as it was instead of stopping the whole render.
#pragma once

#include <functional>

#include "graphics/AdvancedGraphics.h"
#include "platform/framework/Picture.h"

namespace GuardedDrawing {

// Runs draw; false, with the failure logged, when it throws.
bool Run(const char* module, const std::function<void()>& draw);
// Draws on a working copy of picture and takes the copy's pixels only when
// draw runs to its end.
bool DrawOnCopy(Picture& picture, const char* module,
                const std::function<void(Picture& work)>& draw);
// DrawOnCopy in bands of rows side by side, one a core, none of fewer than
// minimumRows rows. Each band draws through its own drawing object over the
// copy's pixels, clipped to its rows top..bottom-1 (unclipped when there is
// one band): draw must draw, in the order of the whole drawing, everything
// that can reach those rows, so that every pixel comes out as drawing the
// picture whole makes it.
bool DrawBandsOnCopy(Picture& picture, const char* module, int minimumRows,
                     const std::function<void(AdvancedGraphics& ag, int top, int bottom)>& draw);

} // namespace GuardedDrawing
