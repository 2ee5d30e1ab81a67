/*
 * Scatters copies of small vector shapes over the picture at random places, sizes and angles.
 * GenerateStars builds the shapes once, Stars keeps them for all instances, and ApplyEffect clones
 * one for each piece before changing it. A shape's place in that table is its number, on which the
 * stored Kind, the popup's order and the choice of renderer all depend. The settings rows are tied
 * to indices too: the popup has to be the first row, and index 5 is answered outside the table.
 */
#include "effects/artistic_generators/EffectModuleConfetti.h"


#include "effects/artistic_generators/GuardedDrawing.h"
#include "effects/artistic_generators/Turns.h"
#include "engine/EffectModuleSharedConstants.h"
#include "platform/framework/Graphics.h"
#include "platform/framework/RandomSource.h"
#include "platform/framework/Text.h"

namespace {

// Shapes are drawn around (0, 0) within -23 to 23, which makes them up to 46 across at scale 1.
constexpr int32_t kHalfSize = 23;

// The position in this list is the Kind: entry 0 stands for a mix of all shapes, and entry n for
// shape n - 1 of GenerateStars. The sun, moon, horseshoe and kiss have no entry of their own here.
std::vector<SettingsTable::Caption> KindItems() {
  return {&EffectModuleConfetti::kEffectModuleConfettiName,
          &EffectModuleConfetti::kKindSkinnyStars,
          &EffectModuleConfetti::kKindThinStars,
          &EffectModuleConfetti::kKindFatStars,
          &EffectModuleConfetti::kKindChunkyStars,
          &EffectModuleSharedConstants::kShapeNameHeart,
          &EffectModuleSharedConstants::kShapeNameFlower};
}

Object2DRef Line(float x1, float y1, float x2, float y2) {
  auto line = CurveShape::Create();
  line->X = x1;
  line->Y = y1;
  line->X2 = x2;
  line->Y2 = y2;
  line->BorderWidth = 2;
  return line;
}

} // namespace

EffectModuleConfetti::EffectModuleConfetti() {
  settings.Add("kind", &Kind, 2, 0);
  settings.Add("Opacity", &Opacity, 1.0, 100);
  settings.Add("RandomColor", &RandomColor, false, false);
  settings.Add("StarColor", &StarColor, Color(255, 255, 255), Color(255, 255, 240));
  // The reset count of 50 shows as 12.5 on the slider below; setting that to 12 gives 48 shapes.
  settings.Add("StarCount", &StarCount, 10, 50);
  settings.Add("maxSize", &maxSize, 1.0, 1.0f);
  const std::vector<SettingsTable::Caption> kinds = KindItems();
  settings.Popup(&kType, kinds, SettingsTable::Choice(&Kind, kinds));
  // The slider gives multiples of four shapes, 0 to 400.
  settings.Slider(&EffectModuleSharedConstants::kQuantity,
                  {[this] { return Variant(StarCount / 4.0); },
                   [this](const Variant& v) { StarCount = v.IntegerValue() * 4; }});
  settings.CheckBox(&kRandomColor, SettingsTable::Direct(&RandomColor));
  // Picking a colour switches random colours off.
  settings.ColorWell(&EffectModuleSharedConstants::kColor, {[this] { return Variant(StarColor); },
                                                            [this](const Variant& v) {
                                                              StarColor = v.ColorValue();
                                                              RandomColor = false;
                                                            }});
  // Slider position 25 is a maxSize of 1, and 100 is a maxSize of 4.
  settings.Slider(&EffectModuleSharedConstants::kMaxSize, SettingsTable::Scaled(&maxSize, 25));
}

void EffectModuleConfetti::init() {
  TabledModule::init();
  // Control 0 is the kind popup because its row is added first in the constructor.
  Control(0)->Menu->CheckOnly(Kind);
  halfsize = kHalfSize;
  // Builds the table now, so that the first rendering does not have to.
  Stars();
}

