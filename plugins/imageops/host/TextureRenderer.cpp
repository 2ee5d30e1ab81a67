#include "plugins/imageops/host/TextureRenderer.h"

#include <cstring>

#include "platform/framework/Exceptions.h"
#include "plugins/imageops/common/Declarations.h"
#include "plugins/imageops/host/PluginCall.h"
#include "plugins/imageops/host/PluginFields.h"
#include "plugins/imageops/host/PluginHost.h"

TextureRenderer::TextureRenderer() {
  const PluginEntries& e = PluginHost::Entries();
  instance_ = PluginInstance::Create(*e.textures, Declarations::kTextureRenderer);
  if (!instance_)
    throw FunctionNotFoundException(Declarations::kTextureRenderer);
  PluginCall::Run(e.TextureRendererInit, instance_);
}

PictureRef TextureRenderer::RenderClouds(const PictureRef& source, const PictureRef& mask) {
  return PluginCall::ForPicture(PluginHost::Entries().RenderClouds, instance_, source, mask);
}
PictureRef TextureRenderer::RenderWood(const PictureRef& source, const PictureRef& mask) {
  return PluginCall::ForPicture(PluginHost::Entries().RenderWood, instance_, source, mask);
}
PictureRef TextureRenderer::RenderWood(const PictureRef& source, double rings,
                                       const PictureRef& mask) {
  return PluginCall::ForPicture(PluginHost::Entries().RenderWoodRings, instance_, source, rings,
                                mask);
}
PictureRef TextureRenderer::RenderMarble(const PictureRef& source, const PictureRef& mask) {
  return PluginCall::ForPicture(PluginHost::Entries().RenderMarble, instance_, source, mask);
}
PictureRef TextureRenderer::RenderTextile(const PictureRef& source, const PictureRef& mask) {
  return PluginCall::ForPicture(PluginHost::Entries().RenderTextile, instance_, source, mask);
}
PictureRef TextureRenderer::RenderLabyrinth(const PictureRef& source, const PictureRef& mask) {
  return PluginCall::ForPicture(PluginHost::Entries().RenderLabyrinth, instance_, source, mask);
}

double TextureRenderer::OriginalLevel() const {
  return PluginCall::Run(PluginHost::Entries().OriginalLevelGet, instance_);
}
void TextureRenderer::OriginalLevel(double value) {
  PluginCall::Run(PluginHost::Entries().OriginalLevelSet, instance_, value);
}
double TextureRenderer::TextureLevel() const {
  return PluginCall::Run(PluginHost::Entries().TextureLevelGet, instance_);
}
void TextureRenderer::TextureLevel(double value) {
  PluginCall::Run(PluginHost::Entries().TextureLevelSet, instance_, value);
}

bool TextureRenderer::UseTextureColor() const {
  return PluginFields::Field<PDBoolean>(*instance_, PluginHost::Entries().UseTextureColor) != 0;
}
void TextureRenderer::UseTextureColor(bool value) {
  PluginFields::Field<PDBoolean>(*instance_, PluginHost::Entries().UseTextureColor) = value ? 1 : 0;
}
Color TextureRenderer::TextureColor() const {
  return Color::FromInteger(
      PluginFields::Field<PDColor>(*instance_, PluginHost::Entries().TextureColor));
}
void TextureRenderer::TextureColor(const Color& value) {
  PluginFields::Field<PDColor>(*instance_, PluginHost::Entries().TextureColor) = value.ToInteger();
}
bool TextureRenderer::IgnoreAlpha() const {
  return PluginFields::Field<PDBoolean>(*instance_, PluginHost::Entries().IgnoreAlpha) != 0;
}
void TextureRenderer::IgnoreAlpha(bool value) {
  PluginFields::Field<PDBoolean>(*instance_, PluginHost::Entries().IgnoreAlpha) = value ? 1 : 0;
}
int32_t TextureRenderer::ErrorCode() const {
  return PluginFields::Field<int32_t>(*instance_, PluginHost::Entries().ErrorCode);
}
