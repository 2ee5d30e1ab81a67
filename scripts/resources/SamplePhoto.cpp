/*
 * Paints a 1024 by 768 landscape with a person in it through QPainter and hands it back as a
 * QImage. The scene is built from back to front, so each step covers part of what was painted
 * before it. The steps from sky to tree draw from one shared Numbers object, so adding or removing
 * a single draw changes the random details that come after it. Fence, blanket and person use fixed
 * coordinates and take no numbers. Pen and brush settings carry over from step to step, which is
 * why the steps set their own before drawing.
 */
#include "scripts/resources/SamplePhoto.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

constexpr int kWidth = 1024, kHeight = 768;
// Sky and mountains end at kHorizon, where the water starts, and the water ends at kShore, where
// the grass starts, so the bands meet without a gap. Tree, fence, blanket and person have their
// own coordinates and do not follow these values.
constexpr double kHorizon = 400, kShore = 560;

// A fixed sequence of numbers, the same on every run.
class Numbers {
public:
  double next() { // 0 <= r < 1
    // Unsigned overflow wraps modulo 2^64, which the sequence relies on.
    state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
    // Dropping 11 bits leaves 53, which a double holds exactly. Dividing by 2^53 keeps even the
    // largest value just below 1.
    return static_cast<double>(state_ >> 11) / 9007199254740992.0;
  }
  double between(double a, double b) { return a + (b - a) * next(); }

private:
  uint64_t state_ = 0x5EED5EEDull;
};

void sky(QPainter& p, Numbers& n) {
  QLinearGradient blue(0, 0, 0, kHorizon);
  blue.setColorAt(0, QColor(52, 104, 178));
  blue.setColorAt(0.65, QColor(128, 176, 222));
  blue.setColorAt(1, QColor(214, 222, 228));
  p.fillRect(QRectF(0, 0, kWidth, kHorizon), blue);

  const QPointF sun(580, 130);
  QRadialGradient glow(sun, 260);
  glow.setColorAt(0, QColor(255, 244, 214, 230));
  glow.setColorAt(0.3, QColor(255, 226, 170, 110));
  glow.setColorAt(1, QColor(255, 226, 170, 0));
  // The glow fades to alpha 0 at radius 260, which is y = 390, so it is not cut off at the
  // horizon.
  p.fillRect(QRectF(0, 0, kWidth, kHorizon), glow);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 252, 236));
  p.drawEllipse(sun, 36, 36);

  // Clouds: heaps of soft puffs, shaded underneath.
  const QPointF clouds[] = {{170, 90}, {420, 150}, {620, 70}, {930, 230}, {300, 260}};
  for (const QPointF& c : clouds) {
    for (int i = 0; i < 26; ++i) {
      const QPointF at = c + QPointF(n.between(-110, 110), n.between(-26, 22));
      const double r = n.between(18, 44);
      QRadialGradient puff(at, r);
      // y grows downwards, so puffs below the cloud's centre get the darker 222.
      const int shade = at.y() > c.y() ? 222 : 252;
      puff.setColorAt(0, QColor(shade, shade, std::min(shade + 3, 255), 210));
      puff.setColorAt(1, QColor(shade, shade, shade, 0));
      p.setBrush(puff);
      p.drawEllipse(at, r, r * 0.8);
    }
  }
}

void mountains(QPainter& p, Numbers& n) {
  const struct {
    double base, height;
    QColor colour;
    double roughness;
  } ranges[] = {
      {kHorizon, 120, QColor(126, 146, 172), 28},
      {kHorizon, 70, QColor(74, 104, 84), 16},
  };
  // The tall bluish range comes first, so the lower green one stands in front of it.
  for (const auto& r : ranges) {
    QPainterPath ridge(QPointF(0, r.base));
    double y = r.base - r.height * 0.5;
    // The step of 16 divides 1024, so the last point falls exactly on the right edge and the
    // outline then drops straight down.
    for (int x = 0; x <= kWidth; x += 16) {
      y += n.between(-r.roughness, r.roughness);
      // The height is a random walk, and the clamp keeps it from drifting off: 280 to 390 for the
      // first range, 330 to 390 for the second. The clamped value is where the next step starts.
      y = std::clamp(y, r.base - r.height, r.base - 10);
      ridge.lineTo(x, y);
    }
    ridge.lineTo(kWidth, r.base);
    ridge.closeSubpath();
    QLinearGradient shade(0, r.base - r.height, 0, r.base);
    shade.setColorAt(0, r.colour.lighter(112));
    shade.setColorAt(1, r.colour.darker(118));
    p.setPen(Qt::NoPen);
    p.setBrush(shade);
    p.drawPath(ridge);
  }
}

