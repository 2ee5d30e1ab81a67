/*
 * Turns mouse points and keys into changes of the current text box. Paint stores the picture's
 * size, which the mouse methods need to place a point, so they do nothing before the first paint.
 * A press picks the box and a DragHandle code, the drag selects text or changes the frame by that
 * code, and the release records what the next press needs to count as a repeat click. Typed,
 * pasted and cut text goes through SelText, which rebuilds the box's text and then sets the caret.
 */
#include "text/ScaleableTextEngine.h"

#include <QString>
#include <algorithm>

#include "platform/framework/Clipboard.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/Keyboard.h"
#include "platform/framework/System.h"
#include "platform/framework/Text.h"

namespace {

enum : char32_t {
  kHome = 1,
  kEnd = 4,
  kBackspace = 8,
  kPageUp = 11,
  kPageDown = 12,
  kReturn = 13,
  kEscape = 27,
  kLeft = 28,
  kRight = 29,
  kUp = 30,
  kDown = 31,
  kDelete = 127,
};

// The key of an entry when it is a whole number: an integer, or the decimal
// text of one; -1 otherwise.
int64_t wholeNumberKey(const Variant& key) {
  if (key.Type() == Variant::TypeInteger || key.Type() == Variant::TypeInt64) {
    const int64_t n = key.Int64Value();
    return n >= 0 ? n : -1;
  }
  if (key.Type() != Variant::TypeString)
    return -1;
  const std::string text = key.StringValue();
  // Eighteen digits always fit in 64 bits, so the loop below cannot overflow. "007" gives 7 and
  // "1a" gives -1.
  if (text.empty() || text.size() > 18)
    return -1;
  int64_t n = 0;
  for (char c : text) {
    if (c < '0' || c > '9')
      return -1;
    n = n * 10 + (c - '0');
  }
  return n;
}

// Adds in double, so the sum cannot overflow before SafeInt turns it back into an integer.
int32_t sum(int32_t a, int32_t b) {
  return SafeInt(static_cast<double>(a) + b);
}

} // namespace

int32_t ScaleableTextEngine::SelStart() const {
  return CurrentTextItem ? CurrentTextItem->SelStart() : 0;
}

void ScaleableTextEngine::SelStart(int32_t value) {
  if (CurrentTextItem)
    CurrentTextItem->SelStart(value);
}

int32_t ScaleableTextEngine::SelLength() const {
  return CurrentTextItem ? CurrentTextItem->Sellength() : 0;
}

void ScaleableTextEngine::SelLength(int32_t value) {
  if (CurrentTextItem)
    CurrentTextItem->Sellength(value);
}

DictionaryRef ScaleableTextEngine::Settings() const {
  DictionaryRef d = Dictionary::Create();
  // The index is the key, which keeps the painting order in the saved settings.
  for (size_t i = 0; i < item.size(); ++i)
    d->Value(static_cast<int32_t>(i), item[i]->Settings());
  return d;
}

