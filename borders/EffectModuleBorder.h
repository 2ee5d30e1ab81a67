// "Borders": draws a border of the library into the stack picture. It keeps
// which border (by the border's ID in its settings), a background colour and
// a rotation mode; its "Border:" button opens the border selector, which
// hands the chosen border back through SetBorder. Main thread only.
#pragma once

#include "borders/BorderModuleItem.h"
#include "engine/TabledModule.h"
#include "platform/framework/Color.h"
#include "platform/framework/Localization.h"

class EffectModuleBorder : public TabledModule<> {
public:
  static constexpr const char* kModuleID = "722F92BB-914A-BE34-7B81-40D006AE5CE4";
  static PD_LOCALIZED(kEffectModuleBorderName, "EffectModuleBorder.kEffectModuleBorderName",
                      "Borders");
  static PD_LOCALIZED(kBorder, "EffectModuleBorder.kBorder", "Border:");
  static PD_LOCALIZED(kRotation, "EffectModuleBorder.kRotation", "Rotation:");
  static PD_LOCALIZED(kCaptionRotationAuto, "EffectModuleBorder.kCaptionRotationAuto", "Auto");
  static PD_LOCALIZED(kCaptionRotationNone, "EffectModuleBorder.kCaptionRotationNone", "None");
  static PD_LOCALIZED(kCaptionRotation90, "EffectModuleBorder.kCaptionRotation90", "90\xCB\x99");

  EffectModuleBorder();
  // Lets go of the selected border's frame picture.
  ~EffectModuleBorder() override;

  // The border drawn: an entry of the library, shared, never a copy.
  BorderModuleItemRef selectedBorder;
  Color backColor = Color(255, 255, 255);
  // 0 Auto, 1 None, 2 a quarter turn.
  int32_t Rotation = 0;

  // Draws border from now on (nil: none); the border drawn until then lets
  // go of its frame picture, unless it is the same one.
  void SetBorder(const BorderModuleItemRef& border);

protected:
  std::string getID() override { return kModuleID; }
  std::string getName() override { return kEffectModuleBorderName(); }
  void init() override;
  void settingsLoad(const DictionaryRef& settings) override;
  void settingsSave(DictionaryRef& settings) override;
  void settingsReset() override;
  void ApplyEffect(PictureRef picture, double scale, ProcessorContainer& container) override;
  bool ButtonPushed(int32_t index) override;
};