void water(QPainter& p, Numbers& n) {
  QLinearGradient lake(0, kHorizon, 0, kShore);
  lake.setColorAt(0, QColor(96, 140, 170));
  lake.setColorAt(1, QColor(26, 70, 98));
  p.fillRect(QRectF(0, kHorizon, kWidth, kShore - kHorizon), lake);
  // Ripples, and the sun's path across them.
  for (int i = 0; i < 900; ++i) {
    const double y = n.between(kHorizon + 2, kShore);
    const double x = n.between(-20, kWidth);
    // The factor grows from about 0.5 at the horizon to 1.5 at the shore, so near ripples look
    // longer. At y = 480 it is exactly 1.
    const double len = n.between(8, 46) * (0.5 + (y - kHorizon) / (kShore - kHorizon));
    const bool light = n.next() < 0.5;
    p.setPen(QPen(light ? QColor(190, 215, 230, 90) : QColor(10, 40, 60, 90), 1.2));
    p.drawLine(QPointF(x, y), QPointF(x + len, y));
  }
  for (int i = 0; i < 260; ++i) {
    const double y = n.between(kHorizon + 2, kShore);
    const double spread = 14 + (y - kHorizon) * 0.45;
    // 580 is the sun's x in sky(), so the two must change together. The path widens from about 15
    // either side at the horizon to 86 at the shore.
    const double x = 580 + n.between(-spread, spread);
    p.setPen(QPen(QColor(255, 238, 196, static_cast<int>(n.between(80, 220))), 1.5));
    p.drawLine(QPointF(x, y), QPointF(x + n.between(6, 24), y));
  }
}

void grass(QPainter& p, Numbers& n) {
  QLinearGradient field(0, kShore, 0, kHeight);
  field.setColorAt(0, QColor(104, 146, 58));
  field.setColorAt(1, QColor(46, 98, 34));
  p.fillRect(QRectF(0, kShore, kWidth, kHeight - kShore), field);
  for (int i = 0; i < 9000; ++i) {
    // Roots may lie 10 below the image so that blades still fill its last rows, and 2 above the
    // shore so that the edge is broken up.
    const double x = n.between(0, kWidth), y = n.between(kShore - 2, kHeight + 10);
    // Blades grow with nearness: about 6 high at the shore, 15 to 34 at y = 768.
    const double h = 6 + (y - kShore) * 0.09 * n.between(0.5, 1.5);
    const int g = static_cast<int>(n.between(90, 190));
    p.setPen(QPen(QColor(static_cast<int>(g * 0.45), g, static_cast<int>(g * 0.3)), 1));
    p.drawLine(QPointF(x, y), QPointF(x + n.between(-4, 4), y - h));
  }
  const QColor flowers[] = {QColor(236, 60, 70), QColor(250, 220, 60), QColor(248, 248, 248),
                            QColor(170, 90, 210)};
  p.setPen(Qt::NoPen);
  for (int i = 0; i < 320; ++i) {
    // The 4 must match the number of colours in the array.
    p.setBrush(flowers[i % 4]);
    const QPointF at(n.between(0, kWidth), n.between(kShore + 20, kHeight));
    const double r = 1.5 + (at.y() - kShore) * 0.012;
    p.drawEllipse(at, r, r);
  }
}

