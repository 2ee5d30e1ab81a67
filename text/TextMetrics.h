// How the text engine measures text: a family at a size in pixels, through the
// system's font metrics, or through fixed ones that a test installs so that
// layouts come out exactly. GUI thread only.
#pragma once

#include <memory>
#include <string>

class TextMetrics;
using TextMetricsRef = std::shared_ptr<TextMetrics>;

class TextMetrics {
public:
  virtual ~TextMetrics() = default;
  // The advance of text on one line.
  virtual double StringWidth(const std::string& font, double size, const std::string& text) = 0;
  // The height of one line.
  virtual double TextHeight(const std::string& font, double size) = 0;
  virtual double TextAscent(const std::string& font, double size) = 0;

  // The metrics in use: the system's unless a test has installed others.
  static TextMetrics& Current();
  // Installs metrics (tests); nil brings back the system's.
  static void SetForTesting(TextMetricsRef metrics);
};
