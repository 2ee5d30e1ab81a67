// "Red Eye Reduction": spots clicked on the preview, painted as black discs
// on a white mask, corrected by the plug-ins' red-eye operation. A click in a
// spot removes it; the wheel and the slider size the next one, shown by a
// circle that follows the pointer.
#pragma once

#include <vector>

#include "effects/fixing/RedEyeSpot.h"
#include "engine/TabledModule.h"
#include "platform/framework/Localization.h"

class EffectModuleRedEyeREduction : public TabledModule<> {
public:
  static constexpr const char* kModuleID = "2D7E00DB-AB69-DDB3-77E6-DEF5745CE0A1";
  static PD_LOCALIZED(kEffectModuleRedEyeReductionName,
                      "EffectModuleRedEyeREduction.kEffectModuleRedEyeReductionName",
                      "Red Eye Reduction");

  // In the order they were added.
  std::vector<RedEyeSpot> Spotz;
  // The mask of the last render, kept while the size stays and drawn again
  // only when the spots change.
  PictureRef EyeMask;
  // The size of the next spot (a diameter, as a fraction of the width).
  float Radius = 0;
  // The pointer as fractions of the shown picture.
  float mouseX = 0, mouseY = 0;
  int32_t Threshold = 0;

  EffectModuleRedEyeREduction();

protected:
  std::string getID() override { return kModuleID; }
  std::string getName() override { return kEffectModuleRedEyeReductionName(); }
  void settingsSave(DictionaryRef& settings) override;
  void settingsLoad(const DictionaryRef& settings) override;
  void settingsReset() override;
  void ApplyEffect(PictureRef picture, double scale, ProcessorContainer& container) override;
  void PostProcess(PictureRef& picture, double scale) override;
  bool MouseActionDown(float x, float y, bool& handled) override;
  void MouseMove(float x, float y, bool& handled) override;
  bool MouseWheel(int32_t x, int32_t y, int32_t deltaX, int32_t deltaY, bool& handled) override;

private:
  // The records of the spots EyeMask holds.
  std::string maskSpots;
};
