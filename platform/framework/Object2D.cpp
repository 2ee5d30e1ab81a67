#include "platform/framework/Object2D.h"

#include <QColor>
#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "platform/framework/Graphics.h"

namespace {

QColor WithOpacity(const Color& c, double opacity) {
  QColor q = c.ToQColor();
  const double o = std::isfinite(opacity) ? std::clamp(opacity, 0.0, 100.0) : 100.0;
  q.setAlphaF(q.alphaF() * o / 100.0);
  return q;
}

bool Finite(const QTransform& t) {
  return std::isfinite(t.m11()) && std::isfinite(t.m12()) && std::isfinite(t.m21()) &&
         std::isfinite(t.m22()) && std::isfinite(t.dx()) && std::isfinite(t.dy());
}

} // namespace

QTransform Object2D::Placement(const QTransform& parent) const {
  QTransform t = parent;
  t.rotateRadians(Rotation);
  t.scale(Scale, Scale);
  return t;
}

void Object2D::PaintPath(QPainter& painter, const QTransform& parent, QPainterPath path,
                         bool oldRenderer, bool antiAlias, bool fill) const {
  const QTransform t = Placement(parent);
  // A zero scale has no area, and nothing that is not a number can be drawn.
  if (!Finite(t) || t.determinant() == 0)
    return;
  painter.save();
  painter.setTransform(t);
  painter.setRenderHint(QPainter::Antialiasing, antiAlias && !oldRenderer);
  path.setFillRule(oldRenderer ? Qt::OddEvenFill : Qt::WindingFill);
  if (fill && Fill > 0)
    painter.fillPath(path, WithOpacity(FillColor, Fill));
  if (Border > 0 && BorderWidth > 0) {
    QPen pen(WithOpacity(BorderColor, Border));
    pen.setWidthF(BorderWidth);
    pen.setCapStyle(Qt::FlatCap);
    painter.strokePath(path, pen);
  }
  painter.restore();
}

Object2DRef Group2D::Item(int index) const {
  if (index < 0 || index >= Count())
    return nullptr;
  return items_[static_cast<size_t>(index)];
}

Object2DRef Group2D::Clone() const {
  auto copy = std::make_shared<Group2D>(*this);
  for (Object2DRef& item : copy->items_)
    if (item)
      item = item->Clone();
  return copy;
}

void Group2D::Paint(QPainter& painter, const QTransform& parent, bool oldRenderer,
                    bool antiAlias) const {
  const QTransform t = Placement(parent);
  for (const Object2DRef& item : items_)
    if (item)
      item->Paint(painter, t, oldRenderer, antiAlias);
}

Object2DRef CurveShape::Clone() const {
  return std::make_shared<CurveShape>(*this);
}

void CurveShape::Paint(QPainter& painter, const QTransform& parent, bool oldRenderer,
                       bool antiAlias) const {
  QPainterPath path(QPointF(X, Y));
  if (Order == 1)
    path.quadTo(ControlX[0], ControlY[0], X2, Y2);
  else if (Order == 2)
    path.cubicTo(ControlX[0], ControlY[0], ControlX[1], ControlY[1], X2, Y2);
  else
    path.lineTo(X2, Y2);
  PaintPath(painter, parent, path, oldRenderer, antiAlias, false);
}

void FigureShape::AddLine(float x1, float y1, float x2, float y2) {
  segments_.push_back({0, x1, y1, x2, y2, 0, 0, 0, 0});
}

void FigureShape::AddQuad(float x1, float y1, float x2, float y2, float cx, float cy) {
  segments_.push_back({1, x1, y1, x2, y2, cx, cy, 0, 0});
}

void FigureShape::AddCubic(float x1, float y1, float x2, float y2, float cx1, float cy1, float cx2,
                           float cy2) {
  segments_.push_back({2, x1, y1, x2, y2, cx1, cy1, cx2, cy2});
}

