#include "platform/imagekit/PageCurl.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/framework/ParallelRows.h"
#include "platform/imagekit/KitPictures.h"

namespace ImageKit {
namespace {

// The roll's radius as a share of the corner's depth beyond the fold.
constexpr double kRadiusShare = 0.2;
// The shadows' reach as a share of the depth, and how dark they start.
constexpr double kShadowShare = 0.12;
constexpr double kRollShadow = 0.45, kFlapShadow = 0.35;
// The front of the sheet on its way up the roll darkens towards its edge.
constexpr double kFrontAmbient = 0.35;

Pixel32 scaled(Pixel32 p, double k) {
  return makePixel(clamp255(static_cast<int>(red(p) * k + 0.5)),
                   clamp255(static_cast<int>(green(p) * k + 0.5)),
                   clamp255(static_cast<int>(blue(p) * k + 0.5)));
}

Pixel32 mix(Pixel32 under, Pixel32 over, double a) {
  auto c = [&](int u, int o) { return clamp255(static_cast<int>(u + (o - u) * a + 0.5)); };
  return makePixel(c(red(under), red(over)), c(green(under), green(over)),
                   c(blue(under), blue(over)));
}

struct Geometry {
  double ax, ay; // a point of the fold line
  double nx, ny; // unit normal towards the corner
  double radius, shadow;
};

} // namespace

PictureRef PageCurlPicture(const Picture& source, int corner, const PageCurlParams& params) {
  PictureRef out = CopyPixels(source);
  const Rect* sel = params.Selection.get();
  if (corner < 0 || corner > 4 || !sel || sel->width < 1 || sel->height < 1)
    return out;
  if (corner == 4)
    corner = 0;
  const bool right = corner == 1 || corner == 3, bottom = corner == 2 || corner == 3;
  const double cx = right ? sel->left + static_cast<double>(sel->width) : sel->left;
  const double cy = bottom ? sel->top + static_cast<double>(sel->height) : sel->top;
  const double legX = params.Horizontal ? sel->width / 2.0 : sel->width;
  const double legY = params.Horizontal ? sel->height : sel->height / 2.0;
  // The fold joins a point on each edge that meets at the corner.
  const double ax = cx + (right ? -legX : legX), ay = cy;
  const double bx = cx, by = cy + (bottom ? -legY : legY);
  double nx = by - ay, ny = ax - bx;
  const double length = std::hypot(nx, ny);
  if (length == 0)
    return out;
  nx /= length;
  ny /= length;
  double depth = (cx - ax) * nx + (cy - ay) * ny;
  if (depth < 0) {
    nx = -nx;
    ny = -ny;
    depth = -depth;
  }
  if (depth < 1)
    return out;
  const Geometry geo{ax, ay, nx, ny, depth * kRadiusShare, depth * kShadowShare};

  const int w = source.Width(), h = source.Height();
  const double pi = std::numbers::pi;
  // Beyond this far inside the fold nothing changes: not the flap, not its shadow.
  const double reach = std::max(0.0, depth - pi * geo.radius) + geo.shadow;
  const double opacity = std::isnan(params.Opacity) ? 1.0 : std::clamp(params.Opacity, 0.0, 1.0);
  const double lightness = std::clamp(params.CurlBackShadingLightness, 0.0, 1.0);
  const Pixel32 back = params.BackColor.ToPixel(), paper = params.CurlColor.ToPixel();
  const Picture* picture = params.UseOriginalBackground ? nullptr : params.BackgroundPicture.get();

  auto inside = [&](double x, double y) { return x >= 0 && y >= 0 && x < w && y < h; };
  auto at = [&](double x, double y) {
    return source.constScanLine(
        std::clamp(static_cast<int>(y), 0, h - 1))[std::clamp(static_cast<int>(x), 0, w - 1)];
  };
  auto background = [&](int x, int y) {
    if (params.UseOriginalBackground)
      return source.constScanLine(y)[x];
    if (picture && x < picture->Width() && y < picture->Height())
      return picture->constScanLine(y)[x];
    return back;
  };
  // How far a point lies outside the sheet, for the flap's shadow.
  auto outside = [&](double x, double y) {
    const double ox = std::max({0.0, -x, x - w}), oy = std::max({0.0, -y, y - h});
    return std::hypot(ox, oy);
  };
  auto backShade = [&](double k) {
    return params.AutomaticCurlBackShading ? (1 - lightness) + lightness * k : 1.0;
  };

  ParallelRows(h, [&](int begin, int end) {
    for (int y = begin; y < end; ++y) {
      Pixel32* o = out->scanLine(y);
      const double py = y + 0.5;
      for (int x = 0; x < w; ++x) {
        const double px = x + 0.5;
        const double d = (px - geo.ax) * geo.nx + (py - geo.ay) * geo.ny;
        if (d < -reach)
          continue;
        // The point of the fold line below the pixel; the sheet's points lie along the normal.
        const double fx = px - d * geo.nx, fy = py - d * geo.ny;
        auto sheet = [&](double s, double& sx, double& sy) {
          sx = fx + s * geo.nx;
          sy = fy + s * geo.ny;
          return inside(sx, sy);
        };
        double sx, sy;
        if (d < 0) {
          // The flat page, under the flap where the rolled-back sheet reaches.
          if (sheet(pi * geo.radius - d, sx, sy)) {
            o[x] = mix(o[x], scaled(paper, backShade(1)), opacity);
          } else {
            const double e = outside(sx, sy);
            if (e < geo.shadow)
              o[x] = scaled(o[x], 1 - kFlapShadow * (1 - e / geo.shadow));
          }
          continue;
        }
        if (d > geo.radius) {
          // Lifted: the background, in the roll's shadow near it.
          Pixel32 b = background(x, y);
          const double e = d - geo.radius;
          if (e < geo.shadow)
            b = scaled(b, 1 - kRollShadow * (1 - e / geo.shadow));
          o[x] = b;
          continue;
        }
        // Over the roll: its upper turn shows the paper's back, its lower the
        // photo's front on the way up; lit where they face upwards.
        const double up = std::sqrt(std::max(0.0, 1 - (d / geo.radius) * (d / geo.radius)));
        const double phi = std::asin(std::min(1.0, d / geo.radius));
        const Pixel32 under = background(x, y);
        if (sheet(geo.radius * (pi - phi), sx, sy))
          o[x] = mix(under, scaled(paper, backShade(up)), opacity);
        else if (sheet(geo.radius * phi, sx, sy))
          o[x] = scaled(at(sx, sy), kFrontAmbient + (1 - kFrontAmbient) * up);
        else
          o[x] = under;
      }
    }
  });
  return out;
}

} // namespace ImageKit

PictureRef PageCurl(const PictureRef& source, int corner, const PageCurlParamsRef& params) {
  if (!source || !params)
    return nullptr;
  return ImageKit::PageCurlPicture(*source, corner, *params);
}