// Opacity answers on index 5, which has no row.
Variant EffectModuleConfetti::controlValueGet(int32_t index) {
  if (index == 5)
    return Opacity;
  return TabledModule::controlValueGet(index);
}

void EffectModuleConfetti::controlValueSet(int32_t index, const Variant& value) {
  if (index == 5)
    Opacity = value.IntegerValue();
  else
    TabledModule::controlValueSet(index, value);
}

// Built on the first call and shared from then on, so callers must clone a shape before they
// change it.
const std::vector<Object2DRef>& EffectModuleConfetti::Stars() {
  static const std::vector<Object2DRef> stars = GenerateStars(kHalfSize);
  return stars;
}

// The push order fixes the shape numbers, 0 for the skinny star to 9 for the kiss; inserting one
// in the middle would change what stored kinds draw. Curves take their two end points first, then
// the control points. Q and the chunky star's offsets are fixed numbers that suit a halfsize of 23
// and do not grow with another one.
std::vector<Object2DRef> EffectModuleConfetti::GenerateStars(int32_t halfsize) {
  const float H = static_cast<float>(halfsize), Q = 11, half = H * 0.5f;
  std::vector<Object2DRef> stars;

  auto skinny = Group2D::Create();
  skinny->Append(Line(-H, 0, H, 0));
  skinny->Append(Line(0, -H, 0, H));
  skinny->Append(Line(-half, -half, half, half));
  skinny->Append(Line(-half, half, half, -half));
  stars.push_back(skinny);

  // Both control points sit at the centre and pull each side inwards: its middle ends up H / 4 =
  // 5.75 from the centre.
  auto thin = FigureShape::Create();
  thin->AddCubic(-H, -H, H, -H, 0, 0, 0, 0);
  thin->AddCubic(H, -H, H, H, 0, 0, 0, 0);
  thin->AddCubic(H, H, -H, H, 0, 0, 0, 0);
  thin->AddCubic(-H, H, -H, -H, 0, 0, 0, 0);
  stars.push_back(thin);

  // A single control point pulls less, so the middle of each side stays H / 2 = 11.5 from the
  // centre and the star is fuller than the thin one.
  auto fat = FigureShape::Create();
  fat->AddQuad(-H, -H, H, -H, 0, 0);
  fat->AddQuad(H, -H, H, H, 0, 0);
  fat->AddQuad(H, H, -H, H, 0, 0);
  fat->AddQuad(-H, H, -H, -H, 0, 0);
  stars.push_back(fat);

  // Five lines in one stroke, each from one tip to a tip that is not its neighbour, so the outline
  // crosses itself.
  auto chunky = FigureShape::Create();
  chunky->AddLine(-H + 6.9f, H, 0, -H);
  chunky->AddLine(0, -H, H - 6.9f, H);
  chunky->AddLine(H - 6.9f, H, -H, -H + 16.1f);
  chunky->AddLine(-H, -H + 16.1f, H, -H + 16.1f);
  chunky->AddLine(H, -H + 16.1f, -H + 6.9f, H);
  stars.push_back(chunky);

  auto heart = FigureShape::Create();
  heart->AddCubic(-H, -Q, 0, -Q, -H, -H, 0, -H);
  heart->AddCubic(0, -Q, H, -Q, 0, -H, H, -H);
  heart->AddQuad(H, -Q, 0, H, H, Q);
  heart->AddQuad(0, H, -H, -Q, -H, Q);
  stars.push_back(heart);

  // Each petal is a loop that leaves the centre and returns to it, drawn out towards two
  // neighbouring corners. It reaches 0.75 x H = 17.25 from the centre.
  auto flower = FigureShape::Create();
  flower->AddCubic(0, 0, 0, 0, H, -H, -H, -H);
  flower->AddCubic(0, 0, 0, 0, -H, -H, -H, H);
  flower->AddCubic(0, 0, 0, 0, -H, H, H, H);
  flower->AddCubic(0, 0, 0, 0, H, H, H, -H);
  stars.push_back(flower);

  auto sun = OvalShape::Create();
  sun->Width = 2 * H;
  sun->Height = 2 * H;
  sun->X = -H;
  sun->Y = -H;
  stars.push_back(sun);

  // Two arcs between the same tips: the outer one bulges to x = -17.25 and the inner one to -8.25,
  // which leaves the crescent between them.
  auto moon = FigureShape::Create();
  moon->AddCubic(0, -H, 0, H, -H, -H, -H, H);
  moon->AddCubic(0, H, 0, -H, -Q, H, -Q, -H);
  stars.push_back(moon);

  auto horseshoe = FigureShape::Create();
  horseshoe->AddCubic(-H, 0, H, 0, -H, H, H, H);
  horseshoe->AddLine(H * 0.8f, -H, H * 0.3f, -H);
  horseshoe->AddCubic(Q, 0, -Q, 0, Q, Q, -Q, Q);
  horseshoe->AddLine(-(H * 0.3f), -H, -(H * 0.8f), -H);
  stars.push_back(horseshoe);

  auto kiss = Group2D::Create();
  auto upper = FigureShape::Create();
  upper->AddQuad(-H, 0, 0, -Q, -Q, -H);
  upper->AddQuad(0, -Q, H, 0, Q, -H);
  kiss->Append(upper);
  auto lower = FigureShape::Create();
  // The lower lip starts 3 below the upper one's corners, which keeps the mouth slightly open.
  lower->AddQuad(H, 3, -H, 3, 0, H);
  kiss->Append(lower);
  stars.push_back(kiss);
  return stars;
}

