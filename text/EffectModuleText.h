// "Captions & Text": text boxes with optional caption shapes laid over the
// stack's picture and edited in place on the preview. The boxes and their
// editing live in myTextEngine; the module gives the effect panel its rows,
// routes the canvas's mouse and keys, takes undo points, renders the boxes
// into the picture and draws the editing overlay. GUI thread only.
#pragma once

#include <memory>
#include <string>

#include "engine/effectModule.h"
#include "platform/framework/Localization.h"
#include "text/ScaleableTextEngine.h"

class IPreviewCanvas;
class plumoraProcessorLite;

class EffectModuleText : public effectModule {
public:
  static constexpr const char* kModuleID = "150B71E5-A262-009C-42A9-CD07B87C0B76";
  static PD_LOCALIZED(kEffectModuleTextName, "EffectModuleText.kEffectModuleTextName",
                      "Captions & Text");
  static PD_LOCALIZED(kTypeFace, "EffectModuleText.kTypeFace", "Font:");
  static PD_LOCALIZED(kTextSize, "EffectModuleText.kTextSize", "Size:");
  static PD_LOCALIZED(kCaption, "EffectModuleText.kCaption", "Caption:");

  // The rows, in order.
  enum : int32_t { kFontRow = 0, kColorRow, kCaptionRow, kAddTextRow };
  // Where a new box goes, in fractions of the picture, and its font.
  static constexpr float kNewLeft = 0.3f, kNewTop = 0.4f, kNewWidth = 0.4f, kNewHeight = 0.2f;
  static constexpr const char* kNewFont = "Arial";

  // The framework construction, then the processor whose canvas and panel
  // the module talks to is kept (nil: no canvas).
  void Constructor(plumoraProcessorLite* processor);

  // Adds a box at the default place and makes it current, unless the current
  // box is still empty.
  void AddNewText();

  std::unique_ptr<ScaleableTextEngine> myTextEngine;
  plumoraProcessorLite* myProcessor = nullptr;

protected:
  static PD_LOCALIZED(kEffect, "EffectModuleText.kEffect", "Effect:");
  static PD_LOCALIZED(kCustom, "EffectModuleText.kCustom", "Custom...");
  static PD_LOCALIZED(kSpeech, "EffectModuleText.kSpeech", "Speech");
  static PD_LOCALIZED(kOvalSpeech, "EffectModuleText.kOvalSpeech", "Oval Speech");
  static PD_LOCALIZED(kOvalThought, "EffectModuleText.kOvalThought", "Oval Thought");
  static PD_LOCALIZED(kThought, "EffectModuleText.kThought", "Thought");

  std::string getID() override { return kModuleID; }
  std::string getName() override { return kEffectModuleTextName(); }
  void init() override;
  Variant controlValueGet(int32_t index) override;
  void controlValueSet(int32_t index, const Variant& value) override;
  bool ShowMenu(int32_t index, int32_t x, int32_t y) override;
  bool ButtonPushed(int32_t index) override;
  bool KeyDown(const std::string& key, bool& update) override;
  bool MouseActionDown(float x, float y, bool& update) override;
  void MouseActionDrag(float x, float y) override;
  void MouseActionUp(float x, float y) override;
  void MouseMove(float x, float y, bool& repaint) override;
  void MouseEnter() override;
  void MouseExit() override;
  void ApplyEffect(PictureRef picture, double scale, ProcessorContainer& container) override;
  void PostProcess(PictureRef& picture, double scale) override;
  void GotFocus() override;
  void EnabledChanged() override;
  void settingsSave(DictionaryRef& settings) override;
  void settingsLoad(const DictionaryRef& settings) override;
  void settingsReset() override;

private:
  static PD_LOCALIZED(kAddText, "EffectModuleText.kAddText", "Add Text Field");

  void addNewText(bool undoPoint);
  // The hit code of the point on the current box; 0 without one, or before
  // the first paint.
  int32_t hitOnCurrent(float x, float y) const;
  IPreviewCanvas* canvas() const;

  // Set by a settings load for the Enabled assignment that follows it.
  bool mLoadingSettings = false;
};
