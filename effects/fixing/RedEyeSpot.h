// One red-eye spot: a centre and a size as fractions of the picture, kept in
// the style data as 12 bytes (X, Y, Radius; single precision, little endian).
#pragma once

#include <string>

class Graphics;

class RedEyeSpot {
public:
  // An empty text gives 0, 0, 0; any other text is read as the 12-byte form (a
  // shorter one zero-filled, bytes past the twelfth ignored).
  explicit RedEyeSpot(const std::string& text = "");

  // Fractions of the picture's width and height.
  float X = 0;
  float Y = 0;
  // The disc's diameter, as a fraction of the picture's WIDTH in both directions.
  float Radius = 0;

  // Inside the square of half-side Radius around the centre, edges included.
  bool isWithin(float x, float y) const;
  // Fills the disc in the graphics' colour.
  void Draw(Graphics& g) const;
  std::string StringValue() const;
};
