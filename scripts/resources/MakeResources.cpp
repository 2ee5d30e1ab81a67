// Writes the built-in content that is made by code, from one table: each row
// is a file under resources/ and the function that makes its bytes. Layout
// files are written as text; pictures are drawn here (the program's icon at
// the icon theme's sizes, as a scalable picture and as an icns file); the 1-Click styles are
// made by the program's own processor and style writer, their previews
// rendered on the sample photo as the program reads it; the borders are
// written by the border writer (BuiltInBorders.cpp). Every run writes the
// same bytes, and a file whose bytes are unchanged is left alone.
#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>
#include <QSvgGenerator>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <numbers>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/AppStylesHost.h"
#include "effects/RegisterBuiltEffects.h"
#include "engine/plumoraProcessorLite.h"
#include "platform/framework/Color.h"
#include "platform/framework/Date.h"
#include "platform/framework/Text.h"
#include "platform/framework/Variant.h"
#include "scripts/resources/BuiltInBorders.h"
#include "scripts/resources/SamplePhoto.h"
#include "styles/IStylesHost.h"
#include "styles/RuzUvozoRididi.h"
#include "styles/RuzUvozoRididiStorage.h"

namespace {

// The resources folder being written, where the styles find the sample photo.
QString outputRoot;

// ---- Layout files: the type line, then one entry per line.

QByteArray layoutFile(std::initializer_list<const char*> lines) {
  // The eight letters and the newline form the type line, and each entry then gets its own
  // newline, the last one included. An entry is copied as it stands, tabs too, so a newline inside
  // one would split it into two entries.
  QByteArray out = "KVPLcLay\n";
  for (const char* line : lines) {
    out += line;
    out += '\n';
  }
  return out;
}

// ---- The folding guide of the photo cube.

constexpr int kStepW = 640, kStepH = 420;
// Shares its index with kNet: colour i fills the face at kNet[i]. step3 also picks from here by
// number, with 0 for the cube's top, 2 for its left side and 3 for its right side.
const QColor kFaces[6] = {QColor(0xE5, 0x8E, 0x73), QColor(0x7F, 0xB0, 0x69),
                          QColor(0x6C, 0x9B, 0xD2), QColor(0xF2, 0xC1, 0x4E),
                          QColor(0xB3, 0x88, 0xC9), QColor(0x5C, 0xBF, 0xB5)};
const QColor kInk(0x33, 0x33, 0x33);

// Opaque and white from the start, because a new QImage holds undefined pixels and the steps are
// stored as JPEG, which has no transparency. The size is shared by the three steps, whose
// coordinates are plain pixels on this 640 by 420 page.
QImage canvas() {
  QImage img(kStepW, kStepH, QImage::Format_RGB32);
  img.fill(Qt::white);
  return img;
}

// The faces' top-left corners of the cube's net, in units of one face.
const QPointF kNet[6] = {{1, 0}, {1, 1}, {0, 1}, {2, 1}, {1, 2}, {1, 3}};

// The net with tabs; face side f, top-left corner at origin.
void drawNet(QPainter& p, QPointF origin, double f, bool tabs, bool dashedFolds) {
  // Tabs are a fifth of a face deep. In step1, f is 60 and u is 12, so the net from x 210 to 390
  // grows to 198 to 402, which still fits inside the dashed cutting line from 190 to 410.
  const double u = f / 5;
  QPen ink(kInk, 2);
  if (tabs) {
    p.setPen(ink);
    p.setBrush(QColor(0xEE, 0xEE, 0xEE));
    // Builds a trapezoid on the edge from a to b, with out as a unit vector pointing away from the
    // face. Both the inset and the depth are u, so the ends slope at 45 degrees. With origin (210,
    // 30) and f 60, the first tab runs (210, 90), (222, 78), (258, 78), (270, 90). The points a
    // and b must differ, since their distance is a divisor.
    auto tab = [&](QPointF a, QPointF b, QPointF out) {
      const QPointF along = (b - a) / std::hypot(b.x() - a.x(), b.y() - a.y()) * u;
      p.drawPolygon(QPolygonF({a, a + along + out * u, b - along + out * u, b}));
    };
    // Turns a place on a face, with dx and dy from 0 to 1, into painter coordinates. For face 2 at
    // net cell (0, 1), (1, 0) gives its top right corner, which is (270, 90) in step1.
    auto at = [&](int face, double dx, double dy) {
      return origin + QPointF((kNet[face].x() + dx) * f, (kNet[face].y() + dy) * f);
    };
    // The net has 14 outer edges that meet in 7 pairs when folded, and each pair needs one tab.
    // Faces 2 and 3 carry three each, on their outer sides, and face 5 closes the ring to face 0.
    // Changing kNet means choosing these edges again, or two tabs may meet at one joint and none
    // at another.
    tab(at(2, 0, 0), at(2, 1, 0), {0, -1});
    tab(at(2, 0, 0), at(2, 0, 1), {-1, 0});
    tab(at(2, 0, 1), at(2, 1, 1), {0, 1});
    tab(at(3, 0, 0), at(3, 1, 0), {0, -1});
    tab(at(3, 1, 0), at(3, 1, 1), {1, 0});
    tab(at(3, 0, 1), at(3, 1, 1), {0, 1});
    tab(at(5, 0, 1), at(5, 1, 1), {0, 1});
  }
  // The faces come after the tabs, so that their fill and outline lie over the tabs' base lines.
  // With dashedFolds the whole outline of a face is dashed, its outer edges included, while the
  // tabs keep their solid outline.
  for (int i = 0; i < 6; ++i) {
    p.setPen(dashedFolds ? QPen(kInk, 2, Qt::DashLine) : ink);
    p.setBrush(kFaces[i]);
    p.drawRect(QRectF(origin + kNet[i] * f, QSizeF(f, f)));
  }
}

// Draws a curve that leaves from, is pulled towards bend and ends in a filled head at to. The
// painter keeps the pen and brush set here, so a caller has to choose its own before drawing on.
void arrow(QPainter& p, QPointF from, QPointF to, QPointF bend) {
  QPainterPath path(from);
  path.quadTo(bend, to);
  p.setPen(QPen(kInk, 3));
  p.setBrush(Qt::NoBrush);
  p.drawPath(path);
  // A quadratic curve arrives along the line from its control point, so this difference is the
  // head's direction. It must not be zero: bend and to have to be different points.
  const QPointF d = to - bend;
  const double len = std::hypot(d.x(), d.y());
  // Despite its name, back points forwards, 14 pixels along the arrival direction, and is
  // subtracted from to below. The vector side is half as long and at right angles to it, which
  // makes a head 14 long and 14 wide. It reads back, so back has to be declared first.
  const QPointF back = d / len * 14, side(-back.y() / 2, back.x() / 2);
  p.setBrush(kInk);
  p.drawPolygon(QPolygonF({to, to - back + side, to - back - side}));
}

// Step 1: cut the net out of the page along the dashed line.
QImage step1() {
  QImage img = canvas();
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(0xBB, 0xBB, 0xBB), 2));
  p.setBrush(QColor(0xFA, 0xFA, 0xF5));
  p.drawRect(QRectF(150, 10, 300, 400));
  drawNet(p, {210, 30}, 60, true, false);
  p.setPen(QPen(QColor(0xD0, 0x30, 0x30), 2, Qt::DashLine));
  p.setBrush(Qt::NoBrush);
  p.drawRoundedRect(QRectF(190, 20, 220, 270), 10, 10);
  // Scissors.
  p.setPen(QPen(kInk, 4));
  p.drawEllipse(QPointF(500, 300), 18, 18);
  p.drawEllipse(QPointF(500, 350), 18, 18);
  p.drawLine(QPointF(515, 310), QPointF(590, 345));
  p.drawLine(QPointF(515, 340), QPointF(590, 305));
  arrow(p, {560, 270}, {420, 150}, {540, 160});
  return img;
}

// Step 2: fold the tabs back, then fold along the lines between the pictures.
QImage step2() {
  QImage img = canvas();
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  // At 75 a face the net is 300 high, so from y 20 it ends at 320, and the last tab, 15 deep, at
  // 335. That stays within the 420 pixel page.
  drawNet(p, {200, 20}, 75, true, true);
  arrow(p, {170, 130}, {170, 40}, {110, 80});
  arrow(p, {470, 130}, {470, 40}, {530, 80});
  arrow(p, {360, 330}, {460, 260}, {470, 330});
  return img;
}

// Step 3: glue the tabs to the matching sides: the finished cube.
QImage step3() {
  QImage img = canvas();
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  const QPointF c(320, 220);
  const double s = 130;
  // The cube's three edge directions, the slanted ones about 30 degrees off the horizontal (0.87
  // and 0.5 are close to its cosine and sine). The faces are built by subtracting them from c, the
  // near corner where the three visible faces meet. So c - right is (206.9, 155), up and to the
  // left of c.
  const QPointF up(0, -s), left(-s * 0.87, s * 0.5), right(s * 0.87, s * 0.5);
  p.setPen(QPen(kInk, 3));
  p.setBrush(kFaces[0]);
  p.drawPolygon(QPolygonF({c, c - right, c - right - left, c - left}));
  p.setBrush(kFaces[2]);
  p.drawPolygon(QPolygonF({c, c - right, c - right - up, c - up}));
  p.setBrush(kFaces[3]);
  p.drawPolygon(QPolygonF({c, c - left, c - left - up, c - up}));
  // Glue along the edges that close the cube last.
  p.setPen(QPen(QColor(0x99, 0x99, 0x99), 1));
  p.setBrush(QColor(0xFF, 0xFF, 0xF0));
  // Drops sit at the sixths 1 to 5 of the two upper edges that leave c, which keeps both ends of
  // an edge free. The divisor has to be 6.0: with whole numbers i / 6 would be 0 and the drops
  // would pile up on c.
  for (int i = 1; i <= 5; ++i) {
    p.drawEllipse(c - left * (i / 6.0), 6, 6);
    p.drawEllipse(c - right * (i / 6.0), 6, 6);
  }
  return img;
}

