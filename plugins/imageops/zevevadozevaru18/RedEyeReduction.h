// Red-eye reduction: lowers the red of reddish pixels where a mask is black.
#pragma once

#include "platform/framework/PluginInterface.h"

PDObject RedEyeReduction(PDObject p, int32_t threshold, PDObject mask, PDObject progress);
