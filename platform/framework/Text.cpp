/*
 * Handles UTF-8 text held in byte strings, and converts between text and numbers. Callers count in
 * characters from 1, while the code works in byte offsets; charLen and byteOffset lead from one to
 * the other. Searches that ignore case go through findFold, and matchLength then tells how many
 * bytes to step over; the functions ending in B compare exact bytes instead. A byte that is not
 * valid UTF-8 counts as one character, so that loops over the text always advance.
 */
#include "platform/framework/Text.h"

#include <QString>
#include <algorithm>
#include <cctype>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

bool isAscii(std::string_view s) {
  return std::all_of(s.begin(), s.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

QString q(std::string_view s) {
  return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}
std::string u(const QString& s) {
  return s.toStdString();
}

// Byte length of the UTF-8 sequence that starts at s[i]; invalid bytes count as one.
size_t charLen(std::string_view s, size_t i) {
  unsigned char c = static_cast<unsigned char>(s[i]);
  // The top bits of the lead byte give the length: 110 two, 1110 three, 11110 four. C3 shifted
  // right by 5 is 6, so "é" (C3 A9) has two bytes. A stray continuation byte gives 1, as does a
  // sequence that is cut short or broken, below.
  size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
  if (i + n > s.size())
    return 1;
  for (size_t k = 1; k < n; ++k)
    if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80)
      return 1;
  return n;
}

// Byte offset of the character with 0-based index n (s.size() when past the end).
size_t byteOffset(std::string_view s, int n) {
  // Walks from the start, so the cost grows with n. A zero or negative n gives 0.
  size_t i = 0;
  for (int k = 0; k < n && i < s.size(); ++k)
    i += charLen(s, i);
  return i;
}

// Case-insensitive search of find in s from byte offset `from`; npos when absent.
size_t findFold(std::string_view s, std::string_view find, size_t from) {
  // An empty text is never found; a match of no length would keep the loops of the callers from
  // moving on.
  if (find.empty())
    return std::string::npos;
  if (isAscii(s) && isAscii(find)) {
    for (size_t i = from; i + find.size() <= s.size(); ++i) {
      bool ok = true;
      for (size_t k = 0; k < find.size() && ok; ++k)
        ok = std::tolower(static_cast<unsigned char>(s[i + k])) ==
             std::tolower(static_cast<unsigned char>(find[k]));
      if (ok)
        return i;
    }
    return std::string::npos;
  }
  // Folding can change the number of bytes in a character, so folded text is gathered from s until
  // it is as long as the folded search text, and only then compared. Stepping by charLen keeps a
  // match from starting inside a character.
  std::string f = FoldCase(find);
  for (size_t i = from; i < s.size(); i += charLen(s, i)) {
    // Compare character by character so that offsets stay in s's bytes.
    size_t j = i, matched = 0;
    std::string acc;
    while (j < s.size() && acc.size() < f.size()) {
      size_t n = charLen(s, j);
      acc += FoldCase(s.substr(j, n));
      j += n;
      matched = j - i;
    }
    if (acc == f)
      return i;
    (void)matched;
  }
  return std::string::npos;
}

size_t matchLength(std::string_view s, size_t at, std::string_view find) {
  if (isAscii(find))
    return find.size();
  // The matched bytes in s may differ in number from those of find, so the walk of findFold is
  // repeated from the match to measure them.
  std::string f = FoldCase(find);
  size_t j = at;
  std::string acc;
  while (j < s.size() && acc.size() < f.size()) {
    size_t n = charLen(s, j);
    acc += FoldCase(s.substr(j, n));
    j += n;
  }
  return j - at;
}

} // namespace

std::string FoldCase(std::string_view s) {
  if (isAscii(s)) {
    std::string out(s);
    for (char& c : out)
      c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
  }
  // Fold valid UTF-8 runs; keep invalid bytes as they are.
  std::string out;
  size_t i = 0;
  while (i < s.size()) {
    size_t n = charLen(s, i);
    unsigned char c = static_cast<unsigned char>(s[i]);
    // An invalid byte must not pass through QString, which would make a replacement character of
    // it and let different bytes compare equal.
    if (n == 1 && c >= 0x80)
      out += s[i];
    else if (n == 1)
      out += static_cast<char>(std::tolower(c));
    else
      out += u(q(s.substr(i, n)).toCaseFolded());
    i += n;
  }
  return out;
}

