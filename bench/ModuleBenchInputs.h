// The inputs of the effect-module benchmarks: one synthetic photo at full
// size (6000 x 4000, also handed to the ImageMagick peer) and at preview size
// (1024 x 683), and the modules of a started processor's stack.
#pragma once

#include "engine/effectModule.h"

namespace ModuleBenchInputs {

const PictureRef& Full();
const PictureRef& Preview();
// The foreground module of that name, once registerModules has run; nil
// when there is none.
effectModuleRef Module(const char* name, void (*registerModules)());

} // namespace ModuleBenchInputs