// Encodes into memory instead of a file, so that write can compare the bytes with what is on disk
// before touching it. A quality of -1 leaves the choice to Qt; for PNG, which is lossless, it
// affects only the compression.
QByteArray encoded(const QImage& image, const char* format, int quality) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, format, quality);
  return bytes;
}

// ---- The toolbar's icons, the publisher's button and the share menu's
// pictures: flat shapes with a soft gradient on a transparent ground, drawn
// on a 64-unit square (the toolbar's at 64 pixels, shown at 32 and 24; the
// menu's at 32, shown at 16).

namespace icons {

using Draw = std::function<void(QPainter&)>;

// Hides the darker grey kInk of the outer namespace for the drawings in icons, while the folding
// guide keeps the other one.
const QColor kInk(52, 62, 80);
const QColor kBlue(40, 110, 200);
const QColor kGreen(60, 160, 80);
const QColor kRed(205, 55, 50);
const QColor kOrange(235, 140, 40);
const QColor kPlum(120, 50, 140);

// The gradient runs from the top to the bottom of r in the painter's current coordinates, so r
// should be the box of the shape being filled. Under a rotation, as in editPhoto, the shading
// turns along with the shape. Outside r the end colours simply continue.
QBrush shaded(const QColor& c, const QRectF& r) {
  QLinearGradient g(r.topLeft(), r.bottomLeft());
  g.setColorAt(0, c.lighter(135));
  g.setColorAt(1, c.darker(115));
  return g;
}

QPen outline(const QColor& c, double width = 2.5) {
  QPen pen(c, width);
  pen.setJoinStyle(Qt::RoundJoin);
  pen.setCapStyle(Qt::RoundCap);
  return pen;
}

// A page with a folded corner.
void page(QPainter& p, const QRectF& r) {
  QPainterPath path;
  // The fold is 28 % of the width, used both ways so that the cut runs at 45 degrees. A page 32
  // wide loses a triangle of 8.96 units.
  const double fold = r.width() * 0.28;
  path.moveTo(r.left(), r.top());
  path.lineTo(r.right() - fold, r.top());
  path.lineTo(r.right(), r.top() + fold);
  path.lineTo(r.right(), r.bottom());
  path.lineTo(r.left(), r.bottom());
  path.closeSubpath();
  p.setPen(outline(kInk.lighter(150), 2));
  p.setBrush(shaded(QColor(250, 250, 250), r));
  p.drawPath(path);
  // This path is left open on purpose: filling closes it anyway, while the pen skips the slanted
  // side, which the page's own outline has already drawn.
  QPainterPath corner;
  corner.moveTo(r.right() - fold, r.top());
  corner.lineTo(r.right() - fold, r.top() + fold);
  corner.lineTo(r.right(), r.top() + fold);
  p.setBrush(QColor(215, 220, 228));
  p.drawPath(corner);
}

// A picture: sky, sun and two hills in a frame.
void photo(QPainter& p, const QRectF& r) {
  p.setPen(outline(kInk, 2));
  p.setBrush(shaded(QColor(130, 185, 235), r));
  p.drawRoundedRect(r, 4, 4);
  // Saved because the clip below must not outlive this picture. The restore also brings back the
  // sky's pen and brush, which is what a caller finds set after photo.
  p.save();
  QPainterPath clip;
  // One unit inside the frame, so that the sun and the hills, which run to the corners of r,
  // cannot paint over the outline.
  clip.addRoundedRect(r.adjusted(1, 1, -1, -1), 3, 3);
  p.setClipPath(clip);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(250, 215, 80));
  p.drawEllipse(QPointF(r.left() + r.width() * 0.72, r.top() + r.height() * 0.3), r.width() * 0.1,
                r.width() * 0.1);
  QPainterPath hills;
  hills.moveTo(r.left(), r.bottom());
  hills.lineTo(r.left(), r.top() + r.height() * 0.75);
  // The control point pulls the curve but is not reached. The left hill starts at 75 % of the
  // height, is pulled to 35 % and ends at 80 %, so halfway along it stands at about 56 %. The
  // second hill starts where this one ends.
  hills.quadTo(r.left() + r.width() * 0.3, r.top() + r.height() * 0.35, r.left() + r.width() * 0.6,
               r.top() + r.height() * 0.8);
  hills.quadTo(r.left() + r.width() * 0.8, r.top() + r.height() * 0.55, r.right(),
               r.top() + r.height() * 0.7);
  hills.lineTo(r.right(), r.bottom());
  hills.closeSubpath();
  p.setBrush(shaded(kGreen, r));
  p.drawPath(hills);
  p.restore();
}

// An arrow head at tip pointing along angle (radians, y down).
void arrowHead(QPainter& p, QPointF tip, double angle, double size, const QColor& c) {
  QPainterPath head;
  head.moveTo(tip);
  // The two barbs lie size away from the tip, 0.5 radians to either side of the axis. With the tip
  // at (60, 18), angle 0 and size 17 they land near (45.1, 26.2) and (45.1, 9.8), so the head is
  // about 0.88 of size deep.
  head.lineTo(tip - QPointF(std::cos(angle - 0.5), std::sin(angle - 0.5)) * size);
  head.lineTo(tip - QPointF(std::cos(angle + 0.5), std::sin(angle + 0.5)) * size);
  head.closeSubpath();
  p.setPen(outline(c, 1.5));
  p.setBrush(c);
  p.drawPath(head);
}

// A round arrow about centre from start to end degrees (clockwise when end > start).
void roundArrow(QPainter& p, QPointF centre, double radius, double start, double end,
                const QColor& c, double width = 7) {
  // Angles grow clockwise because y points down, and end may pass 360 to ask for a long sweep.
  // rotate goes from 200 to 480, which is 280 degrees clockwise; writing the same end point as 120
  // would give 80 degrees the other way.
  const double a0 = start * std::numbers::pi / 180, a1 = end * std::numbers::pi / 180;
  QPainterPath arc;
  const int steps = 48;
  // The arc is approximated by 48 straight pieces, under 6 degrees each for the 280 degrees of
  // rotate. Both ends are included, hence 49 points, the first of which only starts the path.
  for (int i = 0; i <= steps; ++i) {
    const double a = a0 + (a1 - a0) * i / steps;
    const QPointF pt = centre + QPointF(std::cos(a), std::sin(a)) * radius;
    if (i == 0)
      arc.moveTo(pt);
    else
      arc.lineTo(pt);
  }
  p.setBrush(Qt::NoBrush);
  p.setPen(outline(c, width));
  p.drawPath(arc);
  // The tangent at the end of the arc: a quarter turn on from the radius, in the direction of
  // travel. In rotate the arc ends at 120 degrees going clockwise, so the head points along 210
  // degrees, up and to the left.
  const double dir = a1 + (a1 > a0 ? std::numbers::pi / 2 : -std::numbers::pi / 2);
  // The tip is moved past the arc's end so that the head covers the round cap. For a width of 6 it
  // lies 5.4 beyond the end, and a head of size 14.4 reaches about 12.6 back from there.
  const QPointF tip = centre + QPointF(std::cos(a1), std::sin(a1)) * radius +
                      QPointF(std::cos(dir), std::sin(dir)) * width * 0.9;
  arrowHead(p, tip, dir, width * 2.4, c);
}

void printer(QPainter& p) {
  // The sheet comes first, because the body drawn next has to hide its lower end: the page reaches
  // down to y 28 and the body starts at 22. The printed sheet in front is drawn after the body for
  // the same reason.
  page(p, QRectF(18, 6, 28, 22));
  p.setPen(outline(kInk, 2));
  p.setBrush(shaded(QColor(120, 128, 140), QRectF(6, 22, 52, 24)));
  p.drawRoundedRect(QRectF(6, 22, 52, 24), 6, 6);
  p.setBrush(QColor(250, 250, 250));
  p.drawRect(QRectF(16, 38, 32, 20));
  p.setPen(outline(kInk.lighter(160), 1.5));
  for (int y : {44, 49, 54})
    p.drawLine(QPointF(21, y), QPointF(43, y));
  p.setPen(Qt::NoPen);
  p.setBrush(kGreen.lighter(130));
  p.drawEllipse(QPointF(50, 29), 2.5, 2.5);
}

void backToBrowser(QPainter& p) {
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) {
      const QRectF cell(8 + col * 17, 6 + row * 17, 14, 14);
      p.setPen(outline(kInk.lighter(140), 1.5));
      p.setBrush(shaded(QColor(120 + row * 30, 160 + col * 20, 210 - row * 20), cell));
      p.drawRoundedRect(cell, 2.5, 2.5);
    }
  // The disc lies over the lower left of the three by three grid, and its white outline sets it
  // apart from the cells beneath. The arrow's shaft stops at x 14, with its round cap inside the
  // head whose tip is at 10.
  const QRectF disc(4, 30, 30, 30);
  p.setPen(outline(Qt::white, 2));
  p.setBrush(shaded(kGreen, disc));
  p.drawEllipse(disc);
  p.setPen(outline(Qt::white, 4));
  p.drawLine(QPointF(27, 45), QPointF(14, 45));
  arrowHead(p, QPointF(10, 45), std::numbers::pi, 9, Qt::white);
}

void editPhoto(QPainter& p) {
  photo(p, QRectF(4, 10, 44, 36));
  p.save();
  // The pencil is drawn upright around a local origin, its point down at (0, 20) and its eraser
  // end at (0, -28), and then turned 45 degrees clockwise. The point lands near (30, 50), just
  // under the photo, and the eraser end near (64, 16).
  p.translate(44, 36);
  p.rotate(45);
  p.setPen(outline(kInk, 1.5));
  p.setBrush(shaded(kOrange, QRectF(-5, -26, 10, 34)));
  p.drawRect(QRectF(-5, -22, 10, 32));
  p.setBrush(QColor(240, 200, 150));
  QPainterPath tip;
  tip.moveTo(-5, 10);
  tip.lineTo(5, 10);
  tip.lineTo(0, 20);
  tip.closeSubpath();
  p.drawPath(tip);
  p.setBrush(QColor(230, 120, 140));
  p.drawRoundedRect(QRectF(-5, -28, 10, 7), 2, 2);
  p.restore();
}

