#include "platform/imagekit/GaussianBlur.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

Pixel32 at(const PictureRef& p, int x, int y) {
  return p->constScanLine(y)[x];
}

// One channel of a picture in double precision, row by row.
struct Plane {
  int w, h;
  std::vector<double> v;
  double& operator()(int x, int y) { return v[static_cast<size_t>(y) * w + x]; }
};

// The reference: the sampled Gaussian out to six deviations, edges repeated
// outward, rows then columns in double precision.
Plane ReferenceBlur(Plane in, double sigma) {
  const int r = static_cast<int>(std::ceil(6 * sigma));
  std::vector<double> k(static_cast<size_t>(2 * r + 1));
  double sum = 0;
  for (int i = -r; i <= r; ++i)
    sum += k[i + r] = std::exp(-i * i / (2 * sigma * sigma));
  for (double& w : k)
    w /= sum;
  Plane across = in;
  for (int y = 0; y < in.h; ++y)
    for (int x = 0; x < in.w; ++x) {
      double s = 0;
      for (int i = -r; i <= r; ++i)
        s += k[i + r] * in(std::clamp(x + i, 0, in.w - 1), y);
      across(x, y) = s;
    }
  Plane out = across;
  for (int y = 0; y < in.h; ++y)
    for (int x = 0; x < in.w; ++x) {
      double s = 0;
      for (int i = -r; i <= r; ++i)
        s += k[i + r] * across(x, std::clamp(y + i, 0, in.h - 1));
      out(x, y) = s;
    }
  return out;
}

enum EdgeKind { kLeftLine, kRightLine, kTopLine, kBottomLine, kBorderBand, kStepNearCorner };

// Whether pixel (x, y) of a w x h picture is on the strong edge of the kind.
bool OnEdge(EdgeKind kind, int x, int y, int w, int h, double sigma) {
  const int band = std::max(1, static_cast<int>(sigma / 2));
  switch (kind) {
  case kLeftLine:
    return x == 0;
  case kRightLine:
    return x == w - 1;
  case kTopLine:
    return y == 0;
  case kBottomLine:
    return y == h - 1;
  case kBorderBand:
    return x < band || y < band || x >= w - band || y >= h - band;
  case kStepNearCorner:
    return x < band + 2 && y < 2 * band + 3;
  }
  return false;
}

// Content inside: red carries the strong edge (full on it, dark elsewhere),
// green grain, blue a ramp crossed by bars; the edge is strong in every channel.
PictureRef EdgePicture(EdgeKind kind, int w, int h, double sigma) {
  auto p = Picture::Create(w, h);
  uint32_t s = 12345;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      s = s * 1664525u + 1013904223u;
      const bool edge = OnEdge(kind, x, y, w, h, sigma);
      const int grain = static_cast<int>(s >> 24);
      const int ramp = (x * 255 / w + ((y / 7) % 2) * 120) % 256;
      p->scanLine(y)[x] = edge ? makePixel(255, 255, 255) : makePixel(20, grain / 2, ramp / 3);
    }
  return p;
}

Plane Channel(const PictureRef& p, int (*channel)(Pixel32)) {
  Plane c{p->Width(), p->Height(), {}};
  c.v.resize(static_cast<size_t>(c.w) * c.h);
  for (int y = 0; y < c.h; ++y)
    for (int x = 0; x < c.w; ++x)
      c(x, y) = channel(at(p, x, y));
  return c;
}

int Red(Pixel32 p) {
  return red(p);
}
int Green(Pixel32 p) {
  return green(p);
}
int Blue(Pixel32 p) {
  return blue(p);
}

} // namespace

// Against a true Gaussian with the edges repeated outward, near a strong edge
// at every border as well as inside, at a small, a middle and a wide sigma.
TEST(GaussianBlur, StaysWithinThreeLevelsOfATrueGaussianAtEveryBorder) {
  const char* kinds[] = {"line on the left border", "line on the right border",
                         "line on the top border",  "line on the bottom border",
                         "band along every border", "step near a corner"};
  for (double sigma : {2.0, 10.0, 40.0}) {
    // Wide enough that the middle sees neither border.
    const int w = static_cast<int>(8 * sigma) + 17, h = static_cast<int>(6 * sigma) + 11;
    for (int kind = kLeftLine; kind <= kStepNearCorner; ++kind) {
      SCOPED_TRACE(std::string(kinds[kind]) + ", sigma " + std::to_string(sigma));
      auto picture = EdgePicture(static_cast<EdgeKind>(kind), w, h, sigma);
      auto blurred = ImageKit::GaussianBlurPicture(*picture, sigma);
      ASSERT_TRUE(blurred);
      double worst = 0;
      int worstX = 0, worstY = 0;
      for (auto channel : {&Red, &Green, &Blue}) {
        Plane ref = ReferenceBlur(Channel(picture, channel), sigma);
        Plane ours = Channel(blurred, channel);
        for (int y = 0; y < h; ++y)
          for (int x = 0; x < w; ++x) {
            const double d = std::abs(ours(x, y) - ref(x, y));
            if (d > worst) {
              worst = d;
              worstX = x;
              worstY = y;
            }
          }
      }
      EXPECT_LE(worst, 3.0) << "at (" << worstX << ", " << worstY << ")";
    }
  }
}

TEST(GaussianBlur, RepeatsTheEdgesAndSpreadsAsItsSigma) {
  for (double sigma : {1.0, 2.0, 10.0, 40.0}) {
    // A flat picture stays flat: edges repeated, no dark border.
    auto flat = Picture::Create(64, 48);
    flat->image().fill(makePixel(200, 100, 50));
    auto f = ImageKit::GaussianBlurPicture(*flat, sigma);
    EXPECT_EQ(at(f, 0, 0), makePixel(200, 100, 50)) << sigma;
    EXPECT_EQ(at(f, 63, 47), makePixel(200, 100, 50)) << sigma;
    // A bright band of k columns spreads to the deviation of the Gaussian and
    // the band together, sqrt(sigma^2 + (k^2 - 1) / 12); wide enough that its
    // tails stay above the rounding at every sigma.
    const int w = 401, k = 2 * static_cast<int>(sigma) + 1;
    auto line = Picture::Create(w, 3);
    for (int y = 0; y < 3; ++y)
      for (int x = w / 2 - k / 2; x <= w / 2 + k / 2; ++x)
        line->scanLine(y)[x] = makePixel(255, 255, 255);
    auto b = ImageKit::GaussianBlurPicture(*line, sigma);
    double sum = 0, var = 0;
    for (int x = 0; x < w; ++x)
      sum += red(at(b, x, 1));
    for (int x = 0; x < w; ++x)
      var += red(at(b, x, 1)) * std::pow(x - w / 2, 2.0);
    EXPECT_NEAR(std::sqrt(var / sum), std::sqrt(sigma * sigma + (k * k - 1) / 12.0),
                0.1 * sigma + 0.3)
        << sigma;
  }
}
