// A procedural texture laid over the rows of a picture. Texturer<T> writes the
// rows for every texturer T, which gives only its texture value d (0 to 1)
// at a pixel; the pixel formulas live here once.
#pragma once

#include <memory>

#include "platform/framework/Pixels.h"
#include "plugins/imageops/common/PixelRules.h"
#include "plugins/imageops/common/PluginCommon.h"
#include "plugins/imageops/zevevadozevaru19/PerlinNoise.h"

class BaseTexturer {
public:
  virtual ~BaseTexturer() = default;
  // Told once before rendering.
  virtual void SetSize(int width, int height) = 0;
  // One row y: without mask or colour, with the texture colour, with a mask,
  // with both.
  virtual void RenderTexture(int width, int y, const Pixel32* source,
                             Pixel32* destination) const = 0;
  virtual void RenderTexture(int width, int y, const Pixel32* source, Pixel32* destination,
                             Pixel32 colour) const = 0;
  virtual void RenderTextureMask(int width, int y, const Pixel32* source, Pixel32* destination,
                                 const Pixel32* mask) const = 0;
  virtual void RenderTextureMask(int width, int y, const Pixel32* source, Pixel32* destination,
                                 const Pixel32* mask, Pixel32 colour) const = 0;
};

template <typename T> class Texturer : public BaseTexturer {
public:
  // Every texturer shifts its noise field by a seed drawn anew, from the
  // random source seeded with the clock.
  Texturer(float originalLevel, float textureLevel, PerlinNoise noise)
      : originalLevel(originalLevel), textureLevel(textureLevel),
        noise(std::make_unique<PerlinNoise>(noise)) {
    SeedRandomFromClock();
    seed = static_cast<int32_t>(RandomUnit() * 4999);
  }

  void SetSize(int width, int height) override {
    grid_ = std::make_unique<PerlinNoise::Grid>(*noise, width, height, seed, seed);
  }
  void RenderTexture(int width, int y, const Pixel32* s, Pixel32* d) const override {
    row<false>(width, y, s, d, nullptr, 0);
  }
  void RenderTexture(int width, int y, const Pixel32* s, Pixel32* d, Pixel32 c) const override {
    row<true>(width, y, s, d, nullptr, c);
  }
  void RenderTextureMask(int width, int y, const Pixel32* s, Pixel32* d,
                         const Pixel32* m) const override {
    row<false>(width, y, s, d, m, 0);
  }
  void RenderTextureMask(int width, int y, const Pixel32* s, Pixel32* d, const Pixel32* m,
                         Pixel32 c) const override {
    row<true>(width, y, s, d, m, c);
  }

  float originalLevel;
  float textureLevel;
  std::unique_ptr<PerlinNoise> noise;
  int32_t seed = 0;

protected:
  // n = Function2D(x + seed, y + seed) at a pixel.
  double NoiseAt(int x, int y) const { return grid_->At(x, y); }

private:
  // The picture darkened by the texture: s * texture level * d + original level * s.
  int levelled(int s, float d) const {
    float v = static_cast<float>(s) * textureLevel * d + originalLevel * static_cast<float>(s);
    return v > 255.0f ? 255 : static_cast<int>(v);
  }
  // The texture colour mixed in: k * d + s * (1 - d).
  static int coloured(int k, int s, float d) {
    return static_cast<int>(static_cast<float>(k) * d + static_cast<float>(s) * (1.0f - d));
  }

  template <bool UseColour>
  void row(int width, int y, const Pixel32* s, Pixel32* d, const Pixel32* m, Pixel32 c) const {
    const T& self = static_cast<const T&>(*this);
    for (int x = 0; x < width; ++x) {
      float t = static_cast<float>(self.Value(x, y));
      Pixel32 p = s[x];
      Pixel32 e = UseColour
                      ? RGBBits(coloured(red(c), red(p), t), coloured(green(c), green(p), t),
                                coloured(blue(c), blue(p), t))
                      : RGBBits(levelled(red(p), t), levelled(green(p), t), levelled(blue(p), t));
      StoreRGB(d[x], m ? MaskBlend(e, p, m[x]) : e);
    }
  }

  std::unique_ptr<PerlinNoise::Grid> grid_;
};

inline double Clamp01(double v) {
  return v < 0 ? 0 : (v > 1 ? 1 : v);
}