void copy(QPainter& p) {
  page(p, QRectF(6, 4, 32, 42));
  page(p, QRectF(24, 18, 32, 42));
}

void share(QPainter& p) {
  const QRectF box(8, 24, 40, 34);
  p.setPen(outline(kInk, 2.5));
  p.setBrush(shaded(QColor(245, 245, 245), box));
  p.drawRoundedRect(box, 5, 5);
  p.setPen(outline(kOrange, 7));
  QPainterPath curve;
  curve.moveTo(22, 46);
  curve.cubicTo(22, 26, 34, 18, 48, 18);
  p.setBrush(Qt::NoBrush);
  p.drawPath(curve);
  // The head reaches back to about x 45, so it hides the curve's round end, which stops at 51.5.
  arrowHead(p, QPointF(60, 18), 0, 17, kOrange);
}

// A blue disc filling the icon, ready for a white sign on it.
void blueDisc(QPainter& p) {
  const QRectF disc(4, 4, 56, 56);
  p.setPen(outline(kInk, 2));
  p.setBrush(shaded(kBlue, disc));
  p.drawEllipse(disc);
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::white);
}

void rewindArrows(QPainter& p) {
  blueDisc(p);
  // The triangles are 17 wide and the second starts where the first ends, so together they span x
  // 14 to 48. The white brush without a pen was left set by blueDisc.
  for (double x : {14.0, 31.0}) {
    QPainterPath tri;
    tri.moveTo(x, 32);
    tri.lineTo(x + 17, 20);
    tri.lineTo(x + 17, 44);
    tri.closeSubpath();
    p.drawPath(tri);
  }
}

void info(QPainter& p) {
  blueDisc(p);
  p.drawEllipse(QPointF(32, 19), 4.5, 4.5);
  p.drawRoundedRect(QRectF(27.5, 27, 9, 23), 2, 2);
}

void quickLook(QPainter& p) {
  QPainterPath eye;
  eye.moveTo(4, 32);
  // A quadratic curve rises only half as far as its control point when its ends are level: pulled
  // to y 2 from 32, the lid peaks at 17, and the lower one at 47. The iris, from 20 to 44, fits
  // between them.
  eye.quadTo(32, 2, 60, 32);
  eye.quadTo(32, 62, 4, 32);
  p.setPen(outline(kInk, 2.5));
  p.setBrush(QColor(250, 250, 250));
  p.drawPath(eye);
  QRadialGradient iris(QPointF(29, 29), 14);
  iris.setColorAt(0, kBlue.lighter(150));
  iris.setColorAt(1, kBlue.darker(120));
  p.setBrush(iris);
  p.drawEllipse(QPointF(32, 32), 12, 12);
  p.setPen(Qt::NoPen);
  p.setBrush(kInk.darker(150));
  p.drawEllipse(QPointF(32, 32), 5.5, 5.5);
  p.setBrush(Qt::white);
  p.drawEllipse(QPointF(28, 28), 2.5, 2.5);
}

void crop(QPainter& p) {
  photo(p, QRectF(16, 16, 32, 32));
  p.setPen(outline(kInk, 6));
  // Needed because photo leaves its sky brush set, and the two open corner marks would otherwise
  // be filled and cover the picture.
  p.setBrush(Qt::NoBrush);
  QPainterPath marks;
  marks.moveTo(4, 14);
  marks.lineTo(50, 14);
  marks.lineTo(50, 60);
  marks.moveTo(14, 4);
  marks.lineTo(14, 50);
  marks.lineTo(60, 50);
  p.drawPath(marks);
}

void rotate(QPainter& p) {
  photo(p, QRectF(18, 20, 28, 24));
  roundArrow(p, QPointF(32, 32), 24, 200, 480, kGreen, 6);
}

void undo(QPainter& p) {
  p.setPen(outline(kBlue, 8));
  p.setBrush(Qt::NoBrush);
  QPainterPath curve;
  curve.moveTo(20, 24);
  curve.lineTo(38, 24);
  curve.cubicTo(62, 24, 62, 56, 38, 56);
  curve.lineTo(26, 56);
  p.drawPath(curve);
  arrowHead(p, QPointF(4, 24), std::numbers::pi, 20, kBlue);
}

void pageSetUp(QPainter& p) {
  page(p, QRectF(12, 4, 36, 48));
  p.setPen(outline(kRed, 2.5));
  p.drawLine(QPointF(12, 58), QPointF(48, 58));
  p.drawLine(QPointF(56, 4), QPointF(56, 52));
  arrowHead(p, QPointF(10, 58), std::numbers::pi, 6, kRed);
  arrowHead(p, QPointF(50, 58), 0, 6, kRed);
  arrowHead(p, QPointF(56, 2), -std::numbers::pi / 2, 6, kRed);
  arrowHead(p, QPointF(56, 54), std::numbers::pi / 2, 6, kRed);
}

void advanced(QPainter& p) {
  // The middle of each knob along its rail, which runs from x 8 to 56. A knob is 12 wide, so 40
  // puts it from 34 to 46.
  const double knobs[] = {40, 18, 30};
  for (int i = 0; i < 3; ++i) {
    const double y = 14 + i * 18;
    p.setPen(outline(kInk.lighter(130), 5));
    p.drawLine(QPointF(8, y), QPointF(56, y));
    const QRectF knob(knobs[i] - 6, y - 8, 12, 16);
    p.setPen(outline(kInk, 2));
    p.setBrush(shaded(QColor(235, 235, 240), knob));
    p.drawRoundedRect(knob, 3, 3);
  }
}

void closePrinter(QPainter& p) {
  printer(p);
  const QRectF disc(34, 34, 28, 28);
  p.setPen(outline(Qt::white, 2));
  p.setBrush(shaded(kRed, disc));
  p.drawEllipse(disc);
  p.setPen(outline(Qt::white, 4));
  p.drawLine(QPointF(42, 42), QPointF(54, 54));
  p.drawLine(QPointF(54, 42), QPointF(42, 54));
}

void kelvantoDude(QPainter& p) {
  const QRectF head(8, 6, 48, 50);
  QRadialGradient skin(QPointF(26, 22), 40);
  skin.setColorAt(0, kPlum.lighter(160));
  skin.setColorAt(1, kPlum);
  p.setPen(outline(kPlum.darker(150), 2));
  p.setBrush(skin);
  p.drawEllipse(head);
  p.setPen(outline(QColor(70, 150, 70), 2));
  p.setBrush(QColor(90, 180, 80));
  QPainterPath leaf;
  leaf.moveTo(32, 8);
  // The control point is above the square, but the curve is not cut off there: at its middle it is
  // at y 2.
  leaf.quadTo(40, -2, 52, 4);
  leaf.quadTo(44, 12, 32, 8);
  p.drawPath(leaf);
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::white);
  p.drawEllipse(QPointF(24, 28), 7, 8);
  p.drawEllipse(QPointF(40, 28), 7, 8);
  p.setBrush(kInk.darker(150));
  p.drawEllipse(QPointF(25, 30), 3.5, 4);
  p.drawEllipse(QPointF(41, 30), 3.5, 4);
  p.setPen(outline(Qt::white, 3.5));
  p.setBrush(Qt::NoBrush);
  QPainterPath smile;
  smile.moveTo(21, 41);
  smile.quadTo(32, 51, 43, 41);
  p.drawPath(smile);
}

// The share menu's pictures (32 pixels): a friends badge, two dots, a bubble.
void friendsBadge(QPainter& p) {
  const QRectF r(1, 1, 30, 30);
  p.setPen(Qt::NoPen);
  p.setBrush(shaded(QColor(60, 90, 160), r));
  p.drawRoundedRect(r, 6, 6);
  p.setBrush(Qt::white);
  p.drawEllipse(QPointF(12, 12), 4, 4);
  p.drawEllipse(QPointF(21, 12), 4, 4);
  // Qt counts these angles in sixteenths of a degree, from three o'clock and anticlockwise, so 0
  // to 180 * 16 is the upper half of the box. Each body is thus a half disc from y 17 to 25 under
  // its head.
  p.drawChord(QRectF(4, 17, 16, 16), 0, 180 * 16);
  p.drawChord(QRectF(13, 17, 16, 16), 0, 180 * 16);
}

void twoDots(QPainter& p) {
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(30, 110, 220));
  p.drawEllipse(QPointF(9, 16), 7.5, 7.5);
  p.setBrush(QColor(240, 40, 130));
  p.drawEllipse(QPointF(23, 16), 7.5, 7.5);
}

void bubble(QPainter& p) {
  QPainterPath path;
  path.addRoundedRect(QRectF(2, 3, 28, 20), 8, 8);
  QPainterPath tail;
  tail.moveTo(8, 20);
  tail.lineTo(6, 30);
  tail.lineTo(16, 21);
  tail.closeSubpath();
  // The tail overlaps the bubble between y 20 and 23. Joining the outlines makes one shape; merely
  // adding the tail to the path would leave the overlap empty under the path's default odd-even
  // filling.
  path = path.united(tail);
  p.setPen(Qt::NoPen);
  p.setBrush(shaded(QColor(70, 170, 230), QRectF(2, 3, 28, 27)));
  p.drawPath(path);
  p.setBrush(Qt::white);
  for (double x : {10.0, 16.0, 22.0})
    p.drawEllipse(QPointF(x, 13), 2, 2);
}

// ---- The iPhoto album icons of the sidebar (16 pixels).

// A photo: a white frame round a sky over a green hill.
void snapshot(QPainter& p, const QRectF& r) {
  p.setPen(QPen(QColor(90, 90, 90), 2));
  p.setBrush(Qt::white);
  p.drawRect(r);
  const QRectF inner = r.adjusted(5, 5, -5, -5);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(110, 170, 230));
  p.drawRect(inner);
  p.save();
  p.setClipRect(inner, Qt::IntersectClip);
  p.setBrush(kGreen);
  // The ellipse is as high as the picture but starts at its middle, so its lower half falls below
  // the frame and is clipped away. For albumLibrary the picture spans y 15 to 49 and the ellipse
  // 32 to 66. The extra 6 units on both sides keep the hill's steep ends out of sight.
  p.drawEllipse(QRectF(inner.left() - 6, inner.center().y(), inner.width() + 12, inner.height()));
  p.restore();
}