void ScaleableTextEngine::Settings(const DictionaryRef& settings) {
  const Dictionary& d = Deref(settings);
  std::vector<std::pair<int64_t, DictionaryRef>> boxes;
  for (int i = 0; i < d.Count(); ++i) {
    const Variant key = d.Key(i);
    const int64_t index = wholeNumberKey(key);
    DictionaryRef values = d.Value(key).As<Dictionary>();
    if (index >= 0 && values)
      boxes.emplace_back(index, values);
  }
  // Compares numbers, not text, so "2" comes before "10". The sort is stable, so entries whose
  // keys mean the same number, such as 1 and "01", stay in the dictionary's order.
  std::stable_sort(boxes.begin(), boxes.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  item.clear();
  CurrentTextItem = nullptr;
  for (const auto& [index, values] : boxes) {
    auto box = std::make_shared<ScaleableTextObject>();
    box->Settings(values);
    item.push_back(box);
  }
}

bool ScaleableTextEngine::MouseDown(float x, float y) {
  if (!SourceSize)
    return true;
  DragHandle = 0;
  // The current box is tried first, so its handles can be reached even where another box covers
  // them. Only a miss lets go of it.
  if (CurrentTextItem) {
    DragHandle = CurrentTextItem->isWithin(SourceSize, x, y);
    if (DragHandle == 0)
      CurrentTextItem = nullptr;
  }
  if (DragHandle == 0)
    for (auto it = item.rbegin(); it != item.rend(); ++it)
      if (const int32_t code = (*it)->isWithin(SourceSize, x, y); code > 0) {
        CurrentTextItem = *it;
        DragHandle = code;
        break;
      }
  if (!CurrentTextItem)
    return true;
  ScaleableTextObject& box = *CurrentTextItem;
  if (DragHandle == 1) {
    const int32_t p = box.PositionFromXY(SourceSize, x, y);
    // The first press places the caret and sets the counter to 0. A second at the same position
    // within the time limit makes it 1 and selects a word, a third makes it 2 and selects the
    // line. From the fourth on there is no range and the selection stays as it is.
    if (System::Ticks() - LastMouseUp < kRepeatClickTicks && p == LastSelStart) {
      ++ClickCounter;
      PairRef range;
      if (ClickCounter == 1) {
        range = box.WordDimensions(0);
      } else if (ClickCounter == 2) {
        PairRef lineChar = box.LineCharFromPosition(p);
        range = lineChar ? box.LineDimensions(lineChar->Left.IntegerValue()) : nullptr;
      }
      if (range) {
        // A range holds the start on its left and the length, not the end, on its right.
        SelStart(range->Left.IntegerValue());
        SelLength(range->Right.IntegerValue());
      }
    } else {
      ClickCounter = 0;
      SelStart(p);
      LastSelStart = p;
      SelLength(0);
    }
  } else if (DragHandle >= 2 && DragHandle <= 6) {
    lastMousePos = Pair::Create(x, y);
  }
  if (RepaintPanel)
    RepaintPanel();
  return true;
}

void ScaleableTextEngine::MouseDrag(float x, float y) {
  if (!CurrentTextItem || !SourceSize)
    return;
  ScaleableTextObject& box = *CurrentTextItem;
  if (DragHandle == 1) {
    const int32_t p = box.PositionFromXY(SourceSize, x, y);
    // LastSelStart is the fixed end of the selection. SelStart must not be negative in length, so
    // the smaller position becomes the start: pressed at 5 and dragged to 2, the selection starts
    // at 2 with length 3.
    if (LastSelStart < p) {
      SelStart(LastSelStart);
      SelLength(p - LastSelStart);
    } else {
      SelStart(p);
      SelLength(LastSelStart - p);
    }
    return;
  }
  if (DragHandle < 2 || DragHandle > 6 || !lastMousePos)
    return;
  const float dx = x - lastMousePos->Left.SingleValue();
  const float dy = y - lastMousePos->Right.SingleValue();
  // Each corner moves its own two edges and leaves the opposite ones in place. With code 2 and dx
  // 0.05, Left grows by 0.05 and Width shrinks by as much, so the right edge stays put.
  switch (DragHandle) {
  case 6:
    box.Left += dx;
    box.Top += dy;
    break;
  case 2:
    box.Left += dx;
    box.Top += dy;
    box.Width -= dx;
    box.Height -= dy;
    break;
  case 3:
    box.Top += dy;
    box.Width += dx;
    box.Height -= dy;
    break;
  case 4:
    box.Width += dx;
    box.Height += dy;
    break;
  case 5:
    box.Left += dx;
    box.Width -= dx;
    box.Height += dy;
    break;
  }
  box.Width = std::max(box.Width, kMinimumSize);
  box.Height = std::max(box.Height, kMinimumSize);
  // The next drag measures from this point, so each movement is applied once.
  lastMousePos = Pair::Create(x, y);
}

void ScaleableTextEngine::MouseUp(float x, float y) {
  if (!CurrentTextItem || !SourceSize)
    return;
  // A later press counts as a repeat only if it lands on this release position soon enough.
  LastSelStart = CurrentTextItem->PositionFromXY(SourceSize, x, y);
  LastMouseUp = System::Ticks();
}

void ScaleableTextEngine::Paint(Graphics& g, bool editing) {
  using Form = ScaleableTextObject::DrawForm;
  SourceSize = Pair::Create(g.Width(), g.Height());
  // The current box is drawn last and so lies over the others, which matches MouseDown trying it
  // first.
  for (const ScaleableTextObjectRef& box : item)
    if (box != CurrentTextItem)
      box->Draw(g, SourceSize, editing ? Form::Overlay : Form::Render, CursorLastBlink);
  if (CurrentTextItem)
    CurrentTextItem->Draw(g, SourceSize, editing ? Form::Editing : Form::Render, CursorLastBlink);
}

bool ScaleableTextEngine::KeyDown(const std::string& key) {
  if (!CurrentTextItem)
    return false;
  if (key.empty())
    return true;
  // Keeps the box alive for the whole call, since Backspace may remove it from the list and from
  // CurrentTextItem.
  ScaleableTextObjectRef box = CurrentTextItem;
  const int32_t t = box->SelStart();
  // The first code point alone chooses the case, but the default case inserts the whole key text.
  const char32_t code = QString::fromStdString(key).toUcs4().value(0);
  const bool shift = Keyboard::AsyncShiftKey();
  const int32_t length = box->TextLength;
  switch (code) {
  case kBackspace:
    // Backspace removes an empty box, otherwise the selection, otherwise the character before the
    // caret. In "abcd" with the caret at 2, "a" and "cd" are joined to "acd" and the caret goes to
    // 1.
    if (box->Text().empty()) {
      item.erase(std::remove(item.begin(), item.end(), box), item.end());
      CurrentTextItem = nullptr;
    } else if (SelLength() > 0) {
      SelText("");
    } else if (SelStart() > 0) {
      const std::string text = box->Text();
      box->Text(::Left(text, SelStart() - 1) + ::Right(text, length - SelStart()));
      SelStart(SelStart() - 1);
    }
    break;
  case kUp:
    box->MoveCursorUp();
    // With Shift the length grows by the distance the caret went back, so the far end stays.
    // Moving from 12 to 5 turns length 0 into 7.
    SelLength(shift ? sum(SelLength(), t - SelStart()) : 0);
    break;
  case kDown:
    box->MoveCursorDown();
    SelLength(shift ? sum(SelLength(), SelStart() - t) : 0);
    break;
  case kLeft:
    if (!shift) {
      SelStart(std::max(SelStart() - 1, 0));
      SelLength(0);
      lastKey = 0;
    } else if (lastKey == kRight) {
      SelLength(std::max(SelLength() - 1, 0));
    } else {
      // Otherwise the start itself moves back: a caret at 4 becomes start 3 with length 1.
      SelStart(std::max(SelStart() - 1, 0));
      SelLength(std::min(sum(SelLength(), 1), length - SelStart()));
      lastKey = kLeft;
    }
    break;
  case kRight:
    if (!shift) {
      SelStart(std::min(sum(SelStart(), 1), length));
      SelLength(0);
      lastKey = 0;
    } else {
      SelLength(std::min(sum(SelLength(), 1), length - SelStart()));
      lastKey = kRight;
    }
    break;
  case kDelete:
    SelText("");
    break;
  case kHome:
  case kPageUp:
    SelStart(0);
    break;
  case kEnd:
  case kPageDown:
    SelStart(length);
    break;
  // Taken without effect; the default case would insert the escape character as text.
  case kEscape:
    break;
  case kReturn:
    SelText(ScaleableTextObject::kEndOfLine);
    break;
  default:
    SelText(key);
    break;
  }
  return true;
}

void ScaleableTextEngine::SelText(const std::string& value) {
  if (!CurrentTextItem)
    return;
  ScaleableTextObject& box = *CurrentTextItem;
  const int32_t start = box.SelStart();
  const std::string text = box.Text();
  if (start < box.TextLength) {
    // Counts the characters after the selection, in double against overflow. In "hello" with start
    // 1 and length 3, one is left, so inserting "X" gives "hXo". A selection that runs past the
    // end makes this negative, and no tail is kept.
    const double rest = static_cast<double>(Len(text)) - start - box.Sellength();
    box.Text(::Left(text, start) + value + (rest > 0 ? ::Right(text, SafeInt(rest)) : ""));
  } else {
    box.Text(text + value);
  }
  // Set after the text, because each setter works out its line positions from the text as it then
  // stands.
  SelStart(sum(start, Len(value)));
  SelLength(0);
}

std::string ScaleableTextEngine::SelText() const {
  if (!CurrentTextItem || SelLength() <= 0 || SelStart() >= CurrentTextItem->TextLength)
    return "";
  // Positions count from 0 but Mid counts from 1.
  return Mid(CurrentTextItem->Text(), std::max(SelStart(), 0) + 1, SelLength());
}

void ScaleableTextEngine::Clear() {
  SelText("");
}

void ScaleableTextEngine::Reset() {
  item.clear();
  CurrentTextItem = nullptr;
}

void ScaleableTextEngine::Copy() {
  Clipboard clipboard;
  clipboard.SetText(SelText());
}

void ScaleableTextEngine::Cut() {
  // Must come first, because Clear removes the text that Copy reads.
  Copy();
  Clear();
}

void ScaleableTextEngine::Paste() {
  const Clipboard clipboard;
  const std::string text = clipboard.Text();
  // CR LF goes first; replacing single CRs first would leave the LF of each pair as a second
  // break.
  SelText(ReplaceAllB(ReplaceAllB(text, "\r\n", ScaleableTextObject::kEndOfLine), "\r",
                      ScaleableTextObject::kEndOfLine));
}

bool ScaleableTextEngine::CutCopyClearAvailable() const {
  return SelLength() > 0;
}

void ScaleableTextEngine::SelectAll() {
  if (CurrentTextItem) {
    SelStart(0);
    SelLength(CurrentTextItem->TextLength);
  }
}