bool TextEquals(std::string_view a, std::string_view b) {
  // A shortcut for plain ASCII that builds no strings. Other pairs are folded even when their
  // sizes differ, since texts of different length can fold to the same one.
  if (a.size() == b.size() && isAscii(a) && isAscii(b)) {
    for (size_t i = 0; i < a.size(); ++i)
      if (std::tolower(static_cast<unsigned char>(a[i])) !=
          std::tolower(static_cast<unsigned char>(b[i])))
        return false;
    return true;
  }
  return FoldCase(a) == FoldCase(b);
}

int TextCompare(std::string_view a, std::string_view b) {
  // The order is that of the folded bytes, not of any language's alphabet: "z" comes before "é".
  std::string fa = FoldCase(a), fb = FoldCase(b);
  return fa < fb ? -1 : (fa > fb ? 1 : 0);
}

std::string Uppercase(std::string_view s) {
  return u(q(s).toUpper());
}
std::string Lowercase(std::string_view s) {
  return u(q(s).toLower());
}

std::string Titlecase(std::string_view s) {
  QString t = q(s).toLower();
  bool start = true;
  // Only white space, or the start of the text, makes the next letter a capital; any other
  // character that is no letter cancels it. "o'neil 3d" becomes "O'neil 3d".
  for (auto& ch : t) {
    if (ch.isLetter()) {
      if (start)
        ch = ch.toUpper();
      start = false;
    } else {
      start = ch.isSpace();
    }
  }
  return u(t);
}

std::string Trim(std::string_view s) {
  size_t b = 0, e = s.size();
  while (b < e && std::isspace(static_cast<unsigned char>(s[b])))
    ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1])))
    --e;
  return std::string(s.substr(b, e - b));
}

int Len(std::string_view s) {
  int n = 0;
  for (size_t i = 0; i < s.size(); i += charLen(s, i))
    ++n;
  return n;
}

std::string Left(std::string_view s, int count) {
  if (count <= 0)
    return "";
  return std::string(s.substr(0, byteOffset(s, count)));
}

std::string BreakableText(std::string_view text) {
  constexpr int kRun = 40;
  const QString in = q(text);
  QString out;
  out.reserve(in.size() + in.size() / kRun);
  // Counts UTF-16 units since the last white space or inserted break.
  int run = 0;
  for (qsizetype i = 0; i < in.size(); ++i) {
    out += in[i];
    if (in[i].isSpace()) {
      run = 0;
      continue;
    }
    // A pair of surrogates and the marks on a letter stay with it.
    const bool joined = in[i].isHighSurrogate() ||
                        (i + 1 < in.size() && in[i + 1].category() == QChar::Mark_NonSpacing);
    // After 40 units without white space a zero-width space is added, where a line can wrap
    // unseen. When the place would split a joined pair, run goes on past 40 and the break follows
    // the first unit that allows it.
    if (++run >= kRun && !joined) {
      out += QChar(0x200B);
      run = 0;
    }
  }
  return u(out);
}

std::string ShownName(std::string_view name) {
  // A name of just kShownNameCharacters characters gives its full size here and stays whole. A
  // longer one is cut between characters, and the ellipsis comes on top of the limit.
  const size_t cut = byteOffset(name, kShownNameCharacters);
  if (cut >= name.size())
    return std::string(name);
  return std::string(name.substr(0, cut)) + "…";
}

std::string ReadableText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const size_t n = charLen(text, i);
    const std::string_view piece = text.substr(i, n);
    const unsigned char c = static_cast<unsigned char>(text[i]);
    // A sequence of the right shape may still be no character (overlong, a surrogate).
    if (c < 0x80 || (n > 1 && u(q(piece)) == piece)) {
      out += piece;
      i += n;
      continue;
    }
    // Reads the byte as a Latin-1 character and writes that in UTF-8: E9 becomes C3 A9. Only this
    // one byte is used up, so the rest of a broken sequence is judged afresh.
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
    ++i;
  }
  return out;
}

