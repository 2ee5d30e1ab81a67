#include "bench/OpenCvBlendPeer.h"

#include <opencv2/core.hpp>
#include <vector>

namespace OpenCvBlendPeer {
namespace {

using cv::Mat;

Mat inverse(const Mat& m) {
  Mat out;
  cv::bitwise_not(m, out);
  return out;
}

Mat product(const Mat& a, const Mat& b, double scale) {
  Mat out;
  cv::multiply(a, b, out, scale);
  return out;
}

// Hard Light of source s over backdrop b, choosing by the bytes of `by`.
Mat hardLight(const Mat& b, const Mat& s, const Mat& by) {
  Mat out = inverse(product(inverse(b), inverse(s), 2 / 255.0));
  product(b, s, 2 / 255.0).copyTo(out, by <= 127);
  return out;
}

// Colour planes (red, green, blue) as fractions.
struct Planes {
  Mat c[3];
};

Planes fractions(const Mat& bgrx) {
  std::vector<Mat> bytes;
  cv::split(bgrx, bytes);
  Planes p;
  for (int i = 0; i < 3; ++i)
    bytes[static_cast<size_t>(2 - i)].convertTo(p.c[i], CV_32F, 1 / 255.0);
  return p;
}

Mat lum(const Planes& p) {
  Mat l;
  cv::addWeighted(p.c[0], 0.3, p.c[1], 0.59, 0, l);
  cv::scaleAdd(p.c[2], 0.11, l, l);
  return l;
}

Mat lowest(const Planes& p) {
  Mat m;
  cv::min(p.c[0], p.c[1], m);
  cv::min(m, p.c[2], m);
  return m;
}

Mat highest(const Planes& p) {
  Mat m;
  cv::max(p.c[0], p.c[1], m);
  cv::max(m, p.c[2], m);
  return m;
}

Planes clipColor(Planes p) {
  const Mat l = lum(p), n = lowest(p), x = highest(p);
  const Mat under = n<0, over = x> 1;
  Mat belowRange = l - n, aboveRange = x - l;
  for (Mat& c : p.c) {
    Mat low, high;
    cv::divide((c - l).mul(l), belowRange, low);
    cv::add(low, l, low);
    low.copyTo(c, under);
    cv::divide((c - l).mul(1 - l), aboveRange, high);
    cv::add(high, l, high);
    high.copyTo(c, over);
  }
  return p;
}

Planes setLum(Planes p, const Mat& l) {
  // New planes: a copied Planes shares its pixels with the one it came from,
  // and an expression assigned to a plane would be written into them.
  const Mat d = l - lum(p);
  for (Mat& c : p.c) {
    Mat moved;
    cv::add(c, d, moved);
    c = moved;
  }
  return clipColor(p);
}

Mat sat(const Planes& p) {
  return highest(p) - lowest(p);
}

Planes setSat(Planes p, const Mat& s) {
  const Mat mn = lowest(p), range = highest(p) - mn;
  const Mat flat = range <= 0;
  for (Mat& c : p.c) {
    Mat v;
    cv::divide((c - mn).mul(s), range, v);
    v.setTo(0, flat);
    c = v;
  }
  return p;
}

Mat nonSeparable(const Mat& back, const Mat& fore, int mode, double a) {
  const Planes b = fractions(back), s = fractions(fore);
  Planes m;
  switch (mode) {
  case 12:
    m = setLum(setSat(s, sat(b)), lum(b));
    break;
  case 13:
    m = setLum(setSat(b, sat(s)), lum(b));
    break;
  case 14:
    m = setLum(s, lum(b));
    break;
  default:
    m = setLum(b, lum(s));
    break;
  }
  std::vector<Mat> bytes(4);
  for (int i = 0; i < 3; ++i) {
    Mat mixed;
    cv::addWeighted(b.c[i], 1 - a, m.c[i], a, 0, mixed);
    mixed.convertTo(bytes[static_cast<size_t>(2 - i)], CV_8U, 255);
  }
  bytes[3] = Mat(back.size(), CV_8U, cv::Scalar(255));
  Mat out;
  cv::merge(bytes, out);
  return out;
}

Mat softLight(const Mat& back, const Mat& fore) {
  Mat b, s;
  back.convertTo(b, CV_32F, 1 / 255.0);
  fore.convertTo(s, CV_32F, 1 / 255.0);
  // Every channel alike: a plain number with a 4-channel picture is the first channel's alone.
  const cv::Scalar one = cv::Scalar::all(1);
  Mat d;
  cv::sqrt(b, d);
  Mat low = ((16 * b - cv::Scalar::all(12)).mul(b) + cv::Scalar::all(4)).mul(b);
  low.copyTo(d, b <= 0.25);
  Mat dark = b - (one - 2 * s).mul(b).mul(one - b);
  Mat light = b + (2 * s - one).mul(d - b);
  dark.copyTo(light, s <= 0.5);
  Mat out;
  light.convertTo(out, CV_8U, 255);
  return out;
}

// B(backdrop, source) of a separable mode, in bytes.
Mat separable(const Mat& b, const Mat& s, int mode) {
  Mat out;
  switch (mode) {
  case 1:
    return product(b, s, 1 / 255.0);
  case 2:
    return inverse(product(inverse(b), inverse(s), 1 / 255.0));
  case 3:
    return hardLight(b, s, b);
  case 4:
    cv::min(b, s, out);
    return out;
  case 5:
    cv::max(b, s, out);
    return out;
  case 6: {
    const Mat invS = inverse(s);
    cv::divide(b, invS, out, 255);
    out.setTo(255, (invS == 0) & (b > 0));
    return out;
  }
  case 7: {
    cv::divide(inverse(b), s, out, 255);
    out = inverse(out);
    out.setTo(0, (s == 0) & (b < 255));
    return out;
  }
  case 8:
    return softLight(b, s);
  case 9:
    return hardLight(b, s, s);
  case 10:
    cv::absdiff(b, s, out);
    return out;
  case 11: {
    Mat b16, s16, sum, twice;
    b.convertTo(b16, CV_16U);
    s.convertTo(s16, CV_16U);
    cv::add(b16, s16, sum);
    cv::multiply(b16, s16, twice, 2 / 255.0);
    cv::subtract(sum, twice, sum);
    sum.convertTo(out, CV_8U);
    return out;
  }
  default:
    return s;
  }
}

} // namespace

Mat Blend(const Mat& back, const Mat& fore, int mode, double opacity) {
  if (mode >= 12 && mode <= 15)
    return nonSeparable(back, fore, mode, opacity);
  Mat out;
  cv::addWeighted(back, 1 - opacity, separable(back, fore, mode), opacity, 0, out);
  return out;
}

} // namespace OpenCvBlendPeer
