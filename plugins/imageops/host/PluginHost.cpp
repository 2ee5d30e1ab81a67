#include "plugins/imageops/host/PluginHost.h"

#include <iterator>
#include <mutex>

#include "platform/framework/Exceptions.h"
#include "platform/framework/Localization.h"
#include "platform/framework/SpecialFolder.h"
#include "platform/framework/Text.h"
#include "plugins/imageops/common/Declarations.h"

namespace {

PD_LOCALIZED(kLibraryNotLoaded, "PluginHost.kLibraryNotLoaded",
             "The plug-in library \"<name>\" could not be loaded from <path>: <reason>");
PD_LOCALIZED(kMemberMissing, "PluginHost.kMemberMissing",
             "The plug-in library \"<name>\" has no \"<declaration>\".");

enum LibraryIndex { kHDRHelper, kPart19, kPart18, kPart9, kPart7, kPart8, kPart22, kLibraryCount };

std::mutex gStartMutex;
bool gStarted = false;
bool gBound = false;
std::string gError;
PluginEntries gEntries;

} // namespace

const std::vector<PluginHost::Library>& PluginHost::Libraries() {
  static const std::vector<Library> list = {
      {"Kelvanto HDR Helper", "KelvantoHDRHelper.so"},
      {"ZevevadOzevaru part 19", "ZevevadOzevaru19.so"},
      {"ZevevadOzevaru part 18", "ZevevadOzevaru18.so"},
      {"ZevevadOzevaru part 9", "ZevevadOzevaru9.so"},
      {"ZevevadOzevaru part 7", "ZevevadOzevaru7.so"},
      {"ZevevadOzevaru part 8", "ZevevadOzevaru8.so"},
      {"ZevevadOzevaru part 22", "ZevevadOzevaru22.so"},
  };
  return list;
}

bool PluginHost::Bind(const FolderItem& folder, PluginEntries& e, std::string& error) {
  using Localization::ReplacePlaceholder;
  std::vector<std::string> problems;
  PluginLibraryRef libs[kLibraryCount];
  for (int i = 0; i < kLibraryCount; ++i) {
    const Library& spec = Libraries()[static_cast<size_t>(i)];
    std::filesystem::path path = std::filesystem::absolute(folder.path() / spec.file);
    std::string why;
    libs[i] = PluginLibrary::Load(path, why);
    if (!libs[i]) {
      std::string line = ReplacePlaceholder(kLibraryNotLoaded(), "<name>", spec.name);
      line = ReplacePlaceholder(line, "<path>", path.string());
      problems.push_back(ReplacePlaceholder(line, "<reason>", why));
    }
  }
  auto missing = [&](int lib, const std::string& name) {
    std::string line =
        ReplacePlaceholder(kMemberMissing(), "<name>", Libraries()[static_cast<size_t>(lib)].name);
    problems.push_back(ReplacePlaceholder(line, "<declaration>", name));
  };
  auto bind = [&](int lib, const std::string& name, auto& slot) {
    if (!libs[lib])
      return; // already reported
    void* f = libs[lib]->Lookup(name);
    if (!f)
      missing(lib, name);
    slot = reinterpret_cast<std::remove_reference_t<decltype(slot)>>(f);
  };
  auto field = [&](int lib, const std::string& cls, const std::string& property, const char* type,
                   PluginLibrary::Field& slot) {
    if (!libs[lib])
      return;
    slot = libs[lib]->DirectField(cls, property);
    if (!slot.property || std::string(slot.property->type) != type) {
      slot = {};
      missing(lib, cls + "." + property);
    }
  };

  using namespace Declarations;
  bind(kHDRHelper, kPictureToCGImage, e.PictureToCGImage);
  bind(kPart18, kRedEyeReduction, e.RedEyeReduction);
  bind(kPart18, kOilPaintFilter, e.OilPaintFilter);
  bind(kPart9, kWaterDrops, e.WaterDrops);
  bind(kPart7, kDiffuse, e.Diffuse);
  bind(kPart22, kWave, e.Wave);

  const std::string tr = std::string(kTextureRenderer) + ".";
  e.textures = libs[kPart19];
  bind(kPart19, tr + "__init", e.TextureRendererInit);
  bind(kPart19, tr + kRenderClouds, e.RenderClouds);
  bind(kPart19, tr + kRenderWood, e.RenderWood);
  bind(kPart19, tr + kRenderWoodRings, e.RenderWoodRings);
  bind(kPart19, tr + kRenderMarble, e.RenderMarble);
  bind(kPart19, tr + kRenderTextile, e.RenderTextile);
  bind(kPart19, tr + kRenderLabyrinth, e.RenderLabyrinth);
  bind(kPart19, tr + "OriginalLevel.Get", e.OriginalLevelGet);
  bind(kPart19, tr + "OriginalLevel.Set", e.OriginalLevelSet);
  bind(kPart19, tr + "TextureLevel.Get", e.TextureLevelGet);
  bind(kPart19, tr + "TextureLevel.Set", e.TextureLevelSet);
  field(kPart19, kTextureRenderer, "UseTextureColor", "Boolean", e.UseTextureColor);
  field(kPart19, kTextureRenderer, "TextureColor", "Color", e.TextureColor);
  field(kPart19, kTextureRenderer, "IgnoreAlpha", "Boolean", e.IgnoreAlpha);
  field(kPart19, kTextureRenderer, "ErrorCode", "Integer", e.ErrorCode);

  const std::string bd = std::string(kBarrelDistortion) + ".";
  e.distortion = libs[kPart8];
  bind(kPart8, bd + "__init", e.BarrelDistortionInit);
  bind(kPart8, bd + kConstructor, e.BarrelDistortionConstructor);
  bind(kPart8, bd + kReset, e.BarrelDistortionReset);
  bind(kPart8, bd + kApplyEffect, e.ApplyEffect);
  bind(kPart8, bd + "Distortion.Get", e.DistortionGet);
  bind(kPart8, bd + "Distortion.Set", e.DistortionSet);
  bind(kPart8, bd + "Interpolate.Get", e.InterpolateGet);
  bind(kPart8, bd + "Interpolate.Set", e.InterpolateSet);
  bind(kPart8, bd + "BackColor.Get", e.BackColorGet);
  bind(kPart8, bd + "BackColor.Set", e.BackColorSet);
  bind(kPart8, bd + "VerticalKeystone.Get", e.VerticalKeystoneGet);
  bind(kPart8, bd + "VerticalKeystone.Set", e.VerticalKeystoneSet);
  bind(kPart8, bd + "HorizontalKeystone.Get", e.HorizontalKeystoneGet);
  bind(kPart8, bd + "HorizontalKeystone.Set", e.HorizontalKeystoneSet);

  e.libraries.assign(std::begin(libs), std::end(libs));
  error = Join(problems, "\n");
  return problems.empty();
}

bool PluginHost::Start() {
  std::lock_guard lock(gStartMutex);
  if (!gStarted) {
    gStarted = true;
    PluginEntries entries;
    gBound = Bind(*SpecialFolder::Plugins(), entries, gError);
    if (gBound)
      gEntries = std::move(entries);
  }
  return gBound;
}

std::string PluginHost::LastErrorMessage() {
  std::lock_guard lock(gStartMutex);
  return gError;
}

const PluginEntries& PluginHost::Entries() {
  if (!Start())
    throw FunctionNotFoundException(LastErrorMessage());
  return gEntries;
}