void albumEvents(QPainter& p) {
  p.save();
  // The photo behind is drawn around its own origin, so that the turn of 12 degrees anticlockwise
  // tilts it in place. The one in front is drawn after the restore and stays straight.
  p.translate(32, 32);
  p.rotate(-12);
  snapshot(p, QRectF(-22, -20, 40, 34));
  p.restore();
  snapshot(p, QRectF(14, 18, 44, 38));
}

void albumLibrary(QPainter& p) { snapshot(p, QRectF(6, 10, 52, 44)); }

void albumLastEvent(QPainter& p) {
  p.setPen(QPen(QColor(90, 90, 90), 3));
  p.setBrush(Qt::white);
  p.drawRoundedRect(QRectF(8, 10, 48, 46), 6, 6);
  p.setPen(Qt::NoPen);
  p.setBrush(kRed);
  // Inset by 1.5, half of the outline's width of 3, so that the red band stops at the inner edge
  // of the grey line.
  p.drawRect(QRectF(9.5, 11.5, 45, 12));
  p.setBrush(QColor(70, 70, 70));
  for (int row = 0; row < 2; ++row)
    for (int col = 0; col < 4; ++col)
      p.drawRect(QRectF(15 + col * 10, 30 + row * 11, 6, 6));
}

void albumRoll(QPainter& p) {
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(60, 60, 60));
  p.drawRoundedRect(QRectF(4, 14, 56, 36), 4, 4);
  p.setBrush(QColor(235, 235, 235));
  for (int i = 0; i < 6; ++i) {
    p.drawRect(QRectF(8 + i * 9, 17, 5, 4));
    p.drawRect(QRectF(8 + i * 9, 43, 5, 4));
  }
  p.setBrush(kOrange);
  p.drawRect(QRectF(9, 24, 21, 16));
  p.drawRect(QRectF(34, 24, 21, 16));
}

void albumFlagged(QPainter& p) {
  p.setPen(outline(QColor(80, 80, 80), 4));
  p.drawLine(QPointF(14, 8), QPointF(14, 58));
  QPainterPath flag;
  flag.moveTo(16, 10);
  flag.cubicTo(28, 4, 38, 18, 52, 12);
  flag.lineTo(52, 36);
  flag.cubicTo(38, 42, 28, 28, 16, 34);
  flag.closeSubpath();
  p.setPen(Qt::NoPen);
  p.setBrush(shaded(kOrange, QRectF(16, 6, 36, 36)));
  p.drawPath(flag);
}

void albumSmart(QPainter& p) {
  p.setPen(Qt::NoPen);
  p.setBrush(shaded(kPlum, QRectF(6, 6, 52, 52)));
  p.drawRoundedRect(QRectF(6, 6, 52, 52), 10, 10);
  p.setBrush(Qt::white);
  const QPointF c(32, 32);
  // Eight teeth, one per 45 degrees, each a block between 10 and 20 units from the centre. The
  // disc of radius 13 drawn afterwards covers their inner ends and joins them into a wheel, and
  // the plum disc on top makes the hole.
  for (int i = 0; i < 8; ++i) {
    p.save();
    p.translate(c);
    p.rotate(i * 45);
    p.drawRect(QRectF(-4, -20, 8, 10));
    p.restore();
  }
  p.drawEllipse(c, 13, 13);
  p.setBrush(kPlum);
  p.drawEllipse(c, 6, 6);
}

void albumWebGallery(QPainter& p) {
  const QRectF globe(6, 6, 52, 52);
  p.setPen(Qt::NoPen);
  p.setBrush(shaded(QColor(60, 130, 210), globe));
  p.drawEllipse(globe);
  p.setPen(QPen(Qt::white, 3));
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(QRectF(20, 7, 24, 50));
  p.drawLine(QPointF(32, 7), QPointF(32, 57));
  p.drawLine(QPointF(7, 32), QPointF(57, 32));
  p.drawLine(QPointF(11, 20), QPointF(53, 20));
  p.drawLine(QPointF(11, 44), QPointF(53, 44));
}

void albumAlbum(QPainter& p) {
  p.setPen(Qt::NoPen);
  p.setBrush(shaded(QColor(50, 110, 200), QRectF(10, 6, 44, 52)));
  p.drawRoundedRect(QRectF(10, 6, 44, 52), 4, 4);
  p.setBrush(QColor(30, 70, 140));
  // The spine is a plain rectangle over the cover's left side, so it also squares off the two
  // rounded corners there.
  p.drawRect(QRectF(10, 6, 8, 52));
  p.setBrush(Qt::white);
  p.drawRect(QRectF(24, 16, 24, 18));
}

// ---- The layout chooser's tiles of the built-in layouts.

// A sheet of paper with a soft shadow.
void sheet(QPainter& p, const QRectF& r) {
  // The shadow is the same rectangle moved right and down, in thin black, and has to be drawn
  // before the sheet that covers most of it.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0, 0, 0, 50));
  p.drawRect(r.translated(1.2, 1.6));
  p.setPen(outline(kInk.lighter(170), 0.8));
  p.setBrush(QColor(252, 252, 252));
  p.drawRect(r);
}

// A photo drawn as one 24 units wide would be, scaled into r, so that small
// ones keep thin frames.
void smallPhoto(QPainter& p, const QRectF& r) {
  // Scaling the painter shrinks the pen along with the picture. A cell of yearTile is 10 by 7, so
  // f is about 0.42, the photo is drawn 24 by 16.8 and its outline of 2 comes out at 0.83. The
  // width must be above zero, since f is a divisor.
  const double f = r.width() / 24;
  p.save();
  p.translate(r.topLeft());
  p.scale(f, f);
  photo(p, QRectF(0, 0, 24, r.height() / f));
  p.restore();
}

// Photos in a grid of columns by rows inside r, gap units apart.
void photoGrid(QPainter& p, const QRectF& r, int columns, int rows, double gap) {
  // Gaps lie only between cells, hence one fewer than there are columns or rows, and both counts
  // must be at least 1. In allImagesTile, 46 by 32 units with 3 by 2 photos and a gap of 2.5 give
  // cells of 13.67 by 14.75.
  const double w = (r.width() - gap * (columns - 1)) / columns;
  const double h = (r.height() - gap * (rows - 1)) / rows;
  for (int row = 0; row < rows; ++row)
    for (int column = 0; column < columns; ++column)
      smallPhoto(p, QRectF(r.left() + column * (w + gap), r.top() + row * (h + gap), w, h));
}

void allImagesTile(QPainter& p) {
  // This local rectangle hides the function page for the rest of the body, here and in the next
  // two tiles.
  const QRectF page(6, 13, 52, 38);
  sheet(p, page);
  photoGrid(p, page.adjusted(3, 3, -3, -3), 3, 2, 2.5);
}

void mosaicTile(QPainter& p) {
  const QRectF page(6, 13, 52, 38);
  sheet(p, page);
  // Small tiles whose colours make a sun over the sea.
  const int columns = 16, rows = 11;
  const QRectF area = page.adjusted(2, 2, -2, -2);
  const double w = area.width() / columns, h = area.height() / rows;
  for (int row = 0; row < rows; ++row)
    for (int column = 0; column < columns; ++column) {
      // Distance in cells from the sun's centre at column 8, row 4.95. Counting the vertical part
      // double flattens the sun: it reaches 3.2 columns sideways but only about 2.3 rows up.
      const double dx = column - columns * 0.5, dy = row - rows * 0.45;
      const double d = std::sqrt(dx * dx + dy * dy * 2);
      // The sea is tested first and cuts off the foot of the sun. Row 7 is above 6.82, so it is
      // sea, although its cell in column 8 has a distance of 2.9 and would otherwise count as sun.
      // The small steps by row and column vary the tiles and stay within 0 to 255.
      QColor c = row > rows * 0.62 ? QColor(40 + 8 * (column % 3), 90 + 6 * row, 170)
                 : d < 3.2       ? QColor(250, 200 - static_cast<int>(d * 12), 60)
                                 : QColor(130 + 6 * row, 170 + 3 * row, 230 - 4 * (column % 4));
      p.setPen(Qt::NoPen);
      p.setBrush(c);
      // Leaving 0.2 on each side shows the sheet through as joints 0.4 wide between the stones.
      p.drawRect(QRectF(area.left() + column * w + 0.2, area.top() + row * h + 0.2, w - 0.4,
                        h - 0.4));
    }
}

void yearTile(QPainter& p) {
  const QRectF page(6, 13, 52, 38);
  sheet(p, page);
  p.setPen(Qt::NoPen);
  p.setBrush(shaded(kPlum, QRectF(page.left() + 3, page.top() + 2.5, page.width() - 6, 6)));
  p.drawRect(QRectF(page.left() + 3, page.top() + 2.5, page.width() - 6, 6));
  // The year's months: four by three photos under the title.
  photoGrid(p, QRectF(page.left() + 3, page.top() + 11, page.width() - 6, page.height() - 13), 4, 3,
            2);
}

void greetingCardTile(QPainter& p) {
  // The back half lies flat, the front half stands open towards the viewer.
  QPolygonF back({QPointF(32, 14), QPointF(56, 10), QPointF(56, 52), QPointF(32, 54)});
  QPolygonF front({QPointF(8, 10), QPointF(32, 14), QPointF(32, 54), QPointF(8, 52)});
  p.setPen(outline(kInk.lighter(150), 1));
  p.setBrush(shaded(QColor(236, 236, 240), QRectF(32, 10, 24, 44)));
  p.drawPolygon(back);
  p.setBrush(shaded(QColor(252, 250, 246), QRectF(8, 10, 24, 44)));
  p.drawPolygon(front);
  smallPhoto(p, QRectF(11, 17, 18, 16));
  p.setPen(outline(kRed, 1.6));
  p.drawLine(QPointF(13, 40), QPointF(27, 41));
  p.drawLine(QPointF(13, 45), QPointF(23, 45.6));
  p.setPen(outline(kInk.lighter(120), 0.8));
  // The fold is drawn again, last and in a darker tone, because the front half's outline has just
  // covered the edge that both halves share.
  p.drawLine(QPointF(32, 14), QPointF(32, 54));
}

