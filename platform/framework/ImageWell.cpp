/*
 * Paints a base-coloured well with a sunken edge and the picture over it, and passes presses on as
 * a signal.
 */
#include "platform/framework/ImageWell.h"

ImageWell::ImageWell(QWidget* parent) : RectControl(parent) {}

void ImageWell::Image(const PictureRef& picture) {
  image_ = picture;
  Invalidate();
}

void ImageWell::Event_Paint(::Graphics& g) {
  const QPalette& colours = palette();
  g.ForeColor = Color::FromQColor(colours.color(QPalette::Base));
  g.FillRect(0, 0, Width(), Height());
  // Dark along the top and left, light along the bottom and right: sunken.
  g.ForeColor = Color::FromQColor(colours.color(QPalette::Dark));
  g.DrawLine(0, 0, Width() - 1, 0);
  g.DrawLine(0, 0, 0, Height() - 1);
  g.ForeColor = Color::FromQColor(colours.color(QPalette::Light));
  // Starting at 1 leaves the corner pixels shared with the dark edges dark.
  g.DrawLine(1, Height() - 1, Width() - 1, Height() - 1);
  g.DrawLine(Width() - 1, 1, Width() - 1, Height() - 1);
  // A 40-pixel picture in a 100-pixel well starts at 30, a 140-pixel one at -20.
  if (image_)
    g.DrawPicture(*image_, (Width() - image_->Width()) / 2, (Height() - image_->Height()) / 2);
}

bool ImageWell::Event_MouseDown(int x, int y) {
  Q_EMIT MouseDown(x, y);
  return false;
}
