#include "layouts/builtin/PlumoraCubeCombinerLayout.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/SharedZevevadOzevaru.h"
#include "layouts/CombinerItemRef.h"
#include "layouts/CombinerRenderingOptions.h"
#include "layouts/ILayoutHost.h"
#include "layouts/imageLayoutObject.h"
#include "platform/framework/Graphics.h"
#include "platform/framework/PictureFile.h"
#include "platform/framework/Text.h"

namespace {

// Lines from point to point: x1, y1, x2, y2, x3, y3, ...
void polyline(Graphics& g, std::initializer_list<float> points) {
  const std::vector<float> p(points);
  for (size_t i = 0; i + 3 < p.size(); i += 2)
    g.DrawLine(SafeInt(p[i]), SafeInt(p[i + 1]), SafeInt(p[i + 2]), SafeInt(p[i + 3]));
}

// The three illustrations of the folding guide; nil for one that cannot be read.
std::array<PictureRef, 3> stepPictures() {
  std::array<PictureRef, 3> out;
  FolderItemRef resources = ILayoutHost::Current().ResourcesFolder();
  FolderItemRef folder = resources ? resources->Child("PlumoraCube") : nullptr;
  for (int i = 0; i < 3; ++i)
    if (FolderItemRef file = folder ? folder->Child("Step" + Str(i + 1) + ".jpg") : nullptr)
      out[static_cast<size_t>(i)] = OpenAsPicture(*file, true);
  return out;
}

} // namespace

PlumoraCubeCombinerLayout::PlumoraCubeCombinerLayout() {
  Name = kName();
}

void PlumoraCubeCombinerLayout::BuildDynamicLayout(const Dictionary&) {
  if (!item.empty())
    return;
  PageOrientation = kPageOrientationPortrait();
  const float s = 0.2381f;
  float x = (1 - s) / 2, y = 0;
  auto add = [&] {
    auto slot = std::make_shared<imageLayoutObject>();
    slot->Left = x;
    slot->Top = y;
    slot->Width = s;
    slot->Height = s;
    item.push_back(slot);
  };
  add();
  y = y + s;
  add();
  x = x - s;
  add();
  x = x + 2 * s;
  add();
  x = x - s;
  y = y + s;
  add();
  y = y + s;
  add();
}

PictureRef PlumoraCubeCombinerLayout::PrepareImage(int32_t slot, const Dictionary& items,
                                                   const CombinerRenderingOptions& options,
                                                   float width, float height) {
  if (!items.HasKey(slot))
    return nullptr;
  auto image = items.Value(slot).As<CombinerItemRef>();
  if (!image)
    return nullptr;
  const int32_t w = SafeInt(width), h = SafeInt(height);
  // A face made before at this size and in these modes is drawn again as it
  // was (a print's second pass).
  const std::string key = "face " + Str(w) + "x" + Str(h) + " " + Str(options.ScaleMode) +
                          (options.AutoRotateForBestFit ? " turned" : "");
  if (PictureRef kept = image->Kept(key))
    return kept;
  PictureRef picture;
  const bool large = width > 512 || height > 512;
  if (large)
    picture = image->HiRes();
  else if (width > 160 || height > 160)
    picture = image->MidRes();
  else
    picture = image->Preview;
  // An image that has its file lets the full-size picture go once its face
  // is drawn from it, so that a cube holds one at a time.
  if (large && image->File)
    image->HiRes(nullptr);
  if (!picture)
    return nullptr;
  if (options.AutoRotateForBestFit)
    picture = SharedZevevadOzevaru::RotateForBestFit(picture, w, h);
  picture = SharedZevevadOzevaru::Scale(picture, w, h, options.ScaleMode);
  image->Keep(key, picture);
  return picture;
}

void PlumoraCubeCombinerLayout::drawFace(Graphics& g, int32_t slot, float x, float y, float face,
                                         const Dictionary& items,
                                         const CombinerRenderingOptions& options) {
  if (PictureRef picture = PrepareImage(slot, items, options, face, face))
    g.DrawPicture(*picture, SafeInt(x + (face - picture->Width()) / 2.0),
                  SafeInt(y + (face - picture->Height()) / 2.0));
  g.DrawRect(SafeInt(x), SafeInt(y), SafeInt(face), SafeInt(face));
}