QString ReadableQString(std::string_view text) {
  return q(ReadableText(text));
}

std::string Right(std::string_view s, int count) {
  int n = Len(s);
  if (count <= 0)
    return "";
  if (count >= n)
    return std::string(s);
  // Skips the characters before the wanted ones: the last 2 of the 5 in "héllo" start after 3,
  // giving "lo".
  return std::string(s.substr(byteOffset(s, n - count)));
}

// A start below 1 counts as 1 without shortening count, so Mid("abc", 0, 2) is "ab". A negative
// count takes everything to the end, and a count too large stops there.
std::string Mid(std::string_view s, int start1, int count) {
  if (start1 < 1)
    start1 = 1;
  size_t b = byteOffset(s, start1 - 1);
  if (b >= s.size())
    return "";
  if (count < 0)
    return std::string(s.substr(b));
  size_t e = b + byteOffset(s.substr(b), count);
  return std::string(s.substr(b, e - b));
}

int InStr(std::string_view s, std::string_view find, int start1) {
  if (find.empty())
    return 0;
  if (start1 < 1)
    start1 = 1;
  size_t from = byteOffset(s, start1 - 1);
  size_t at = findFold(s, find, from);
  if (at == std::string::npos)
    return 0;
  // Turns the byte offset into a character position. For "a" in "é a" the offset is 3, the two
  // characters before it are counted, and the result is 3. This leaves 0 free to mean not found.
  return Len(s.substr(0, at)) + 1;
}

std::string Replace(std::string_view s, std::string_view find, std::string_view with) {
  size_t at = findFold(s, find, 0);
  if (at == std::string::npos)
    return std::string(s);
  std::string out(s.substr(0, at));
  out += with;
  out += s.substr(at + matchLength(s, at, find));
  return out;
}

std::string ReplaceAll(std::string_view s, std::string_view find, std::string_view with) {
  if (find.empty())
    return std::string(s);
  std::string out;
  size_t pos = 0;
  while (true) {
    size_t at = findFold(s, find, pos);
    if (at == std::string::npos)
      break;
    out += s.substr(pos, at - pos);
    out += with;
    // Goes on behind the match in s and never looks at the inserted text, so replacing "a" with
    // "aa" ends.
    pos = at + matchLength(s, at, find);
  }
  out += s.substr(pos);
  return out;
}

std::string ReplaceAllB(std::string_view s, std::string_view find, std::string_view with) {
  if (find.empty())
    return std::string(s);
  std::string out;
  size_t pos = 0;
  while (true) {
    // Exact bytes, so case matters here, unlike in ReplaceAll.
    size_t at = s.find(find, pos);
    if (at == std::string::npos)
      break;
    out += s.substr(pos, at - pos);
    out += with;
    pos = at + find.size();
  }
  out += s.substr(pos);
  return out;
}

// Empty parts are kept: "a,,b" gives "a", "" and "b". There is thus one part more than there are
// separators, and an empty text gives one empty part.
std::vector<std::string> Split(std::string_view s, std::string_view sep) {
  std::vector<std::string> out;
  if (sep.empty()) {
    out.emplace_back(s);
    return out;
  }
  size_t pos = 0;
  while (true) {
    size_t at = findFold(s, sep, pos);
    if (at == std::string::npos)
      break;
    out.emplace_back(s.substr(pos, at - pos));
    pos = at + matchLength(s, at, sep);
  }
  out.emplace_back(s.substr(pos));
  return out;
}

int CountFields(std::string_view s, std::string_view sep) {
  // Split would give one empty part here, but an empty text counts as having no fields.
  if (s.empty())
    return 0;
  return static_cast<int>(Split(s, sep).size());
}