void tree(QPainter& p, Numbers& n) {
  p.setPen(Qt::NoPen);
  QLinearGradient bark(60, 0, 110, 0);
  bark.setColorAt(0, QColor(70, 46, 28));
  bark.setColorAt(1, QColor(120, 84, 50));
  p.setBrush(bark);
  QPainterPath trunk(QPointF(70, 640));
  trunk.cubicTo(80, 520, 84, 430, 92, 300);
  trunk.lineTo(112, 300);
  trunk.cubicTo(116, 430, 120, 520, 140, 640);
  trunk.closeSubpath();
  p.drawPath(trunk);
  for (int i = 0; i < 1400; ++i) {
    // The square root spreads leaves evenly over the crown. A draw of 0.25 gives d = 0.5, so a
    // quarter of the leaves fall in the inner half radius, which is a quarter of the area. Without
    // it they would crowd the middle.
    const double a = n.between(0, 2 * M_PI), d = std::sqrt(n.next());
    const QPointF at(100 + std::cos(a) * d * 150, 250 + std::sin(a) * d * 120);
    // Leaves higher up and further right, towards the sun, are lighter. At (100, 130) lit is 0.58
    // and g about 151; at (100, 370) it is -0.42 and g about 81, each before the random 30 either
    // way.
    const double lit = (250 - at.y()) / 240 + (at.x() - 60) / 500;
    const int g = std::clamp(static_cast<int>(110 + lit * 70 + n.between(-30, 30)), 40, 220);
    p.setBrush(QColor(static_cast<int>(g * 0.35), g, static_cast<int>(g * 0.25)));
    p.drawEllipse(at, n.between(4, 11), n.between(3, 8));
  }
}

void fence(QPainter& p) {
  for (int i = 0; i < 14; ++i) {
    // Planks are 16 wide and 26 apart, leaving gaps of 10. The last spans 528 to 544, inside the
    // rails, which run from 184 to 556.
    const double x = 190 + i * 26;
    p.setPen(QPen(QColor(92, 70, 48), 1));
    p.setBrush(QColor(196, 164, 120));
    QPainterPath plank(QPointF(x, 600));
    plank.lineTo(x, 530);
    plank.lineTo(x + 8, 520);
    plank.lineTo(x + 16, 530);
    plank.lineTo(x + 16, 600);
    plank.closeSubpath();
    p.drawPath(plank);
    // Grain and nails.
    p.setPen(QPen(QColor(150, 120, 84), 1));
    for (double g = x + 4; g < x + 14; g += 3)
      p.drawLine(QPointF(g, 532), QPointF(g, 598));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 60, 66));
    p.drawEllipse(QPointF(x + 8, 545), 1.4, 1.4);
    p.drawEllipse(QPointF(x + 8, 585), 1.4, 1.4);
  }
  p.setPen(QPen(QColor(92, 70, 48), 1));
  p.setBrush(QColor(176, 144, 100));
  p.drawRect(QRectF(184, 540, 372, 9));
  p.drawRect(QRectF(184, 578, 372, 9));
}

void blanket(QPainter& p) {
  // A checked blanket seen at a slant: fine, regular detail.
  QTransform slant;
  // The call made last acts on a point first: scale, then shear, then translate. Corner (288, 192)
  // becomes (288, 86.4), then (236.16, 86.4), then (486.16, 746.4). Reordering the calls moves and
  // distorts the blanket.
  slant.translate(250, 660);
  slant.shear(-0.6, 0);
  slant.scale(1, 0.45);
  p.save();
  p.setTransform(slant, true);
  p.setPen(Qt::NoPen);
  for (int row = 0; row < 16; ++row)
    for (int col = 0; col < 24; ++col) {
      p.setBrush((row + col) % 2 ? QColor(214, 40, 46) : QColor(246, 242, 236));
      p.drawRect(QRectF(col * 12, row * 12, 12, 12));
    }
  // Drops the slant again; otherwise person() would be drawn through it.
  p.restore();
}

