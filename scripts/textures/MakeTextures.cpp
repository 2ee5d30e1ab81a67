// Draws the built-in textures of the Texture effect: seamless grey tiles for
// the embossed textures and one "FULL" overlay with its own transparency.
// Everything comes from a fixed hash, so every run writes the same pictures.
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QString>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <numbers>

#include "platform/framework/HashMix.h"

namespace {

// 0..1 from a lattice point and a seed.
double hash01(int x, int y, uint32_t seed) {
  // y is hashed with the seed before x is mixed in, so swapping x and y gives another value. The
  // divisor is 2^32, which brings a 32-bit hash into 0 up to, but not including, 1.
  return HashMix(static_cast<uint32_t>(x) * 0x9e3779b1u ^
                 HashMix(static_cast<uint32_t>(y) + seed)) /
         4294967296.0;
}

// Eases t with a slope of zero at 0 and 1, so neighbouring noise cells join without a visible
// crease; 0.25 becomes 0.15625.
double smooth(double t) {
  return t * t * (3 - 2 * t);
}

// Value noise with period cells across, so a tile of the noise repeats without a seam.
double valueNoise(double u, double v, int period, uint32_t seed) {
  const double x = u * period, y = v * period;
  const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  const double fx = smooth(x - x0), fy = smooth(y - y0);
  auto at = [&](int i, int j) {
    // Lattice points wrap round at period, which must be positive. With period 4, column 4 reads
    // column 0, and -1 reads 3; the added period is needed because % keeps the sign in C++.
    return hash01(((i % period) + period) % period, ((j % period) + period) % period, seed);
  };
  const double top = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * fx;
  const double bottom = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * fx;
  return top + (bottom - top) * fy;
}

double fractal(double u, double v, int period, int octaves, uint32_t seed) {
  double sum = 0, amplitude = 1, total = 0;
  for (int i = 0; i < octaves; ++i) {
    sum += amplitude * valueNoise(u, v, period << i, seed + 31 * i);
    total += amplitude;
    amplitude *= 0.5;
  }
  return sum / total;
}

// Rounds and clamps, so shades may overshoot: 1.05 gives 268 and is stored as 255.
int byte(double v) {
  return std::clamp(static_cast<int>(std::lround(v * 255)), 0, 255);
}

void putGrey(QImage& img, int x, int y, double v) {
  const int g = byte(v);
  img.setPixel(x, y, qRgb(g, g, g));
}

// Woven threads: warp and weft crossing over and under every thread.
QImage canvas(int size) {
  QImage img(size, size, QImage::Format_RGB32);
  // The weave repeats every two threads, 16 pixels, so size has to be a multiple of 16 for the
  // edges to match; 256 gives 32 threads.
  const int thread = 8;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const int cx = x / thread, cy = y / thread;
      const double px = (x % thread + 0.5) / thread, py = (y % thread + 0.5) / thread;
      const bool warpOnTop = (cx + cy) % 2 == 0;
      // A thread is round: brightest along its middle.
      const double warp = std::sin(px * std::numbers::pi), weft = std::sin(py * std::numbers::pi);
      // The upper thread sets the shade, and the one crossing it only dims it, to no less than 60
      // percent, towards that thread's sides.
      const double shade = warpOnTop ? 0.35 + 0.5 * warp * (0.6 + 0.4 * weft)
                                     : 0.35 + 0.5 * weft * (0.6 + 0.4 * warp);
      const double fibre =
          fractal(static_cast<double>(x) / size, static_cast<double>(y) / size, 32, 3, 11);
      putGrey(img, x, y, shade * 0.85 + fibre * 0.2);
    }
  return img;
}

// Paper: a soft cloud of pulp with fine fibres.
QImage paper(int size) {
  QImage img(size, size, QImage::Format_RGB32);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const double u = static_cast<double>(x) / size, v = static_cast<double>(y) / size;
      const double pulp = fractal(u, v, 4, 5, 21);
      const double grain = hash01(x, y, 23);
      // Pulp moves the shade by at most 0.15 and grain by 0.04 around 0.55, so it stays within
      // 0.36 to 0.74 before the fibres are drawn.
      putGrey(img, x, y, 0.55 + 0.3 * (pulp - 0.5) + 0.08 * (grain - 0.5));
    }
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  for (int i = 0; i < 140; ++i) {
    const double x = hash01(i, 0, 25) * size, y = hash01(i, 1, 25) * size;
    // The second hash argument picks a property of fibre i, so its place, angle, length and grey
    // are drawn independently. Lengths stay under 24 pixels, far less than a 256 pixel tile, so
    // copies one tile away are enough.
    const double a = hash01(i, 2, 25) * 2 * std::numbers::pi, len = 6 + hash01(i, 3, 25) * 18;
    const int g = 90 + static_cast<int>(hash01(i, 4, 25) * 120);
    p.setPen(QPen(QColor(g, g, g, 90), 0.8));
    // Drawn a tile away on every side too, so fibres cross the edges seamlessly.
    for (int ox : {-size, 0, size})
      for (int oy : {-size, 0, size})
        p.drawLine(QPointF(x + ox, y + oy),
                   QPointF(x + ox + std::cos(a) * len, y + oy + std::sin(a) * len));
  }
  return img;
}

