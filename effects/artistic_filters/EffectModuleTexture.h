// Texture: a texture from the resources pressed into the photo. An ordinary
// texture is turned grey when loaded, scaled, embossed, tiled over the photo
// and laid over it in hard light; a texture whose file name begins with
// "FULL" is scaled to cover the photo and drawn over it whole, its own
// transparency deciding how much of the photo shows.
#pragma once

#include <memory>
#include <string>

#include "engine/TabledModule.h"
#include "platform/framework/FolderItem.h"
#include "platform/framework/Localization.h"
#include "platform/imagekit/BlendEffect.h"
#include "platform/imagekit/ConvolutionEffect.h"

class EffectModuleTexture : public TabledModule<> {
public:
  static constexpr const char* kID = "4DD95F09-F9ED-A5C3-F38F-EC4F5C760FA0";
  static PD_LOCALIZED(kEffectNameTexture, "EffectModuleTexture.kEffectNameTexture", "Texture");

  EffectModuleTexture();

  // "Textures" in the resources folder.
  FolderItemRef myTextureFolder;
  // The hard-light blend's opacity, 0 to 1.
  float Strength = 0;
  // One blender (hard light) and one emboss for every instance, made by the first render.
  static inline std::shared_ptr<BlendEffect> Blender;
  // Grey already for an ordinary texture; kept between renders.
  PictureRef LoadedTexture;
  // As the popup shows it: without extension and "FULL" prefix.
  std::string loadedtextureName;
  // 0 to 2; 0 stretches one copy over the whole photo.
  float Scale = 0;
  static inline std::shared_ptr<ConvolutionEffect> convictCruncher;
  bool isFullTexture = false;

protected:
  static PD_LOCALIZED(ktexture, "EffectModuleTexture.ktexture", "Texture:");

  void init() override;
  void ApplyEffect(PictureRef picture, double scale, ProcessorContainer& container) override;
  void settingsReset() override;
  std::string getName() override { return kEffectNameTexture(); }
  std::string getID() override { return kID; }
  // Finds name (or "FULL" + name) as a JPEG, PNG or JPEG 2000 file and makes it
  // the current texture; a name that is no plain file name, or names no file,
  // changes nothing.
  void loadtexture(const std::string& name);
};
