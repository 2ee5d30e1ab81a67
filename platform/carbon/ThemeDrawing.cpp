/*
 * Draws buttons, segments, tracks, tick marks, splitters and focus rings with QPainter in the
 * colours of the application palette. Each HIThemeDraw function checks its pointers, records the
 * call with its arguments through CGContextRecord, normalises the rectangle and hands a painting
 * function to paintInto. Recording comes before the test for an empty rectangle, so a call that
 * paints nothing is still recorded. The orientation argument is recorded but does not change the
 * painting. Slider thumbs and tick marks share ThemeThumbLengthFor, which keeps them aligned.
 */
#include "platform/carbon/ThemeDrawing.h"

#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainterPath>
#include <QPalette>
#include <algorithm>
#include <cmath>
#include <map>

namespace {

QRectF rectOf(const HIRect& r) {
  // A negative size is turned round: x 10 with width -4 becomes x 6 with width 4. The code below
  // can then rely on left being before right and top before bottom.
  return QRectF(r.origin.x, r.origin.y, r.size.width, r.size.height).normalized();
}

QPalette::ColorGroup groupFor(ThemeDrawState state) {
  // Only kThemeStateInactive takes the disabled colours; every other state, pressed and rollover
  // included, uses the active ones.
  return state == kThemeStateInactive ? QPalette::Disabled : QPalette::Active;
}

QColor role(QPalette::ColorGroup group, QPalette::ColorRole r) {
  // Looked up at each call, so a changed application palette shows with the next drawing.
  return QGuiApplication::palette().color(group, r);
}

// Paints in the context's user space (top-left when the caller flipped it),
// limited to the pixels of area.
void paintInto(CGContextRef context, const QRectF& area, const std::function<void(QPainter&)>& fn) {
  // mapRect gives the bounding box in pixels, also under a flipped or rotated transform. The 3
  // extra pixels on each side leave room for pens and rings that reach past the area.
  const QRectF pixels = context->userToPixels().mapRect(area).adjusted(-3, -3, 3, 3);
  context->draw(
      [&](QPainter& p) {
        p.setRenderHint(QPainter::Antialiasing, true);
        fn(p);
      },
      pixels, false);
}

// The body of a raised face: a light gradient, pressed darker, on brighter.
void fillFace(QPainter& p, const QPainterPath& shape, const QRectF& r, ThemeDrawState state,
              bool on) {
  // The first matching test decides: pressed outranks on, and on outranks rollover. Pressed and on
  // faces are darker at the top than at the bottom, which looks sunken; the other two run from
  // light to dark. With darker(130) a button brightness of 200 comes out near 154.
  const QPalette::ColorGroup g = groupFor(state);
  const QColor button = role(g, QPalette::Button);
  QLinearGradient grad(r.topLeft(), r.bottomLeft());
  if (state == kThemeStatePressedUp || state == kThemeStatePressedDown) {
    grad.setColorAt(0, button.darker(130));
    grad.setColorAt(1, button.darker(118));
  } else if (on) {
    grad.setColorAt(0, button.darker(122));
    grad.setColorAt(1, button.darker(110));
  } else if (state == kThemeStateRollover) {
    grad.setColorAt(0, role(g, QPalette::Light));
    grad.setColorAt(1, button);
  } else {
    grad.setColorAt(0, button.lighter(110));
    grad.setColorAt(1, button.darker(106));
  }
  p.fillPath(shape, grad);
}

// The pen is centred on the path, half of its width to each side. That is why callers inset their
// faces by 0.5: an edge at 0.5 with a 1-pixel pen fills exactly the pixel from 0 to 1.
void strokeShape(QPainter& p, const QPainterPath& shape, const QColor& c, qreal width = 1) {
  QPen pen(c, width);
  pen.setJoinStyle(Qt::RoundJoin);
  p.strokePath(shape, pen);
}

QPainterPath rounded(const QRectF& r, qreal radius) {
  QPainterPath path;
  // Limited to half the height, so a low shape gets round ends: radius 4 on a height of 6 becomes
  // 3.
  path.addRoundedRect(r, std::min(radius, r.height() / 2), std::min(radius, r.height() / 2));
  return path;
}

QColor frameColor(ThemeDrawState state) {
  return role(groupFor(state), state == kThemeStateInactive ? QPalette::Mid : QPalette::Dark);
}

// Stays within r: the path lies 1 inside the edge and the pen is 2 wide, so the ring covers the
// outermost 2 units. It takes the active highlight colour whatever the state of the control.
void focusRing(QPainter& p, const QRectF& r, qreal radius) {
  strokeShape(p, rounded(r.adjusted(1, 1, -1, -1), radius),
              role(QPalette::Active, QPalette::Highlight), 2);
}

// A small filled triangle pointing along (dx, dy) centred on c.
void triangle(QPainter& p, QPointF c, qreal size, int dx, int dy, const QColor& colour) {
  // A nonzero dx decides the direction and dy is then ignored. With centre (10, 10), size 4 and
  // direction (0, 1) the corners are (8, 8), (12, 8) and (10, 12), a triangle pointing down. The
  // painter keeps the changed pen and brush afterwards.
  QPolygonF t;
  if (dx) {
    t << QPointF(c.x() - dx * size / 2, c.y() - size / 2) << QPointF(c.x() + dx * size / 2, c.y())
      << QPointF(c.x() - dx * size / 2, c.y() + size / 2);
  } else {
    t << QPointF(c.x() - size / 2, c.y() - dy * size / 2)
      << QPointF(c.x() + size / 2, c.y() - dy * size / 2) << QPointF(c.x(), c.y() + dy * size / 2);
  }
  p.setPen(Qt::NoPen);
  p.setBrush(colour);
  p.drawPolygon(t);
}

void drawMark(QPainter& p, const QRectF& box, ThemeButtonValue value, bool round,
              const QColor& ink) {
  // A round box gets a dot and a square one a check mark when on; mixed gives a dash in both, and
  // any other value leaves the box empty.
  if (value == kThemeButtonOn && round) {
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    p.drawEllipse(box.center(), box.width() / 5, box.height() / 5);
  } else if (value == kThemeButtonOn) {
    // The line grows with the box but not below 1.5: a box 13 wide gives about 1.86, and one 9
    // wide would give 1.29 and so gets 1.5.
    QPen pen(ink, std::max<qreal>(1.5, box.width() / 7));
    pen.setCapStyle(Qt::RoundCap);
    p.setPen(pen);
    p.drawPolyline(
        QPolygonF() << QPointF(box.left() + box.width() * 0.25, box.center().y())
                    << QPointF(box.left() + box.width() * 0.45, box.bottom() - box.height() * 0.25)
                    << QPointF(box.right() - box.width() * 0.22, box.top() + box.height() * 0.22));
  } else if (value == kThemeButtonMixed) {
    QPen pen(ink, std::max<qreal>(1.5, box.height() / 7));
    p.setPen(pen);
    p.drawLine(QPointF(box.left() + box.width() * 0.25, box.center().y()),
               QPointF(box.right() - box.width() * 0.25, box.center().y()));
  }
}

// Check boxes and radio buttons: the box at the left, centred vertically.
void drawToggle(QPainter& p, const QRectF& r, const HIThemeButtonDrawInfo& info, qreal side,
                bool round) {
  // Shrinks the box when the rectangle is smaller than the nominal side. For side 14 in a height
  // of 18 the box starts 2.5 below the top and measures 13, which leaves room for half the frame's
  // line on each side.
  side = std::min({side, r.height(), r.width()});
  const QRectF box(r.left() + 0.5, r.top() + (r.height() - side) / 2 + 0.5, side - 1, side - 1);
  const QPalette::ColorGroup g = groupFor(info.state);
  QPainterPath shape;
  if (round)
    shape.addEllipse(box);
  else
    shape.addRoundedRect(box, 2, 2);
  QColor base = role(g, QPalette::Base);
  if (info.state == kThemeStatePressedUp || info.state == kThemeStatePressedDown)
    base = base.darker(120);
  p.fillPath(shape, base);
  strokeShape(p, shape, frameColor(info.state));
  drawMark(p, box, info.value, round, role(g, QPalette::Text));
  // Drawn last and along the same path, so the 2-pixel highlight covers the plain frame.
  if (info.adornment & kThemeAdornmentFocus)
    strokeShape(p, shape, role(QPalette::Active, QPalette::Highlight), 2);
}

void drawPushFace(QPainter& p, const QRectF& r, const HIThemeButtonDrawInfo& info, qreal radius) {
  const QRectF face = r.adjusted(0.5, 0.5, -0.5, -0.5);
  const QPainterPath shape = rounded(face, radius);
  fillFace(p, shape, face, info.state, info.value == kThemeButtonOn);
  // A default button is marked by its highlighted frame alone, and an inactive one loses the mark.
  const bool isDefault = info.adornment & kThemeAdornmentDefault;
  strokeShape(p, shape,
              isDefault && info.state != kThemeStateInactive
                  ? role(QPalette::Active, QPalette::Highlight)
                  : frameColor(info.state));
  if (info.adornment & kThemeAdornmentFocus)
    focusRing(p, face, radius);
}

void drawFlatFace(QPainter& p, const QRectF& r, const HIThemeButtonDrawInfo& info,
                  QPalette::ColorRole idle, QPalette::ColorRole on, bool border) {
  const QPalette::ColorGroup g = groupFor(info.state);
  const QRectF face = r.adjusted(0.5, 0.5, -0.5, -0.5);
  const QPainterPath shape = rounded(face, 3);
  // The value chooses between the two palette roles the caller names. The state then only shades
  // that colour, darker for pressed and lighter for rollover.
  QColor fill = role(g, info.value == kThemeButtonOn ? on : idle);
  if (info.state == kThemeStatePressedUp || info.state == kThemeStatePressedDown)
    fill = fill.darker(125);
  else if (info.state == kThemeStateRollover)
    fill = fill.lighter(108);
  p.fillPath(shape, fill);
  if (border)
    strokeShape(p, shape, role(g, QPalette::Mid));
  if (info.adornment & kThemeAdornmentFocus)
    focusRing(p, face, 3);
}

// At rest, with the value off, no face is painted and the background shows through. It appears for
// on, pressed or rollover, in that order of precedence.
void drawRolloverFace(QPainter& p, const QRectF& r, const HIThemeButtonDrawInfo& info) {
  const QPalette::ColorGroup g = groupFor(info.state);
  const QRectF face = r.adjusted(0.5, 0.5, -0.5, -0.5);
  const QPainterPath shape = rounded(face, 4);
  const bool pressed = info.state == kThemeStatePressedUp || info.state == kThemeStatePressedDown;
  // darker(100) leaves a colour as it is, so only a pressed button that is on becomes darker than
  // the Dark role.
  if (info.value == kThemeButtonOn)
    p.fillPath(shape, role(g, QPalette::Dark).darker(pressed ? 115 : 100));
  else if (pressed)
    p.fillPath(shape, role(g, QPalette::Mid));
  else if (info.state == kThemeStateRollover)
    p.fillPath(shape, role(g, QPalette::Midlight));
  if (info.adornment & kThemeAdornmentFocus)
    focusRing(p, face, 4);
}

// Chooses shape and size by kind. The numbers passed to drawToggle are the sides of the visible
// box, smaller than the heights in the metrics table: 14 against 18 for the normal check box.
void drawButtonKind(QPainter& p, QRectF r, const HIThemeButtonDrawInfo& info) {
  const QPalette::ColorGroup g = groupFor(info.state);
  const QColor ink = role(g, QPalette::ButtonText);
  switch (info.kind) {
  case kThemeCheckBox:
    drawToggle(p, r, info, 14, false);
    return;
  case kThemeSmallCheckBox:
    drawToggle(p, r, info, 12, false);
    return;
  case kThemeMiniCheckBox:
    drawToggle(p, r, info, 10, false);
    return;
  case kThemeRadioButton:
    drawToggle(p, r, info, 14, true);
    return;
  case kThemeSmallRadioButton:
    drawToggle(p, r, info, 12, true);
    return;
  case kThemeMiniRadioButton:
    drawToggle(p, r, info, 10, true);
    return;
  case kThemeBevelButton:
    drawPushFace(p, r, info, 2);
    return;
  case kThemeRoundedBevelButton:
    drawPushFace(p, r, info, 6);
    return;
  case kThemeArrowButton:
  case kThemeArrowButtonSmall:
  case kThemeArrowButtonMini: {
    // The glyph sits at the left, where a caption does not cover it.
    const qreal s = std::min(r.width(), r.height()) / 2;
    triangle(p, QPointF(r.left() + s, r.center().y()), s, 0, 1, ink);
    return;
  }
  case kThemePopupButton:
  case kThemePopupButtonNormal:
  case kThemePopupButtonSmall:
  case kThemePopupButtonMini: {
    drawPushFace(p, r, info, 4);
    // For a height of 20 each triangle is 4 high and its centre lies 2.8 above or below the
    // middle, leaving a gap of 1.6 between the two. Their column stands half the height in from
    // the right edge.
    const qreal s = std::max<qreal>(3, r.height() / 5);
    const QPointF c(r.right() - r.height() / 2, r.center().y());
    triangle(p, c - QPointF(0, s * 0.7), s, 0, -1, ink);
    triangle(p, c + QPointF(0, s * 0.7), s, 0, 1, ink);
    return;
  }
  case kThemeDisclosureButton: {
    const qreal s = std::min(r.width(), r.height()) * 0.5;
    const QPointF at(r.left() + s, r.center().y());
    // Points down when open and to the right when closed.
    if (info.value == kThemeButtonOn)
      triangle(p, at, s, 0, 1, ink);
    else
      triangle(p, at, s, 1, 0, ink);
    return;
  }
  case kThemeIncDecButton:
  case kThemeIncDecButtonSmall:
  case kThemeIncDecButtonMini: {
    // The face keeps the proportion of a pair of arrows and stays at the left: a height of 22
    // gives a width of 13.2, and the rest of a wider rectangle is left unpainted.
    const qreal w = std::min(r.width(), r.height() * 0.6);
    const QRectF face(r.left(), r.top(), w, r.height());
    drawPushFace(p, face, info, 4);
    const qreal s = w / 2.5;
    triangle(p, QPointF(face.center().x(), face.top() + face.height() * 0.3), s, 0, -1, ink);
    triangle(p, QPointF(face.center().x(), face.bottom() - face.height() * 0.3), s, 0, 1, ink);
    return;
  }
  case kThemeListHeaderButton: {
    fillFace(p, QPainterPath([&] {
               QPainterPath path;
               path.addRect(r);
               return path;
             }()),
             r, info.state, info.value == kThemeButtonOn);
    // Draws only the bottom and right edges, so neighbouring headers share one line between them.
    // The right line stops 2 short at both ends.
    p.setPen(QPen(role(g, QPalette::Mid), 1));
    p.drawLine(QPointF(r.left(), r.bottom() - 0.5), QPointF(r.right(), r.bottom() - 0.5));
    p.drawLine(QPointF(r.right() - 0.5, r.top() + 2), QPointF(r.right() - 0.5, r.bottom() - 2));
    return;
  }
  case kThemeRoundButton:
  case kThemeLargeRoundButton:
  case kThemeRoundHelpButton: {
    // One less than the shorter side, so the 1-pixel frame around the circle stays within the
    // rectangle. A rectangle that is not square gets the circle in its centre.
    const qreal d = std::min(r.width(), r.height()) - 1;
    const QRectF circle(r.center().x() - d / 2, r.center().y() - d / 2, d, d);
    QPainterPath shape;
    shape.addEllipse(circle);
    fillFace(p, shape, circle, info.state, info.value == kThemeButtonOn);
    strokeShape(p, shape, frameColor(info.state));
    if (info.kind == kThemeRoundHelpButton) {
      QFont f = p.font();
      // The lower bound of 6 keeps the pixel size positive, which QFont requires, for very small
      // circles. A diameter of 19 gives 13.
      f.setPixelSize(std::max(6, static_cast<int>(d * 0.7)));
      f.setBold(true);
      p.setFont(f);
      p.setPen(ink);
      p.drawText(circle, Qt::AlignCenter, QStringLiteral("?"));
    }
    if (info.adornment & kThemeAdornmentFocus)
      strokeShape(p, shape, role(QPalette::Active, QPalette::Highlight), 2);
    return;
  }
  case kThemeComboBox:
  case kThemeComboBoxSmall:
  case kThemeComboBoxMini: {
    const QRectF face = r.adjusted(0.5, 0.5, -0.5, -0.5);
    const QPainterPath shape = rounded(face, 3);
    p.fillPath(shape, role(g, QPalette::Base));
    // The arrow part is as wide as the face is high, but at most half its width, so a narrow box
    // keeps some of its text area.
    const qreal bw = std::min(face.width() / 2, face.height());
    const QRectF arrow(face.right() - bw, face.top(), bw, face.height());
    p.save();
    // Filling the whole shape under a clip gives the arrow part the same rounded right corners as
    // the box. The clip has to be undone before the frame is stroked, or the frame would show
    // around the arrow part only.
    p.setClipRect(arrow);
    fillFace(p, shape, face, info.state, false);
    p.restore();
    strokeShape(p, shape, frameColor(info.state));
    triangle(p, arrow.center(), bw / 3, 0, 1, ink);
    if (info.adornment & kThemeAdornmentFocus)
      focusRing(p, face, 3);
    return;
  }
  case kThemeFlatButton:
    drawFlatFace(p, r, info, QPalette::Button, QPalette::Mid, true);
    return;
  case kThemeLightFlatButton:
  case kThemeLightFlatButtonSmall:
    drawFlatFace(p, r, info, QPalette::Light, QPalette::Dark, true);
    return;
  case kThemePlainFlatButton:
    drawFlatFace(p, r, info, QPalette::Window, QPalette::Midlight, true);
    return;
  case kThemeRolloverButton:
    drawRolloverFace(p, r, info);
    return;
  // Any kind without a case of its own is drawn as a push button; an unknown kind is no error.
  default:
    drawPushFace(p, r, info, 4);
    return;
  }
}

// One row of the table that GetThemeMetric searches. The search takes the first match, so an
// identifier should appear once; the order of rows does not matter. Rows 43, 93 and 131 also set
// the slider thumb lengths, and without its row a thumb would have length 0.
struct MetricEntry {
  ThemeMetric metric;
  SInt32 pixels;
};

// Every metric the kit reads, in pixels.
constexpr MetricEntry kMetrics[] = {
    {2, 18},   // check box height
    {3, 18},   // radio button height
    {10, 22},  // large tab height (normal segments)
    {15, 18},  // small tab height
    {17, 21},  // disclosure button height
    {18, 18},  // round button size
    {19, 20},  // push button height
    {20, 17},  // list header height
    {21, 16},  // small check box height
    {23, 18},  // small disclosure button height
    {25, 13},  // disclosure triangle height
    {27, 22},  // little arrows height
    {30, 20},  // popup button height
    {31, 17},  // small popup button height
    {35, 17},  // small push button height
    {36, 16},  // small radio button height
    {37, 12},  // relevance indicator height
    {40, 25},  // large round button size
    {43, 12},  // small slider thumb length
    {50, 18},  // check box width
    {51, 16},  // small check box width
    {52, 18},  // radio button width
    {53, 16},  // small radio button width
    {86, 19},  // small little arrows height
    {88, 14},  // mini check box height
    {89, 13},  // mini check box width
    {90, 15},  // mini disclosure button height
    {93, 10},  // mini slider thumb length
    {96, 15},  // mini popup button height
    {98, 15},  // mini push button height
    {99, 14},  // mini radio button height
    {100, 13}, // mini radio button width
    {103, 15}, // mini tab height
    {131, 15}, // slider thumb length
    {136, 22}, // plain flat button height
    {139, 24}, // light flat button height
    {140, 20}, // small light flat button height
};

bool horizontal(const HIThemeTrackDrawInfo& info) {
  return info.attributes & kThemeTrackHorizontal;
}

bool isSlider(ThemeTrackKind k) {
  return k == kThemeSliderMedium || k == kThemeSliderSmall || k == kThemeSliderMini;
}

// The fraction of the range the value stands at, 0 for an empty range.
double fractionOf(const HIThemeTrackDrawInfo& info) {
  // Covers a reversed range as well and keeps the division below from dividing by zero.
  if (info.max <= info.min)
    return 0;
  // A value outside the range sticks to the nearer end: for 0 to 200, 50 gives 0.25 and 250 gives
  // 1.
  return std::clamp(double(info.value - info.min) / double(info.max - info.min), 0.0, 1.0);
}

// The thumb's rectangle with its leading edge at offset along the track.
QRectF thumbAt(const QRectF& track, bool horiz, qreal length, qreal offset) {
  // Across the track the thumb is 2 more than its length but never thicker than the track: length
  // 15 in a track 21 high gives 17, centred.
  const qreal across = std::min(horiz ? track.height() : track.width(), length + 2);
  if (horiz)
    return QRectF(track.left() + offset, track.center().y() - across / 2, length, across);
  return QRectF(track.center().x() - across / 2, track.top() + offset, across, length);
}

// The ghost variant is the same shape at reduced opacity and without a focus ring.
void drawThumb(QPainter& p, const QRectF& thumb, const HIThemeTrackDrawInfo& info, bool ghost) {
  const QPalette::ColorGroup g =
      info.enableState == kThemeTrackDisabled ? QPalette::Disabled : QPalette::Active;
  QPainterPath shape;
  const QRectF t = thumb.adjusted(0.5, 0.5, -0.5, -0.5);
  const bool horiz = horizontal(info);
  // Plain thumbs are ellipses. Any direction other than kThemeThumbDownward is drawn pointing up,
  // or to the left on a vertical track.
  if (info.thumbDir == kThemeThumbPlain) {
    shape.addEllipse(t);
  } else {
    // A body with a point toward the tick marks.
    const bool down = info.thumbDir == kThemeThumbDownward;
    QPolygonF poly;
    if (horiz) {
      const qreal tip = down ? t.bottom() : t.top();
      // The shoulders lie half the thumb's width back from the tip, so both slanted edges run at
      // 45 degrees. A body 14 wide has them 7 away from the point.
      const qreal base = down ? t.bottom() - t.width() / 2 : t.top() + t.width() / 2;
      const qreal far = down ? t.top() : t.bottom();
      poly << QPointF(t.left(), far) << QPointF(t.right(), far) << QPointF(t.right(), base)
           << QPointF(t.center().x(), tip) << QPointF(t.left(), base);
    } else {
      const qreal tip = down ? t.right() : t.left();
      const qreal base = down ? t.right() - t.height() / 2 : t.left() + t.height() / 2;
      const qreal far = down ? t.left() : t.right();
      poly << QPointF(far, t.top()) << QPointF(far, t.bottom()) << QPointF(base, t.bottom())
           << QPointF(tip, t.center().y()) << QPointF(base, t.top());
    }
    shape.addPolygon(poly);
    shape.closeSubpath();
  }
  // Keeps the opacity of a ghost from carrying over to the real thumb, which is drawn after it.
  p.save();
  if (ghost)
    p.setOpacity(0.45);
  QLinearGradient grad(t.topLeft(), t.bottomLeft());
  const QColor button = role(g, QPalette::Button);
  grad.setColorAt(0, button.lighter(112));
  grad.setColorAt(1, button.darker(108));
  p.fillPath(shape, grad);
  strokeShape(p, shape, role(g, g == QPalette::Disabled ? QPalette::Mid : QPalette::Dark));
  if (!ghost && (info.attributes & kThemeTrackHasFocus))
    strokeShape(p, shape, role(QPalette::Active, QPalette::Highlight), 2);
  p.restore();
}

void drawSliderTrack(QPainter& p, const HIThemeTrackDrawInfo& info, const QRectF& track,
                     const QRectF& ghost) {
  const QPalette::ColorGroup g =
      info.enableState == kThemeTrackDisabled ? QPalette::Disabled : QPalette::Active;
  const bool horiz = horizontal(info);
  const qreal length = ThemeThumbLengthFor(info.kind);
  // The distance the thumb's leading edge can move, not the length of the track. It is 0 when the
  // track is shorter than the thumb.
  const qreal travel = std::max<qreal>(0, (horiz ? track.width() : track.height()) - length);
  // Rounded down to a whole unit so the thumb does not blur between pixels. A track of 115 with a
  // thumb of 15 has a travel of 100; a value at a quarter of the range gives offset 25.
  const qreal offset = std::floor(travel * fractionOf(info));
  const qreal groove = 4;
  // Runs from the thumb's centre at the minimum to its centre at the maximum. In the example of
  // 115 it begins at 7.5 and is 100 long, so a coloured part of 25 ends at 32.5, the middle of a
  // thumb covering 25 to 40.
  QRectF lane =
      horiz ? QRectF(track.left() + length / 2, track.center().y() - groove / 2, travel, groove)
            : QRectF(track.center().x() - groove / 2, track.top() + length / 2, groove, travel);
  const QPainterPath laneShape = rounded(lane, 2);
  p.fillPath(laneShape, role(g, QPalette::Mid));
  // The part of the lane before the thumb in the selection colour.
  QRectF done = lane;
  if (horiz)
    done.setWidth(offset);
  else
    done.setHeight(offset);
  // At the minimum the part has no length, and nothing is filled.
  if (!done.isEmpty())
    p.fillPath(rounded(done, 2), role(g, QPalette::Highlight));
  if (info.attributes & kThemeTrackShowThumb) {
    if (!ghost.isEmpty()) {
      // Only the leading edge of the ghost rectangle counts; its size is replaced by that of the
      // real thumb. The ghost is drawn first, so the real thumb lies on top where the two overlap.
      const qreal ghostOffset = horiz ? ghost.left() - track.left() : ghost.top() - track.top();
      drawThumb(p, thumbAt(track, horiz, length, ghostOffset), info, true);
    }
    drawThumb(p, thumbAt(track, horiz, length, offset), info,
              !(info.attributes & kThemeTrackThumbRgnIsNotGhost) && ghost.isEmpty());
  }
}

// HIThemeDrawTrack sends every kind here that is neither a slider nor a scroll bar.
void drawBarTrack(QPainter& p, const HIThemeTrackDrawInfo& info, const QRectF& track) {
  const QPalette::ColorGroup g =
      info.enableState == kThemeTrackDisabled ? QPalette::Disabled : QPalette::Active;
  const bool horiz = horizontal(info);
  const QRectF bar = track.adjusted(0.5, 0.5, -0.5, -0.5);
  const QPainterPath shape = rounded(bar, 3);
  p.fillPath(shape, role(g, QPalette::Base));
  const bool indeterminate = info.kind == kThemeIndeterminateBarMedium ||
                             info.kind == kThemeIndeterminateBarSmall ||
                             info.kind == kThemeIndeterminateBarMini;
  const QColor fill =
      role(g, info.kind == kThemeRelevanceBar ? QPalette::Dark : QPalette::Highlight);
  p.save();
  // Cuts both the stripes and the filled part to the rounded ends. It is undone before the frame,
  // which would otherwise lose the outer half of its line.
  p.setClipPath(shape);
  if (indeterminate) {
    // Slanted stripes over the whole bar.
    p.setPen(QPen(fill, 4));
    // Each stripe rises to the right by the height of the bar, so the first starts one height
    // before the left edge to cover the corner. A bar 100 by 12 gets stripes from -12 to 108 in
    // steps of 12. The value plays no part.
    const qreal span = bar.width() + bar.height();
    for (qreal x = -bar.height(); x < span; x += 12)
      p.drawLine(QPointF(bar.left() + x, bar.bottom()),
                 QPointF(bar.left() + x + bar.height(), bar.top()));
  } else {
    // A horizontal bar fills from the left and a vertical one from the bottom up. Vertical sliders
    // and scroll bars, by contrast, count from the top down.
    QRectF done = bar;
    if (horiz)
      done.setWidth(bar.width() * fractionOf(info));
    else
      done.setTop(bar.bottom() - bar.height() * fractionOf(info));
    p.fillRect(done, fill);
  }
  p.restore();
  strokeShape(p, shape, role(g, QPalette::Mid));
}

void drawScrollTrack(QPainter& p, const HIThemeTrackDrawInfo& info, const QRectF& track) {
  const QPalette::ColorGroup g =
      info.enableState == kThemeTrackDisabled ? QPalette::Disabled : QPalette::Active;
  const bool horiz = horizontal(info);
  p.fillRect(track, role(g, QPalette::Window).darker(106));
  // An empty range has nothing to scroll, so the trough stays without a thumb even when one is
  // asked for.
  if (!(info.attributes & kThemeTrackShowThumb) || info.max <= info.min)
    return;
  const qreal along = horiz ? track.width() : track.height();
  // A quarter of the track, but at least 16: a track of 200 gets a thumb of 50 that moves over the
  // remaining 150, and below 64 the minimum applies.
  const qreal length = std::max<qreal>(16, along / 4);
  const qreal offset = (along - length) * fractionOf(info);
  QRectF thumb = horiz ? QRectF(track.left() + offset, track.top() + 2, length, track.height() - 4)
                       : QRectF(track.left() + 2, track.top() + offset, track.width() - 4, length);
  p.fillPath(rounded(thumb, 4), role(g, QPalette::Mid));
}

} // namespace

