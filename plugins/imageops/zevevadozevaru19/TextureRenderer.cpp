#include "plugins/imageops/zevevadozevaru19/TextureRenderer.h"

#include <cstddef>
#include <iterator>
#include <memory>

#include "plugins/imageops/common/Declarations.h"
#include "plugins/imageops/common/EBitmap.h"
#include "plugins/imageops/common/MPImageFilter.h"
#include "plugins/imageops/zevevadozevaru19/CloudsTexturer.h"
#include "plugins/imageops/zevevadozevaru19/LabyrinthTexturer.h"
#include "plugins/imageops/zevevadozevaru19/MarbleTexturer.h"
#include "plugins/imageops/zevevadozevaru19/TextileTexturer.h"
#include "plugins/imageops/zevevadozevaru19/WoodTexturer.h"

namespace {

TextureRendererData& dataOf(PDObject self) {
  return InstanceData<TextureRendererData>(self, TextureRendererClass);
}

struct TextureJob : MPJob {
  const BaseTexturer* texturer = nullptr;
  Pixel32 colour = 0;
  bool useColour = false;
};

const Pixel32* rowAt(const uint8_t* base, int32_t rowBytes, int y) {
  return reinterpret_cast<const Pixel32*>(base + static_cast<ptrdiff_t>(y) * rowBytes);
}

void RenderTexturePart(const MPParamBlock& part) {
  auto& job = static_cast<TextureJob&>(*part.job);
  for (int y = part.firstRow; y < part.endRow; ++y) {
    const Pixel32* s = rowAt(job.source, job.sourceRowBytes, y);
    auto* d = const_cast<Pixel32*>(rowAt(job.destination, job.destinationRowBytes, y));
    if (job.useColour)
      job.texturer->RenderTexture(job.width, y, s, d, job.colour);
    else
      job.texturer->RenderTexture(job.width, y, s, d);
    job.finishedRows.fetch_add(1);
  }
}

void RenderTextureMaskPart(const MPParamBlock& part) {
  auto& job = static_cast<TextureJob&>(*part.job);
  for (int y = part.firstRow; y < part.endRow; ++y) {
    const Pixel32* s = rowAt(job.source, job.sourceRowBytes, y);
    auto* d = const_cast<Pixel32*>(rowAt(job.destination, job.destinationRowBytes, y));
    const Pixel32* m = rowAt(job.mask, job.maskRowBytes, y);
    if (job.useColour)
      job.texturer->RenderTextureMask(job.width, y, s, d, m, job.colour);
    else
      job.texturer->RenderTextureMask(job.width, y, s, d, m);
    job.finishedRows.fetch_add(1);
  }
}

PDObject RenderTexture(PDObject self, PDObject source, PDObject mask, BaseTexturer& texturer) {
  const TextureRendererData& data = dataOf(self);
  MPImageFilterData& filter = MPImageFilterDataOf(self);
  filter.ErrorCode = 0;
  if (!source) {
    filter.ErrorCode = 2;
    return nullptr;
  }
  TextureJob job;
  job.useColour = data.UseTextureColor != 0;
  if (job.useColour)
    job.colour = data.TextureColor & kRGBBits;
  {
    EBitmap s;
    if (!LockEPixels(source, s) || !s.ColorDepth()) {
      filter.ErrorCode = 2;
      return nullptr;
    }
    texturer.SetSize(s.Width(), s.Height());
  }
  job.texturer = &texturer;
  OwnedObject result(
      MPImageFilterDispatch(self, job, &RenderTexturePart, &RenderTextureMaskPart, source, mask));
  if (result && !data.IgnoreAlpha) {
    OwnedObject sourceMask(GetPictureMask(source, false));
    if (sourceMask)
      SetPictureMask(result.get(), sourceMask.get());
  }
  return result.release();
}

template <typename T, typename... Extra>
PDObject render(PDObject self, PDObject source, PDObject mask, Extra... extra) {
  const TextureRendererData& data = dataOf(self);
  T texturer(data.OriginalLevel, data.TextureLevel, extra...);
  return RenderTexture(self, source, mask, texturer);
}

PDObject RenderClouds(PDObject self, PDObject source, PDObject mask) {
  return render<CloudsTexturer>(self, source, mask);
}
PDObject RenderWoodRings(PDObject self, PDObject source, double rings, PDObject mask) {
  return render<WoodTexturer>(self, source, mask, static_cast<float>(rings));
}
PDObject RenderWood(PDObject self, PDObject source, PDObject mask) {
  return RenderWoodRings(self, source, 12, mask);
}
PDObject RenderMarble(PDObject self, PDObject source, PDObject mask) {
  return render<MarbleTexturer>(self, source, mask);
}
PDObject RenderTextile(PDObject self, PDObject source, PDObject mask) {
  return render<TextileTexturer>(self, source, mask);
}
PDObject RenderLabyrinth(PDObject self, PDObject source, PDObject mask) {
  return render<LabyrinthTexturer>(self, source, mask);
}

void DefaultConstructor(PDObject self) {
  TextureRendererData& d = dataOf(self);
  d.OriginalLevel = 0.7f;
  d.TextureLevel = 0.3f;
  d.UseTextureColor = 0;
  d.TextureColor = 0xFFFFFF;
  d.IgnoreAlpha = 0;
}

// Levels are kept in single precision and clamped to 0..1 (NaN reads as 0).
float clampLevel(double v) {
  return v > 1 ? 1.0f : (v >= 0 ? static_cast<float>(v) : 0.0f);
}

double getOriginalLevel(PDObject self) {
  return dataOf(self).OriginalLevel;
}
void setOriginalLevel(PDObject self, double v) {
  dataOf(self).OriginalLevel = clampLevel(v);
}
double getTextureLevel(PDObject self) {
  return dataOf(self).TextureLevel;
}
void setTextureLevel(PDObject self, double v) {
  dataOf(self).TextureLevel = clampLevel(v);
}

const PDProperty kProperties[] = {
    {"OriginalLevel", "Double", Entry<&getOriginalLevel>(), Entry<&setOriginalLevel>(), -1},
    {"TextureLevel", "Double", Entry<&getTextureLevel>(), Entry<&setTextureLevel>(), -1},
    {"UseTextureColor", "Boolean", nullptr, nullptr,
     static_cast<int32_t>(offsetof(TextureRendererData, UseTextureColor))},
    {"TextureColor", "Color", nullptr, nullptr,
     static_cast<int32_t>(offsetof(TextureRendererData, TextureColor))},
    {"IgnoreAlpha", "Boolean", nullptr, nullptr,
     static_cast<int32_t>(offsetof(TextureRendererData, IgnoreAlpha))},
};

const PDMethod kMethods[] = {
    {Entry<&RenderClouds>(), Declarations::kRenderClouds},
    {Entry<&RenderWood>(), Declarations::kRenderWood},
    {Entry<&RenderWoodRings>(), Declarations::kRenderWoodRings},
    {Entry<&RenderMarble>(), Declarations::kRenderMarble},
    {Entry<&RenderTextile>(), Declarations::kRenderTextile},
    {Entry<&RenderLabyrinth>(), Declarations::kRenderLabyrinth},
};

} // namespace

const PDClassDefinition TextureRendererClass = ClassDefinition<TextureRendererData>(
    Declarations::kTextureRenderer, Declarations::kMPImageFilter,
    &GuardedEntry<&DefaultConstructor>::Call, nullptr, kProperties, kMethods);
