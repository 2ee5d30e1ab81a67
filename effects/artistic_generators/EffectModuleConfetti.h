// "Confetti": small filled vector shapes (stars, hearts, flowers, suns,
// crescent moons, horseshoes, kisses) scattered over the photo at random
// places, angles and sizes, in one colour or in random colours.
#pragma once

#include <vector>

#include "engine/TabledModule.h"
#include "platform/framework/Color.h"
#include "platform/framework/Localization.h"
#include "platform/framework/Object2D.h"

class EffectModuleConfetti : public TabledModule<> {
public:
  static constexpr const char* kModuleID = "629ACFD7-A1C2-325C-767F-1972350657FD";
  static PD_LOCALIZED(kEffectModuleConfettiName, "EffectModuleConfetti.kEffectModuleConfettiName",
                      "Confetti");
  static PD_LOCALIZED(kKindFatStars, "EffectModuleConfetti.kKindFatStars", "Fat Stars");
  static PD_LOCALIZED(kKindChunkyStars, "EffectModuleConfetti.kKindChunkyStars", "Chunky Stars");
  static PD_LOCALIZED(kKindThinStars, "EffectModuleConfetti.kKindThinStars", "Thin Stars");
  static PD_LOCALIZED(kKindSkinnyStars, "EffectModuleConfetti.kKindSkinnyStars", "Skinny Stars");
  static PD_LOCALIZED(kRandomColor, "EffectModuleConfetti.kRandomColor", "Random Color");
  static PD_LOCALIZED(kType, "Captions.kType", "Type:");

  // Shape numbers of the shape table.
  enum : int32_t {
    kSkinnyStar = 0,
    kThinStar,
    kFatStar,
    kChunkyStar,
    kHeart,
    kFlower,
    kSun,
    kMoon,
    kHorseshoe,
    kKiss,
    kShapeCount
  };

  // Half the extent of every shape in shape units.
  int32_t halfsize = 0;
  int32_t StarCount = 0;
  Color StarColor;
  // Kept with the settings; the drawing does not use it.
  int32_t Opacity = 0;
  // 0 a mixture of all shapes; k from 1 to 10 always shape k - 1.
  int32_t Kind = 0;
  bool RandomColor = false;
  // The largest scale factor of a shape.
  float maxSize = 0;

  // The ten prototype shapes, built once per run and shared by every instance.
  // A render draws coloured, placed copies of them and never changes them.
  static const std::vector<Object2DRef>& Stars();

  EffectModuleConfetti();

protected:
  std::string getID() override { return kModuleID; }
  std::string getName() override { return kEffectModuleConfettiName(); }
  void init() override;
  Variant controlValueGet(int32_t index) override;
  void controlValueSet(int32_t index, const Variant& value) override;
  void ApplyEffect(PictureRef picture, double scale, ProcessorContainer& container) override;

private:
  static std::vector<Object2DRef> GenerateStars(int32_t halfsize);
};
