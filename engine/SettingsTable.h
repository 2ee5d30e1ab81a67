// A module's settings and control rows declared once, as a table. A setting
// row ties a key of the saved dictionary to a member of the module, with its
// load default and its reset value; a control row gives the caption, type and
// tick of a row and how the panel's value maps to the members. settingsSave,
// settingsLoad, settingsReset, controlValueGet and controlValueSet then only
// walk the table (see TabledModule).
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/EffectModuleControl.h"
#include "platform/framework/Dictionary.h"
#include "platform/framework/Variant.h"

class effectModule;

class SettingsTable {
public:
  // A row caption: a fixed text, or a localisable constant looked up when the rows are built.
  class Caption {
  public:
    Caption(const char* fixed) : fixed_(fixed ? fixed : "") {}
    Caption(std::string (*localized)(const std::string&)) : localized_(localized) {}
    std::string Text() const { return localized_ ? localized_("") : fixed_; }

  private:
    std::string fixed_;
    std::string (*localized_)(const std::string&) = nullptr;
  };

  // How a control row's value reads and writes the module.
  struct Mapping {
    std::function<Variant()> get;
    std::function<void(const Variant&)> set;
  };

  struct Setting {
    // The key settingsSave writes; empty when the value is never written.
    std::string key;
    // The key settingsLoad reads; empty when the module reads it itself.
    std::string loadKey;
    // Given by a load that finds no key; nil means the reset value.
    Variant loadDefault;
    Variant resetValue;
    Mapping value;
    // False when a reset leaves the member as it is.
    bool reset = true;

    // Read under another spelling than the one written.
    Setting& ReadAs(std::string k) {
      loadKey = std::move(k);
      return *this;
    }
    // Read by the load, never written.
    Setting& NotWritten() {
      key.clear();
      return *this;
    }
    // Written and reset by the table, read by the module's own load.
    Setting& NotRead() {
      loadKey.clear();
      return *this;
    }
    // Saved and loaded, but kept by a reset.
    Setting& NotReset() {
      reset = false;
      return *this;
    }
  };

  struct Control {
    Caption caption;
    int32_t type;
    float drawLine = 0;
    // A popup row's entries, in order.
    std::vector<Caption> menu;
    Mapping value;
  };

  // A setting kept in *member (int32_t, float, double, bool, Color or std::string), saved
  // in the member's own type and converted to it when read.
  template <typename T>
  Setting& Add(std::string key, T* member, Variant loadDefault, Variant resetValue) {
    std::string loadKey = key;
    settings_.push_back({std::move(key), std::move(loadKey), std::move(loadDefault),
                         std::move(resetValue), Direct(member)});
    return settings_.back();
  }

  // A setting saved and read through value (a scaled form of a member, say);
  // its load default and reset value are in that form too.
  Setting& Add(std::string key, Mapping value, Variant loadDefault, Variant resetValue) {
    std::string loadKey = key;
    settings_.push_back({std::move(key), std::move(loadKey), std::move(loadDefault),
                         std::move(resetValue), std::move(value)});
    return settings_.back();
  }

  Control& Slider(Caption caption, Mapping value, float drawLine = 0) {
    return add({std::move(caption), EffectModuleControl::kSlider, drawLine, {}, std::move(value)});
  }
  Control& CheckBox(Caption caption, Mapping value) {
    return add({std::move(caption), EffectModuleControl::kCheckBox, 0, {}, std::move(value)});
  }
  // The panel labels a button with its value.
  Control& Button(Caption caption, Mapping value) {
    return add({std::move(caption), EffectModuleControl::kPushButton, 0, {}, std::move(value)});
  }
  Control& ColorWell(Caption caption, Mapping value) {
    return add({std::move(caption), EffectModuleControl::kColorWell, 0, {}, std::move(value)});
  }
  Control& Popup(Caption caption, std::vector<Caption> items, Mapping value) {
    return add({std::move(caption), EffectModuleControl::kPopupMenu, 0, std::move(items),
                std::move(value)});
  }
  Control& Range(Caption caption, Mapping value) {
    return add({std::move(caption), EffectModuleControl::kRange, 0, {}, std::move(value)});
  }

  // The member in its own type, set from a value converted to that type.
  template <typename T> static Mapping Direct(T* member) {
    return {[member] { return Variant(*member); },
            [member](const Variant& v) { *member = convert<T>(v); }};
  }
  // Reads (member + offset) * factor as a Double; writes value / factor - offset,
  // each step in double precision and then converted to the member's type.
  template <typename T> static Mapping Scaled(T* member, double factor, double offset = 0) {
    return {[member, factor, offset] {
              return Variant((static_cast<double>(*member) + offset) * factor);
            },
            [member, factor, offset](const Variant& v) {
              *member = convert<T>(Variant(v.DoubleValue() / factor - offset));
            }};
  }
  // A popup over *member: reads the text of the entry at the member (empty for an
  // index without an entry); writes the chosen index, and a dismissed menu
  // (EffectModuleControl::kNoChoice) leaves the member as it was.
  static Mapping Choice(int32_t* member, std::vector<Caption> items);

  void Save(Dictionary& settings) const;
  // Every read key at once; a missing key takes its load default.
  void Load(const Dictionary& settings);
  void Reset();

  // Appends one EffectModuleControl per control row, in order.
  void BuildControls(effectModule& module) const;
  int32_t ControlCount() const { return static_cast<int32_t>(controls_.size()); }
  // Empty for a row the table lacks.
  Variant ControlValue(int32_t row) const;
  // Nothing for a row the table lacks.
  void ControlValue(int32_t row, const Variant& value);
  // For a module of one row whose events never look at the row index: every
  // index reads and writes that row.
  void EveryIndexIsTheRow() { everyIndex_ = true; }

private:
  template <typename T> static T convert(const Variant& v) {
    if constexpr (std::is_same_v<T, int32_t>)
      return v.IntegerValue();
    else if constexpr (std::is_same_v<T, float>)
      return v.SingleValue();
    else if constexpr (std::is_same_v<T, double>)
      return v.DoubleValue();
    else if constexpr (std::is_same_v<T, bool>)
      return v.BooleanValue();
    else if constexpr (std::is_same_v<T, Color>)
      return v.ColorValue();
    else
      return v.StringValue();
  }
  Control& add(Control c) {
    controls_.push_back(std::move(c));
    return controls_.back();
  }

  std::deque<Setting> settings_;
  std::deque<Control> controls_;
  bool everyIndex_ = false;
};