// Stone: cells round scattered points, darker at their borders (cracks).
QImage stone(int size) {
  QImage img(size, size, QImage::Format_RGB32);
  const int cells = 7;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const double u = static_cast<double>(x) / size * cells,
                   v = static_cast<double>(y) / size * cells;
      // Distances are in cells, and the point in the pixel's own cell is never farther than about
      // 1.42, so 9 is always replaced.
      double first = 9, second = 9;
      for (int j = -1; j <= 1; ++j)
        for (int i = -1; i <= 1; ++i) {
          const int ci = static_cast<int>(std::floor(u)) + i,
                    cj = static_cast<int>(std::floor(v)) + j;
          // The wrapped cell chooses the random offset while the unwrapped one gives the position.
          // At u = 6.9 the right neighbour is cell 7: it uses the offset of cell 0 but lies beyond
          // 7, so the pattern continues over the edge.
          const int wi = ((ci % cells) + cells) % cells, wj = ((cj % cells) + cells) % cells;
          const double px = ci + hash01(wi, wj, 41), py = cj + hash01(wi, wj, 43);
          const double d = std::hypot(u - px, v - py);
          if (d < first) {
            second = first;
            first = d;
          } else if (d < second) {
            second = d;
          }
        }
      // On a border the two nearest points are equally far and the result is 0, the darkest; from
      // a difference of a sixth of a cell it is 1.
      const double crack = std::clamp((second - first) * 6, 0.0, 1.0);
      const double speckle = fractal(u / cells, v / cells, 16, 3, 47);
      putGrey(img, x, y, 0.25 + 0.45 * crack + 0.25 * speckle);
    }
  return img;
}

// Brushed metal: fine streaks running across.
QImage brushed(int size) {
  QImage img(size, size, QImage::Format_RGB32);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const double u = static_cast<double>(x) / size, v = static_cast<double>(y) / size;
      double streak = 0;
      for (int k = 0; k < 4; ++k)
        streak += valueNoise(u * 0.125, v, 64 << k, 61 + k) / (1 << k);
      // The four layers weigh 1, 0.5, 0.25 and 0.125, and 1.875 is their sum, which brings the
      // streak back to 0..1.
      putGrey(img, x, y, 0.3 + 0.45 * streak / 1.875 + 0.05 * hash01(x, y, 67));
    }
  return img;
}

// A worn frame laid over the whole photo: clear in the middle, dark and
// scratched towards the edges.
QImage frame(int w, int h) {
  QImage img(w, h, QImage::Format_ARGB32);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const double u = static_cast<double>(x) / w, v = static_cast<double>(y) / h;
      // Distance to the nearest side as a share of the photo, from 0 at the border to 0.5 at the
      // centre. The frame is opaque up to 0.015 and gone by 0.1 at the latest, since ragged is at
      // most 0.085.
      const double edge = std::min({u, v, 1 - u, 1 - v});
      const double ragged = 0.05 + 0.035 * fractal(u, v, 6, 4, 71);
      double a = std::clamp(1 - (edge - 0.015) / ragged, 0.0, 1.0);
      a = a * a * (3 - 2 * a);
      const double stain = fractal(u, v, 3, 3, 73);
      // Stains show only where the noise exceeds 0.72: 0.82 gives an opacity of 0.12 at the
      // border, fading to nothing at the centre. The maximum keeps a stain from thinning the
      // frame.
      a = std::max(a, std::clamp((stain - 0.72) * 1.2, 0.0, 0.35) * (1 - edge * 2));
      const int r = byte(0.16 + 0.1 * stain), g = byte(0.11 + 0.07 * stain), b = byte(0.07);
      img.setPixel(x, y, qRgba(r, g, b, byte(a)));
    }
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  for (int i = 0; i < 45; ++i) {
    const double x = hash01(i, 0, 79) * w, y0 = hash01(i, 1, 79) * h;
    const double len = 20 + hash01(i, 2, 79) * h * 0.5;
    QPainterPath path(QPointF(x, y0));
    path.cubicTo(QPointF(x + 6 * (hash01(i, 3, 79) - 0.5), y0 + len / 3),
                 QPointF(x + 6 * (hash01(i, 4, 79) - 0.5), y0 + 2 * len / 3),
                 QPointF(x + 4 * (hash01(i, 5, 79) - 0.5), y0 + len));
    p.setPen(QPen(QColor(235, 228, 210, 40 + static_cast<int>(hash01(i, 6, 79) * 70)), 0.7));
    p.drawPath(path);
  }
  return img;
}

bool save(const QImage& img, const QString& folder, const char* name, int quality) {
  const QString path = folder + "/" + name;
  // With no format given, Qt picks it from the name's suffix; a quality of -1 means the format's
  // default.
  if (img.save(path, nullptr, quality))
    return true;
  std::fprintf(stderr, "Cannot write %s\n", qPrintable(path));
  return false;
}

} // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <Textures folder>\n", argv[0]);
    return 2;
  }
  const QString folder = QString::fromLocal8Bit(argv[1]);
  // The chain stops at the first failure, so later textures are then neither drawn nor written.
  // The folder must exist already, as saving an image creates none.
  const bool ok = save(canvas(256), folder, "Canvas.jpg", 92) &&
                  save(paper(256), folder, "Paper.jpg", 92) &&
                  save(stone(256), folder, "Stone.jpg", 92) &&
                  save(brushed(256), folder, "Brushed Metal.jpg", 92) &&
                  save(frame(800, 600), folder, "FULLWorn Frame.png", -1);
  return ok ? 0 : 1;
}
