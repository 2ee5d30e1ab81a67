/*
 * Turns the chosen corner and size into a rectangle and hands it, with the opacity and curl
 * direction, to the image kit. The result goes into the container as a new picture; the incoming
 * one is only read. The render scale is not needed, since the rectangle is a share of the
 * picture's own size.
 */
#include "effects/artistic_filters/PageCurlEffectModule.h"

#include "engine/EffectModuleSharedConstants.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/Text.h"
#include "platform/imagekit/PageCurl.h"

PageCurlEffectModule::PageCurlEffectModule() {
  // A stored style without this key loads corner 0, while a reset gives corner 1.
  settings.Add("Corner", &Corner, 0, 1);
  settings.Add("Horizontal", &Horizontal, false, true);
  settings.Add("Size", &Size, 0.5, 0.5f);
  // Reset only: a loaded style keeps the opacity the user has.
  settings.Add("Alpha", &Alpha, 0.85f, 0.85f).NotWritten().NotRead();
  // Slider quarters: 0..24 is corner 0, ..., 100 is corner 4.
  settings.Slider(kCorner, {[this] { return Variant(Corner * 25); },
                            [this](const Variant& v) { Corner = SafeInt(v.DoubleValue() / 25); }});
  settings.Slider("Size", SettingsTable::Scaled(&Size, 100));
  settings.Slider(EffectModuleSharedConstants::kOpacity, SettingsTable::Scaled(&Alpha, 100));
  settings.CheckBox(kHorizontalCurl, SettingsTable::Direct(&Horizontal));
}

void PageCurlEffectModule::init() {
  Name = kPageCurlEffectModuleName();
  ID = kID;
  TabledModule::init();
}

void PageCurlEffectModule::ApplyEffect(PictureRef picture, double, ProcessorContainer& container) {
  const Picture& p = Deref(picture);
  const int W = p.Width(), H = p.Height();
  const int w = SafeInt(W * static_cast<double>(Size)), h = SafeInt(H * static_cast<double>(Size));
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  // The rectangle is built from two opposite corners. For an 800 by 600 picture at Size 0.5,
  // corner 3 runs from (400, 300) to (800, 600), which makes a selection 400 by 300.
  switch (Corner) {
  case 0:
  case 4:
    x2 = w, y2 = h;
    break;
  case 1:
    x1 = W - w, x2 = W, y2 = h;
    break;
  case 2:
    y1 = H - h, x2 = w, y2 = H;
    break;
  case 3:
    x1 = W - w, y1 = H - h, x2 = W, y2 = H;
    break;
  // Any other number leaves an empty rectangle at the origin.
  default:
    break;
  }
  auto params = std::make_shared<PageCurlParams>();
  params->Opacity = Alpha;
  params->Horizontal = Horizontal;
  params->Selection = Rect::Create(x1, y1, x2 - x1, y2 - y1);
  container.picture = PageCurl(picture, Corner, params);
}