QPainterPath FigureShape::Outline() const {
  QPainterPath path;
  if (segments_.empty())
    return path;
  const double ox = X, oy = Y;
  path.moveTo(segments_.front().x1 + ox, segments_.front().y1 + oy);
  for (const Segment& s : segments_) {
    const QPointF start(s.x1 + ox, s.y1 + oy), end(s.x2 + ox, s.y2 + oy);
    if (path.currentPosition() != start)
      path.lineTo(start);
    if (s.order == 1)
      path.quadTo(QPointF(s.cx1 + ox, s.cy1 + oy), end);
    else if (s.order == 2)
      path.cubicTo(QPointF(s.cx1 + ox, s.cy1 + oy), QPointF(s.cx2 + ox, s.cy2 + oy), end);
    else
      path.lineTo(end);
  }
  path.closeSubpath();
  return path;
}

Object2DRef FigureShape::Clone() const {
  return std::make_shared<FigureShape>(*this);
}

void FigureShape::Paint(QPainter& painter, const QTransform& parent, bool oldRenderer,
                        bool antiAlias) const {
  PaintPath(painter, parent, Outline(), oldRenderer, antiAlias, true);
}

Object2DRef OvalShape::Clone() const {
  return std::make_shared<OvalShape>(*this);
}

void OvalShape::Paint(QPainter& painter, const QTransform& parent, bool oldRenderer,
                      bool antiAlias) const {
  if (!(Width > 0) || !(Height > 0))
    return;
  QPainterPath path;
  path.addEllipse(QRectF(X, Y, Width, Height));
  PaintPath(painter, parent, path, oldRenderer, antiAlias, true);
}

Object2DRef RectShape::Clone() const {
  return std::make_shared<RectShape>(*this);
}

void RectShape::Paint(QPainter& painter, const QTransform& parent, bool oldRenderer,
                      bool antiAlias) const {
  if (!(Width > 0) || !(Height > 0))
    return;
  QPainterPath path;
  path.addRect(QRectF(X, Y, Width, Height));
  PaintPath(painter, parent, path, oldRenderer, antiAlias, true);
}

Object2DRef RoundRectShape::Clone() const {
  return std::make_shared<RoundRectShape>(*this);
}

void RoundRectShape::Paint(QPainter& painter, const QTransform& parent, bool oldRenderer,
                           bool antiAlias) const {
  if (!(Width > 0) || !(Height > 0))
    return;
  const double rx = std::isfinite(CornerWidth) ? std::clamp(CornerWidth / 2, 0.0, Width / 2) : 0;
  const double ry = std::isfinite(CornerHeight) ? std::clamp(CornerHeight / 2, 0.0, Height / 2) : 0;
  QPainterPath path;
  path.addRoundedRect(QRectF(X, Y, Width, Height), rx, ry);
  PaintPath(painter, parent, path, oldRenderer, antiAlias, true);
}

Object2DRef StringShape::Clone() const {
  return std::make_shared<StringShape>(*this);
}

void StringShape::Paint(QPainter& painter, const QTransform& parent, bool oldRenderer,
                        bool antiAlias) const {
  const QTransform t = Placement(parent);
  if (Text.empty() || !Finite(t) || t.determinant() == 0 || !(Fill > 0))
    return;
  const bool smooth = antiAlias && !oldRenderer;
  QFont font = Graphics::FontFor(TextFont, TextSize, Bold, Italic, false);
  if (!smooth)
    font.setStyleStrategy(QFont::NoAntialias);
  const QString text = QString::fromUtf8(Text.data(), static_cast<int>(Text.size()));
  const double width = QFontMetricsF(font).horizontalAdvance(text);
  painter.save();
  painter.setTransform(t);
  painter.setRenderHint(QPainter::TextAntialiasing, smooth);
  painter.setFont(font);
  painter.setPen(WithOpacity(FillColor, Fill));
  painter.drawText(QPointF(X - width / 2, Y), text);
  painter.restore();
}
