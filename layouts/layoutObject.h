// The root of everything placed on a layout page: a box in fractions of the
// page (left and width of its width, top and height of its height) with the
// colours, outline, turn and editor marks the object kinds draw with.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/framework/Color.h"
#include "platform/framework/Object.h"

class Graphics;
class layoutObject;
using layoutObjectRef = std::shared_ptr<layoutObject>;

class layoutObject : public Object {
public:
  float Left = 0;
  float Top = 0;
  float Width = 0;
  float Height = 0;
  // Fill of a rectangle or oval; colour of a text.
  Color FillColor;
  // Outline of a rectangle, oval or image slot.
  Color LineColor;
  // Points of the paper for rectangles and ovals; a fraction of the page
  // width for image slots.
  float LineThickness = 0;
  // Whole degrees, clockwise on the page.
  int32_t Rotation = 0;
  // As read from the layout file; drawing does not use it.
  float Alpha = 0;
  // Marks of the layouts editor, drawn by image slots only.
  bool Selected = false;
  bool DragItemHovering = false;

  // Draws the object into g (raises DrawSelf), whose pixels per point of
  // the paper turn the sizes given in points (text sizes, outlines) into
  // pixels, so that they keep their proportion to the page.
  virtual void Draw(Graphics& g, double pixelsPerPoint);
  // A copy of the object, of its own class.
  virtual layoutObjectRef Clone() const { return std::make_shared<layoutObject>(*this); }

protected:
  // A kind that does not handle it draws nothing.
  virtual void DrawSelf(Graphics& g, double pixelsPerPoint);
};
