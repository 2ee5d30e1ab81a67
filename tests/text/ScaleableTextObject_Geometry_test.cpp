/*
 * Checks how a text box relates character positions, lines, points and carets to each other, and
 * which part of the box a point hits. The picture's size is passed in as a pair and points are
 * fractions of it, so nothing is drawn. The expected numbers follow from the fixed metrics: 10 per
 * character and 15 per line at size 12.
 */
#include <utility>

#include "tests/text/TextTestSupport.h"
#include "text/ScaleableTextObject.h"

namespace {

using Geometry = texttest::FixedMetricsTest;

ScaleableTextObject boxOf(const std::string& text) {
  ScaleableTextObject box;
  box.Font("Arial");
  box.Text(text);
  box.Width = 1;
  box.Height = 1;
  return box;
}

std::pair<int, int> values(const PairRef& p) {
  return {p->Left.IntegerValue(), p->Right.IntegerValue()};
}

TEST_F(Geometry, LinesAndColumnsOfPositions) {
  ScaleableTextObject box = boxOf("ab\ncde");
  const std::pair<int, std::pair<int, int>> cases[] = {
      {2, {0, 2}}, {3, {1, 0}}, {6, {1, 3}}, {9, {1, 3}}, {-1, {0, -1}}};
  for (const auto& [position, want] : cases)
    EXPECT_EQ(values(box.LineCharFromPosition(position)), want) << position;
  // The pair is the line's start and its length without the separator; line numbers outside the
  // text give null.
  EXPECT_EQ(values(box.LineDimensions(1)), (std::pair{3, 3}));
  EXPECT_FALSE(box.LineDimensions(2));
  EXPECT_FALSE(box.LineDimensions(-1));
  ScaleableTextObject empty;
  EXPECT_EQ(values(empty.LineCharFromPosition(5)), (std::pair{0, 0}));
}

// "ab" over "cde" in a 300 x 400 picture: size 120, characters 100 wide,
// lines 150 high; the block runs from 50 to 350, "ab" from x 50, "cde" from 0.
TEST_F(Geometry, PositionsUnderPoints) {
  ScaleableTextObject box = boxOf("ab\ncde");
  const PairRef size = Pair::Create(300, 400);
  // The boundary at y 200 belongs to the upper line. Columns are cut, not rounded: x 180 on "cde"
  // is 1.8 characters, so column 1 and position 3 + 1 = 4.
  struct Case {
    const char* where;
    float px, py;
    int position;
  } cases[] = {
      {"above the block", 250, 40, 0},
      {"below the block", 30, 360, 6},
      {"on the line boundary", 60, 200, 0},
      {"left of a line", 20, 100, 0},
      {"the right half of a character", 180, 300, 4},
      {"past a line's end", 280, 100, 2},
      {"the second character", 160, 100, 1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(box.PositionFromXY(size, c.px / 300, c.py / 400), c.position) << c.where;
}

TEST_F(Geometry, CaretPointsSitOnTheBaselines) {
  ScaleableTextObject box = boxOf("ab\ncde");
  const PairRef size = Pair::Create(300, 400);
  // Position 1 is one character into "ab", x 50 + 100. The first baseline is the block's top plus
  // the ascent, 50 + 120 = 170, and the second lies 150 lower.
  EXPECT_EQ(values(box.XYFromPoistion(size, 1)), (std::pair{150, 170}));
  EXPECT_EQ(values(box.XYFromPoistion(size, 6)), (std::pair{300, 320}));
  // No draw has happened, so the geometry call itself has set the size.
  EXPECT_FLOAT_EQ(box.Size, 120);
}

TEST_F(Geometry, TheCaretMovesByTheLengthOfItsLine) {
  ScaleableTextObject box = boxOf("abcd\nxy\npqrs");
  // The column is not kept. From 9 on "pqrs" Up goes back 4 + 1 to 4, the end of the first line,
  // past "xy" altogether. Results are cut to the text: 10 + 5 becomes 12 and 3 - 5 becomes 0.
  struct Case {
    int from;
    bool down;
    int to;
  } cases[] = {{2, true, 7}, {9, false, 4}, {10, true, 12}, {3, false, 0}};
  for (const Case& c : cases) {
    box.SelStart(c.from);
    c.down ? box.MoveCursorDown() : box.MoveCursorUp();
    EXPECT_EQ(box.SelStart(), c.to) << c.from;
    // The stored line and column must follow the caret.
    EXPECT_EQ(values(box.SelStartLineChar()), values(box.LineCharFromPosition(c.to)));
  }
}

TEST_F(Geometry, WordsAroundTheCaret) {
  // A caret on the blank behind a word takes that word, as 5 does with "hello"; between two blanks
  // the result is empty. Tabs and line breaks end a word like blanks.
  struct Case {
    const char* text;
    int caret;
    std::pair<int, int> word;
  } cases[] = {
      {"hello world", 8, {6, 5}}, {"hello world", 6, {6, 5}}, {"hello world", 5, {0, 5}},
      {"a  b", 2, {2, 0}},        {"abc", 1, {0, 3}},         {"one\ttwo\nsix", 5, {4, 3}},
  };
  for (const Case& c : cases) {
    ScaleableTextObject box = boxOf(c.text);
    box.SelStart(c.caret);
    EXPECT_EQ(values(box.WordDimensions(0)), c.word) << c.text << " " << c.caret;
  }
}

// The box (200, 200) to (400, 400) of a 1000 x 1000 picture: its frame band
// runs 13 pixels out, the handles are its outer 10 by 10 corners.
TEST_F(Geometry, HitCodesOfTheBoxAndItsHandles) {
  ScaleableTextObject box = boxOf("x");
  box.Left = 0.2f;
  box.Top = 0.2f;
  box.Width = 0.2f;
  box.Height = 0.2f;
  const PairRef size = Pair::Create(1000, 1000);
  // The handles start 3 pixels out, so 2 out from the corner is still frame, code 6. The corners
  // are numbered clockwise from the top left, 2 to 5; 1 is the inside with its edge, 0 a miss.
  struct Case {
    const char* where;
    float px, py;
    int code;
  } cases[] = {
      {"on the edge", 200, 300, 1},
      {"5 left at mid-height", 195, 300, 6},
      {"2 out from the corner", 198, 198, 6},
      {"5 out from the corner", 195, 195, 2},
      {"10 out from the corner", 190, 190, 2},
      {"top right", 405, 195, 3},
      {"bottom right", 405, 405, 4},
      {"bottom left", 195, 405, 5},
      {"14 out", 186, 300, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(box.isWithin(size, c.px / 1000, c.py / 1000), c.code) << c.where;
}

} // namespace
