// Keeps a generator's drawing failure inside the module: a drawing that fails
// (no context, a missing system function) is logged and leaves the stack
// picture as it was instead of stopping the whole render.
#pragma once

#include <functional>

#include "platform/framework/Picture.h"

namespace GuardedDrawing {

// Runs draw; false, with the failure logged, when it throws.
bool Run(const char* module, const std::function<void()>& draw);
// Draws on a working copy of picture and takes the copy's pixels only when
// draw runs to its end.
bool DrawOnCopy(Picture& picture, const char* module,
                const std::function<void(Picture& work)>& draw);

} // namespace GuardedDrawing
