// Wave: rows shifted sideways by a sine of the row, columns up and down by a
// cosine of the column, both of period 128 pixels.
#pragma once

#include "platform/framework/PluginInterface.h"

PDObject Wave(PDObject src, double waves, PDColor backColor, PDObject mask, PDObject progress);
