#include "engine/effectModule.h"

#include "engine/IEffectPanel.h"
#include "platform/framework/Exceptions.h"

void effectModule::Enabled(bool value) {
  mEnabled = value;
  EnabledChanged();
}

DictionaryRef effectModule::Settings() {
  DictionaryRef settings = Dictionary::Create();
  settingsSave(settings);
  if (mEnabled)
    Deref(settings).Value("Enabled", true);
  return settings;
}

void effectModule::Settings(const DictionaryRef& settings) {
  Deref(settings);
  settingsLoad(settings);
  Enabled(settings->Lookup("Enabled", false).BooleanValue());
}

void effectModule::Apply(ProcessorContainer& container) {
  ApplyEffect(container.picture, container.scale, container);
}

void effectModule::Constructor() {
  ID = getID();
  Name = getName();
  init();
}

void effectModule::fireShowMenu(int32_t index, int32_t x, int32_t y) {
  EffectModuleControlRef row = Control(index);
  if (ShowMenu(index, x, y))
    return;
  ControlValue(index, Variant(row->ShowMenu(x, y)));
}

void effectModule::AboutToChange() {
  if (Parent)
    Parent->_AboutToChange(*this);
}

EffectModuleControlRef effectModule::Control(int32_t index) const {
  if (index < 0 || index >= ControlCount())
    throw OutOfBoundsException("Control row out of range");
  return item[static_cast<size_t>(index)];
}
