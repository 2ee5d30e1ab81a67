// Oil paint: every pixel takes the mean colour of the most frequent
// brightness level in the square window around it.
#pragma once

#include "platform/framework/PluginInterface.h"

PDObject OilPaintFilter(PDObject p, int32_t brushSize, int32_t smoothness, PDObject mask,
                        PDObject progress);