OSStatus HIThemeDrawButton(const HIRect* bounds, const HIThemeButtonDrawInfo* info,
                           CGContextRef context, HIThemeOrientation orientation,
                           HIRect* outLabelRect) {
  if (!bounds || !info || !context)
    return -50;
  // Records the rectangle as the caller gave it, before the shift below.
  CGContextRecord(context, "HIThemeDrawButton",
                  {bounds->origin.x, bounds->origin.y, bounds->size.width, bounds->size.height,
                   double(info->state), double(info->kind), double(info->value),
                   double(info->adornment), double(orientation)});
  QRectF r = rectOf(*bounds);
  // These faces sit two pixels below the rectangle the caller lifts for them.
  if (info->kind == kThemeRoundButton || info->kind == kThemeLargeRoundButton ||
      info->kind == kThemeLightFlatButton)
    r.translate(0, 2);
  // Filled in before the test for an empty rectangle, so a caller gets a label area even when
  // nothing is drawn. It follows the shifted face: 80 by 20 at the origin gives x 4, y 2, 72 by
  // 16. Tiny buttons give size 0, not a negative one.
  if (outLabelRect)
    *outLabelRect = CGRect{
        {float(r.x() + 4), float(r.y() + 2)},
        {float(std::max<qreal>(0, r.width() - 8)), float(std::max<qreal>(0, r.height() - 4))}};
  if (r.isEmpty())
    return 0;
  const HIThemeButtonDrawInfo drawn = *info;
  paintInto(context, r, [&](QPainter& p) { drawButtonKind(p, r, drawn); });
  return 0;
}