void person(QPainter& p) {
  // The head is placed relative to this point, but the shirt has absolute coordinates, so moving
  // the face alone parts it from the shoulders.
  const QPointF face(800, 470);
  p.setPen(Qt::NoPen);
  // Shoulders and shirt.
  QLinearGradient shirt(640, 560, 960, 768);
  shirt.setColorAt(0, QColor(214, 78, 52));
  shirt.setColorAt(1, QColor(150, 40, 30));
  p.setBrush(shirt);
  QPainterPath body(QPointF(640, 768));
  body.cubicTo(650, 640, 700, 600, 800, 596);
  body.cubicTo(900, 600, 950, 640, 960, 768);
  body.closeSubpath();
  p.drawPath(body);
  // Neck.
  p.setBrush(QColor(200, 150, 118));
  p.drawRect(QRectF(face.x() - 24, face.y() + 60, 48, 62));
  // Hair behind the face.
  p.setBrush(QColor(66, 40, 26));
  // Larger than the face painted over it, so a rim of 20 shows at each side and 30 on top.
  p.drawEllipse(face + QPointF(0, -14), 84, 100);
  // The face, lit from the sun's side.
  QRadialGradient skin(face + QPointF(-22, -26), 110);
  skin.setColorAt(0, QColor(246, 206, 176));
  skin.setColorAt(0.6, QColor(226, 176, 142));
  skin.setColorAt(1, QColor(184, 130, 100));
  p.setBrush(skin);
  p.drawEllipse(face, 64, 84);
  // Cheeks.
  for (double side : {-1.0, 1.0}) {
    QRadialGradient blush(face + QPointF(side * 34, 22), 22);
    blush.setColorAt(0, QColor(232, 130, 120, 120));
    blush.setColorAt(1, QColor(232, 130, 120, 0));
    p.setBrush(blush);
    p.drawEllipse(face + QPointF(side * 34, 22), 22, 16);
  }
  // Eyes, brows, nose and mouth.
  for (double side : {-1.0, 1.0}) {
    const QPointF eye = face + QPointF(side * 24, -10);
    p.setBrush(QColor(250, 250, 246));
    p.drawEllipse(eye, 11, 6);
    p.setBrush(QColor(70, 110, 60));
    p.drawEllipse(eye, 5, 5);
    p.setBrush(QColor(20, 16, 14));
    p.drawEllipse(eye, 2.2, 2.2);
    p.setPen(QPen(QColor(70, 44, 30), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(eye + QPointF(-12, -12), eye + QPointF(11, -14));
    // Turned off again so that the second eye is not outlined with the brow's pen.
    p.setPen(Qt::NoPen);
  }
  p.setPen(QPen(QColor(176, 120, 94), 2, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(face + QPointF(2, 0), face + QPointF(-4, 24));
  p.drawLine(face + QPointF(-4, 24), face + QPointF(6, 26));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(196, 88, 90));
  QPainterPath lips(face + QPointF(-20, 44));
  // A quadratic curve passes halfway to its control point: the upper edge reaches 40 below the
  // face's centre and the lower one 51, making the mouth 11 thick in the middle.
  lips.quadTo(face + QPointF(0, 36), face + QPointF(20, 44));
  lips.quadTo(face + QPointF(0, 58), face + QPointF(-20, 44));
  p.drawPath(lips);
  // A fringe over the forehead.
  p.setBrush(QColor(66, 40, 26));
  QPainterPath fringe(face + QPointF(-66, -30));
  fringe.quadTo(face + QPointF(-40, -100), face + QPointF(20, -88));
  fringe.quadTo(face + QPointF(60, -80), face + QPointF(66, -30));
  fringe.quadTo(face + QPointF(10, -70), face + QPointF(-66, -30));
  p.drawPath(fringe);
}

} // namespace

QImage DrawSamplePhoto() {
  QImage img(kWidth, kHeight, QImage::Format_RGB32);
  // A new QImage holds uninitialised pixels, so it is filled before painting.
  img.fill(Qt::black);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  Numbers n;
  sky(p, n);
  mountains(p, n);
  water(p, n);
  grass(p, n);
  tree(p, n);
  fence(p);
  blanket(p);
  person(p);
  return img;
}
