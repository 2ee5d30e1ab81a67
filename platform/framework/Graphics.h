// The framework's drawing context over a picture (or over a painter that a
// widget's paint event opened). Coordinates are top-left, y downwards; a
// FillRect(x, y, w, h) covers exactly the pixels x..x+w-1, y..y+h-1.
#pragma once

#include <QFont>
#include <QPainter>
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/framework/Color.h"
#include "platform/framework/Picture.h"

class Object2D;

// One drawing call of a context, as a test's recorder sees it.
struct GraphicsCall {
  std::string call;         // the method's name ("DrawRect", "DrawObject", ...)
  std::vector<double> args; // its numbers in argument order (DrawPicture adds the picture's size)
  std::string text;         // the text of DrawString
  std::shared_ptr<Object2D> shape; // a copy of DrawObject's shape
  // The context's state at the call.
  Color ForeColor;
  double PenWidth = 1;
  double PenHeight = 1;
  std::string TextFont;
  double TextSize = 0;
  bool Bold = false;
  bool UseOldRenderer = false;
};

class Graphics {
public:
  // A context that draws into picture; the painter opens on first use.
  explicit Graphics(Picture& picture);
  // A context over a painter that its owner keeps open; width and height are
  // the drawable area in points. Paged says it stands in for a paged device
  // (a printer) whatever the painter draws on.
  Graphics(QPainter& painter, int width, int height, bool paged = false);
  ~Graphics();
  Graphics(const Graphics&) = delete;
  Graphics& operator=(const Graphics&) = delete;

  int Width() const { return width_; }
  int Height() const { return height_; }

  // State.
  Color ForeColor;
  double PenWidth = 1;
  double PenHeight = 1;
  std::string TextFont = "System";
  double TextSize = 0; // 0: the system size
  bool Bold = false;
  bool Italic = false;
  bool Underline = false;
  bool AntiAlias = true;
  // The older renderer: shapes and text without anti-aliasing, vector shapes
  // filled by the even-odd rule, pictures scaled without smoothing.
  bool UseOldRenderer = false;
  // 0 opaque to 100 invisible, applied on top of the colour's own alpha.
  double Transparency = 0;

  // Shapes.
  void FillRect(double x, double y, double w, double h);
  void DrawRect(double x, double y, double w, double h);
  void ClearRect(double x, double y, double w, double h);
  void FillOval(double x, double y, double w, double h);
  void DrawOval(double x, double y, double w, double h);
  void FillRoundRect(double x, double y, double w, double h, double arcW, double arcH);
  void DrawRoundRect(double x, double y, double w, double h, double arcW, double arcH);
  void DrawLine(double x1, double y1, double x2, double y2);
  // points holds x1, y1, x2, y2, ... (0-based).
  void FillPolygon(const std::vector<double>& points);
  void DrawPolygon(const std::vector<double>& points);

  // Text: y is the baseline of the first line; a wrap width above 0 wraps at
  // word boundaries as Qt lays text out in a box of that width.
  void DrawString(const std::string& text, double x, double y, double wrapWidth = 0);
  double StringWidth(const std::string& text);
  double StringHeight(const std::string& text, double wrapWidth);
  double TextHeight();
  double TextAscent();
  QFont font() const;
  // The font a framework font name stands for: "System" and "SmallSystem" the
  // system font, the other platform's common names their nearest installed
  // families, any other name itself. Sizes are points at 72 dpi (0: the system size).
  static QFont FontFor(const std::string& name, double size, bool bold, bool italic,
                       bool underline);

  // Pictures: the source rectangle (sw, sh < 0 take the rest of the source)
  // scaled into the destination (dw, dh < 0 take the source size), smoothed
  // unless the older renderer is on. A source with a mask composites through it.
  void DrawPicture(const Picture& p, double x, double y, double dw = -1, double dh = -1,
                   double sx = 0, double sy = 0, double sw = -1, double sh = -1);

  // A vector shape with its origin at (x, y), over what is there.
  void DrawObject(const Object2D& shape, double x, double y);

  // Finishes a printed page so that the next drawing goes on a new one; nothing
  // on a context that draws into a picture or onto a screen.
  void NextPage();
  // Whether the context draws a printer's pages (a picture or a screen does not).
  bool Paged() const;

  // For tests: every drawing call is reported here before it draws.
  std::function<void(const GraphicsCall&)> recorder;
  // For tests: called with each new context over a picture, on the thread
  // that makes it, before it draws (to give it a recorder); nil stops.
  static void SetPictureContextObserverForTesting(std::function<void(Graphics&)> observer);

  // One pixel.
  Color Pixel(int x, int y);
  void Pixel(int x, int y, const Color& c);

  // A context drawing into a rectangle of this one, in the rectangle's own
  // coordinates and clipped to it. It must not outlive this context.
  std::unique_ptr<Graphics> Clip(double x, double y, double w, double h);

  struct ClipTag {};
  Graphics(ClipTag, Graphics& parent, QPointF origin, QRectF clip);

  // The painter, opened on demand; what the system handle of the context is here.
  QPainter* Handle();
  // Where this context's (0, 0) lies on the painter's device.
  QPointF DeviceOrigin() const { return origin_; }
  // Ends the painter of a picture context so that its pixels can be read.
  void end();

private:
  friend class Picture;
  QPainter& painter();
  void applyPen(QPainter& p);
  void applyBrush(QPainter& p);
  QColor drawColor() const;
  // DrawPicture's plain copy; false when the painter must draw.
  bool copyOpaque(const Picture& pic, double x, double y, double dw, double dh, double sx,
                  double sy, double sw, double sh);
  void record(const char* call, std::vector<double> args, const std::string& text = {},
              const Object2D* shape = nullptr);

  Picture* picture_ = nullptr;
  std::unique_ptr<QPainter> own_;
  // Whether own_ is open, for readers of the picture on other threads.
  std::atomic<bool> painting_{false};
  QPainter* external_ = nullptr;
  bool paged_ = false;
  Graphics* parent_ = nullptr; // set for a Clip context
  QPointF origin_;
  QRectF clip_;
  int width_;
  int height_;
};