OSStatus HIThemeDrawSegment(const HIRect* bounds, const HIThemeSegmentDrawInfo* info,
                            CGContextRef context, HIThemeOrientation orientation) {
  if (!bounds || !info || !context)
    return -50;
  CGContextRecord(context, "HIThemeDrawSegment",
                  {bounds->origin.x, bounds->origin.y, bounds->size.width, bounds->size.height,
                   double(info->state), double(info->value), double(info->size), double(info->kind),
                   double(info->position), double(info->adornment), double(orientation)});
  const QRectF r = rectOf(*bounds);
  if (r.isEmpty())
    return 0;
  const HIThemeSegmentDrawInfo s = *info;
  paintInto(context, r, [&](QPainter& p) {
    const QPalette::ColorGroup g = groupFor(s.state);
    const QRectF face = r.adjusted(0.5, 0.5, -0.5, -0.5);
    const qreal radius = s.size == kHIThemeSegmentSizeNormal ? 4 : 3;
    // Round the outer corners only: the first segment's left, the last one's right.
    const bool roundLeft =
        s.position == kHIThemeSegmentPositionFirst || s.position == kHIThemeSegmentPositionOnly;
    const bool roundRight =
        s.position == kHIThemeSegmentPositionLast || s.position == kHIThemeSegmentPositionOnly;
    // Starts with all four corners round and then adds a square-cornered half on every side that
    // meets a neighbour. A middle segment gets both halves and becomes a plain rectangle.
    QPainterPath shape = rounded(face, radius);
    QPainterPath square;
    if (!roundLeft)
      square.addRect(QRectF(face.left(), face.top(), face.width() / 2, face.height()));
    if (!roundRight)
      square.addRect(QRectF(face.center().x(), face.top(), face.width() / 2, face.height()));
    // Merges the overlapping outlines into one; otherwise the edges of the added halves would be
    // stroked across the face.
    shape = shape.united(square).simplified();
    const bool pressed = s.state == kThemeStatePressedUp || s.state == kThemeStatePressedDown;
    if (s.kind == kHIThemeSegmentKindTextured) {
      QColor fill = role(g, s.value == kThemeButtonOn ? QPalette::Dark : QPalette::Mid);
      if (pressed)
        fill = fill.darker(120);
      p.fillPath(shape, fill);
    } else {
      fillFace(p, shape, face, s.state, s.value == kThemeButtonOn);
    }
    // The frame's inner sides are left to the separators.
    p.save();
    // Cuts off the 1-pixel column at each inner side, so a middle segment keeps only its top and
    // bottom lines. Two neighbours would otherwise each draw a line at their common edge.
    QRectF frameClip = r.adjusted(0, -1, 0, 1);
    if (!roundLeft)
      frameClip.setLeft(r.left() + 1);
    if (!roundRight)
      frameClip.setRight(r.right() - 1);
    p.setClipRect(frameClip);
    strokeShape(p, shape, frameColor(s.state));
    p.restore();
    // Drawn after the clip is undone, because it lies in the column that the clip removes. It
    // belongs to the right edge of this segment, so the next one need not draw it again.
    if (s.adornment & kThemeAdornmentTrailingSeparator) {
      p.setPen(QPen(frameColor(s.state), 1));
      p.drawLine(QPointF(face.right(), face.top()), QPointF(face.right(), face.bottom()));
    }
    if (s.adornment & kThemeAdornmentFocus)
      strokeShape(p, rounded(face.adjusted(1.5, 1.5, -1.5, -1.5), radius),
                  role(QPalette::Active, QPalette::Highlight), 2);
  });
  return 0;
}

