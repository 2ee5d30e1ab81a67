#include "engine/SettingsTable.h"

#include "engine/effectModule.h"
#include "platform/framework/MenuItem.h"

SettingsTable::Mapping SettingsTable::Choice(int32_t* member, std::vector<Caption> items) {
  return {[member, items] {
            if (*member < 0 || *member >= static_cast<int32_t>(items.size()))
              return Variant();
            return Variant(items[static_cast<size_t>(*member)].Text());
          },
          [member](const Variant& v) {
            const int32_t index = v.IntegerValue();
            if (index != EffectModuleControl::kNoChoice)
              *member = index;
          }};
}

void SettingsTable::Save(Dictionary& settings) const {
  for (const Setting& s : settings_)
    if (!s.key.empty())
      settings.Value(s.key, s.value.get());
}

void SettingsTable::Load(const Dictionary& settings) {
  for (const Setting& s : settings_)
    if (!s.loadKey.empty())
      s.value.set(
          settings.Lookup(s.loadKey, s.loadDefault.IsNull() ? s.resetValue : s.loadDefault));
}

void SettingsTable::Reset() {
  for (const Setting& s : settings_)
    if (s.reset)
      s.value.set(s.resetValue);
}

void SettingsTable::BuildControls(effectModule& module) const {
  for (const Control& c : controls_) {
    auto row = EffectModuleControl::Create(c.caption.Text(), c.type);
    row->DrawLine = c.drawLine;
    if (!c.menu.empty()) {
      row->Menu = MenuItem::Create("");
      for (const Caption& item : c.menu)
        row->Menu->Append(MenuItem::Create(item.Text()));
    }
    module.AddControl(row);
  }
}

Variant SettingsTable::ControlValue(int32_t row) const {
  if (everyIndex_ && ControlCount() == 1)
    row = 0;
  if (row < 0 || row >= ControlCount())
    return Variant();
  const Mapping& m = controls_[static_cast<size_t>(row)].value;
  return m.get ? m.get() : Variant();
}

void SettingsTable::ControlValue(int32_t row, const Variant& value) {
  if (everyIndex_ && ControlCount() == 1)
    row = 0;
  if (row < 0 || row >= ControlCount())
    return;
  const Mapping& m = controls_[static_cast<size_t>(row)].value;
  if (m.set)
    m.set(value);
}
