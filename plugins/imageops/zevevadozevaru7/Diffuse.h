// Diffuse: every pixel traded with, or averaged with, a random partner no
// farther than a radius in each direction.
#pragma once

#include "platform/framework/PluginInterface.h"

PDObject Diffuse(PDObject src, int32_t radius, PDBoolean blur, PDObject mask, PDObject progress);