void cubeTile(QPainter& p) {
  // Seven corners of the cube, with the three visible faces meeting in middle. The faces are built
  // from these shared points, so moving a corner moves the faces that touch it and leaves no gap.
  const QPointF top(32, 8), left(10, 20), right(54, 20), middle(32, 32), bottomLeft(10, 46),
      bottomRight(54, 46), bottom(32, 58);
  const struct {
    QPolygonF face;
    QColor tint;
  } faces[] = {
      {QPolygonF({top, right, middle, left}), QColor(250, 215, 80)},
      {QPolygonF({left, middle, bottom, bottomLeft}), QColor(130, 185, 235)},
      {QPolygonF({middle, right, bottomRight, bottom}), QColor(110, 190, 120)},
  };
  for (const auto& f : faces) {
    p.setPen(outline(kInk, 1.4));
    p.setBrush(shaded(f.tint, f.face.boundingRect()));
    p.drawPolygon(f.face);
  }
  // A photo's hills on each side face.
  p.setPen(Qt::NoPen);
  p.setBrush(shaded(kGreen, QRectF(10, 36, 22, 22)));
  p.drawPolygon(QPolygonF({QPointF(11, 40), QPointF(20, 36), QPointF(31, 46), QPointF(31, 56),
                           QPointF(11, 45)}));
  // The right side gets a sun in place of hills. At x 44 that face begins at about y 25.5, so the
  // disc, from 28.5 to 35.5, stays inside it.
  p.setBrush(QColor(250, 215, 80));
  p.drawEllipse(QPointF(44, 32), 3.5, 3.5);
}

void specificSizesTile(QPainter& p) {
  // Three prints of different sizes, smallest in front, over a ruler.
  const QRectF prints[] = {QRectF(26, 6, 30, 38), QRectF(14, 14, 24, 30), QRectF(6, 24, 16, 20)};
  for (const QRectF& r : prints) {
    sheet(p, r);
    smallPhoto(p, r.adjusted(2, 2, -2, -2));
  }
  const QRectF ruler(6, 50, 52, 8);
  p.setPen(outline(kInk, 1));
  p.setBrush(shaded(kOrange, ruler));
  p.drawRect(ruler);
  // The ruler is 52 long, which makes 13 steps of 4. Marks 1 to 12 leave out both ends; the even
  // ones are longer.
  for (int i = 1; i < 13; ++i)
    p.drawLine(QPointF(ruler.left() + i * 4, ruler.top()),
               QPointF(ruler.left() + i * 4, ruler.top() + (i % 2 ? 2.5 : 4.5)));
}

// The program's icon: a plum with its stem and a leaf.
void appIcon(QPainter& p) {
  // The last point is the focus, where the lightest colour sits. It lies up and to the left of the
  // gradient's own centre, which is itself off the plum's middle, so the plum looks lit from that
  // side. The same drawing serves the PNG sizes, the SVG and the icns file.
  QRadialGradient body(QPointF(24, 28), 36, QPointF(20, 24));
  body.setColorAt(0, QColor(196, 128, 230));
  body.setColorAt(0.45, QColor(134, 56, 172));
  body.setColorAt(1, QColor(60, 16, 90));
  p.setPen(Qt::NoPen);
  p.setBrush(body);
  p.drawEllipse(QPointF(32, 37), 26, 25);
  QRadialGradient shine(QPointF(21, 27), 11);
  shine.setColorAt(0, QColor(255, 255, 255, 180));
  shine.setColorAt(1, QColor(255, 255, 255, 0));
  p.setBrush(shine);
  p.drawEllipse(QPointF(21, 27), 11, 9);
  QPainterPath stem;
  stem.moveTo(31, 14);
  stem.cubicTo(31, 9, 33, 6, 36, 3.5);
  p.setPen(outline(QColor(96, 66, 40), 3));
  p.setBrush(Qt::NoBrush);
  p.drawPath(stem);
  QPainterPath leaf;
  leaf.moveTo(35, 7);
  // The control points pass the square's top edge, but the leaf does not: the middle of this curve
  // is at y 1.25. The second curve comes back to (35, 7) and closes the leaf.
  leaf.cubicTo(41, -0.5, 54, -0.5, 61, 6);
  leaf.cubicTo(54, 13.5, 42, 13.5, 35, 7);
  QLinearGradient green(QPointF(36, 1), QPointF(58, 13));
  green.setColorAt(0, QColor(130, 205, 95));
  green.setColorAt(1, QColor(42, 128, 56));
  p.setPen(Qt::NoPen);
  p.setBrush(green);
  p.drawPath(leaf);
  QPainterPath vein;
  vein.moveTo(37, 7);
  vein.quadTo(47, 5.5, 58, 6.3);
  p.setPen(outline(QColor(34, 100, 44), 1));
  p.setBrush(Qt::NoBrush);
  p.drawPath(vein);
}

// The picture of edge pixels drawn by draw on the 64-unit square.
QImage draw(int edge, const Draw& draw) {
  // Painted with premultiplied alpha, the form Qt blends in, and turned into plain ARGB at the
  // end. The fill is needed because a new image has undefined pixels. Inside this function the
  // parameter hides the function's own name, so draw(p) calls the picture.
  QImage image(edge, edge, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  {
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // A drawing keeps its 64-unit coordinates at whatever size: 16 pixels scale it by 0.25 and 100
    // pixels by 1.5625. Dividing by 64.0 matters, as a whole-number division would turn 16 into a
    // scale of 0.
    p.scale(edge / 64.0, edge / 64.0);
    draw(p);
  }
  return image.convertToFormat(QImage::Format_ARGB32);
}

// A menu picture, drawn on a 32-unit square.
QImage menuPicture(const Draw& picture) {
  return draw(32, [&](QPainter& p) {
    // draw has already scaled by 32 / 64, so doubling it leaves one unit per pixel. The badge, the
    // dots and the bubble are laid out on 32 units and need this route; passed straight to draw
    // they would fill only a quarter of the icon.
    p.scale(2, 2);
    picture(p);
  });
}

// The same drawing as a scalable picture.
QByteArray svg(const Draw& draw) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  QSvgGenerator generator;
  generator.setOutputDevice(&buffer);
  generator.setTitle("Plumora Duvida");
  generator.setSize(QSize(64, 64));
  generator.setViewBox(QRect(0, 0, 64, 64));
  {
    // The generator writes the document out when painting ends, so the painter has to be gone
    // before bytes is returned. That is what the inner block is for.
    QPainter p(&generator);
    p.setRenderHint(QPainter::Antialiasing);
    draw(p);
  }
  return bytes;
}

} // namespace icons

QByteArray jpeg(const QImage& image) {
  return encoded(image, "JPEG", 90);
}

// The hicolor icon theme's sizes of the program's icon.
constexpr int kAppIconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256, 512};

// An icns file of PNG entries, one per size the format has a type for.
QByteArray icns(const icons::Draw& draw) {
  const struct {
    const char* type;
    int edge;
  } entries[] = {{"ic04", 16},  {"ic05", 32},  {"ic06", 48},
                 {"ic07", 128}, {"ic08", 256}, {"ic09", 512}};
  // Appends the number with its highest byte first, as the icns format stores its lengths: 300
  // becomes 00 00 01 2C.
  const auto be32 = [](QByteArray& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
      out += char((v >> shift) & 0xFF);
  };
  QByteArray body;
  for (const auto& e : entries) {
    // Each size is drawn afresh from the shapes instead of being scaled down from a larger
    // picture.
    const QByteArray png = encoded(icons::draw(e.edge, draw), "PNG", -1);
    body += e.type;
    // An entry's length counts its own header too, the four letters of the type and these four
    // bytes: a PNG of 1000 bytes is recorded as 1008.
    be32(body, uint32_t(png.size() + 8));
    body += png;
  }
  QByteArray out = "icns";
  // The same rule holds for the whole file, which is why the entries are gathered in body first:
  // the total is only known once they are encoded.
  be32(out, uint32_t(body.size() + 8));
  return out + body;
}

// A chooser tile for a JPEG file: the picture on the strip's light ground.
QImage onGround(const QImage& picture) {
  // JPEG stores no transparency, so the tile's clear parts and soft shadows are blended onto an
  // opaque ground here, before jpeg sees it. Tiles saved as PNG skip this step.
  QImage out(picture.size(), QImage::Format_RGB32);
  out.fill(QColor(0xD2, 0xD5, 0xDA));
  QPainter p(&out);
  p.drawImage(0, 0, picture);
  return out;
}

// ---- The styles strip: its background band and the cut line at the edge of
// its category column.

QImage stripBackground() {
  QImage img(4, 123, QImage::Format_RGB32);
  QPainter p(&img);
  QLinearGradient band(0, 0, 0, 123);
  band.setColorAt(0, QColor(0xD9, 0xDB, 0xDF));
  band.setColorAt(1, QColor(0xA9, 0xAD, 0xB3));
  p.fillRect(img.rect(), band);
  // The light line on row 0 and the dark one on row 122 replace the gradient there. Both ends of
  // such a line are painted, so 0 to 3 covers the four columns, which are identical.
  p.setPen(QColor(0xF4, 0xF4, 0xF5));
  p.drawLine(0, 0, 3, 0);
  p.setPen(QColor(0x80, 0x83, 0x88));
  p.drawLine(0, 122, 3, 122);
  return img;
}

QImage stripCutLine() {
  QImage img(7, 123, QImage::Format_ARGB32);
  img.fill(Qt::transparent);
  QPainter p(&img);
  p.setPen(QColor(0x6E, 0x71, 0x76));
  p.drawLine(0, 0, 0, 122);
  p.setPen(QColor(0xF4, 0xF4, 0xF5, 200));
  p.drawLine(1, 0, 1, 122);
  for (int x = 2; x < 7; ++x) {
    // The shadow fades by 14 a column: 70, 56, 42, 28 and 14 for x 2 to 6. The next step would be
    // 0, which is why the picture ends there; a wider picture needs a smaller step, or the value
    // turns negative.
    p.setPen(QColor(0, 0, 0, 70 - 14 * (x - 2)));
    p.drawLine(x, 0, x, 122);
  }
  return img;
}

