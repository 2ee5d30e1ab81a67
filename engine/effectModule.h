// The root of every effect module. Each public operation raises one event
// (a protected virtual) that a subclass implements; an event a subclass
// leaves alone gives the default written beside it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/EffectModuleControl.h"
#include "engine/ProcessorContainer.h"
#include "platform/framework/Dictionary.h"
#include "platform/framework/MouseCursor.h"
#include "platform/framework/Pair.h"
#include "platform/framework/Variant.h"

class IEffectPanel;
class effectModule;
using effectModuleRef = std::shared_ptr<effectModule>;

class effectModule : public Object {
public:
  effectModule() = default;
  ~effectModule() override = default;

  // Makes a module and runs its Constructor (events cannot run inside a C++
  // constructor).
  template <typename T, typename... Args> static std::shared_ptr<T> Make(Args&&... args) {
    auto m = std::make_shared<T>(std::forward<Args>(args)...);
    m->Constructor();
    return m;
  }

  // The control rows in display order.
  std::vector<EffectModuleControlRef> item;
  // The effect panel while this module is the processor's selected effect.
  IEffectPanel* Parent = nullptr;
  std::string ID;
  std::string Name;

  bool Enabled() const { return mEnabled; }
  // Raises EnabledChanged, also when the value does not change.
  void Enabled(bool value);

  // The subclass's settings, plus "Enabled" = true when enabled.
  DictionaryRef Settings();
  // Loads the settings, then Enabled from "Enabled" (default false). Nil raises
  // NilObjectException.
  void Settings(const DictionaryRef& settings);
  void Apply(ProcessorContainer& container);
  void ResetCache() { CacheReset(); }
  void ResetSettings() { settingsReset(); }
  int32_t ControlCount() const { return static_cast<int32_t>(item.size()); }
  Variant ControlValue(int32_t index) { return controlValueGet(index); }
  void ControlValue(int32_t index, const Variant& value) { controlValueSet(index, value); }
  // getID, getName, then init.
  void Constructor();
  void AddControl(const EffectModuleControlRef& row) { item.push_back(row); }
  void firePostProcess(PictureRef& picture, double scale) { PostProcess(picture, scale); }
  // True asks for a new render.
  bool PushButton(int32_t index) { return !ButtonPushed(index); }
  bool MouseDown(float x, float y, bool& update) { return MouseActionDown(x, y, update); }
  void MouseDrag(float x, float y) { MouseActionDrag(x, y); }
  void MouseUp(float x, float y) { MouseActionUp(x, y); }
  bool keyPressed(const std::string& key, bool& update) { return KeyDown(key, update); }
  // No module changes the source's dimensions.
  PairRef ChangeSourceDimensions(const PictureRef&) { return nullptr; }
  void fireGotFocus() { GotFocus(); }
  void fireLostFocus() { LostFocus(); }
  // Lets the module show the row's menu itself; otherwise pops the row's menu
  // up and hands the module the chosen index (EffectModuleControl::kNoChoice
  // when nothing was chosen). Raises OutOfBoundsException for a bad index.
  void fireShowMenu(int32_t index, int32_t x, int32_t y);
  void fireMouseEnter() { MouseEnter(); }
  void fireMouseExit() { MouseExit(); }
  void fireMouseMove(float x, float y, bool& repaint) { MouseMove(x, y, repaint); }
  bool fireMouseWheel(int32_t x, int32_t y, int32_t dx, int32_t dy, bool& repaint) {
    return MouseWheel(x, y, dx, dy, repaint);
  }
  MouseCursorRef MouseCursor(int32_t state) { return GetMouseCursor(state); }
  // Asks the panel, when there is one, for an undo point for this module.
  void AboutToChange();
  // Raises OutOfBoundsException for a bad index.
  EffectModuleControlRef Control(int32_t index) const;

protected:
  virtual std::string getID() { return ""; }
  virtual void settingsSave(DictionaryRef& /*settings*/) {}
  virtual void settingsLoad(const DictionaryRef& /*settings*/) {}
  // Leaving the container alone passes the picture through.
  virtual void ApplyEffect(PictureRef /*picture*/, double /*scale*/, ProcessorContainer& /*c*/) {}
  virtual std::string getName() { return ""; }
  virtual void CacheReset() {}
  virtual void settingsReset() {}
  virtual Variant controlValueGet(int32_t /*index*/) { return Variant(); }
  virtual void controlValueSet(int32_t /*index*/, const Variant& /*value*/) {}
  virtual void init() {}
  virtual void PostProcess(PictureRef& /*picture*/, double /*scale*/) {}
  // True when the button's action needs no new render.
  virtual bool ButtonPushed(int32_t /*index*/) { return false; }
  virtual bool MouseActionDown(float /*x*/, float /*y*/, bool& /*update*/) { return false; }
  virtual void MouseActionDrag(float /*x*/, float /*y*/) {}
  virtual void MouseActionUp(float /*x*/, float /*y*/) {}
  virtual bool KeyDown(const std::string& /*key*/, bool& /*update*/) { return false; }
  virtual void EnabledChanged() {}
  virtual void GotFocus() {}
  virtual void LostFocus() {}
  // True when the module has shown the menu itself.
  virtual bool ShowMenu(int32_t /*index*/, int32_t /*x*/, int32_t /*y*/) { return false; }
  virtual MouseCursorRef GetMouseCursor(int32_t /*state*/) { return nullptr; }
  virtual void MouseEnter() {}
  virtual void MouseExit() {}
  virtual void MouseMove(float /*x*/, float /*y*/, bool& /*repaint*/) {}
  virtual bool MouseWheel(int32_t /*x*/, int32_t /*y*/, int32_t /*dx*/, int32_t /*dy*/,
                          bool& /*repaint*/) {
    return false;
  }

private:
  bool mEnabled = false;
};