OSStatus HIThemeDrawTrack(const HIThemeTrackDrawInfo* info, const HIRect* ghostRect,
                          CGContextRef context, HIThemeOrientation orientation) {
  if (!info || !context)
    return -50;
  // No ghost is expressed as a rectangle of zero size, which drawSliderTrack recognises by its
  // being empty. The other kinds of track ignore it.
  const HIRect ghost = ghostRect ? *ghostRect : HIRect{};
  CGContextRecord(context, "HIThemeDrawTrack",
                  {double(info->kind), info->bounds.origin.x, info->bounds.origin.y,
                   info->bounds.size.width, info->bounds.size.height, double(info->min),
                   double(info->max), double(info->value), double(info->attributes),
                   double(info->enableState), double(info->thumbDir), double(info->pressState),
                   ghost.origin.x, ghost.origin.y, ghost.size.width, ghost.size.height,
                   double(orientation)});
  const QRectF track = rectOf(info->bounds);
  if (track.isEmpty())
    return 0;
  const HIThemeTrackDrawInfo t = *info;
  const QRectF g = rectOf(ghost);
  paintInto(context, track, [&](QPainter& p) {
    if (isSlider(t.kind))
      drawSliderTrack(p, t, track, g);
    else if (t.kind == kThemeScrollBarMedium || t.kind == kThemeScrollBarSmall ||
             t.kind == kThemeScrollBarMini)
      drawScrollTrack(p, t, track);
    else
      drawBarTrack(p, t, track);
  });
  return 0;
}

