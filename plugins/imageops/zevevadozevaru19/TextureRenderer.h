// The texture renderer class as the library registers it: its instance data
// and its class definition.
#pragma once

#include <cstdint>

#include "platform/framework/PluginInterface.h"

struct TextureRendererData {
  PDBoolean IgnoreAlpha;
  uint8_t pad0[3];
  PDColor TextureColor;
  PDBoolean UseTextureColor;
  uint8_t pad1[3];
  float OriginalLevel;
  float TextureLevel;
};
static_assert(sizeof(TextureRendererData) == 20);

extern const PDClassDefinition TextureRendererClass;