std::string NthField(std::string_view s, std::string_view sep, int n1) {
  if (n1 < 1)
    return "";
  // Splits the whole text at each call; a loop over many fields does better to call Split once.
  auto parts = Split(s, sep);
  return n1 <= static_cast<int>(parts.size()) ? parts[n1 - 1] : "";
}

std::vector<std::string> SplitB(std::string_view s, std::string_view sep) {
  std::vector<std::string> out;
  if (sep.empty()) {
    out.emplace_back(s);
    return out;
  }
  size_t pos = 0;
  for (size_t at = s.find(sep); at != std::string::npos; at = s.find(sep, pos)) {
    out.emplace_back(s.substr(pos, at - pos));
    pos = at + sep.size();
  }
  out.emplace_back(s.substr(pos));
  return out;
}

std::string Join(const std::vector<std::string>& parts, std::string_view sep) {
  std::string out;
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i)
      out += sep;
    out += parts[i];
  }
  return out;
}

// Reads the number at the start of the text and ignores what follows it; text without one gives 0.
double Val(std::string_view s) {
  size_t i = 0;
  while (i < s.size() && (s[i] == ' ' || s[i] == '\t'))
    ++i;
  if (i + 1 < s.size() && s[i] == '&') {
    char k = static_cast<char>(std::tolower(static_cast<unsigned char>(s[i + 1])));
    // "&h", "&o" and "&b" choose the base, in either case, and another letter leaves base at 0.
    // "&hFF" gives 255.
    int base = k == 'h' ? 16 : k == 'o' ? 8 : k == 'b' ? 2 : 0;
    if (base) {
      unsigned long long v = 0;
      size_t j = i + 2;
      for (; j < s.size(); ++j) {
        int d = std::isdigit(static_cast<unsigned char>(s[j]))    ? s[j] - '0'
                : std::isxdigit(static_cast<unsigned char>(s[j])) ? std::tolower(s[j]) - 'a' + 10
                                                                  : 99;
        // Stops at the first character that is no digit of this base, so "&b102" reads "10" and
        // gives 2. The 99 stands above every base.
        if (d >= base)
          break;
        v = v * base + d;
      }
      return static_cast<double>(v);
    }
  }
  // Longest prefix of the form [sign] digits [. digits] [e [sign] digits].
  size_t j = i;
  if (j < s.size() && (s[j] == '+' || s[j] == '-'))
    ++j;
  size_t digits = 0;
  while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j])))
    ++j, ++digits;
  if (j < s.size() && s[j] == '.') {
    ++j;
    while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j])))
      ++j, ++digits;
  }
  if (digits == 0)
    return 0;
  if (j < s.size() && (s[j] == 'e' || s[j] == 'E')) {
    size_t k = j + 1;
    if (k < s.size() && (s[k] == '+' || s[k] == '-'))
      ++k;
    // The exponent is taken only if a digit follows, so "2em" gives 2.
    if (k < s.size() && std::isdigit(static_cast<unsigned char>(s[k]))) {
      while (k < s.size() && std::isdigit(static_cast<unsigned char>(s[k])))
        ++k;
      j = k;
    }
  }
  // Only the prefix checked above reaches strtod, which by itself would also accept words such as
  // "inf" and hexadecimal numbers.
  std::string num(s.substr(i, j - i));
  return std::strtod(num.c_str(), nullptr);
}

std::string Str(double v) {
  if (std::isnan(v))
    return "NAN";
  if (std::isinf(v))
    return v > 0 ? "INF" : "-INF";
  char buf[64];
  // Seven significant digits: 1234567.8 gives "1234568", and 12345678 gives "1.234568e+07".
  std::snprintf(buf, sizeof buf, "%.7g", v);
  std::string out = buf;
  // A negative zero would otherwise show its sign.
  if (out == "-0")
    out = "0";
  return out;
}

std::string Str(long long v) {
  return std::to_string(v);
}

