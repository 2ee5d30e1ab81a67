// Draws the toolbar's icons, the publisher's button and the share menu's
// pictures: flat shapes with a soft gradient, on a transparent ground. The
// toolbar icons are 64 pixels square (shown at 32 and 24), the menu pictures
// 32 (shown at 16). Every run writes the same pictures.
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QString>
#include <cmath>
#include <cstdio>
#include <functional>
#include <numbers>

namespace {

using Draw = std::function<void(QPainter&)>;

const QColor kInk(52, 62, 80);
const QColor kBlue(40, 110, 200);
const QColor kGreen(60, 160, 80);
const QColor kRed(205, 55, 50);
const QColor kOrange(235, 140, 40);
const QColor kPlum(120, 50, 140);

// A vertical gradient, lighter than c at the top of r and darker at the bottom. It is fixed to r's
// coordinates and not to the shape, so r should be the rectangle of what is being filled.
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
  // The flap's path is left open: the fill closes it by itself, but the pen strokes only the two
  // fold lines, as the slanted edge is already part of the page's outline.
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
  // Saved so that the clip ends with the picture; otherwise it would cut off whatever a caller
  // draws next, such as the pencil in editPhoto. The frame's pen and the sky brush remain set on
  // return.
  p.save();
  QPainterPath clip;
  // The outline is 2 wide and centred on r, so its inner half covers 1 unit. Shrinking the clip by
  // that much keeps the sun and hills from painting over it.
  clip.addRoundedRect(r.adjusted(1, 1, -1, -1), 3, 3);
  p.setClipPath(clip);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(250, 215, 80));
  // Both radii come from the width, so the sun is round in a frame of any proportions.
  p.drawEllipse(QPointF(r.left() + r.width() * 0.72, r.top() + r.height() * 0.3), r.width() * 0.1,
                r.width() * 0.1);
  QPainterPath hills;
  hills.moveTo(r.left(), r.bottom());
  hills.lineTo(r.left(), r.top() + r.height() * 0.75);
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
  // The rear corners lie size away from the tip, 0.5 radians to either side of the axis, so the
  // head is about 0.88 of size long. For size 17 at (60, 18) and angle 0, they fall near (45, 26)
  // and (45, 10).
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
  const double a0 = start * std::numbers::pi / 180, a1 = end * std::numbers::pi / 180;
  QPainterPath arc;
  // The arc is drawn as 48 straight pieces, short enough at icon size to look round. As y points
  // down, 0 degrees is to the right and 90 is at the bottom.
  const int steps = 48;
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
  // The head follows the tangent at the arc's end, a quarter turn ahead of the radius when going
  // clockwise and behind it otherwise.
  const double dir = a1 + (a1 > a0 ? std::numbers::pi / 2 : -std::numbers::pi / 2);
  // The tip is pushed 0.9 widths past the end of the arc. The head is about 2.1 widths long, so
  // its base still overlaps the stroke and hides its round cap.
  const QPointF tip = centre + QPointF(std::cos(a1), std::sin(a1)) * radius +
                      QPointF(std::cos(dir), std::sin(dir)) * width * 0.9;
  arrowHead(p, tip, dir, width * 2.4, c);
}

void printer(QPainter& p) {
  // Drawn from back to front: the body starts at y = 22 and hides the lower end of the sheet,
  // which reaches 28, and the printed page then covers the body's lower edge.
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
  // Laid over the thumbnails' lower left corner; the white outline keeps the disc apart from them.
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
  // From here the pencil is drawn upright around its own origin. The turn of 45 degrees is
  // clockwise on screen, so its downward point ends at the lower left: local (0, 20) lands near
  // (30, 50).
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
  // Drawn second so that the front page covers the corner of the one behind it.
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
  // The stroke ends at x = 48, inside the arrow head, which reaches from about 45 to 60, so no gap
  // or blunt end shows.
  curve.cubicTo(22, 26, 34, 18, 48, 18);
  p.setBrush(Qt::NoBrush);
  p.drawPath(curve);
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
  // Each triangle is 17 wide, so the second one's tip at 31 just touches the first one's base at
  // 14 + 17.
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
  // The curves go only halfway to their control points, so the lids reach y = 17 and y = 47,
  // leaving room for the iris from 20 to 44.
  eye.quadTo(32, 2, 60, 32);
  eye.quadTo(32, 62, 4, 32);
  p.setPen(outline(kInk, 2.5));
  p.setBrush(QColor(250, 250, 250));
  p.drawPath(eye);
  // The gradient's centre is up and left of the iris's own, which puts the lighter side next to
  // the white highlight.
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
  // photo leaves its sky brush set, and a fill would close each open corner mark into a triangle.
  p.setBrush(Qt::NoBrush);
  QPainterPath marks;
  marks.moveTo(4, 14);
  marks.lineTo(50, 14);
  marks.lineTo(50, 60);
  // A second moveTo starts a separate line, so one path holds both corner marks.
  marks.moveTo(14, 4);
  marks.lineTo(14, 50);
  marks.lineTo(60, 50);
  p.drawPath(marks);
}

void rotate(QPainter& p) {
  photo(p, QRectF(18, 20, 28, 24));
  // The end is 120 degrees plus a full turn, which makes the arrow run 280 degrees clockwise to
  // the lower left. Passing 120 would give a turn of 80 degrees the other way.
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
  // The head runs from x = 4 to about 21.6 and so covers the start of the curve at x = 20,
  // including most of its round cap.
  arrowHead(p, QPointF(4, 24), std::numbers::pi, 20, kBlue);
}

