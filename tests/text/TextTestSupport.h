// Fixed text metrics for the text engine's tests: every character 10 pixels
// wide, lines 15 high with an ascent of 12 at size 12, all in proportion to
// the size, so that layouts come out as whole numbers.
#pragma once

#include <gtest/gtest.h>

#include "platform/framework/Text.h"
#include "text/ScaleableTextObject.h"
#include "text/TextMetrics.h"

namespace texttest {

class FixedMetrics : public TextMetrics {
public:
  double StringWidth(const std::string&, double size, const std::string& text) override {
    return 10.0 * Len(text) * size / 12;
  }
  double TextHeight(const std::string&, double size) override { return 15.0 * size / 12; }
  double TextAscent(const std::string&, double size) override { return 12.0 * size / 12; }
};

// A box in "Arial" with its text and its place in fractions of the picture.
inline ScaleableTextObjectRef makeBox(const std::string& text, float left, float top, float width,
                                      float height) {
  auto box = std::make_shared<ScaleableTextObject>();
  box->Font("Arial");
  box->Text(text);
  box->Left = left;
  box->Top = top;
  box->Width = width;
  box->Height = height;
  return box;
}

// Installs the fixed metrics for one test.
class FixedMetricsTest : public ::testing::Test {
protected:
  FixedMetricsTest() { TextMetrics::SetForTesting(std::make_shared<FixedMetrics>()); }
  ~FixedMetricsTest() override { TextMetrics::SetForTesting(nullptr); }
};

} // namespace texttest