// Works in three steps: it picks the section for the sign of v, scans it for the digits it asks
// for, then copies it with the number put in place of the placeholders.
std::string Format(double v, std::string_view patternAll) {
  // Choose the section: positive;negative;zero. Sections are split at
  // unescaped semicolons and keep their escapes.
  std::string_view sections[3];
  size_t count = 0, from = 0;
  // Runs one step past the end, so that the last section is closed like the others. Sections after
  // the third are counted but not kept.
  for (size_t i = 0; i <= patternAll.size(); ++i) {
    if (i < patternAll.size() && patternAll[i] == '\\' && i + 1 < patternAll.size()) {
      ++i;
      continue;
    }
    if (i == patternAll.size() || patternAll[i] == ';') {
      if (count < 3)
        sections[count] = patternAll.substr(from, i - from);
      ++count;
      from = i + 1;
    }
  }
  if (!std::isfinite(v))
    return Str(v);
  std::string_view pattern = sections[0];
  bool negSection = false;
  if (v < 0 && count > 1) {
    pattern = sections[1];
    negSection = true;
  }
  if (v == 0 && count > 2)
    pattern = sections[2];

  bool percent = false, thousands = false;
  int intZeros = 0, fracZeros = 0, fracHashes = 0;
  bool inFrac = false, seenDigit = false;
  for (size_t i = 0; i < pattern.size(); ++i) {
    char c = pattern[i];
    if (c == '\\') {
      ++i;
      continue;
    }
    if (c == '%')
      percent = true;
    else if (c == ',')
      thousands = true;
    else if (c == '.')
      inFrac = true;
    else if (c == '0' || c == '#') {
      seenDigit = true;
      if (inFrac)
        (c == '0' ? ++fracZeros : ++fracHashes);
      else if (c == '0')
        ++intZeros;
    }
  }
  double x = std::fabs(v) * (percent ? 100.0 : 1.0);
  // The most digits shown after the point; fracZeros is the least. With "0.0#", 1.5 is written as
  // 1.50 and cut to 1.5, while 1 keeps one zero as 1.0.
  int decimals = fracZeros + fracHashes;
  // Round half away from zero; the small allowance keeps 0.15 from reading as 0.1499999.
  double scale = std::pow(10.0, decimals);
  // Near 9e15 a double has no fraction digits left to round, so larger values stay as they are.
  if (x * scale < 9e15)
    x = std::floor(x * scale * (1 + 1e-12) + 0.5) / scale;
  char buf[512];
  // The digits as printf's "%.*f" gives them, but without its cost or the
  // locale's decimal point.
  const auto written =
      std::to_chars(buf, buf + sizeof buf - 1, x, std::chars_format::fixed, decimals);
  std::string_view num(buf, written.ec == std::errc() ? size_t(written.ptr - buf) : 0);
  // The largest double has 309 digits before the point, so only a very long fraction overflows the
  // buffer. The text is then cut to fit.
  if (written.ec != std::errc()) {
    const int n = std::snprintf(buf, sizeof buf, "%.*f", decimals, x);
    num = std::string_view(buf, std::min<size_t>(n > 0 ? size_t(n) : 0, sizeof buf - 1));
  }
  std::string_view ip = num, fp;
  if (auto dot = num.find('.'); dot != std::string_view::npos) {
    ip = num.substr(0, dot);
    fp = num.substr(dot + 1);
  }
  // Drop optional trailing fraction digits.
  while (static_cast<int>(fp.size()) > fracZeros && !fp.empty() && fp.back() == '0')
    fp.remove_suffix(1);
  // Without a "0" before the point the lone zero goes: "#.00" shows 0.5 as ".50".
  if (ip == "0" && intZeros == 0)
    ip = {};
  const size_t pad = static_cast<int>(ip.size()) < intZeros ? size_t(intZeros) - ip.size() : 0;
  const size_t whole = pad + ip.size();
  std::string digits;
  digits.reserve(whole + whole / 3 + fp.size() + 1);
  for (size_t k = 0; k < whole; ++k) {
    // A comma goes where the digits still to come are a multiple of three: with 7 digits before k
    // = 1 and k = 4, as in 1,234,567. Padding zeros are grouped too.
    if (thousands && whole > 3 && k > 0 && (whole - k) % 3 == 0)
      digits += ',';
    digits += k < pad ? '0' : ip[k - pad];
  }
  if (!fp.empty()) {
    digits += '.';
    digits.append(fp);
  }
  // Judged on the rounded digits, so that -0.001 with "0.00" shows as "0.00" and not "-0.00".
  bool isZero = std::all_of(digits.begin(), digits.end(),
                            [](char c) { return c == '0' || c == '.' || c == ','; });

  std::string out;
  bool placed = false;
  for (size_t i = 0; i < pattern.size(); ++i) {
    char c = pattern[i];
    if (c == '\\' && i + 1 < pattern.size()) {
      out += pattern[++i];
      continue;
    }
    if (c == '0' || c == '#' || c == '.' || c == ',') {
      // The whole number goes in at the first placeholder, and the later ones only vanish.
      if (!placed) {
        out += digits;
        placed = true;
      }
      continue;
    }
    if (c == '-' || c == '+') {
      // A "+" shows the sign of either kind, a "-" appears only for a negative number that did not
      // round to zero.
      if (c == '+')
        out += v < 0 ? "-" : "+";
      else if (v < 0 && !isZero)
        out += "-";
      continue;
    }
    out += c;
  }
  if (!seenDigit && !placed)
    return out;
  // No section or sign character has shown the minus, so it goes in front of everything, literals
  // included: -5 with "$0" gives "-$5".
  if (v < 0 && !negSection && !isZero && pattern.find('-') == std::string_view::npos &&
      pattern.find('+') == std::string_view::npos)
    out.insert(out.begin(), '-');
  return out;
}

