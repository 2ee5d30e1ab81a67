// The framework's ImageWell: a sunken well that shows a picture centred at
// its own size. A press on it is reported as MouseDown and not taken (no
// drag follows). GUI thread only.
#pragma once

#include "platform/framework/Picture.h"
#include "platform/framework/RectControl.h"

class ImageWell : public RectControl {
  Q_OBJECT
public:
  explicit ImageWell(QWidget* parent = nullptr);

  PictureRef Image() const { return image_; }
  // Nil leaves the well empty; repaints.
  void Image(const PictureRef& picture);

Q_SIGNALS:
  // A press at (x, y) in the well's coordinates.
  void MouseDown(int x, int y);

protected:
  void Event_Paint(::Graphics& g) override;
  bool Event_MouseDown(int x, int y) override;

private:
  PictureRef image_;
};
