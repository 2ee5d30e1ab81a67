// The framework's vector shapes, drawn with Graphics::DrawObject. A shape's
// coordinates are in its own units around its origin, x right and y down;
// Rotation (radians, clockwise on the picture) and Scale turn and size the
// shape about that origin, and DrawObject puts the origin at a pixel.
#pragma once

#include <QPainterPath>
#include <QTransform>
#include <memory>
#include <vector>

#include <string>

#include "platform/framework/Color.h"
#include "platform/framework/Object.h"

class QPainter;
class Object2D;
using Object2DRef = std::shared_ptr<Object2D>;

class Object2D : public Object {
public:
  double X = 0;
  double Y = 0;
  double Rotation = 0;
  double Scale = 1;
  Color FillColor;
  // Opacity of the fill and of the outline, 0 to 100.
  double Fill = 100;
  Color BorderColor;
  double Border = 0;
  double BorderWidth = 1;

  // A deep copy, so that a prototype can be coloured and placed per draw.
  virtual Object2DRef Clone() const = 0;
  // Draws the shape through parent (the transform of its container). The old
  // renderer fills without anti-aliasing and by the even-odd rule.
  virtual void Paint(QPainter& painter, const QTransform& parent, bool oldRenderer,
                     bool antiAlias) const = 0;

protected:
  QTransform Placement(const QTransform& parent) const;
  // Fills and outlines path in the shape's colours.
  void PaintPath(QPainter& painter, const QTransform& parent, QPainterPath path, bool oldRenderer,
                 bool antiAlias, bool fill) const;
};

// Shapes drawn together, in the order appended, under one rotation and scale.
class Group2D : public Object2D {
public:
  static std::shared_ptr<Group2D> Create() { return std::make_shared<Group2D>(); }
  void Append(const Object2DRef& shape) { items_.push_back(shape); }
  int Count() const { return static_cast<int>(items_.size()); }
  // 0-based; nil outside 0..Count-1.
  Object2DRef Item(int index) const;

  Object2DRef Clone() const override;
  void Paint(QPainter& painter, const QTransform& parent, bool oldRenderer,
             bool antiAlias) const override;

private:
  std::vector<Object2DRef> items_;
};

// A line from (X, Y) to (X2, Y2), or a curve through one or two control points.
class CurveShape : public Object2D {
public:
  CurveShape() { Border = 100; }
  static std::shared_ptr<CurveShape> Create() { return std::make_shared<CurveShape>(); }
  double X2 = 0;
  double Y2 = 0;
  // 0 straight, 1 quadratic (control point 0), 2 cubic (control points 0 and 1).
  int Order = 0;
  double ControlX[2] = {0, 0};
  double ControlY[2] = {0, 0};

  Object2DRef Clone() const override;
  void Paint(QPainter& painter, const QTransform& parent, bool oldRenderer,
             bool antiAlias) const override;
};

// A filled outline of segments, offset by (X, Y). The outline runs through the
// segments in order, straight from the end of one to the start of the next
// where they differ, and from the end of the last back to the start.
class FigureShape : public Object2D {
public:
  static std::shared_ptr<FigureShape> Create() { return std::make_shared<FigureShape>(); }
  void AddLine(float x1, float y1, float x2, float y2);
  // Control point (cx, cy).
  void AddQuad(float x1, float y1, float x2, float y2, float cx, float cy);
  // Control points (cx1, cy1) and (cx2, cy2).
  void AddCubic(float x1, float y1, float x2, float y2, float cx1, float cy1, float cx2, float cy2);
  int SegmentCount() const { return static_cast<int>(segments_.size()); }
  // The outline in the figure's own units.
  QPainterPath Outline() const;

  Object2DRef Clone() const override;
  void Paint(QPainter& painter, const QTransform& parent, bool oldRenderer,
             bool antiAlias) const override;

private:
  struct Segment {
    int order; // 0 line, 1 quadratic, 2 cubic
    float x1, y1, x2, y2, cx1, cy1, cx2, cy2;
  };
  std::vector<Segment> segments_;
};

// The ellipse inscribed in the rectangle (X, Y, Width, Height).
class OvalShape : public Object2D {
public:
  static std::shared_ptr<OvalShape> Create() { return std::make_shared<OvalShape>(); }
  double Width = 0;
  double Height = 0;

  Object2DRef Clone() const override;
  void Paint(QPainter& painter, const QTransform& parent, bool oldRenderer,
             bool antiAlias) const override;
};

// The rectangle (X, Y, Width, Height), outlined opaquely unless Border says otherwise.
class RectShape : public Object2D {
public:
  RectShape() { Border = 100; }
  static std::shared_ptr<RectShape> Create() { return std::make_shared<RectShape>(); }
  double Width = 0;
  double Height = 0;

  Object2DRef Clone() const override;
  void Paint(QPainter& painter, const QTransform& parent, bool oldRenderer,
             bool antiAlias) const override;
};

// The rectangle (X, Y, Width, Height) with corners rounded by ellipses of
// CornerWidth by CornerHeight.
class RoundRectShape : public RectShape {
public:
  static std::shared_ptr<RoundRectShape> Create() { return std::make_shared<RoundRectShape>(); }
  double CornerWidth = 0;
  double CornerHeight = 0;

  Object2DRef Clone() const override;
  void Paint(QPainter& painter, const QTransform& parent, bool oldRenderer,
             bool antiAlias) const override;
};

// One line of text in FillColor whose horizontal centre and baseline lie at
// (X, Y), in the font Graphics maps TextFont to.
class StringShape : public Object2D {
public:
  static std::shared_ptr<StringShape> Create() { return std::make_shared<StringShape>(); }
  std::string Text;
  std::string TextFont = "System";
  double TextSize = 0; // 0: the system size
  bool Bold = false;
  bool Italic = false;

  Object2DRef Clone() const override;
  void Paint(QPainter& painter, const QTransform& parent, bool oldRenderer,
             bool antiAlias) const override;
};
