#include "effects/finishing/EffectModuleOutline.h"

#include <gtest/gtest.h>

#include "tests/effects/EffectTestSupport.h"

using namespace effecttest;

namespace {

std::shared_ptr<EffectModuleOutline> makeMatte() {
  auto m = effectModule::Make<EffectModuleOutline>();
  m->ResetSettings();
  return m;
}

const Pixel32 kPhoto = makePixel(10, 100, 200);
const Pixel32 kMatte = makePixel(255, 255, 255);

// The path's elements as (x, y) pairs, control points included.
std::vector<QPointF> points(const QPainterPath& path) {
  std::vector<QPointF> out;
  for (int i = 0; i < path.elementCount(); ++i)
    out.emplace_back(path.elementAt(i).x, path.elementAt(i).y);
  return out;
}

} // namespace

TEST(EffectModuleOutline, IdentityRowsAndSettings) {
  auto m = makeMatte();
  EXPECT_EQ(m->ID, "70325F49-FB0D-5FA0-251B-1CF7387C3762");
  EXPECT_EQ(m->Name, "Matte");
  ASSERT_EQ(m->ControlCount(), 4);
  const char* captions[] = {"Shape:", "Size:", "Color:", "Effect:"};
  const int32_t types[] = {EffectModuleControl::kPopupMenu, EffectModuleControl::kSlider,
                           EffectModuleControl::kColorWell, EffectModuleControl::kPopupMenu};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(m->Control(i)->Caption, captions[i]);
    EXPECT_EQ(m->Control(i)->Type, types[i]);
  }
  const std::vector<std::string> shapes = {"Square", "Rounded Square", "Oval",
                                           "Old TV", "Flower",         "Heart"};
  const std::vector<std::string> effects = {"None", "Blur", "Diffuse", "Wave", "Pixelate", "Glass"};
  for (auto [row, items] : {std::pair{0, shapes}, {3, effects}}) {
    const MenuItemRef menu = m->Control(row)->Menu;
    ASSERT_EQ(menu->Count(), static_cast<int>(items.size()));
    for (int i = 0; i < menu->Count(); ++i) {
      EXPECT_EQ(menu->Item(i)->Text, items[static_cast<size_t>(i)]);
      EXPECT_EQ(menu->Item(i)->Checked, i == 0);
    }
  }
  // Reset: white, Square, 0.1, None; the slider shows 200 x Size.
  EXPECT_EQ(m->outlineColor, Color(255, 255, 255));
  EXPECT_EQ(m->Shape, 0);
  EXPECT_FLOAT_EQ(m->Size, 0.1f);
  EXPECT_EQ(m->Effect, 0);
  EXPECT_NEAR(m->ControlValue(1).DoubleValue(), 20, 1e-5);
  m->ControlValue(1, Variant(100));
  EXPECT_FLOAT_EQ(m->Size, 0.5f);
  m->ControlValue(0, Variant(3));
  EXPECT_EQ(m->ControlValue(0).StringValue(), "Old TV");
  m->ControlValue(3, Variant(5));
  EXPECT_EQ(m->ControlValue(3).StringValue(), "Glass");
  m->ControlValue(2, Color(1, 2, 3));
  EXPECT_EQ(SavedKeys(*m), (std::vector<std::string>{"outlineColor", "shape", "Size", "Effect"}));
  auto other = makeMatte();
  other->Settings(m->Settings());
  EXPECT_EQ(other->outlineColor, Color(1, 2, 3));
  EXPECT_EQ(other->Shape, 3);
  EXPECT_FLOAT_EQ(other->Size, 0.5f);
  EXPECT_EQ(other->Effect, 5);
  auto d = Dictionary::Create();
  d->Value("SIZE", 0.25);
  other->Settings(d);
  EXPECT_FLOAT_EQ(other->Size, 0.25f) << "keys are read without regard to case";
  EXPECT_EQ(other->outlineColor, Color(255, 255, 255));
  other->Settings(Dictionary::Create());
  EXPECT_FLOAT_EQ(other->Size, 0.1f);
  EXPECT_EQ(other->Shape, 0);
}

TEST(EffectModuleOutline, OpeningBoxLosesTheSamePixelsOnBothSides) {
  struct Case {
    int w, h;
    float size;
    EffectModuleOutline::Box want;
  } cases[] = {
      {600, 400, 0.1f, {30, 30, 540, 340, 300, 200}},
      {600, 400, 0.5f, {150, 150, 300, 100, 300, 200}},
      {600, 400, 0.0f, {0, 0, 600, 400, 300, 200}},
      {301, 101, 0.2f, {30, 30, 240, 40, 150, 50}},
      {300, 100, 0.4f, {60, 60, 180, -20, 150, 50}}, // no room for an opening
  };
  for (const Case& c : cases) {
    const auto b = EffectModuleOutline::OpeningBox(c.w, c.h, c.size);
    EXPECT_EQ(b.x, c.want.x) << c.w << "x" << c.h << " " << c.size;
    EXPECT_EQ(b.y, c.want.y) << c.w << "x" << c.h << " " << c.size;
    EXPECT_EQ(b.w, c.want.w) << c.w << "x" << c.h << " " << c.size;
    EXPECT_EQ(b.h, c.want.h) << c.w << "x" << c.h << " " << c.size;
    EXPECT_EQ(b.cx, c.want.cx);
    EXPECT_EQ(b.cy, c.want.cy);
  }
}

