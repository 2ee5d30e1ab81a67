// The plug-in class TextureRenderer as the program uses it: one of five
// procedural textures laid over a picture, darkening it or mixing in a
// texture colour.
#pragma once

#include <memory>

#include "platform/framework/Color.h"
#include "platform/framework/Picture.h"
#include "platform/framework/PluginInstance.h"

class TextureRenderer;
using TextureRendererRef = std::shared_ptr<TextureRenderer>;

class TextureRenderer : public Object {
public:
  TextureRenderer();

  // A new picture of the source's size with the texture, or nil (ErrorCode 2).
  PictureRef RenderClouds(const PictureRef& source, const PictureRef& mask);
  PictureRef RenderWood(const PictureRef& source, const PictureRef& mask);
  PictureRef RenderWood(const PictureRef& source, double rings, const PictureRef& mask);
  PictureRef RenderMarble(const PictureRef& source, const PictureRef& mask);
  PictureRef RenderTextile(const PictureRef& source, const PictureRef& mask);
  PictureRef RenderLabyrinth(const PictureRef& source, const PictureRef& mask);

  // 0 to 1; a value outside is clamped.
  double OriginalLevel() const;
  void OriginalLevel(double value);
  double TextureLevel() const;
  void TextureLevel(double value);

  bool UseTextureColor() const;
  void UseTextureColor(bool value);
  Color TextureColor() const;
  void TextureColor(const Color& value);
  bool IgnoreAlpha() const;
  void IgnoreAlpha(bool value);
  int32_t ErrorCode() const;

private:
  PluginInstanceRef instance_;
};
