/*
 * Draws the selected border into the picture and carries the choice through the settings as the
 * border's ID. The object itself belongs to the library as well, so the library has to be loaded
 * before settingsLoad or settingsReset can find a border. A press of the button goes to the
 * selector window, and SetBorder then swaps the selection.
 */
#include "borders/EffectModuleBorder.h"

#include "borders/BorderSelector.h"
#include "borders/BorderStorage.h"
#include "platform/framework/Exceptions.h"

namespace {

const Color kWhite(255, 255, 255);

const std::vector<SettingsTable::Caption>& rotationNames() {
  static const std::vector<SettingsTable::Caption> names = {
      EffectModuleBorder::kCaptionRotationAuto, EffectModuleBorder::kCaptionRotationNone,
      EffectModuleBorder::kCaptionRotation90};
  return names;
}

} // namespace

EffectModuleBorder::EffectModuleBorder() {
  settings.Add("backColor", &backColor, kWhite, kWhite);
  settings.Add("Rotation", &Rotation, 0, 0);
  // Reading gives the border's name, but writing takes its index in the library.
  settings.Button(kBorder,
                  {[this] { return selectedBorder ? Variant(selectedBorder->Name) : Variant(); },
                   [this](const Variant& v) {
                     const int32_t index = v.IntegerValue();
                     // Count() is the highest index, hence the <=. With three borders 0 to 2 are
                     // taken; any other index leaves the selection alone.
                     if (index >= 0 && index <= BorderStorage::Count())
                       selectedBorder = BorderStorage::item[static_cast<size_t>(index)];
                   }});
  settings.Popup(kRotation, rotationNames(), SettingsTable::Choice(&Rotation, rotationNames()));
}

EffectModuleBorder::~EffectModuleBorder() {
  // The library keeps the border alive after this module has gone, so its large picture must be
  // let go explicitly.
  if (selectedBorder)
    selectedBorder->DischargeHighRes();
}

void EffectModuleBorder::init() {
  TabledModule::init();
  Control(1)->Menu->CheckOnly(Rotation);
}

void EffectModuleBorder::settingsLoad(const DictionaryRef& d) {
  TabledModule::settingsLoad(d);
  const Dictionary& settings = Deref(d);
  // A true "rotateRight" overrides the rotation that the base class has just read.
  if (settings.HasKey("rotateRight") && settings.Value("rotateRight").BooleanValue())
    Rotation = 2;
  const std::string id = settings.Lookup("selectedBorder", "").StringValue();
  // Without an ID the current selection stays; an ID the library does not know clears it, and
  // nothing is drawn.
  if (!id.empty())
    selectedBorder = BorderStorage::FindByID(id);
}

void EffectModuleBorder::settingsSave(DictionaryRef& d) {
  TabledModule::settingsSave(d);
  if (selectedBorder)
    Deref(d).Value("selectedBorder", selectedBorder->ID);
}

void EffectModuleBorder::settingsReset() {
  TabledModule::settingsReset();
  Control(1)->Menu->CheckOnly(0);
  // Count() is 0 when there is exactly one border, so >= 0 means the library is not empty.
  selectedBorder = BorderStorage::Count() >= 0 ? BorderStorage::item[0] : nullptr;
}

void EffectModuleBorder::ApplyEffect(PictureRef picture, double scale, ProcessorContainer&) {
  if (selectedBorder && picture)
    selectedBorder->Apply(picture, backColor, Rotation, scale);
}

bool EffectModuleBorder::ButtonPushed(int32_t) {
  BorderSelector::Instance().Choose(this);
  return true;
}

void EffectModuleBorder::SetBorder(const BorderModuleItemRef& border) {
  // Without this return, choosing the same border again would discharge the picture it is about to
  // draw with.
  if (border == selectedBorder)
    return;
  if (selectedBorder)
    selectedBorder->DischargeHighRes();
  selectedBorder = border;
}
