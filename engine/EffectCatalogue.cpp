#include "engine/EffectCatalogue.h"

#include <map>

#include "platform/framework/Text.h"

namespace EffectCatalogue {
namespace {

// Stands in for a module until its effects folder registers the real one.
class PlaceholderModule : public effectModule {
public:
  PlaceholderModule(std::string id, std::string name)
      : id_(std::move(id)), name_(std::move(name)) {}

protected:
  std::string getID() override { return id_; }
  std::string getName() override { return name_; }

private:
  std::string id_, name_;
};

Entry divider(const char* id, const char* caption, const char* key, const char* icon) {
  return Entry{Kind::Divider, id, caption, "EffectModuleDivider", Stacks::Both, key, icon};
}

Entry module(const char* id, const char* name, const char* className, Stacks stacks = Stacks::Both,
             const char* filter = nullptr) {
  return Entry{Kind::Module, id, name, className, stacks, nullptr, nullptr, filter};
}

std::map<std::string, ModuleMaker>& makers() {
  static std::map<std::string, ModuleMaker> m;
  return m;
}

} // namespace

const std::vector<Entry>& Entries() {
  static const std::vector<Entry> entries = {
      divider("13800731-3A58-8384-7FA5-1EE8C82249C9", "Fixing Tools",
              "plumoraProcessorLite.kDividerFixingTools", "effectListFixes.png"),
      module("07F7CED1-1E2B-A9BC-DDBD-921224317768", "Auto Contrast", "EffectModuleAutoContrast"),
      module("0E689855-F4E8-FCC3-AC7B-1E502A2B8095", "Auto Levels", "EffectModuleAutoLevels"),
      module("22BEFEB7-2944-6DE5-F57E-DFE98DF1D845", "Barrel Distortion",
             "EffectModuleBarrelDistortion"),
      module("7FFFFFFF-D09E-9F58-95EE-A46B2D22CAC1", "Brightness & Contrast",
             "EffectModuleBrightnessContrast"),
      module("3D1813CB-F7BA-4CB7-CA79-560F15DCE47B", "Color Balance", "EffectModuleColorAdjuster"),
      module("D677C868-22A6-4361-BF97-060C1901FE4E", "Dynamic Range Recovery", "HDRRecovery"),
      module("0E8D83EB-6CCF-CC4D-43C9-84CAE1BD54DA", "White Balance", "EffectModuleWhiteBalance"),
      module("0E0C7AE9-5559-6F0D-F2D4-C316A9F849FB", "Digital Flash", "EffectModuleDigitalFlash"),
      module("3237324B-C5C6-997D-40B1-DFC3C16BAEB2", "Exposure", "EffectModuleExposure"),
      module("7FFFFFFF-B3AC-4C8A-146F-1F804A5B9B06", "Levels", "EffectModuleLevels"),
      module("2D7E00DB-AB69-DDB3-77E6-DEF5745CE0A1", "Red Eye Reduction",
             "EffectModuleRedEyeREduction"),
      module("2EF3FA3F-93B2-B20D-BFA7-3E5957A43F2C", "Shadows & Highlights",
             "EffectModuleShadowsHighlight"),
      module("5B350827-F6A9-3E34-0A70-990F7B550769", "Sharpen", "EffectModuleSharpen"),
      module("F5BE1EDF-85FA-4063-93CC-F249BC1A2E78", "Unsharp Mask", "UnsharpmaskModule"),
      module("31C7BD01-3049-4413-66B4-DEAB8A4AE849", "Straighten", "EffectModuleStraighten"),
      divider("5D6A43D1-EB89-E23C-1600-5B1C06E12029", "Color Adjustments",
              "plumoraProcessorLite.kDividerColorAdjustments", "effectListColorAdjustments.png"),
      module("70E12395-BB72-4C17-AA2B-EAFFD46B9A4E", "Bleach", "BleachedEffect"),
      module("33062761-D902-8058-6FCB-FBC98920EB69", "Bit Depth Simulation",
             "EffectModuleBitDepth"),
      module("7FFFFFFF-B14F-1B2D-4590-F6C1B320F535", "Duo Tone", "EffectModuleDuoTone"),
      module("4A5533F7-1FC6-4312-9E40-A008D1BDEE88", "Channel Contrast",
             "EffectModuleChannelContrast"),
      module("7FFFFFFF-A1B9-D227-53EC-6E7D15F7730F", "Colorize", "EffectModuleColorize"),
      module("4B18AC97-40EB-1A45-D413-5669FE074678", "2-Strip Technicolor Simulation",
             "EffectModuleTechnicolor"),
      module("D780809F-F3A4-4177-88A1-C85E4CCC1F49", "Gamma", "GammeEffectModule"),
      module("285DB39F-1FBB-67F7-B156-71124CE02033", "Grayscale", "EffectModuleGreyScale"),
      module("54C1C97D-7E93-0C8F-9426-C6CFE7B2927A", "Hue & Saturation",
             "EffectModuleHueSaturation"),
      module("4C386BB9-0C28-4107-7F97-388615A83F8E", "Interlace", "EffectModuleInterlace"),
      module("6902E1AB-3C2D-F66E-1413-7CAEA8384889", "Inverse", "EffectModuleInverse"),
      module("18110E6D-07CA-7871-7EE9-71B6A16624F7", "Over Burn", "EffectModuleOverBurn"),
      module("7FFFFFFF-B371-0D5F-E410-E0CB34849A08", "Overlay", "EffectModuleOverlay"),
      module("7FFFFFFF-5A23-EC46-53CB-10904CD03FA0", "Posterize", "EffectModulePosterize"),
      module("0E53677B-85AE-A580-B18B-AB374768FB98", "Sepia", "EffectModuleSepia"),
      module("46928EBA-6D19-42FB-87E5-3D6D4BCBC8ED", "Vibrance", "VibrancyEffectModule",
             Stacks::Both, "CIVibrance"),
      divider("21EA7113-A6A5-D680-B118-D50157D910B9", "Artistic Adjustments",
              "plumoraProcessorLite.kDividerArtisticAdjustments",
              "effectListArtisticAdjustments.png"),
      module("5BC0BD23-CAC0-7375-3F22-5342E05745D7", "Blur", "EffectModuleGaussianBlur"),
      module("3305A849-B86A-A505-407A-ECC1375B21D3", "Motion Blur", "EffectModuleMotionBlur"),
      module("EffectModule.brokenImage", "Bunch'o'Duvida", "BunchODuvidaEffect"),
      module("629ACFD7-A1C2-325C-767F-1972350657FD", "Confetti", "EffectModuleConfetti"),
      module("4DEE873B-66F0-3E98-B850-11CD1F0AEAF9", "Diffuse", "EffectModuleDiffuse"),
      module("26D1E39D-9DB6-4458-0001-5DB554AFEE5B", "Flip", "EffectModuleFlip"),
      module("2E1A6181-06F3-40B9-8B4C-1FF304E8D30A", "Glow", "GlowEffect"),
      module("519F5BC7-B542-35BD-1B36-3A90C117241A", "Halftone", "EffectModuleHalftone"),
      module("0BDF9AD3-852D-855C-82F2-D7830B635FD6", "Line Art", "EffectModuleLineArt"),
      module("8448C9DD-6DBE-4790-ADB2-956E33AF7C17", "Little Planets", "LittlePlanetsEffectModule"),
      module("7FFFFFFF-0A01-FC1E-5CF8-D5EBC600183D", "Mosaic", "EffectModuleMosaic"),
      module("4EFC7C0C-91D3-4403-81C4-352C279A57AD", "Noise Generator", "NoiseGeneratorModule"),
      module("7FFFFFFF-023A-4E6B-9007-9285482F4F50", "Oil Painting", "EffectModuleOilPainting"),
      module("0F37FE07-40C8-43A1-994B-95751D7748C8", "Page Curl", "PageCurlEffectModule"),
      module("5271AE9B-A57E-1FD4-D2CC-2970B29CD03F", "Pop Art", "EffectModulePopArt"),
      module("6538471D-51C4-6A7B-FE80-6B09BA5EAC32", "Scale Layer", "EffectModuleForegroundScale",
             Stacks::Foreground),
      module("404C05B7-3F0B-1122-DAF4-1948DA9032F3", "Scale Layer", "EffectModuleBackgroundScale",
             Stacks::Background),
      module("3C80E86B-331A-3C40-B7DF-2C5AA2E88F87", "Segment", "EffectModuleSegment"),
      module("7C47EDE1-FD56-49D6-AF3E-2A78BD750CEB", "Soft Focus v4", "SoftFocus"),
      module("A8A92AA1-F48D-4D1E-9A87-F760E2DCE754", "Split Toned", "SplitTonedEffectModule"),
      module("7FFFFFFF-0F4A-DF74-A393-4BA94AC514F7", "Strings", "EffectModuleString"),
      module("4DD95F09-F9ED-A5C3-F38F-EC4F5C760FA0", "Texture", "EffectModuleTexture"),
      module("7FFFFFFF-9141-7F3B-2928-36DFC5F5CC73", "Wave", "EffectModuleWave"),
      module("7FFFFFFF-6EDA-E3AC-9108-9A3086CD24E7", "Water Drops", "EffectModuleWaterdrops"),
      divider("0756B539-CD93-AD22-CB8D-D02A2FF15DA5", "Finishing Touches",
              "plumoraProcessorLite.kDividerFinishingTouches", "effectListFinishes.png"),
      module("275E5B99-A3CF-A87E-1D9B-F521F5286AB9", "Date Stamp", "EffectModuleDateStamp"),
      module("70325F49-FB0D-5FA0-251B-1CF7387C3762", "Matte", "EffectModuleOutline"),
      module("150B71E5-A262-009C-42A9-CD07B87C0B76", "Captions & Text", "EffectModuleText"),
      module("0F62EDAB-27E1-55C8-F332-BDA8872B9C70", "Vignette", "EffectModuleVignette"),
      module("17629B63-4AC7-83B3-B805-B7D5CE5360B0", "Gloss", "EffectModuleGloss"),
      module("722F92BB-914A-BE34-7B81-40D006AE5CE4", "Borders", "EffectModuleBorder"),
      module("7FFFFFFF-868D-CF59-2D15-F7BDFA4F5D04", "Reflection", "EffectModuleReflection"),
      module("CF73FA0D-6126-4FD7-94EF-99F5F0026E48", "Water Damage", "waterdamage"),
  };
  return entries;
}

const Entry* Find(const std::string& id) {
  for (const Entry& e : Entries())
    if (TextEquals(e.ID, id))
      return &e;
  return nullptr;
}

bool Register(const std::string& id, ModuleMaker maker) {
  const Entry* e = Find(id);
  if (!e || e->kind != Kind::Module)
    return false;
  makers()[e->ID] = std::move(maker);
  return true;
}

void ClearRegistrations() {
  makers().clear();
}

bool IsRegistered(const std::string& id) {
  const Entry* e = Find(id);
  return e && makers().count(e->ID) > 0;
}

effectModuleRef MakeModule(const Entry& entry, plumoraProcessorLite& processor) {
  auto it = makers().find(entry.ID);
  if (it != makers().end() && it->second)
    return it->second(processor);
  return effectModule::Make<PlaceholderModule>(entry.ID, entry.Name);
}

} // namespace EffectCatalogue