OSStatus HIThemeDrawTrackTickMarks(const HIThemeTrackDrawInfo* info, UInt32 numTicks,
                                   CGContextRef context, HIThemeOrientation orientation) {
  if (!info || !context)
    return -50;
  CGContextRecord(context, "HIThemeDrawTrackTickMarks",
                  {double(info->kind), info->bounds.origin.x, info->bounds.origin.y,
                   info->bounds.size.width, info->bounds.size.height, double(info->min),
                   double(info->max), double(info->value), double(info->attributes),
                   double(info->enableState), double(info->thumbDir), double(numTicks),
                   double(orientation)});
  const QRectF track = rectOf(info->bounds);
  if (track.isEmpty() || numTicks == 0)
    return 0;
  const HIThemeTrackDrawInfo t = *info;
  paintInto(context, track, [&](QPainter& p) {
    const QPalette::ColorGroup g =
        t.enableState == kThemeTrackDisabled ? QPalette::Disabled : QPalette::Active;
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(role(g, QPalette::Dark), 1));
    const bool horiz = horizontal(t);
    const qreal length = ThemeThumbLengthFor(t.kind);
    const qreal along = horiz ? track.width() : track.height();
    // Must be computed as in drawSliderTrack, or the marks would no longer stand under the thumb's
    // centre.
    const qreal travel = std::max<qreal>(0, along - length);
    // Marks on the side the thumb points to; below (or right) for a plain thumb.
    const bool before = t.thumbDir == kThemeThumbUpward;
    for (UInt32 i = 0; i < numTicks; ++i) {
      // The first and last marks stand at the thumb's centre for the minimum and the maximum. With
      // length 15, travel 100 and 5 ticks the places are 7, 32, 57, 82 and 107. A single tick is
      // placed at the minimum, which also avoids dividing by zero.
      const qreal at = std::floor(length / 2 + (numTicks > 1 ? travel * i / (numTicks - 1) : 0));
      if (horiz) {
        const qreal x = track.left() + at + 0.5;
        const qreal y0 = before ? track.top() : track.bottom() - 4;
        p.drawLine(QPointF(x, y0), QPointF(x, y0 + 3));
      } else {
        const qreal y = track.top() + at + 0.5;
        const qreal x0 = before ? track.left() : track.right() - 4;
        p.drawLine(QPointF(x0, y), QPointF(x0 + 3, y));
      }
    }
  });
  return 0;
}

