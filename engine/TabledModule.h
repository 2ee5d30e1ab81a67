// A module base whose settings and control events are answered by its
// SettingsTable. A subclass declares its rows in its C++ constructor and
// calls TabledModule::init from its own init where it has one.
#pragma once

#include "engine/SettingsTable.h"
#include "engine/effectModule.h"
#include "platform/framework/Exceptions.h"

template <typename Base = effectModule> class TabledModule : public Base {
protected:
  SettingsTable settings;

  void init() override { settings.BuildControls(*this); }
  void settingsSave(DictionaryRef& d) override { settings.Save(Deref(d)); }
  void settingsLoad(const DictionaryRef& d) override { settings.Load(Deref(d)); }
  void settingsReset() override { settings.Reset(); }
  Variant controlValueGet(int32_t row) override { return settings.ControlValue(row); }
  void controlValueSet(int32_t row, const Variant& v) override { settings.ControlValue(row, v); }
};
