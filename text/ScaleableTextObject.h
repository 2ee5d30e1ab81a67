// One text box of the "Captions & Text" module: placed in fractions of the
// picture it lies on, its text measured once at size 12 and fitted to the box
// whenever it is drawn, with caret positions, lines, words and handle hits
// worked out on the same fitted layout. GUI thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "graphics/AdvancedGraphics.h"
#include "platform/framework/Color.h"
#include "platform/framework/Dictionary.h"
#include "platform/framework/Graphics.h"
#include "platform/framework/Pair.h"

class ScaleableTextObject;
using ScaleableTextObjectRef = std::shared_ptr<ScaleableTextObject>;

class ScaleableTextObject {
public:
  virtual ~ScaleableTextObject() = default;

  // The one-character line separator; Return and pasted line breaks become it.
  static constexpr const char* kEndOfLine = "\n";
  // The size the metrics are measured at.
  static constexpr double kBaseSize = 12;

  // Render: into the photo, an empty box showing only its caption shape.
  // Overlay: over the preview, an empty box also showing a dashed outline.
  // Editing: the box being edited, with backdrop, frame, handles, caret and
  // selection.
  enum class DrawForm { Render, Overlay, Editing };

  // Fractions of the picture.
  float Left = 0;
  float Top = 0;
  float Width = 0;
  float Height = 0;
  int32_t lineCount = 0;
  // At size 12: the widest line, and the line height times lineCount.
  int32_t BaseWidth = 0;
  int32_t BaseHeight = 0;
  int32_t TextLength = 0;
  // The text size of the last fit; 0 before the first.
  float Size = 0;
  Color TextColor;
  // 0 none, n draws caption shape n - 1.
  int32_t Caption = 0;

  std::string Text() const { return iText; }
  // Splits at kEndOfLine and measures; the selection is left as it was.
  void Text(const std::string& value);
  std::string Font() const { return mFont; }
  void Font(const std::string& value);
  // "Font", "Height", "Left", "Text", "TextColor", "Top", "Width", "Caption".
  DictionaryRef Settings() const;
  // Missing keys, and fractions that are not finite, take their defaults; nil
  // raises NilObjectException.
  void Settings(const DictionaryRef& settings);
  int32_t SelStart() const { return mSelstart; }
  void SelStart(int32_t value);
  int32_t Sellength() const { return mSellength; }
  void Sellength(int32_t value);
  // (line, column) of the selection's ends; nil until the selection is first set.
  PairRef SelStartLineChar() const { return mSelStartLineChar; }
  PairRef SelEndLineChar() const { return mSelEndLineChar; }

  // Draws the box into g, whose size gives the box's pixels; size is the
  // picture size for the caret's geometry. blinkStart is the tick at which the
  // caret's blink cycle began; a finished cycle restarts it.
  virtual void Draw(Graphics& g, const PairRef& size, DrawForm form, int32_t& blinkStart);
  // (line, column) of a position; a position past the end gives the end of
  // the last line, a box without lines (0, 0).
  virtual PairRef LineCharFromPosition(int32_t position) const;
  // The caret position under a point given in fractions; 0 to TextLength.
  virtual int32_t PositionFromXY(const PairRef& size, float x, float y);
  virtual void MoveCursorDown();
  virtual void MoveCursorUp();
  // (start, length) of a line without its break; nil outside the lines.
  virtual PairRef LineDimensions(int32_t index) const;
  // (start, length) of the word at SelStart; the argument is not read.
  virtual PairRef WordDimensions(int32_t unused) const;
  // 0 outside, 1 inside, 2 to 5 the corner handles from the top left
  // clockwise, 6 the frame band between them.
  virtual int32_t isWithin(const PairRef& size, float x, float y) const;

  // Draws caption shape 0 to 6 filled white and outlined black round the pixel
  // rectangle; other shapes draw nothing.
  static void DrawCaption(AdvancedGraphics& g, int32_t x, int32_t y, int32_t width, int32_t height,
                          int32_t shape);

  // The foot of the caret at a position, on its line's baseline, in pixels.
  PairRef XYFromPoistion(const PairRef& size, int32_t position);

private:
  // The box in pixels and its fitted layout on a picture.
  struct Layout {
    int32_t x, y, w, h;
    double scale;
    // The text block's top, fractional.
    double top;
  };
  Layout fit(double pictureWidth, double pictureHeight);
  // The lines laid out: a box without lines lays out as one empty line.
  const std::vector<std::string>& laidOutLines() const;
  void RecalculateVitals();
  void selectionChanged();

  std::string mFont;
  std::vector<std::string> line;
  std::string iText;
  PairRef mSelStartLineChar;
  PairRef mSelEndLineChar;
  int32_t mSelstart = 0;
  int32_t mSellength = 0;
};
