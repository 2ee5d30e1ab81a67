// The effect-stack processor: a foreground and a background stack holding
// one instance of every effect module, the selection, the live preview from
// a cache of the unchanged stack prefix, the full-size render, the blend of
// the two layers and the stacks' style data. Every operation runs to its end
// on the caller's thread.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/IDocument.h"
#include "engine/IEffectPanel.h"
#include "engine/IPreviewCanvas.h"
#include "engine/effectModule.h"
#include "platform/framework/Localization.h"
#include "platform/framework/Thread.h"
#include "platform/imagekit/BlendEffect.h"
#include "platform/imagekit/FlipEffect.h"
#include "platform/imagekit/Point.h"
#include "platform/imagekit/RotateEffect.h"

class plumoraProcessorLite : public Thread {
public:
  plumoraProcessorLite() = default;
  ~plumoraProcessorLite() override = default;
  plumoraProcessorLite(const plumoraProcessorLite&) = delete;
  plumoraProcessorLite& operator=(const plumoraProcessorLite&) = delete;

  static PD_LOCALIZED(kDividerFixingTools, "plumoraProcessorLite.kDividerFixingTools",
                      "Fixing Tools");
  static PD_LOCALIZED(kDividerColorAdjustments, "plumoraProcessorLite.kDividerColorAdjustments",
                      "Color Adjustments");
  static PD_LOCALIZED(kDividerArtisticAdjustments,
                      "plumoraProcessorLite.kDividerArtisticAdjustments", "Artistic Adjustments");
  static PD_LOCALIZED(kDividerFinishingTouches, "plumoraProcessorLite.kDividerFinishingTouches",
                      "Finishing Touches");

  // A preview render slower than this many microseconds sets nonLiveMode.
  static constexpr double kSlowRenderMicroseconds = 400000;
  // A canvas this small or smaller in either direction shows no preview.
  static constexpr int32_t kMinimumCanvasSize = 20;

  // Set by the owner before Startup.
  IEffectPanel* myEffectEditor = nullptr;
  IPreviewCanvas* myDisplay = nullptr;
  IDocumentRef Document;

  int32_t CurrentStack = 0;
  float BlendAlpha = 1.0f;
  bool nonLiveMode = false;
  double debugProcessTime = 0;
  // Written by the foreground Scale Layer module while the foreground runs.
  PointRef foregroundScaleTopleft;
  PointRef foregroundScaleSize;
  // Why the last StyleData assignment applied nothing.
  std::string LastErrorMessage;

  // Events to the owner.
  std::function<void(plumoraProcessorLite&)> UpdateStarted;
  std::function<void(plumoraProcessorLite&)> UpdateFinished;
  std::function<void(plumoraProcessorLite&)> SelectedEffectChanged;

  // One rotate and one flip object for all processors; no operation here uses them.
  static inline std::shared_ptr<RotateEffect> rotKing;
  static inline std::shared_ptr<FlipEffect> flipKing;

  // A new blender, the shared kit objects, then Reset.
  virtual void Startup();
  // full regenerates the document's previews and every cache first.
  virtual void UpdatePreview(bool full);
  // The index of the last entry of the current stack (entries - 1).
  virtual int32_t Count() const;
  // Nil outside 0..Count.
  virtual effectModuleRef item(int32_t index) const;
  // Out-of-range targets append; every module then drops its cache.
  virtual void ChangeItemOrder(int32_t fromIndex, int32_t toIndex);
  virtual bool Running() const { return CurrentState() == Thread::Running; }
  virtual void SelectEffect(int32_t index);
  virtual void ChangeStack(int32_t stack);
  virtual std::string StyleData() const;
  // The full catalogue in both stacks, blend and caches back to their defaults,
  // the selection kept by ID when a panel is attached.
  virtual void Reset();
  // Applies style data; damaged data applies nothing, leaves the reason in
  // LastErrorMessage and answers false.
  virtual bool StyleData(const std::string& data);
  // Logs and answers nil when no entry has the ID (compared without regard to case).
  virtual effectModuleRef ItemVIaID(const std::string& id) const;
  // Both stacks over copies of picture, blended; a new picture the caller owns.
  virtual PictureRef Process(const PictureRef& picture, bool useSoftwareProcessing);
  virtual void EffectEnabledChanged(int32_t index);
  // What the canvas shows: the rendered preview with the selected module's overlay.
  virtual PictureRef Preview();
  virtual int32_t ItemPositionViaID(const std::string& id) const;
  // The settings in plain sentences, ending with the product's web page; the
  // flag changes nothing.
  virtual std::string HowToText(bool flag) const;
  // The product's web page that HowToText names; the application sets it at start-up.
  static inline std::string ApplicationWebPage;

  // Raises NilObjectException before Startup.
  int32_t BlendMode() const;
  // Ignored before Startup.
  void BlendMode(int32_t mode);
  effectModuleRef SelectedEffect() const { return mSelectedeffect; }
  void SelectedEffect(const effectModuleRef& module);

  // The opacity slider's whole number of an opacity, and back, by rounding.
  static int32_t OpacityToSliderValue(double opacity);
  static float SliderValueToOpacity(int32_t value);
  // W / 640, or H / 640 when the picture is taller than wide.
  static double ConsistencyScaleFor(int32_t width, int32_t height);

  // The whole stacks, for readers that walk both (tests, the description text).
  const std::vector<effectModuleRef>& ForegroundStack() const { return foreground; }
  const std::vector<effectModuleRef>& BackgroundStack() const { return background; }

private:
  std::vector<effectModuleRef>& stack(int32_t which);
  const std::vector<effectModuleRef>& stack(int32_t which) const;
  std::vector<effectModuleRef>& currentStack() { return stack(CurrentStack); }
  const std::vector<effectModuleRef>& currentStack() const { return stack(CurrentStack); }

  // Runs the enabled entries of a stack from startIndex over picture; the
  // picture is let go once a module has replaced it.
  PictureRef Process(PictureRef picture, int32_t stackIndex, bool useSoftwareProcessing,
                     int32_t startIndex);
  void ResetEffectCache();
  void RunRoutine(bool full);
  void rebuildCurrentPointCache();
  static std::string sliderValue(int32_t position);

  std::vector<effectModuleRef> foreground;
  std::vector<effectModuleRef> background;
  int32_t Mode = 0;
  int32_t lastWidth = 0;
  int32_t lastHeight = 0;
  effectModuleRef mSelectedeffect;
  PictureRef cacheBackgroundLayer;
  std::unique_ptr<BlendEffect> Blender;
  PictureRef cacheCurrentStack;
  int32_t cacheCurrentStackPoint = -1;
  double consistencyScale = 0;
  PictureRef PostBuffer;
  // The module Preview last marked, and whether it drew on its copy.
  const effectModule* postModule_ = nullptr;
  bool postDraws_ = false;
};