// ---- The postcard's stamp frame: a white perforated edge around an 80 by
// 80 photo, see-through in the middle and in the perforations.

QImage stampFrame() {
  QImage img(80, 80, QImage::Format_ARGB32);
  img.fill(Qt::transparent);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath edge;
  edge.addRect(0, 0, 80, 80);
  QPainterPath window;
  window.addRect(7, 7, 66, 66);
  // What is left is a ring 7 pixels wide, with the photo's opening from 7 to 73 in both
  // directions.
  edge = edge.subtracted(window);
  // Perforations: half discs cut from every side, 8 pixels apart.
  for (int i = 0; i <= 10; ++i) {
    QPainterPath hole;
    // Centres run from 0 to 80 and lie exactly on the border, so only the inner half of a disc
    // cuts into the paper. A radius of 2.5 leaves 3 pixels between neighbouring holes and 4.5 of
    // the 7 pixels towards the window.
    const double c = i * 8.0;
    hole.addEllipse(QPointF(c, 0), 2.5, 2.5);
    hole.addEllipse(QPointF(c, 80), 2.5, 2.5);
    hole.addEllipse(QPointF(0, c), 2.5, 2.5);
    hole.addEllipse(QPointF(80, c), 2.5, 2.5);
    edge = edge.subtracted(hole);
  }
  p.fillPath(edge, QColor(0xFB, 0xFA, 0xF6));
  p.setPen(QPen(QColor(0xC8, 0xC2, 0xB4), 1));
  p.drawRect(QRectF(7.5, 7.5, 65, 65));
  return img;
}

// ---- The built-in 1-Click styles: each a stack of modules, named by their
// identities, with the settings that differ from their loaded defaults.

struct ModuleSettings {
  // Looked up in a processor's stack by setStack, so it has to be the identity of a module in the
  // stack this row is meant for.
  const char* id;
  // Setting names and their new values. The list may be empty, as for AutoLevels in Clear Day,
  // which only switches the module on with the settings it already has.
  std::vector<std::pair<const char*, Variant>> settings;
};

// The order of modules within a row has no effect on the order of the stack, as setStack changes
// them where they stand. Rows that end after the background get the last two defaults, the normal
// blend mode at full opacity.
struct StyleRow {
  const char* file;
  const char* name;
  const char* description;
  int32_t category;
  std::vector<ModuleSettings> foreground;
  std::vector<ModuleSettings> background;
  int32_t blendMode = 0;
  float opacity = 1.0f;
};

// Module identities, as the effect catalogue names them.
namespace id {
constexpr const char* AutoLevels = "0E689855-F4E8-FCC3-AC7B-1E502A2B8095";
constexpr const char* BrightnessContrast = "7FFFFFFF-D09E-9F58-95EE-A46B2D22CAC1";
constexpr const char* ChannelContrast = "4A5533F7-1FC6-4312-9E40-A008D1BDEE88";
constexpr const char* Colorize = "7FFFFFFF-A1B9-D227-53EC-6E7D15F7730F";
constexpr const char* Exposure = "3237324B-C5C6-997D-40B1-DFC3C16BAEB2";
constexpr const char* Gamma = "D780809F-F3A4-4177-88A1-C85E4CCC1F49";
constexpr const char* GaussianBlur = "5BC0BD23-CAC0-7375-3F22-5342E05745D7";
constexpr const char* Glow = "2E1A6181-06F3-40B9-8B4C-1FF304E8D30A";
constexpr const char* Grayscale = "285DB39F-1FBB-67F7-B156-71124CE02033";
constexpr const char* HueSaturation = "54C1C97D-7E93-0C8F-9426-C6CFE7B2927A";
constexpr const char* Levels = "7FFFFFFF-B3AC-4C8A-146F-1F804A5B9B06";
constexpr const char* LineArt = "0BDF9AD3-852D-855C-82F2-D7830B635FD6";
constexpr const char* Matte = "70325F49-FB0D-5FA0-251B-1CF7387C3762";
constexpr const char* PopArt = "5271AE9B-A57E-1FD4-D2CC-2970B29CD03F";
constexpr const char* Sepia = "0E53677B-85AE-A580-B18B-AB374768FB98";
constexpr const char* ShadowsHighlights = "2EF3FA3F-93B2-B20D-BFA7-3E5957A43F2C";
constexpr const char* Sharpen = "5B350827-F6A9-3E34-0A70-990F7B550769";
constexpr const char* UnsharpMask = "F5BE1EDF-85FA-4063-93CC-F249BC1A2E78";
constexpr const char* Vibrance = "46928EBA-6D19-42FB-87E5-3D6D4BCBC8ED";
constexpr const char* Vignette = "0F62EDAB-27E1-55C8-F332-BDA8872B9C70";
constexpr const char* WhiteBalance = "0E8D83EB-6CCF-CC4D-43C9-84CAE1BD54DA";
} // namespace id

// Blend modes of the two layers.
constexpr int32_t kNormal = 0, kMultiply = 1;

const std::vector<StyleRow>& styleRows() {
  // Built once, on the first call, and handed out by reference. The place of a row counts: it goes
  // into the style's creation date, so a row inserted in the middle changes the bytes of the
  // styles after it. New rows at the end leave the others as they are.
  static const std::vector<StyleRow> rows = {
      {"Golden_Hour.oneClick",
       "Golden Hour",
       "Warm evening light: a warmer white balance, livelier colour and a soft dark edge.",
       0,
       {{id::WhiteBalance, {{"Temperature", 7600}}},
        {id::Vibrance, {{"01", 0.35}}},
        {id::BrightnessContrast, {{"Brightness", 1.04}, {"Contrast", 1.12}}},
        {id::Vignette, {{"VignetteColor", Color(60, 30, 0)}, {"vignetteRadius", 0.4}}}},
       {}},
      {"Clear_Day.oneClick",
       "Clear Day",
       "Opens up the shadows, stretches the tones and sharpens the detail of a sunny photo.",
       0,
       {{id::AutoLevels, {}},
        {id::ShadowsHighlights, {{"Shadows", 30}, {"Highlights", 10}}},
        {id::Vibrance, {{"01", 0.3}}},
        {id::Sharpen, {{"Strength", 70}}}},
       {}},
      {"Pencil_Sketch.oneClick",
       "Pencil Sketch",
       "The outlines drawn in pencil over a pale grey wash of the photo.",
       1,
       {{id::LineArt, {{"01", 5}}}},
       {{id::Grayscale, {{"Type", 2}}},
        {id::BrightnessContrast, {{"Brightness", 1.35}, {"Contrast", 0.6}}}},
       kMultiply,
       0.9f},
      {"Pop_Poster.oneClick",
       "Pop Poster",
       "Four panels of the photo in bold poster colours, outlined as in a print.",
       1,
       {{id::HueSaturation, {{"Saturation", 20}}}, {id::PopArt, {{"Threshold", 4}}}},
       {}},
      {"Rose_Glow.oneClick",
       "Rose Glow",
       "A soft rosy haze laid over the photo, with a light edge all round.",
       2,
       {{id::GaussianBlur, {{"GaussianRadius", 14}}},
        {id::Colorize, {{"useColor", Color(255, 150, 170)}}},
        {id::Vignette, {{"VignetteColor", Color(255, 236, 240)}, {"vignetteRadius", 0.45}}}},
       {{id::HueSaturation, {{"Saturation", -15}}},
        {id::BrightnessContrast, {{"Brightness", 1.08}}}},
       kNormal,
       0.5f},
      {"Brighten_Shadows.oneClick",
       "Brighten Shadows",
       "Lifts dark foregrounds and faces against a bright sky without washing out the colour.",
       3,
       {{id::ShadowsHighlights, {{"Shadows", 55}, {"Highlights", 15}}},
        {id::Exposure, {{"Power", 0.25}}},
        {id::Vibrance, {{"01", 0.2}}}},
       {}},
      {"Crisp_And_Clear.oneClick",
       "Crisp and Clear",
       "Sets the black and white points and sharpens: a quick fix for a flat photo.",
       3,
       {{id::Levels, {{"Shadows", 14}, {"Highlights", 238}}},
        {id::UnsharpMask, {{"01", 35}, {"02", 70}}}},
       {}},
      {"Vintage_Print.oneClick",
       "Vintage Print",
       "A faded sepia print with darkened corners in a cream mat.",
       4,
       {{id::Sepia, {{"Strength", 0.95}}},
        {id::BrightnessContrast, {{"Contrast", 0.85}, {"Brightness", 1.05}}},
        {id::Vignette, {{"VignetteColor", Color(60, 40, 20)}, {"vignetteRadius", 0.45}}},
        {id::Matte, {{"outlineColor", Color(244, 238, 224)}, {"Size", 0.06}}}},
       {}},
      {"Cross_Process.oneClick",
       "Cross Process",
       "Film developed in the wrong chemicals: strong contrast, yellow highlights, cyan shadows.",
       4,
       {{id::ChannelContrast,
         {{"redContrast", 1.3}, {"greenContrast", 1.1}, {"blueContrast", 0.75}}},
        {id::Gamma, {{"1", 0.9}, {"3", 1.3}}},
        {id::HueSaturation, {{"Saturation", 25}}}},
       {}},
      {"Black_And_White_Film.oneClick",
       "Black and White Film",
       "A contrasty black and white print with a dark edge, as from a film camera.",
       4,
       {{id::Grayscale, {{"Type", 1}}},
        {id::BrightnessContrast, {{"Contrast", 1.35}}},
        {id::Vignette, {{"vignetteRadius", 0.4}}}},
       {}},
  };
  return rows;
}