int SafeInt(double v) {
  if (std::isnan(v))
    return 0;
  // The limits are tested before the cast, because casting a double outside the range of int is
  // undefined. Within the range the fraction is dropped: -2.7 gives -2.
  if (v >= 2147483647.0)
    return INT_MAX;
  if (v <= -2147483648.0)
    return INT_MIN;
  return static_cast<int>(v);
}

long long SafeInt64(double v) {
  if (std::isnan(v))
    return 0;
  // This is 2^63, one more than LLONG_MAX, which a double cannot hold exactly; hence the test
  // includes equality.
  if (v >= 9.2233720368547758e18)
    return LLONG_MAX;
  if (v <= -9.2233720368547758e18)
    return LLONG_MIN;
  return static_cast<long long>(v);
}

int SafeRound(double v) {
  if (std::isnan(v))
    return 0;
  // Halves go away from zero: 2.5 becomes 3.0 and gives 3, -2.5 becomes -3.0 and gives -3.
  return SafeInt(v < 0 ? v - 0.5 : v + 0.5);
}

std::string Hex(std::string_view bytes) {
  static const char* d = "0123456789ABCDEF";
  std::string out;
  out.reserve(bytes.size() * 2);
  // The unsigned type matters: a negative char would shift to a negative index.
  for (unsigned char c : bytes) {
    out += d[c >> 4];
    out += d[c & 15];
  }
  return out;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9')
    return c - '0';
  if (c >= 'a' && c <= 'f')
    return c - 'a' + 10;
  if (c >= 'A' && c <= 'F')
    return c - 'A' + 10;
  return -1;
}

// One bad digit or an odd length refuses the whole text. The "" returned then is also the answer
// to empty input, so a caller that must tell them apart checks the input first.
std::string Unhex(std::string_view hex) {
  if (hex.size() % 2)
    return "";
  std::string out;
  for (size_t i = 0; i < hex.size(); i += 2) {
    int a = HexDigit(hex[i]), b = HexDigit(hex[i + 1]);
    if (a < 0 || b < 0)
      return "";
    out += static_cast<char>(a * 16 + b);
  }
  return out;
}

// Writes the code point in one to four UTF-8 bytes, six bits to each byte after the first: 20AC
// gives E2 82 AC.
std::string Chr(unsigned cp) {
  std::string out;
  if (cp < 0x80)
    out += static_cast<char>(cp);
  else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
  return out;
}
