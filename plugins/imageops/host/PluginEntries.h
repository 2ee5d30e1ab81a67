// The one table through which the program calls into the plug-in libraries,
// filled at start-up by looking every declaration up by its exact string.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/framework/PluginInterface.h"
#include "platform/framework/PluginLibrary.h"

struct PluginEntries {
  // Every library, in the loading order of PluginHost::Libraries (nil when it failed).
  std::vector<PluginLibraryRef> libraries;

  // Kelvanto HDR Helper
  intptr_t (*PictureToCGImage)(PDObject inPicture) = nullptr;
  // ZevevadOzevaru part 18
  PDObject (*RedEyeReduction)(PDObject p, int32_t threshold, PDObject mask,
                              PDObject progress) = nullptr;
  PDObject (*OilPaintFilter)(PDObject p, int32_t brushSize, int32_t smoothness, PDObject mask,
                             PDObject progress) = nullptr;
  // ZevevadOzevaru part 9
  PDObject (*WaterDrops)(PDObject src, int32_t largestDropSize, int32_t density, PDObject mask,
                         PDObject progress) = nullptr;
  // ZevevadOzevaru part 7
  PDObject (*Diffuse)(PDObject src, int32_t radius, PDBoolean blur, PDObject mask,
                      PDObject progress) = nullptr;
  // ZevevadOzevaru part 22
  PDObject (*Wave)(PDObject src, double waves, PDColor backColor, PDObject mask,
                   PDObject progress) = nullptr;

  // ZevevadOzevaru part 19: TextureRenderer
  PluginLibraryRef textures;
  void (*TextureRendererInit)(PDObject self) = nullptr;
  PDObject (*RenderClouds)(PDObject self, PDObject source, PDObject mask) = nullptr;
  PDObject (*RenderWood)(PDObject self, PDObject source, PDObject mask) = nullptr;
  PDObject (*RenderWoodRings)(PDObject self, PDObject source, double rings,
                              PDObject mask) = nullptr;
  PDObject (*RenderMarble)(PDObject self, PDObject source, PDObject mask) = nullptr;
  PDObject (*RenderTextile)(PDObject self, PDObject source, PDObject mask) = nullptr;
  PDObject (*RenderLabyrinth)(PDObject self, PDObject source, PDObject mask) = nullptr;
  double (*OriginalLevelGet)(PDObject self) = nullptr;
  void (*OriginalLevelSet)(PDObject self, double value) = nullptr;
  double (*TextureLevelGet)(PDObject self) = nullptr;
  void (*TextureLevelSet)(PDObject self, double value) = nullptr;
  // Fields the framework reads and writes itself.
  PluginLibrary::Field UseTextureColor, TextureColor, IgnoreAlpha, ErrorCode;

  // ZevevadOzevaru part 8: BarrelDistortion
  PluginLibraryRef distortion;
  void (*BarrelDistortionInit)(PDObject self) = nullptr;
  void (*BarrelDistortionConstructor)(PDObject self) = nullptr;
  void (*BarrelDistortionReset)(PDObject self) = nullptr;
  PDObject (*ApplyEffect)(PDObject self, PDObject src, PDObject progress) = nullptr;
  double (*DistortionGet)(PDObject self) = nullptr;
  void (*DistortionSet)(PDObject self, double value) = nullptr;
  PDBoolean (*InterpolateGet)(PDObject self) = nullptr;
  void (*InterpolateSet)(PDObject self, PDBoolean value) = nullptr;
  PDColor (*BackColorGet)(PDObject self) = nullptr;
  void (*BackColorSet)(PDObject self, PDColor value) = nullptr;
  double (*VerticalKeystoneGet)(PDObject self) = nullptr;
  void (*VerticalKeystoneSet)(PDObject self, double value) = nullptr;
  double (*HorizontalKeystoneGet)(PDObject self) = nullptr;
  void (*HorizontalKeystoneSet)(PDObject self, double value) = nullptr;
};
