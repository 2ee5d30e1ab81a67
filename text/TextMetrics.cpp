/*
 * Measures text with Qt font metrics, made anew on each call from the font Graphics supplies for
 * the family and size, unless SetForTesting has installed other metrics for Current to return.
 */
#include "text/TextMetrics.h"

#include <QFontMetricsF>
#include <cmath>

#include "platform/framework/Graphics.h"

namespace {

// The font that Graphics draws the family with at that size.
class FontMetrics : public TextMetrics {
public:
  double StringWidth(const std::string& font, double size, const std::string& text) override {
    return usable(size) ? metrics(font, size).horizontalAdvance(QString::fromStdString(text)) : 0;
  }
  double TextHeight(const std::string& font, double size) override {
    return usable(size) ? metrics(font, size).height() : 0;
  }
  double TextAscent(const std::string& font, double size) override {
    return usable(size) ? metrics(font, size).ascent() : 0;
  }

private:
  // A text box has size 0 before its first fit; such a size, like NaN or infinity, measures 0
  // without a font being asked for.
  static bool usable(double size) { return size > 0 && std::isfinite(size); }
  static QFontMetricsF metrics(const std::string& font, double size) {
    return QFontMetricsF(Graphics::FontFor(font, size, false, false, false));
  }
};

TextMetricsRef& installed() {
  static TextMetricsRef metrics;
  return metrics;
}

} // namespace

// The reference to installed metrics can end with the next SetForTesting, so fetch it anew for
// each use.
TextMetrics& TextMetrics::Current() {
  static FontMetrics system;
  return installed() ? *installed() : system;
}

void TextMetrics::SetForTesting(TextMetricsRef metrics) {
  installed() = std::move(metrics);
}