OSStatus HIThemeDrawPaneSplitter(const HIRect* bounds, const HIThemeSplitterDrawInfo* info,
                                 CGContextRef context, HIThemeOrientation orientation) {
  if (!bounds || !info || !context)
    return -50;
  CGContextRecord(context, "HIThemeDrawPaneSplitter",
                  {bounds->origin.x, bounds->origin.y, bounds->size.width, bounds->size.height,
                   double(info->state), double(info->adornment), double(orientation)});
  const QRectF r = rectOf(*bounds);
  if (r.isEmpty())
    return 0;
  const ThemeDrawState state = info->state;
  paintInto(context, r, [&](QPainter& p) {
    const QPalette::ColorGroup g = groupFor(state);
    p.fillRect(r, role(g, QPalette::Window));
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(role(g, QPalette::Mid), 1));
    // The splitter's direction follows from its shape, since the call does not carry it; a square
    // counts as vertical. The two lines run along the longer sides.
    const bool vertical = r.height() >= r.width();
    const QRectF in = r.adjusted(0.5, 0.5, -0.5, -0.5);
    if (vertical) {
      p.drawLine(in.topLeft(), in.bottomLeft());
      p.drawLine(in.topRight(), in.bottomRight());
    } else {
      p.drawLine(in.topLeft(), in.topRight());
      p.drawLine(in.bottomLeft(), in.bottomRight());
    }
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    p.setBrush(role(g, QPalette::Dark));
    // The grip is at most 4 across and stays clear of both edge lines: a thickness of 5 gives 3,
    // and at 2 or less it is left out.
    const qreal d = std::min<qreal>(4, std::min(r.width(), r.height()) - 2);
    if (d > 0)
      p.drawEllipse(r.center(), d / 2, d / 2);
  });
  return 0;
}

