// Premultiplied pixels laid over an image with the painter's own rounding, so
// that what is composited here and what the painter composites agree to the
// bit and may follow one another on the same pixels.
#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <cstdint>

namespace ImageKit {

// Whether SourceOver takes target: 32-bit pixels the painter blends alike
// (RGB32 or premultiplied ARGB32), held by no other image.
bool SourceOverTakes(const QImage& target);

// source (premultiplied ARGB32) drawn over target at, as QPainter::drawImage
// draws it in source-over mode at full opacity, limited to the target pixels
// of within. Rows of large areas are split over the cores.
void SourceOver(QImage& target, const QImage& source, QPoint at, const QRect& within);
// The same for the source of size whose pixel (x, y) is tint[alpha[y * stride + x]]:
// a plane of alpha through a table of premultiplied pixels, never made whole.
void SourceOver(QImage& target, const uint8_t* alpha, qsizetype stride, QSize size,
                const uint32_t tint[256], QPoint at, const QRect& within);

// source over target on its own shadow right under it: at each pixel
// tint[alpha of source] is laid first and source over that, as the two calls
// above would lay them one after the other.
void SourceOverOnItsShadow(QImage& target, const QImage& source, const uint32_t tint[256],
                           QPoint at, const QRect& within);

} // namespace ImageKit