// Sets the modules of one stack as the row says, each enabled.
void setStack(const std::vector<effectModuleRef>& stack,
              const std::vector<ModuleSettings>& modules) {
  for (const ModuleSettings& m : modules) {
    const auto found = std::find_if(stack.begin(), stack.end(), [&](const effectModuleRef& e) {
      return TextEquals(e->ID, m.id);
    });
    // A wrong identity, or one listed under the wrong stack, ends the run here, so that no style
    // is written with one of its modules missing.
    if (found == stack.end()) {
      std::fprintf(stderr, "no module %s\n", m.id);
      std::exit(1);
    }
    // Starts from the module's present settings and overlays the row's, so that keys the row does
    // not name keep their values. The changed set is handed back to the module at the end.
    DictionaryRef settings = (*found)->Settings();
    for (const auto& [key, value] : m.settings)
      settings->Value(Variant(key), value);
    // Set after the row's own values, so it holds whatever they contain.
    settings->Value(Variant("Enabled"), Variant(true));
    (*found)->Settings(settings);
  }
}

// The style files' host: the program's name, and the folder being written as
// the resources folder, so that the sample photo is read as the program reads it.
class ResourcesHost : public AppStylesHost {
public:
  FolderItemRef ResourcesFolder() override {
    // Reads outputRoot at the time of the call, so main has to fill it before the first style asks
    // for the sample photo.
    return FolderItem::FromPath(outputRoot.toStdString());
  }
};

QByteArray styleFile(const StyleRow& row, int index) {
  // A new processor for each style, so that modules switched on for one row do not carry over into
  // the next.
  plumoraProcessorLite processor;
  processor.Startup();
  setStack(processor.BackgroundStack(), row.background);
  setStack(processor.ForegroundStack(), row.foreground);
  // Together with the opacity this says how the two layers are combined: Pencil Sketch multiplies
  // its line drawing onto the grey wash at 0.9, while most rows rely on the defaults of StyleRow.
  processor.BlendMode(row.blendMode);
  processor.BlendAlpha = row.opacity;

  RuzUvozoRididi style;
  style.Name = row.name;
  style.Description = row.description;
  style.Creator = "Plumora Duvida";
  style.Category = row.category;
  // A fixed date per style, so that every run writes the same bytes.
  style.CreationDate = Date(2024, 6, 1, 9, index, 0);
  // Taken only after both stacks and the blending are set, since it records the processor's state
  // as it is now.
  style.StyleData = processor.StyleData();
  const PictureRef sample = RuzUvozoRididiStorage::PreviewImage();
  if (!sample) {
    std::fprintf(stderr, "the sample photo cannot be read\n");
    std::exit(1);
  }
  // Runs on the same processor whose state was just stored, so that the preview shows what the
  // style data describes.
  style.Preview(processor.Process(sample, false));
  const std::optional<std::string> bytes = style.FileBytes(row.file);
  if (!bytes) {
    std::fprintf(stderr, "%s\n", style.LastErrorMessage.c_str());
    std::exit(1);
  }
  return QByteArray(bytes->data(), static_cast<qsizetype>(bytes->size()));
}

// ---- The table: a file under resources/ and what makes it.

struct Resource {
  // Relative to the resources folder, with forward slashes; write creates the folders in between.
  const char* path;
  // Called when main reaches the row, so one file's bytes are made and written before the next
  // one's are begun.
  std::function<QByteArray()> make;
};