bool PlumoraCubeCombinerLayout::drawGuide(Graphics& g, const std::array<PictureRef, 3>& steps,
                                          double ratio, float k, float T, float R, float CW, int H,
                                          bool draw) {
  bool fits = true;
  // A text wrapped at the column's width: its height, and whether each of its
  // words fits the column.
  auto tall = [&](const std::string& text) {
    for (const std::string& word : Split(text, " "))
      fits = fits && g.StringWidth(word) <= CW;
    return static_cast<float>(std::max(g.StringHeight(text, SafeInt(CW)), g.TextHeight()));
  };
  auto put = [&](const std::string& text, float x, float y) {
    if (draw)
      g.DrawString(text, SafeInt(x), SafeInt(y), SafeInt(CW));
  };

  const std::string product = "Plumora Cube\u00AE";
  g.TextSize = 160 * k;
  put(product, 0, T + static_cast<float>(g.TextAscent()));
  const float h = tall(product);
  g.TextSize = 80 * k;
  put(kCreditLine(), 0, T + h + static_cast<float>(g.TextAscent()));
  const float left = T + h + tall(kCreditLine());

  g.TextSize = 60 * k;
  g.Bold = true;
  float y = T + static_cast<float>(g.TextHeight());
  put(kSimpleFoldingGuideTitle(), R, y);
  y = y + tall(kSimpleFoldingGuideTitle());
  g.Bold = false;
  const std::string texts[3] = {kSimpleFoldingGuideStep1(), kSimpleFoldingGuideStep2(),
                                kSimpleFoldingGuideStep3()};
  for (int i = 0; i < 3; ++i) {
    put(texts[i], R, y);
    const float p = y + tall(texts[i]) - static_cast<float>(g.TextAscent()) / 2;
    y = p + static_cast<float>(g.TextHeight());
    const PictureRef& step = steps[static_cast<size_t>(i)];
    const double f = ratio * k;
    if (!step || !(f > 0) || !std::isfinite(f))
      continue;
    const int sw = SafeInt(step->Width() * f), sh = SafeInt(step->Height() * f);
    if (sw < 1 || sh < 1)
      continue;
    if (draw)
      if (PictureRef scaled = SharedZevevadOzevaru::scaleByRatio(step, f))
        g.DrawPicture(*scaled, SafeInt(R + (CW - scaled->Width()) / 2.0), SafeInt(p));
    y += sh;
  }
  put(kSimpleFoldingGuideMoreInfo(), R, y);
  y = y + tall(kSimpleFoldingGuideMoreInfo()) + static_cast<float>(g.TextHeight());
  g.TextSize = 40 * k;
  g.ForeColor = RGB(128, 128, 128);
  put(kNoticeLine(), R, y);
  y = y + tall(kNoticeLine());
  g.ForeColor = RGB(0, 0, 0);
  return fits && y - static_cast<float>(g.TextAscent()) <= H && left <= H;
}

bool PlumoraCubeCombinerLayout::CustomApply(Graphics& g, const Dictionary& items,
                                            const CombinerRenderingOptions& options) {
  if (!options.isPrinting)
    return false;
  std::array<PictureRef, 3> steps = stepPictures();

  const int W = g.Width(), H = g.Height();
  float u = H / 21.0f;
  if (W < 17 * u)
    u = W / 17.0f;
  const float F = 5 * u;
  const float X = (W - F) / 2;
  g.TextFont = "Verdana";

  drawFace(g, 0, X, 0, F, items, options);
  drawFace(g, 1, X, F, F, items, options);
  {
    const float x = X - F, y = F;
    drawFace(g, 2, x, y, F, items, options);
    polyline(g, {x + F, y, x + F - u, y - u, x + u, y - u, x - u, y + u, x - u, y + F - u, x + u,
                 y + F + u, x + F - u, y + F + u, x + F, y + F});
  }
  {
    const float x = X + F, y = F;
    drawFace(g, 3, x, y, F, items, options);
    polyline(g, {x, y, x + u, y - u, x + F - u, y - u, x + F + u, y + u, x + F + u, y + F - u,
                 x + F - u, y + F + u, x + u, y + F + u, x, y + F});
  }
  drawFace(g, 4, X, 2 * F, F, items, options);

  // The text block: the title left of the net's lower half, the guide right of it.
  const float T = 2 * F + u + static_cast<float>(g.TextHeight() + g.TextHeight() + g.TextAscent());
  const float R = X + F + 60;
  const float CW = W - R;

  // One factor for all three, so that they keep their sizes to one another. A
  // picture that cannot be read or scaled is left out of the guide.
  const PictureRef& measure = steps[2] ? steps[2] : (steps[0] ? steps[0] : steps[1]);
  const double r = measure ? (CW - 60) / static_cast<double>(measure->Width()) : 0;

  // The texts and pictures at k times their sizes keep within their columns
  // and the page: the largest k up to 1 that does is taken.
  float k = 1;
  for (int tries = 0; tries < 40 && !drawGuide(g, steps, r, k, T, R, CW, H, false); ++tries)
    k *= 0.92f;
  drawGuide(g, steps, r, k, T, R, CW, H, true);

  {
    const float x = X, y5 = 3 * F;
    drawFace(g, 5, x, y5, F, items, options);
    polyline(g, {x, y5 + F, x + u, y5 + F + u, x + F - u, y5 + F + u, x + F, y5 + F});
  }
  return true;
}
