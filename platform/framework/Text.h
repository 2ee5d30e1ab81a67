// Text functions of the framework over byte strings (UTF-8 in practice, any
// byte allowed). Comparisons ignore letter case, as the framework's do.
#pragma once

#include <string>
#include <string_view>
#include <vector>

class QString;

// Case-insensitive equality and ordering (Unicode case folding; invalid UTF-8
// bytes compare as themselves).
bool TextEquals(std::string_view a, std::string_view b);
int TextCompare(std::string_view a, std::string_view b); // <0, 0, >0
// The folded form used for case-insensitive keys.
std::string FoldCase(std::string_view s);

std::string Uppercase(std::string_view s);
std::string Lowercase(std::string_view s);
std::string Titlecase(std::string_view s);
std::string Trim(std::string_view s);

// Characters (code points), counted and cut as the framework's Len, Left, Mid, Right.
int Len(std::string_view s);
std::string Left(std::string_view s, int count);
std::string Right(std::string_view s, int count);
std::string Mid(std::string_view s, int start1, int count = -1); // start is 1-based

// 1-based position of find in s from start (case-insensitive), 0 when absent.
int InStr(std::string_view s, std::string_view find, int start1 = 1);
// A name as messages and captions show it: cut to kShownNameCharacters
// characters with "…" after them when it is longer.
inline constexpr int kShownNameCharacters = 200;
std::string ShownName(std::string_view name);
// The text with every byte that is no part of valid UTF-8 read as the Latin-1
// character of its value: a name in another encoding, readable where a text
// must be UTF-8 (a dialog's field, a list). Valid UTF-8 comes back unchanged.
std::string ReadableText(std::string_view text);
// ReadableText for a widget or painter: what every shown text goes through.
QString ReadableQString(std::string_view text);
// The text with a break opportunity (a zero-width space) after every 40
// characters of a run without white space, so that a label or message
// wraps a long name within its width instead of cutting it or widening.
std::string BreakableText(std::string_view text);

// Case-insensitive replacement of the first or every occurrence.
std::string Replace(std::string_view s, std::string_view find, std::string_view with);
std::string ReplaceAll(std::string_view s, std::string_view find, std::string_view with);
// Exact (case-sensitive) replacement of every occurrence.
std::string ReplaceAllB(std::string_view s, std::string_view find, std::string_view with);

// Fields separated by sep (case-insensitive); NthField is 1-based, "" past the end.
int CountFields(std::string_view s, std::string_view sep);
std::string NthField(std::string_view s, std::string_view sep, int n1);
std::vector<std::string> Split(std::string_view s, std::string_view sep);
// The same with an exact (case-sensitive, byte for byte) separator; fast on large texts.
std::vector<std::string> SplitB(std::string_view s, std::string_view sep);
std::string Join(const std::vector<std::string>& parts, std::string_view sep);

// Numbers. Val reads the longest leading number (0 when none); Str writes a
// double with up to 7 significant digits, as the framework's Str.
double Val(std::string_view s);
std::string Str(double v);
std::string Str(long long v);
inline std::string Str(int v) { return Str(static_cast<long long>(v)); }
// The framework's Format with patterns of 0, #, ".", ",", "%", "\" escapes and
// ";" sections for positive;negative;zero. "0" and "0.0" round.
std::string Format(double v, std::string_view pattern);

// Whole numbers from reals that may be NaN, infinite or out of range.
int SafeInt(double v);          // truncates; NaN -> 0, clamps to the Int32 range
long long SafeInt64(double v);  // truncates; NaN -> 0, clamps to the Int64 range
int SafeRound(double v);        // rounds half away from zero, guarded as SafeInt

// Bytes in hex pairs ("A0FF") and back; Unhex gives "" for odd or bad input.
std::string Hex(std::string_view bytes);
std::string Unhex(std::string_view hex);
// The value of one hex digit, or -1.
int HexDigit(char c);
// A character from its code point, encoded as UTF-8.
std::string Chr(unsigned codePoint);