const Resource kResources[] = {
    {"CombinerLayouts/TwoOfAKind.cLay",
     [] {
       // The two photos are listed as 40 wide at 5 and 55. Each Shadow line repeats the first four
       // numbers of an Image line, so a photo that is moved needs both changed.
       return layoutFile({
           "Name: Two of a Kind",
           "Description: Two photos side by side with a caption",
           "Creator: Plumora Duvida",
           "CreatedBy: Plumora Duvida",
           "CreatedDate: 2024-5-1-10-0-0",
           "ID: 6E1F2A40-7C3B-4D1E-9A52-0B8C3D4E5F61",
           "PageOrientation: Landscape",
           "Rect: 0,0,100,100\tF5F0E6\tF5F0E6\t0\t0\t100\t0",
           "Shadow: 5,8,40,70\t1\t1.2\t1.5",
           "Shadow: 55,8,40,70\t1\t1.2\t1.5",
           "Image: 5,8,40,70\t\tFFFFFF\t1\t0\t100",
           "Image: 55,8,40,70\t\tFFFFFF\t1\t0\t100",
           "Text: 5,82,90,12\t333333\tHelvetica\t0\tSummer: the coast\t0\t100",
       });
     }},
    {"CombinerLayouts/GalleryMat.cLay",
     [] {
       return layoutFile({
           "Name: Gallery Mat",
           "Description: One photo in a wide mat with a rounded frame and a title",
           "Creator: Plumora Duvida",
           "CreatedBy: Plumora Duvida",
           "CreatedDate: 2024-5-1-10-5-0",
           "ID: 1A2B3C4D-5E6F-4701-8293-A4B5C6D7E8F9",
           "PageOrientation: Portrait",
           "Rect: 0,0,100,100\tFFFFFF\tFFFFFF\t0\t0\t100\t0",
           "Rect: 7,5,86,74\tE8E2D6\t8C7B5E\t300\t0\t100\t3",
           "Shadow: 13,9,74,60\t1\t1.2\t1.5",
           "Image: 13,9,74,60\t\tFFFFFF\t0.5\t0\t100",
           "Text: 10,82,80,6\t3A3A3A\tVerdana\t36\tOur Favourite Moment\t0\t100",
           "Text: 25,90,50,4\t8C7B5E\tHelvetica\t0\tframed with Plumora Duvida\t0\t100",
       });
     }},
    {"CombinerLayouts/Triptych.cLay",
     [] {
       // Three photos 28 wide at 4, 36 and 68: with gaps and margins of 4 they add up to the full
       // 100.
       return layoutFile({
           "Name: Triptych",
           "Description: Three tall photos on a night-blue page with soft circles",
           "Creator: Plumora Duvida",
           "CreatedBy: Plumora Duvida",
           "CreatedDate: 2024-5-1-10-10-0",
           "ID: 2B3C4D5E-6F70-4812-93A4-B5C6D7E8F901",
           "PageOrientation: Landscape",
           "Rect: 0,0,100,100\t1E2A38\t1E2A38\t0\t0\t100\t0",
           "Oval: -12,-25,45,70\t2C3E50\t2C3E50\t0\t0\t100",
           "Oval: 70,55,40,70\t2C3E50\t34495E\t200\t0\t100",
           "Shadow: 4,12,28,66\t1\t1.2\t1.5",
           "Shadow: 36,12,28,66\t1\t1.2\t1.5",
           "Shadow: 68,12,28,66\t1\t1.2\t1.5",
           "Image: 4,12,28,66\t\tF2F2F2\t0.4\t0\t100",
           "Image: 36,12,28,66\t\tF2F2F2\t0.4\t0\t100",
           "Image: 68,12,28,66\t\tF2F2F2\t0.4\t0\t100",
           "Text: 20,83,60,9\tF2F2F2\tHelvetica\t0\tMorning, Noon and Night\t0\t100",
       });
     }},
    {"CombinerLayouts/FourSeasons.cLay",
     [] {
       return layoutFile({
           "Name: Four Seasons",
           "Description: Four photos pinned slightly askew, with a title",
           "Creator: Plumora Duvida",
           "CreatedBy: Plumora Duvida",
           "CreatedDate: 2024-5-1-10-15-0",
           "ID: 3C4D5E6F-7081-4923-A4B5-C6D7E8F90112",
           "PageOrientation: Portrait",
           "Rect: 0,0,100,100\tFBF7EE\tFBF7EE\t0\t0\t100\t0",
           "Rect: 4,3,92,10\tC8553D\tC8553D\t0\t0\t100\t1.5",
           "Text: 6,4,88,8\tFFFFFF\tVerdana\t0\tThe Year Around Us\t0\t100",
           "Shadow: 6,16,40,36\t1\t1.2\t1.5",
           "Shadow: 52,16,40,36\t1\t1.2\t1.5",
           "Shadow: 6,57,40,36\t1\t1.2\t1.5",
           "Shadow: 52,57,40,36\t1\t1.2\t1.5",
           "Image: 6,16,40,36\t\tFFFFFF\t0\t-3\t100",
           "Image: 52,16,40,36\t\tFFFFFF\t0\t2\t100",
           "Image: 6,57,40,36\t\tFFFFFF\t0\t3\t100",
           "Image: 52,57,40,36\t\tFFFFFF\t0\t-2\t100",
           "Oval: 45,52,10,6\tC8553D\t8E3B2A\t200\t0\t100",
       });
     }},
    {"CombinerLayouts/Scrapbook.cLay",
     [] {
       // Here every photo's Shadow line stands directly before its Image line, unlike the layouts
       // above that list the shadows first. The pairs still share their first four numbers.
       return layoutFile({
           "Name: Scrapbook",
           "Description: Five photos scattered on a page with notes and stickers",
           "Creator: Plumora Duvida",
           "CreatedBy: Plumora Duvida",
           "CreatedDate: 2024-5-1-10-20-0",
           "ID: 4D5E6F70-8192-4A34-B5C6-D7E8F9011223",
           "PageOrientation: Landscape",
           "Rect: 0,0,100,100\tEFE6D2\tEFE6D2\t0\t0\t100\t0",
           "Rect: 62,6,34,16\tFFF59D\tE0C341\t100\t4\t100\t1",
           "Text: 63,9,32,10\t5D4037\tHelvetica\t0\tWhat a trip!\t4\t100",
           "Shadow: 4,7,30,38\t1\t1.2\t1.5",
           "Image: 4,7,30,38\t\tFFFFFF\t0\t-6\t100",
           "Shadow: 36,11,22,30\t1\t1.2\t1.5",
           "Image: 36,11,22,30\t\tFFFFFF\t0\t5\t100",
           "Shadow: 7,53,26,38\t1\t1.2\t1.5",
           "Image: 7,53,26,38\t\tFFFFFF\t0\t4\t100",
           "Shadow: 37,49,32,40\t1\t1.2\t1.5",
           "Image: 37,49,32,40\t\tFFFFFF\t0\t-3\t100",
           "Shadow: 73,31,22,34\t1\t1.2\t1.5",
           "Image: 73,31,22,34\t\tFFFFFF\t0\t7\t100",
           "Oval: 72,72,12,16\tE57373\tC62828\t200\t0\t100",
           "Oval: 86,80,8,11\t81C784\t388E3C\t200\t0\t100",
           "Text: 72,92,26,5\t5D4037\tVerdana\t24\tsummer 2024\t-8\t100",
       });
     }},
    {"CombinerLayouts/ContactSheet.cLay",
     [] {
       // A grid of 28 by 28 cells. Columns at 5, 36 and 67 leave gaps of 3 and margins of 5, and
       // rows at 10, 40 and 70 leave gaps of 2 below the title.
       return layoutFile({
           "Name: Contact Sheet",
           "Description: Nine photos in three rows under a title",
           "Creator: Plumora Duvida",
           "CreatedBy: Plumora Duvida",
           "CreatedDate: 2024-5-1-10-25-0",
           "ID: 5E6F7081-92A3-4B45-C6D7-E8F901122334",
           "PageOrientation: Portrait",
           "Rect: 0,0,100,100\t202020\t202020\t0\t0\t100\t0",
           "Text: 5,2,90,6\tEEEEEE\tMonaco\t0\tCONTACT SHEET\t0\t100",
           "Image: 5,10,28,28\t\tEEEEEE\t0.3\t0\t100",
           "Image: 36,10,28,28\t\tEEEEEE\t0.3\t0\t100",
           "Image: 67,10,28,28\t\tEEEEEE\t0.3\t0\t100",
           "Image: 5,40,28,28\t\tEEEEEE\t0.3\t0\t100",
           "Image: 36,40,28,28\t\tEEEEEE\t0.3\t0\t100",
           "Image: 67,40,28,28\t\tEEEEEE\t0.3\t0\t100",
           "Image: 5,70,28,28\t\tEEEEEE\t0.3\t0\t100",
           "Image: 36,70,28,28\t\tEEEEEE\t0.3\t0\t100",
           "Image: 67,70,28,28\t\tEEEEEE\t0.3\t0\t100",
           "Rect: 88,1.5,7,7\tD32F2F\tD32F2F\t0\t0\t100\t3.5",
       });
     }},
    {"PlumoraCube/Step1.jpg", [] { return jpeg(step1()); }},
    {"PlumoraCube/Step2.jpg", [] { return jpeg(step2()); }},
    {"PlumoraCube/Step3.jpg", [] { return jpeg(step3()); }},
    {"Icons/BacktoBrowser.png", [] { return encoded(icons::draw(64, icons::backToBrowser), "PNG", -1); }},
    {"Icons/toolbarEdit.png", [] { return encoded(icons::draw(64, icons::editPhoto), "PNG", -1); }},
    {"Icons/Rewind.png", [] { return encoded(icons::draw(64, icons::rewindArrows), "PNG", -1); }},
    {"Icons/info.png", [] { return encoded(icons::draw(64, icons::info), "PNG", -1); }},
    {"Icons/QuickLook.png", [] { return encoded(icons::draw(64, icons::quickLook), "PNG", -1); }},
    {"Icons/Crop.png", [] { return encoded(icons::draw(64, icons::crop), "PNG", -1); }},
    {"Icons/Rotate.png", [] { return encoded(icons::draw(64, icons::rotate), "PNG", -1); }},
    {"Icons/Undo.png", [] { return encoded(icons::draw(64, icons::undo), "PNG", -1); }},
    {"Icons/PageSetUp.png", [] { return encoded(icons::draw(64, icons::pageSetUp), "PNG", -1); }},
    {"Icons/Advanced.png", [] { return encoded(icons::draw(64, icons::advanced), "PNG", -1); }},
    {"Icons/ClosePrinter.png", [] { return encoded(icons::draw(64, icons::closePrinter), "PNG", -1); }},
    {"Icons/IconToolBarPrint.png", [] { return encoded(icons::draw(64, icons::printer), "PNG", -1); }},
    {"Icons/Kelvanto Dude.png", [] { return encoded(icons::draw(64, icons::kelvantoDude), "PNG", -1); }},
    {"Icons/facebook.png", [] { return encoded(icons::menuPicture(icons::friendsBadge), "PNG", -1); }},
    {"Icons/flickr.png", [] { return encoded(icons::menuPicture(icons::twoDots), "PNG", -1); }},
    {"Icons/twitterSmallIcon.png", [] { return encoded(icons::menuPicture(icons::bubble), "PNG", -1); }},
    {"Icons/events.png", [] { return encoded(icons::draw(16, icons::albumEvents), "PNG", -1); }},
    {"Icons/library.png", [] { return encoded(icons::draw(16, icons::albumLibrary), "PNG", -1); }},
    {"Icons/lastEvent.png", [] { return encoded(icons::draw(16, icons::albumLastEvent), "PNG", -1); }},
    {"Icons/roll.png", [] { return encoded(icons::draw(16, icons::albumRoll), "PNG", -1); }},
    {"Icons/flagged.png", [] { return encoded(icons::draw(16, icons::albumFlagged), "PNG", -1); }},
    {"Icons/smartAlbum.png", [] { return encoded(icons::draw(16, icons::albumSmart), "PNG", -1); }},
    {"Icons/webGallery.png", [] { return encoded(icons::draw(16, icons::albumWebGallery), "PNG", -1); }},
    {"Icons/album.png", [] { return encoded(icons::draw(16, icons::albumAlbum), "PNG", -1); }},
    {"Icons/AutoLayouts/All_Image.jpg", [] { return jpeg(onGround(icons::draw(100, icons::allImagesTile))); }},
    {"Icons/AutoLayouts/Picture_Collage.jpg", [] { return jpeg(onGround(icons::draw(100, icons::mosaicTile))); }},
    {"Icons/AutoLayouts/Year_in_Pictures.jpg", [] { return jpeg(onGround(icons::draw(100, icons::yearTile))); }},
    {"Icons/AutoLayouts/GreetingsCard.png", [] { return encoded(icons::draw(100, icons::greetingCardTile), "PNG", -1); }},
    {"Icons/AutoLayouts/PlumoraCube.png", [] { return encoded(icons::draw(100, icons::cubeTile), "PNG", -1); }},
    {"Icons/AutoLayouts/specificSizes.png", [] { return encoded(icons::draw(100, icons::specificSizesTile), "PNG", -1); }},
    {"tb_copy.png", [] { return encoded(icons::draw(64, icons::copy), "PNG", -1); }},
    {"shareIcon64x64.png", [] { return encoded(icons::draw(64, icons::share), "PNG", -1); }},
    {"StyleBarbackground.png", [] { return encoded(stripBackground(), "PNG", -1); }},
    {"StationeryCutLine.png", [] { return encoded(stripCutLine(), "PNG", -1); }},
    {"1-ClickStyleExample.jpg", [] { return encoded(DrawSamplePhoto(), "JPEG", 92); }},
    {"Plum-Card-Stamp.png", [] { return encoded(stampFrame(), "PNG", -1); }},
    {"Icons/PlumoraDuvida.icns", [] { return icns(icons::appIcon); }},
    {"Icons/hicolor/scalable/apps/plumora-duvida.svg", [] { return icons::svg(icons::appIcon); }},
};

bool write(const QString& path, const QByteArray& bytes) {
  QFile existing(path);
  // A file that already holds these bytes counts as written and is not opened for writing, which
  // keeps its modification time. A file that does not exist fails to open and falls through to the
  // writing below.
  if (existing.open(QIODevice::ReadOnly) && existing.readAll() == bytes)
    return true;
  // When the contents differ the file is still open for reading, so it is let go before the same
  // path is opened for writing.
  existing.close();
  QDir().mkpath(QFileInfo(path).path());
  QFile out(path);
  // A short or failed write returns another count than the size, which makes the result false and
  // lets main report the path.
  return out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size();
}

} // namespace

int main(int argc, char** argv) {
  // Qt takes the options it knows out of argc and argv here, so the count tested next covers only
  // what is left for this program.
  QGuiApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: make-resources <resources folder>\n");
    // Wrong usage ends with 2, to tell it apart from the 1 that stands for a file that could not
    // be made or written.
    return 2;
  }
  const QString root = QString::fromLocal8Bit(argv[1]);
  // Stored as an absolute path for ResourcesHost, before the host is installed. The files
  // themselves are written through root as it was given.
  outputRoot = QDir(root).absolutePath();
  // The effects and the host have to be in place before the styles are made further down, where
  // styleFile starts a processor and loads the sample photo.
  RegisterBuiltEffects();
  IStylesHost::Set(std::make_shared<ResourcesHost>());
  // A file that cannot be written is counted and the run goes on, so that one run reports them
  // all; the count decides the exit code at the end.
  int failed = 0;
  const auto put = [&](const std::string& name, const QByteArray& bytes) {
    const QString path = root + "/" + QString::fromStdString(name);
    if (!write(path, bytes)) {
      std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
      ++failed;
    } else {
      // Printed for files left alone as well, since write returns true for those too. The output
      // is therefore the full list of files, not a list of changes.
      std::printf("%s\n", name.c_str());
    }
  };
  for (const Resource& r : kResources)
    put(r.path, r.make());
  // One PNG per size, each drawn at that size and not scaled from another. For 48 the path is
  // Icons/hicolor/48x48/apps/plumora-duvida.png.
  for (int edge : kAppIconSizes)
    put("Icons/hicolor/" + std::to_string(edge) + "x" + std::to_string(edge) +
            "/apps/plumora-duvida.png",
        encoded(icons::draw(edge, icons::appIcon), "PNG", -1));
  // After the sample photo, which the styles' previews are rendered on.
  int index = 0;
  // The first style gets index 0 and the numbers follow the table, which gives each style its own
  // fixed date.
  for (const StyleRow& row : styleRows())
    put(std::string("1-Click Styles/") + row.file, styleFile(row, index++));
  // The whole list of borders is made before the first one is written. If one of them cannot be
  // saved, BuiltInBorders ends the program itself, and then no border reaches the folder in that
  // run.
  for (const auto& [file, bytes] : BuiltInBorders())
    put("Borders/" + file, bytes);
  return failed ? 1 : 0;
}