OSStatus HIThemeDrawFocusRect(const HIRect* rect, Boolean hasFocus, CGContextRef context,
                              HIThemeOrientation orientation) {
  if (!rect || !context)
    return -50;
  CGContextRecord(context, "HIThemeDrawFocusRect",
                  {rect->origin.x, rect->origin.y, rect->size.width, rect->size.height,
                   double(hasFocus), double(orientation)});
  const QRectF r = rectOf(*rect);
  // Without focus nothing is erased; the caller has to repaint what lies under an old ring.
  if (!hasFocus || r.isEmpty())
    return 0;
  // The area is widened because the ring lies outside the rectangle: its path is 1.5 out and the
  // pen 3 wide, so it covers the band from the edge to 3 beyond.
  paintInto(context, r.adjusted(-3, -3, 3, 3), [&](QPainter& p) {
    QColor ring = role(QPalette::Active, QPalette::Highlight);
    ring.setAlpha(170);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(ring, 3));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(r.adjusted(-1.5, -1.5, 1.5, 1.5), 3, 3);
  });
  return 0;
}

OSStatus GetThemeMetric(ThemeMetric metric, SInt32* outMetric) {
  const auto* e = std::find_if(std::begin(kMetrics), std::end(kMetrics),
                               [&](const MetricEntry& m) { return m.metric == metric; });
  // An unknown metric gives -50 and leaves the caller's value untouched.
  if (e == std::end(kMetrics) || !outMetric)
    return -50;
  *outMetric = e->pixels;
  return 0;
}

SInt32 ThemeThumbLengthFor(ThemeTrackKind kind) {
  // The default serves the medium slider and every other kind, giving 15; small sliders get 12 and
  // mini ones 10.
  ThemeMetric metric = 131;
  if (kind == kThemeSliderSmall)
    metric = 43;
  else if (kind == kThemeSliderMini)
    metric = 93;
  SInt32 v = 0;
  GetThemeMetric(metric, &v);
  return v;
}