void pageSetUp(QPainter& p) {
  page(p, QRectF(12, 4, 36, 48));
  p.setPen(outline(kRed, 2.5));
  p.drawLine(QPointF(12, 58), QPointF(48, 58));
  p.drawLine(QPointF(56, 4), QPointF(56, 52));
  // Each tip lies 2 units beyond the end of its line, so the line ends inside the head. Up is
  // minus a quarter turn, because y points down.
  arrowHead(p, QPointF(10, 58), std::numbers::pi, 6, kRed);
  arrowHead(p, QPointF(50, 58), 0, 6, kRed);
  arrowHead(p, QPointF(56, 2), -std::numbers::pi / 2, 6, kRed);
  arrowHead(p, QPointF(56, 54), std::numbers::pi / 2, 6, kRed);
}

void advanced(QPainter& p) {
  // The x centres of the knobs, one for each track from the top; the tracks lie at y = 14, 32 and
  // 50.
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
  // The disc is centred on (48, 48), the point where the two strokes of the cross meet. Its white
  // rim separates it from the printer drawn before.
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
  // Centred up and left of the middle of the head, so the light seems to fall from that side.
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
  // The control point lies above the icon, but the curve itself stays inside, its top being near y
  // = 1.75.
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
  // Without this the open smile would be filled with the dark brush of the pupils.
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
  // Qt counts these angles in sixteenths of a degree, so 180 * 16 is the upper half of the
  // ellipse: shoulders from y = 17 to 25. The rectangle passes the badge's lower edge, but that
  // half is not drawn.
  p.drawChord(QRectF(4, 17, 16, 16), 0, 180 * 16);
  p.drawChord(QRectF(13, 17, 16, 16), 0, 180 * 16);
}

void twoDots(QPainter& p) {
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(30, 110, 220));
  // The discs span 1.5 to 16.5 and 15.5 to 30.5, so the second covers the first by one unit where
  // they meet.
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
  // Merged rather than added as a second outline: the default odd-even fill would leave a hole
  // where the tail overlaps the bubble.
  path = path.united(tail);
  p.setPen(Qt::NoPen);
  p.setBrush(shaded(QColor(70, 170, 230), QRectF(2, 3, 28, 27)));
  p.drawPath(path);
  p.setBrush(Qt::white);
  for (double x : {10.0, 16.0, 22.0})
    p.drawEllipse(QPointF(x, 13), 2, 2);
}

// Draws on a 64 unit grid whatever the edge, so the drawing functions use fixed coordinates.
// Returns false when the file cannot be written.
bool writeIcon(const QString& folder, const QString& name, int edge, const Draw& draw) {
  QImage image(edge, edge, QImage::Format_ARGB32_Premultiplied);
  // A new QImage has undefined pixels, so the clear ground must be filled in before anything is
  // drawn.
  image.fill(Qt::transparent);
  {
    // The block ends the painter before the image is converted and saved.
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(edge / 64.0, edge / 64.0);
    draw(p);
  }
  const QString path = folder + "/" + name;
  if (!image.convertToFormat(QImage::Format_ARGB32).save(path, "PNG")) {
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return false;
  }
  return true;
}

} // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s <resources folder>\n", argv[0]);
    return 2;
  }
  const QString resources = QString::fromLocal8Bit(argv[1]);
  const QString icons = resources + "/Icons";
  // The menu drawings use a 32 unit grid. For an edge of 32, writeIcon scales by 0.5, and the
  // factor 2 cancels it; without it they would fill only the upper left quarter. draw is captured
  // by value because the returned function outlives this call.
  const auto menu = [](const Draw& draw) {
    return [draw](QPainter& p) {
      p.scale(2, 2);
      draw(p);
    };
  };
  // Using &= instead of && means every icon is tried even after a failure, and the exit code still
  // tells of any that failed. Neither folder is created here, so both must exist.
  bool ok = true;
  ok &= writeIcon(icons, "BacktoBrowser.png", 64, backToBrowser);
  ok &= writeIcon(icons, "toolbarEdit.png", 64, editPhoto);
  ok &= writeIcon(icons, "Rewind.png", 64, rewindArrows);
  ok &= writeIcon(icons, "info.png", 64, info);
  ok &= writeIcon(icons, "QuickLook.png", 64, quickLook);
  ok &= writeIcon(icons, "Crop.png", 64, crop);
  ok &= writeIcon(icons, "Rotate.png", 64, rotate);
  ok &= writeIcon(icons, "Undo.png", 64, undo);
  ok &= writeIcon(icons, "PageSetUp.png", 64, pageSetUp);
  ok &= writeIcon(icons, "Advanced.png", 64, advanced);
  ok &= writeIcon(icons, "ClosePrinter.png", 64, closePrinter);
  ok &= writeIcon(icons, "IconToolBarPrint.png", 64, printer);
  ok &= writeIcon(icons, "Kelvanto Dude.png", 64, kelvantoDude);
  ok &= writeIcon(icons, "facebook.png", 32, menu(friendsBadge));
  ok &= writeIcon(icons, "flickr.png", 32, menu(twoDots));
  ok &= writeIcon(icons, "twitterSmallIcon.png", 32, menu(bubble));
  // These last two go into the resources folder itself, not into Icons.
  ok &= writeIcon(resources, "tb_copy.png", 64, copy);
  ok &= writeIcon(resources, "shareIcon64x64.png", 64, share);
  return ok ? 0 : 1;
}
