// Water drops: round, non-overlapping drops of random size that magnify the
// picture behind them like lenses, shaded in rings along their rims.
#pragma once

#include "platform/framework/Pixels.h"
#include "platform/framework/PluginInterface.h"
#include "plugins/imageops/common/PluginCommon.h"

PDObject WaterDrops(PDObject src, int32_t largestDropSize, int32_t density, PDObject mask,
                    PDObject progress);

struct WaterDropsFrame {
  const uint8_t* source;
  int32_t sourceRowBytes;
  uint8_t* result;
  int32_t resultRowBytes;
  int width;
  int height;
};
// Renders the drops into the result, which starts as a copy of the source.
void WaterDropsCode(const WaterDropsFrame& frame, int largestDropSize, int density,
                    const ProgressRoutine& progress, int total);

// Each channel down by amount, stopping at 0; or up, stopping at 255.
Pixel32 DarkenPixel(Pixel32 p, int amount);
Pixel32 LightenPixel(Pixel32 p, int amount);