TEST(EffectModuleOutline, CurvedOpeningsAsPaths) {
  const auto box = EffectModuleOutline::OpeningBox(600, 400, 0.1f); // 30, 30, 540 x 340
  // Old TV: four quadratic edges bulging a quarter of the way to the border.
  const auto tv = EffectModuleOutline::OpeningFigure(EffectModuleOutline::kOldTV, box, 600, 400);
  ASSERT_TRUE(tv.shape);
  EXPECT_EQ(tv.x, 0);
  EXPECT_EQ(tv.y, 0);
  const QPainterPath tvPath = tv.shape->Outline();
  EXPECT_EQ(points(tvPath).front(), QPointF(30, 30));
  // Each edge's middle lies half-way between its box edge and its control point.
  EXPECT_NEAR(tvPath.boundingRect().left(), 22.5, 0.01);
  EXPECT_NEAR(tvPath.boundingRect().right(), 577.5, 0.01);
  EXPECT_NEAR(tvPath.boundingRect().top(), 22.5, 0.01);
  EXPECT_NEAR(tvPath.boundingRect().bottom(), 377.5, 0.01);
  // At Size 0 every control point lies on the border: the edges are straight.
  const auto full = EffectModuleOutline::OpeningBox(600, 400, 0.0f);
  const QPainterPath flat =
      EffectModuleOutline::OpeningFigure(EffectModuleOutline::kOldTV, full, 600, 400)
          .shape->Outline();
  EXPECT_EQ(flat.boundingRect(), QRectF(0, 0, 600, 400));

  // Flower: p = int(340 x 0.66) = 224; each petal reaches 0.75 p from the centre.
  const auto flower =
      EffectModuleOutline::OpeningFigure(EffectModuleOutline::kFlower, box, 600, 400);
  EXPECT_EQ(flower.x, 300);
  EXPECT_EQ(flower.y, 200);
  const QRectF petals = flower.shape->Outline().boundingRect();
  EXPECT_NEAR(petals.top(), -0.75 * 224, 0.01);
  EXPECT_NEAR(petals.bottom(), 0.75 * 224, 0.01);
  EXPECT_NEAR(petals.left(), -0.75 * 224, 0.01);
  EXPECT_NEAR(petals.right(), 0.75 * 224, 0.01);
  EXPECT_EQ(flower.shape->SegmentCount(), 4);

  // Heart: a = 170, b = 85; lobes on top, the tip at (0, a).
  const auto heart = EffectModuleOutline::OpeningFigure(EffectModuleOutline::kHeart, box, 600, 400);
  EXPECT_EQ(heart.x, 300);
  EXPECT_EQ(heart.y, 200);
  const QPainterPath heartPath = heart.shape->Outline();
  EXPECT_EQ(heartPath.elementAt(0).x, -170);
  EXPECT_EQ(heartPath.elementAt(0).y, -85);
  EXPECT_NEAR(heartPath.boundingRect().bottom(), 170, 0.01);
  EXPECT_NEAR(heartPath.boundingRect().top(), -85 - 0.75 * 85, 0.01);
  EXPECT_TRUE(heartPath.contains(QPointF(0, 0)));
  EXPECT_TRUE(heartPath.contains(QPointF(0, 160)));
  EXPECT_FALSE(heartPath.contains(QPointF(100, 150)));

  for (int other : {0, 1, 2, 6}) // square, rounded square, oval, none
    EXPECT_FALSE(EffectModuleOutline::OpeningFigure(other, box, 600, 400).shape);
}