void EffectModuleConfetti::ApplyEffect(PictureRef picture, double scale, ProcessorContainer&) {
  if (!picture || StarCount <= 0)
    return;
  // A stored kind beyond the shape table names no shape: nothing is drawn.
  if (Kind < 0 || Kind > kShapeCount)
    return;
  const std::vector<Object2DRef>& stars = Stars();
  GuardedDrawing::DrawOnCopy(*picture, "EffectModuleConfetti", [&](Picture& work) {
    const int32_t pw = work.Width(), ph = work.Height();
    Graphics& g = work.graphics();
    RandomSource& rnd = SharedRandom();
    g.UseOldRenderer = true;
    for (int32_t i = 1; i <= StarCount; ++i) {
      // Kind 0 picks a new shape for every piece; otherwise Kind 3, for example, gives shape 2,
      // the fat star.
      const int32_t n = Kind == 0 ? SafeInt(rnd.Number() * 10) : Kind - 1;
      // Only the chunky star, whose outline crosses itself, takes the newer renderer.
      g.UseOldRenderer = n != kChunkyStar;
      Object2DRef shape = stars[static_cast<size_t>(n)]->Clone();
      shape->Rotation = rnd.Number() * 359 * kRadiansPerDegree;
      Color colour = StarColor;
      if (RandomColor) {
        const int r = SafeInt(rnd.Number() * 255);
        const int gr = SafeInt(rnd.Number() * 255);
        const int b = SafeInt(rnd.Number() * 255);
        colour = RGB(r, gr, b);
      }
      // A group's colours are set on its members: the skinny star's lines show the border colour,
      // the lips of the kiss the fill.
      if (auto group = std::dynamic_pointer_cast<Group2D>(shape)) {
        for (int32_t j = 0; j < group->Count(); ++j) {
          group->Item(j)->FillColor = colour;
          group->Item(j)->BorderColor = colour;
        }
      } else {
        shape->FillColor = colour;
      }
      // With maxSize 1 and render scale 0.5, a random 0.5 gives 0.25, so a shape 46 across comes
      // out at 11.5.
      shape->Scale = (rnd.Number() * maxSize) * scale;
      // The point is where the shape's centre goes, so pieces near an edge are partly cut off.
      const int32_t x = SafeInt(pw * rnd.Number());
      const int32_t y = SafeInt(ph * rnd.Number());
      g.DrawObject(*shape, x, y);
    }
    // The loop leaves the flag as the last shape needed it, so it is put to a fixed value for
    // whatever draws next.
    g.UseOldRenderer = false;
  });
}
