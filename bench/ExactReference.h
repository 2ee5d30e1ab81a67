// The exact references the benchmarks measure both sides' accuracy against,
// in double precision, on 4-byte pixels (blue, green, red, pad): values in
// the same order, three per pixel, unrounded.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "bench/BenchReport.h"

namespace ExactReference {

// The rows a reference is computed on: the first and last 16 rows, where
// edge rules show, and rows spread evenly between.
std::vector<int> SampleRows(int height);

// A Gaussian of sigma with the edges repeated, its kernel to 6 sigma, on
// the given rows: rows.size() rows of width * 3 values.
std::vector<double> GaussianRows(const uint8_t* pixels, size_t stride, int width, int height,
                                 double sigma, const std::vector<int>& rows);

// A picture's own values (4-byte pixels, every row), for results that should
// give it back, as a decode gives back the photograph that was encoded.
std::vector<double> Values(const std::vector<uint8_t>& pixels);

// The exact area average of the picture over an outWidth x outHeight grid:
// each output pixel is the mean of the part of the picture it covers.
std::vector<double> AreaAverage(const uint8_t* pixels, size_t stride, int width, int height,
                                int outWidth, int outHeight);

// Blending fore over back with a mode at an opacity, through the mask (its
// red; black takes the blend, white keeps back) when there is one; on the
// given rows.
std::vector<double> BlendRows(const uint8_t* back, const uint8_t* fore, const uint8_t* mask,
                              size_t stride, int width, int mode, double opacity,
                              const std::vector<int>& rows);

// Accuracy of a result's rows (those the reference was made on, or every
// row when rows is empty) against a reference.
BenchReport::Meter Measure(const uint8_t* result, size_t stride, int width, int height,
                           const std::vector<double>& reference, const std::vector<int>& rows = {});

} // namespace ExactReference
