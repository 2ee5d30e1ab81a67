#include "effects/fixing/RedEyeSpot.h"

#include <algorithm>

#include "platform/framework/Graphics.h"
#include "platform/framework/MemoryBlock.h"
#include "platform/framework/Text.h"

namespace {
constexpr size_t kSpotBytes = 12;
}

RedEyeSpot::RedEyeSpot(const std::string& text) {
  if (text.empty())
    return;
  MemoryBlock block(kSpotBytes);
  for (size_t i = 0; i < std::min(text.size(), kSpotBytes); ++i)
    block.Byte(i, static_cast<uint8_t>(text[i]));
  X = block.SingleValue(0);
  Y = block.SingleValue(4);
  Radius = block.SingleValue(8);
}

bool RedEyeSpot::isWithin(float x, float y) const {
  const float left = X - Radius, right = X + Radius, top = Y - Radius, bottom = Y + Radius;
  return left <= x && x <= right && top <= y && y <= bottom;
}

void RedEyeSpot::Draw(Graphics& g) const {
  const int d = SafeInt(Radius * static_cast<double>(g.Width()));
  const int left = SafeInt(g.Width() * static_cast<double>(X) - d / 2.0);
  const int top = SafeInt(g.Height() * static_cast<double>(Y) - d / 2.0);
  g.FillOval(left, top, d, d);
}

std::string RedEyeSpot::StringValue() const {
  MemoryBlock block(kSpotBytes);
  block.SingleValue(0, X);
  block.SingleValue(4, Y);
  block.SingleValue(8, Radius);
  return block.StringValue(0, kSpotBytes);
}