TEST(EffectModuleOutline, CutsTheOpeningAndCoversTheRest) {
  auto m = makeMatte();
  m->Size = 0.2f; // 200 x 100: the box is 20, 20, 160 x 60
  auto p = RunModule(*m, Flat(200, 100, kPhoto));
  EXPECT_EQ(At(p, 19, 50), kMatte);
  EXPECT_EQ(At(p, 20, 50), kPhoto);
  EXPECT_EQ(At(p, 179, 50), kPhoto);
  EXPECT_EQ(At(p, 180, 50), kMatte);
  EXPECT_EQ(At(p, 100, 19), kMatte);
  EXPECT_EQ(At(p, 100, 20), kPhoto);
  EXPECT_EQ(At(p, 100, 79), kPhoto);
  EXPECT_EQ(At(p, 100, 80), kMatte);
  struct Case {
    int shape;
    float size;
    bool cornerCovered, centreClear;
  } cases[] = {{EffectModuleOutline::kSquare, 0, false, true},
               {EffectModuleOutline::kOldTV, 0, false, true},
               {EffectModuleOutline::kOval, 0, true, true},
               {EffectModuleOutline::kRoundedSquare, 0, true, true},
               {EffectModuleOutline::kFlower, 0.1f, true, true},
               {EffectModuleOutline::kHeart, 0.1f, true, true},
               {7, 0.1f, true, false},
               {EffectModuleOutline::kSquare, 0.9f, true, false}}; // no room: all matte
  for (const Case& c : cases) {
    m->Shape = c.shape;
    m->Size = c.size;
    auto q = RunModule(*m, Flat(200, 100, kPhoto));
    EXPECT_EQ(At(q, 0, 0) == kMatte, c.cornerCovered) << c.shape << " " << c.size;
    EXPECT_EQ(At(q, 100, 50) == kPhoto, c.centreClear) << c.shape << " " << c.size;
  }
}

TEST(EffectModuleOutline, EdgeEffects) {
  auto edge = [](int effect, double scale, float size = 0.2f) {
    auto m = makeMatte();
    m->Size = size;
    m->outlineColor = Color(0, 0, 0);
    m->Effect = effect;
    return RunModule(*m, Flat(200, 100, makePixel(200, 200, 200)), scale);
  };
  const PictureRef none = edge(EffectModuleOutline::kEffectNone, 1);
  // Blur softens the cut into a ramp.
  const PictureRef blurred = edge(EffectModuleOutline::kEffectBlur, 0.3);
  const int ramp = red(At(blurred, 20, 50));
  EXPECT_GT(ramp, 0);
  EXPECT_LT(ramp, 200);
  // Diffuse at no scale keeps the plain cut edge.
  const PictureRef plain = edge(EffectModuleOutline::kEffectDiffuse, 0);
  for (int x = 15; x < 25; ++x)
    EXPECT_EQ(At(plain, x, 50), At(none, x, 50)) << x;
  EXPECT_TRUE(edge(EffectModuleOutline::kEffectDiffuse, 1));
  EXPECT_TRUE(edge(EffectModuleOutline::kEffectDiffuse, 0.02)) << "r = 0: no diffusion to draw";
  // Wave moves the edge; what it pulls in from outside is opaque matte.
  const PictureRef waved = edge(EffectModuleOutline::kEffectWave, 1);
  bool moved = false;
  for (int y = 0; y < 100 && !moved; ++y)
    for (int x = 0; x < 200 && !moved; ++x)
      moved = At(waved, x, y) != At(none, x, y);
  EXPECT_TRUE(moved);
  // Pixelate: blocks of 200 / 50 by 100 / 50 pixels; the cut at 19 falls inside a block.
  const PictureRef blocks = edge(EffectModuleOutline::kEffectPixelate, 1, 0.19f);
  bool grey = false;
  for (int y = 0; y < 100; y += 2)
    for (int x = 0; x < 200; x += 4) {
      grey = grey || (red(At(blocks, x, y)) > 0 && red(At(blocks, x, y)) < 200);
      for (int dy = 0; dy < 2; ++dy)
        for (int dx = 0; dx < 4; ++dx)
          ASSERT_EQ(At(blocks, x + dx, y + dy), At(blocks, x, y)) << x << "," << y;
    }
  EXPECT_TRUE(grey) << "the reduction gives the edge blocks grey levels";
}

TEST(EffectModuleOutline, GlassFrostsOnlyTheMatte) {
  auto m = makeMatte();
  m->Size = 0.2f;
  m->outlineColor = Color(0, 0, 0);
  m->Effect = EffectModuleOutline::kEffectGlassy;
  auto p = RunModule(*m, Flat(200, 100, makePixel(200, 100, 50)));
  EXPECT_EQ(At(p, 100, 50), makePixel(200, 100, 50)) << "the opening is untouched";
  const Pixel32 frosted = At(p, 5, 5); // half the black matte, half the blurred photo
  EXPECT_NEAR(red(frosted), 100, 2);
  EXPECT_NEAR(green(frosted), 50, 2);
  EXPECT_NEAR(blue(frosted), 25, 2);
}

TEST(EffectModuleOutline, EveryShapeAndEffectOnTinyPictures) {
  auto m = makeMatte();
  for (auto [w, h] : {std::pair{1, 1}, {3, 2}, {64, 48}})
    for (int shape = 0; shape < 6; ++shape)
      for (int effect = 0; effect < 6; ++effect) {
        m->Shape = shape;
        m->Effect = effect;
        PictureRef p;
        ASSERT_NO_THROW(p = RunModule(*m, Flat(w, h, kPhoto))) << shape << " " << effect;
        EXPECT_EQ(p->Width(), w);
        EXPECT_EQ(p->Height(), h);
      }
}
