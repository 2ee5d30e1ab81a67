// The caption shapes drawn behind a text box: speech and thought balloons and
// plain frames, every size a fraction of the rectangle.
#include "graphics/CoreGraphics.h"
#include "platform/framework/Text.h"
#include "text/ScaleableTextObject.h"

namespace {

// The values are the shape argument itself, one less than the Caption field: a Caption of 1 draws
// kSpeech, 7 draws kRoundedSquare.
enum : int32_t {
  kSpeech = 0,
  kOvalSpeech,
  kOvalThought,
  kThought,
  kSquare,
  kOval,
  kRoundedSquare,
};

constexpr int32_t kFillAndStroke = 3;

} // namespace

void ScaleableTextObject::DrawCaption(AdvancedGraphics& g, int32_t x, int32_t y, int32_t width,
                                      int32_t height, int32_t shape) {
  using CoreGraphics::CGRectMake;
  const double X = x, Y = y, W = width, H = height;
  auto f = [](double v) { return static_cast<float>(v); };
  auto oval = [&](double ox, double oy, double ow, double oh) {
    g.DrawOval(CGRectMake(f(ox), f(oy), f(ow), f(oh)), kFillAndStroke);
  };

  // Colours and pen are set on g whatever the shape and are not put back here, so later drawing on
  // g has to set its own.
  g.SetFillColor(Color(255, 255, 255), 1);
  g.SetStrokeColor(Color(0, 0, 0), 1);
  // The outline grows with the box: a height of 120 gives a pen of 2.
  g.PenThickness(f(H / 60));
  AdvancedGraphicsPathRef path = g.NewPath();
  AdvancedGraphicsPath& p = *path;
  auto quad = [&](double cx, double cy, double ex, double ey) {
    p.AddQuadCurveToPoint(f(cx), f(cy), f(ex), f(ey));
  };
  auto cubic = [&](double c1x, double c1y, double c2x, double c2y, double ex, double ey) {
    p.AddCurveToPoint(f(c1x), f(c1y), f(c2x), f(c2y), f(ex), f(ey));
  };

  switch (shape) {
  case kSpeech: {
    // Corner radius and tail both follow the height alone. With H = 100 each is 20: the tail
    // leaves the bottom edge 20 from the right, has its tip 40 from the right and 20 below the
    // rectangle, and returns to the edge straight above the tip.
    const double R = f(H / 5), T = f(H / 5);
    p.MoveToPoint(f(X), f(Y + R));
    quad(X, Y, X + R, Y);
    p.AddLineToPoint(f(X + W - R), f(Y));
    quad(X + W, Y, X + W, Y + R);
    p.AddLineToPoint(f(X + W), f(Y + H - R));
    quad(X + W, Y + H, X + W - R, Y + H);
    quad(X + W - R, Y + H + T, X + W - (R + T), Y + H + T);
    quad(X + W - (R + 0.6 * T), Y + H + R / 2, X + W - (R + T), Y + H);
    p.AddLineToPoint(f(X + R), f(Y + H));
    quad(X, Y + H, X, Y + H - R);
    p.AddLineToPoint(f(X), f(Y + R));
    g.DrawPath(path, kFillAndStroke);
    break;
  }
  case kOvalSpeech: {
    // The rectangle's corners serve as control points, and the quarters meet at the middles of the
    // sides, except at the bottom. With H = 100 the tail starts 10 right of the centre, has its
    // tip 20 right and 20 below, and ends 20 left.
    const double T = f(H / 5);
    p.MoveToPoint(f(X), f(Y + H / 2));
    quad(X, Y, X + W / 2, Y);
    quad(X + W, Y, X + W, Y + H / 2);
    quad(X + W, Y + H, X + W / 2 + T / 2, Y + H);
    quad(X + W / 2, Y + H + T / 2, X + W / 2 + T, Y + H + T);
    quad(X + W / 2 - T, Y + H + T, X + W / 2 - T, Y + H);
    quad(X, Y + H, X, Y + H / 2);
    g.DrawPath(path, kFillAndStroke);
    break;
  }
  case kOvalThought: {
    oval(X, Y, W, H);
    // At X = Y = 0, W = 200, H = 100 the first bubble spans 130 to 170 by 85 to 105, over the
    // oval's outline; the second, half its size, starts at 150, 105.
    const int32_t P = SafeInt(X + 0.75 * W), Q = SafeInt(Y + 0.95 * H);
    const int32_t A = SafeInt(W / 5), B = SafeInt(H / 5);
    const int32_t x1 = SafeInt(P - A / 2.0), y1 = SafeInt(Q - B / 2.0);
    oval(x1, y1, A, B);
    const int32_t a = SafeInt(A / 2.0), b = SafeInt(B / 2.0);
    oval(static_cast<double>(x1) + a, y1 + 2.0 * b, a, b);
    break;
  }
  case kThought: {
    const double D = f(H / 10);
    const double U = SafeInt(W / 5), V = SafeInt(H / 3);
    p.MoveToPoint(f(X + U), f(Y));
    // Control points D outside the edge lift each lobe by three quarters of D, 7.5 at H = 100. The
    // outline runs clockwise, each curve starting where the last ended, so the bottom loop counts
    // down.
    for (int i = 2; i <= 4; ++i)
      cubic(X + (i - 1) * U, Y - D, X + i * U, Y - D, X + i * U, Y);
    cubic(X + 4.75 * U, Y - D, X + W + D, Y + 0.25 * V, X + W, Y + V);
    cubic(X + W + D, Y + V, X + W + D, Y + 2 * V, X + W, Y + 2 * V);
    cubic(X + W + D, Y + 2.75 * V, X + 4.75 * U, Y + H + D, X + 4 * U, Y + H);
    for (int i = 4; i >= 2; --i)
      cubic(X + i * U, Y + H + D, X + (i - 1) * U, Y + H + D, X + (i - 1) * U, Y + H);
    cubic(X + 0.25 * U, Y + H + D, X - D, Y + 2.75 * V, X, Y + 2 * V);
    cubic(X - D, Y + 2 * V, X - D, Y + V, X, Y + V);
    cubic(X - D, Y + 0.25 * V, X + 0.25 * U, Y - D, X + U, Y);
    g.DrawPath(path, kFillAndStroke);
    const int32_t P = SafeInt(X + 0.75 * W), Q = SafeInt(Y + H + D);
    const int32_t A = SafeInt(W / 5), B = SafeInt(H / 5);
    const int32_t x1 = SafeInt(P - A / 2.0), y1 = SafeInt(Q - B / 2.0);
    oval(x1, y1, A, B);
    const int32_t a = SafeInt(A / 2.0), b = SafeInt(B / 2.0);
    // Here the smaller bubble trails to the left, in kOvalThought to the right.
    oval(static_cast<double>(x1) - a, y1 + 2.0 * b, a, b);
    break;
  }
  case kSquare:
    g.DrawRect(CGRectMake(f(X), f(Y), f(W), f(H)), kFillAndStroke);
    break;
  case kOval:
    oval(X, Y, W, H);
    break;
  case kRoundedSquare:
    g.DrawRoundRect(CGRectMake(f(X), f(Y), f(W), f(H)), f(H / 4), kFillAndStroke);
    break;
  default:
    break;
  }
}
