#include "effects/artistic_filters/EffectModuleTexture.h"

#include "document/FolderitemExtensions.h"
#include "effects/color/ColorCaptions.h"
#include "engine/EffectModuleSharedConstants.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/Graphics.h"
#include "platform/framework/MenuItem.h"
#include "platform/framework/PictureFile.h"
#include "platform/framework/SpecialFolder.h"
#include "platform/framework/Text.h"
#include "platform/imagekit/GrayscaleEffect.h"
#include "platform/imagekit/TilePicture.h"

namespace {

constexpr int kHardLight = 9;
constexpr const char* kFullPrefix = "FULL";

// A stored name must stay inside the textures folder.
bool isPlainName(const std::string& name) {
  return name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
         name.find("..") == std::string::npos && name.find('\0') == std::string::npos;
}

bool isTextureExtension(const std::string& extension) {
  return TextEquals(extension, "jpg") || TextEquals(extension, "png") ||
         TextEquals(extension, "jp2");
}

} // namespace

EffectModuleTexture::EffectModuleTexture() {
  // Loading a name loads its texture too, before the sliders are read.
  settings.Add("loadedtextureName",
               {[this] { return Variant(loadedtextureName); },
                [this](const Variant& v) {
                  const std::string name = v.StringValue();
                  if (!isPlainName(name))
                    return;
                  loadedtextureName = name;
                  if (!name.empty())
                    loadtexture(name);
                }},
               "", "");
  settings.Add("Strength", &Strength, 1.0, 1.0f);
  settings.Add("Scale", &Scale, 1.0, 1.0f);
  settings.Popup(ktexture, {},
                 {[this] { return Variant(loadedtextureName); },
                  [this](const Variant& v) {
                    const int k = v.IntegerValue();
                    const MenuItemRef& menu = item[0]->Menu;
                    if (menu && k >= 0 && k < menu->Count())
                      loadtexture(menu->Item(k)->Text);
                  }});
  settings.Slider(EffectModuleSharedConstants::kStrength, SettingsTable::Scaled(&Strength, 100));
  settings.Slider(ColorCaptions::kScale, SettingsTable::Scaled(&Scale, 50), 0.5f);
}

void EffectModuleTexture::init() {
  auto menu = MenuItem::Create("");
  myTextureFolder = SpecialFolder::Resources()->Child("Textures");
  const int count = myTextureFolder ? myTextureFolder->Count() : 0;
  for (int i = 1; i <= count; ++i) {
    FolderItemRef file = myTextureFolder->Item(i);
    if (!file || file->Directory() ||
        !isTextureExtension(FolderitemExtensions::FileExtension(*file)))
      continue;
    const std::string name = file->Name();
    const std::string base = Left(name, Len(name) - 4);
    auto entry = MenuItem::Create(Replace(base, kFullPrefix, ""));
    entry->Tag = base;
    if (loadedtextureName.empty())
      loadtexture(entry->Text);
    menu->Append(entry);
  }
  TabledModule::init();
  item[0]->Menu = menu;
}

void EffectModuleTexture::loadtexture(const std::string& name) {
  if (!isPlainName(name) || !myTextureFolder)
    return;
  FolderItemRef found;
  std::string tried = name;
  for (int pass = 0; pass < 2 && !found; ++pass) {
    if (pass == 1)
      tried = kFullPrefix + name;
    for (const char* extension : {".jpg", ".png", ".jp2"}) {
      FolderItemRef file = myTextureFolder->Child(tried + extension);
      if (file && file->Exists()) {
        found = file;
        break;
      }
    }
  }
  if (!found)
    return;
  LoadedTexture = OpenAsPicture(*found);
  isFullTexture = TextEquals(Left(found->Name(), 4), kFullPrefix);
  if (isFullTexture) {
    loadedtextureName = Mid(tried, 5);
  } else {
    LoadedTexture = GrayscaleEffect().Apply(LoadedTexture, 0, nullptr);
    loadedtextureName = tried;
  }
}

void EffectModuleTexture::settingsReset() {
  TabledModule::settingsReset();
  LoadedTexture = nullptr;
}

void EffectModuleTexture::ApplyEffect(PictureRef picture, double scale, ProcessorContainer&) {
  if (!Blender) {
    Blender = std::make_shared<BlendEffect>();
    Blender->BlendMode = kHardLight;
  }
  if (!convictCruncher)
    convictCruncher = std::make_shared<ConvolutionEffect>();
  if (!LoadedTexture)
    return;
  Picture& p = Deref(picture);
  const int W = p.Width(), H = p.Height();
  const int tw = LoadedTexture->Width(), th = LoadedTexture->Height();
  if (isFullTexture) {
    // Covers the photo, centred; the overhang is cut equally on both sides.
    float f = static_cast<float>(static_cast<double>(W) / tw);
    if (th * static_cast<double>(f) < H)
      f = static_cast<float>(static_cast<double>(H) / th);
    const int w = SafeInt(tw * static_cast<double>(f)), h = SafeInt(static_cast<double>(f) * th);
    p.graphics().DrawPicture(*LoadedTexture, SafeInt((W - w) / 2.0), SafeInt((H - h) / 2.0), w, h);
    return;
  }
  PictureRef canvas;
  if (Scale != 0) {
    // Tiles as many times larger as the rendered picture: preview and full size agree.
    const int a = SafeInt(tw * static_cast<double>(Scale) * scale);
    const int b = SafeInt(th * static_cast<double>(Scale) * scale);
    if (a < 1 || b < 1)
      return; // tiles below a pixel: no texture
    PictureRef tile = Picture::Create(a, b);
    tile->graphics().DrawPicture(*LoadedTexture, 0, 0, a, b);
    tile = convictCruncher->Emboss(tile, nullptr);
    if (!tile)
      return;
    canvas = ImageKit::TilePicture(*tile, W, H);
  } else {
    canvas = Picture::Create(W, H);
    canvas->graphics().DrawPicture(*LoadedTexture, 0, 0, W, H);
    canvas = convictCruncher->Emboss(canvas, nullptr);
  }
  PictureRef pressed = Blender->Apply(picture, canvas, Strength, nullptr, nullptr, nullptr);
  if (pressed)
    p.graphics().DrawPicture(*pressed, 0, 0);
}
