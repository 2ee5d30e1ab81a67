/*
 * Turns XML property-list text into CF values and back, and checks, copies, loads and saves such
 * values. The reading calls meet in readWith, which turns binary lists away by their first six
 * bytes and runs one XMLReader over the caller's buffer. That reader is a recursive descent with a
 * single cursor: each step moves the cursor past what it accepted or records an error and returns
 * null or false, which the callers pass straight up. XMLWriter walks a value the other way and
 * gathers the text in one string, used only when the whole walk succeeded. Reader, writer,
 * validity check and deep copy share one nesting limit.
 */
#include "platform/corefoundation/CFPropertyList.h"

#include <QFileInfo>
#include <QSaveFile>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/corefoundation/CFArray.h"
#include "platform/corefoundation/CFData.h"
#include "platform/corefoundation/CFDate.h"
#include "platform/corefoundation/CFDictionary.h"
#include "platform/corefoundation/CFNumber.h"
#include "platform/corefoundation/CFString.h"
#include "platform/framework/FileAccess.h"

namespace {

// Releases the reference it holds unless it is handed on with release().
class Owned {
public:
  // Takes over a count that the caller already holds, as a Create function returns it; nothing is
  // retained here. A borrowed reference put in here would be released once too often.
  explicit Owned(CFTypeRef r = nullptr) : r_(r) {}
  ~Owned() {
    if (r_)
      CFRelease(r_);
  }
  // Copying is barred because two holders of one count would release it twice.
  Owned(const Owned&) = delete;
  Owned& operator=(const Owned&) = delete;
  CFTypeRef get() const { return r_; }
  // The argument is evaluated before the old reference is released, so a call such as
  // reset(Copy(get())) still copies from a live object. Pointers taken from get() earlier are
  // stale afterwards.
  void reset(CFTypeRef r) {
    if (r_)
      CFRelease(r_);
    r_ = r;
  }
  CFTypeRef release() {
    CFTypeRef r = r_;
    r_ = nullptr;
    return r;
  }

private:
  CFTypeRef r_;
};

bool isSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The result is a view into the argument's characters, so it may be used only while that buffer
// lives.
std::string_view trim(std::string_view s) {
  while (!s.empty() && isSpace(s.front()))
    s.remove_prefix(1);
  while (!s.empty() && isSpace(s.back()))
    s.remove_suffix(1);
  return s;
}

// Gives the six-bit value of a base64 character, or -1 for anything else. White space and '=' also
// give -1, so data() deals with both before it asks.
int base64Value(char c) {
  if (c >= 'A' && c <= 'Z')
    return c - 'A';
  if (c >= 'a' && c <= 'z')
    return c - 'a' + 26;
  if (c >= '0' && c <= '9')
    return c - '0' + 52;
  if (c == '+')
    return 62;
  if (c == '/')
    return 63;
  return -1;
}

// Works on the caller's bytes without copying them: the buffer and the reports must outlive the
// reader. Cursor and error are not reset, so a reader serves for one read(). Helpers return false
// or null once an error is recorded, and callers must then stop, since the cursor may stand in the
// middle of a construct.
class XMLReader {
public:
  XMLReader(const char* p, size_t n, CFOptionFlags options,
            const CFPropertyListReadReports* reports = nullptr)
      : p_(p), n_(n), options_(options), reports_(reports) {}

  // Accepts either one value wrapped in a plist element or a bare value as the root element. What
  // follows the root may be white space, comments and the like; anything else fails the read, and
  // the finished root is then released by its holder. On success the caller gets the count.
  CFPropertyListRef read() {
    // A UTF-8 byte order mark is stepped over here, as the first test after it is for white space
    // or '<'.
    if (n_ >= 3 && std::memcmp(p_, "\xEF\xBB\xBF", 3) == 0)
      pos_ = 3;
    if (!skipMisc(true))
      return nullptr;
    Tag tag;
    if (!readStartTag(tag))
      return nullptr;
    Owned root;
    if (tag.name == "plist") {
      if (tag.empty)
        return fail("the plist element holds no value");
      if (!skipMisc(false))
        return nullptr;
      Tag inner;
      if (!readStartTag(inner))
        return nullptr;
      root.reset(value(inner, 1));
      if (!root.get())
        return nullptr;
      if (!skipMisc(false) || !readEndTag("plist"))
        return nullptr;
    } else {
      root.reset(value(tag, 1));
      if (!root.get())
        return nullptr;
    }
    if (!skipMisc(true))
      return nullptr;
    if (pos_ != n_)
      return fail("unexpected content after the property list");
    return root.release();
  }

  const std::string& error() const { return error_; }

private:
  // When empty is set no end tag follows, so whoever takes the tag must not go on to read content
  // or an end tag for it.
  struct Tag {
    std::string name;
    bool empty = false; // <name/>
  };

  std::nullptr_t fail(const std::string& what) {
    if (error_.empty()) {
      int line = 1;
      for (size_t i = 0; i < pos_ && i < n_; ++i)
        line += p_[i] == '\n';
      error_ = "Property list line " + std::to_string(line) + ": " + what;
    }
    return nullptr;
  }

  bool failed(const std::string& what) {
    fail(what);
    return false;
  }

  // The length is compared before the bytes, so a test near the end of the buffer reads nothing
  // beyond it.
  bool startsWith(const char* s) const {
    size_t k = std::strlen(s);
    return pos_ + k <= n_ && std::memcmp(p_ + pos_, s, k) == 0;
  }

  // Searches from the cursor and leaves it just behind the terminator. If the terminator is
  // missing the cursor stays where it was, so the error names the line where the construct began.
  bool skipPast(const char* terminator, const char* what) {
    const char* end =
        static_cast<const char*>(memmem(p_ + pos_, n_ - pos_, terminator, std::strlen(terminator)));
    if (!end)
      return failed(std::string("unterminated ") + what);
    pos_ = static_cast<size_t>(end - p_) + std::strlen(terminator);
    return true;
  }

  // White space, comments and (where allowed) processing instructions and the document type.
  bool skipMisc(bool prolog) {
    // Loops because these items may follow one another in any number. It returns true at the first
    // byte that starts none of them, and also at the end of the input, so true does not promise
    // that more follows. A document type met while prolog is false is left for the tag reader,
    // which rejects it.
    for (;;) {
      while (pos_ < n_ && isSpace(p_[pos_]))
        ++pos_;
      if (startsWith("<!--")) {
        if (!skipPast("-->", "comment"))
          return false;
      } else if (startsWith("<?")) {
        size_t start = pos_;
        if (!skipPast("?>", "processing instruction"))
          return false;
        // Bytes start to start + 5 must lie inside the instruction before they are read. Asking
        // for white space after "<?xml" keeps out instructions whose name merely begins that way,
        // such as "<?xml-stylesheet".
        if (prolog && reports_ && reports_->Declaration && start + 6 <= pos_ &&
            std::memcmp(p_ + start, "<?xml", 5) == 0 && isSpace(p_[start + 5])) {
          std::string_view decl(p_ + start, pos_ - start);
          reports_->Declaration(attribute(decl, "version"), attribute(decl, "encoding"));
        }
      } else if (prolog && startsWith("<!DOCTYPE")) {
        // Skip to the closing '>', over an internal subset in brackets. Entity
        // declarations are refused: nothing here expands what a file defines.
        size_t start = pos_ + 9;
        // Counts open brackets so that a '>' inside the internal subset does not end the document
        // type. In "<!DOCTYPE plist [<!ELEMENT a ANY>]>" the first '>' is met at depth 1 and
        // passed over, the last at depth 0 ends the loop.
        int bracket = 0;
        for (pos_ += 9;; ++pos_) {
          if (pos_ >= n_)
            return failed("unterminated document type");
          char c = p_[pos_];
          if (c == '[')
            ++bracket;
          else if (c == ']')
            --bracket;
          else if (c == '>' && bracket <= 0)
            break;
          else if (bracket > 0 && startsWith("<!ENTITY"))
            return failed("an entity declaration");
        }
        // At this point the cursor is on the closing '>', so the reported range is the text
        // between "<!DOCTYPE" and that character. Only then does the cursor step over it.
        if (reports_ && reports_->DocumentType)
          reportDocumentType(start, pos_);
        ++pos_;
      } else {
        return true;
      }
    }
  }

  // The value of name="..." (or '...') in a declaration, "" when absent.
  static std::string attribute(std::string_view decl, std::string_view name) {
    // A hit counts only if white space stands before it and '=' follows, possibly after white
    // space; otherwise the search goes on behind it. With "<?xml version='1.0'?>" and "version"
    // this returns 1.0. A value whose quote is not closed counts as absent.
    for (size_t at = decl.find(name); at != std::string_view::npos; at = decl.find(name, at + 1)) {
      size_t i = at + name.size();
      if (at == 0 || !isSpace(decl[at - 1]))
        continue;
      while (i < decl.size() && isSpace(decl[i]))
        ++i;
      if (i >= decl.size() || decl[i] != '=')
        continue;
      ++i;
      while (i < decl.size() && isSpace(decl[i]))
        ++i;
      if (i >= decl.size() || (decl[i] != '"' && decl[i] != '\''))
        continue;
      size_t end = decl.find(decl[i], i + 1);
      if (end == std::string_view::npos)
        return {};
      return std::string(decl.substr(i + 1, end - i - 1));
    }
    return {};
  }

  // Reports the name, which ends at white space or '[', and the raw remainder after the word
  // PUBLIC. The remainder is passed on unparsed, with its quotes and leading space; it is empty
  // when there is no PUBLIC. The caller has already checked that the DocumentType callback is set.
  void reportDocumentType(size_t from, size_t to) {
    std::string_view body = trim(std::string_view(p_ + from, to - from));
    size_t nameEnd = 0;
    while (nameEnd < body.size() && !isSpace(body[nameEnd]) && body[nameEnd] != '[')
      ++nameEnd;
    std::string name(body.substr(0, nameEnd));
    std::string afterPublic;
    size_t pub = body.find("PUBLIC", nameEnd);
    if (pub != std::string_view::npos)
      afterPublic = std::string(body.substr(pub + 6));
    reports_->DocumentType(name, afterPublic);
  }

  // Tells the observer of a finished container; false when it asks to stop.
  bool finished(CFTypeRef container) {
    if (!reports_ || !reports_->Finished || reports_->Finished(container, pos_, keys_))
      return true;
    return failed("the read was stopped");
  }

  // Names are limited to ASCII characters; a digit, '-' or '.' may not come first.
  static bool nameChar(char c, bool first) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':' ||
           (!first && ((c >= '0' && c <= '9') || c == '-' || c == '.'));
  }

  bool readName(std::string& name) {
    size_t start = pos_;
    while (pos_ < n_ && nameChar(p_[pos_], pos_ == start))
      ++pos_;
    if (pos_ == start)
      return failed("a tag without a name");
    name.assign(p_ + start, pos_ - start);
    return true;
  }

  // Leaves the cursor just behind the tag. Attributes are checked for form and then dropped,
  // whatever their names. A quoted value is skipped as a whole up to its matching quote, so a '>'
  // or "/>" inside it does not end the tag.
  bool readStartTag(Tag& tag) {
    if (pos_ >= n_ || p_[pos_] != '<')
      return failed("an element was expected");
    ++pos_;
    if (pos_ < n_ && p_[pos_] == '/')
      return failed("an end tag where a value was expected");
    if (!readName(tag.name))
      return false;
    for (;;) {
      while (pos_ < n_ && isSpace(p_[pos_]))
        ++pos_;
      if (pos_ >= n_)
        return failed("unterminated tag <" + tag.name + ">");
      if (p_[pos_] == '>') {
        ++pos_;
        return true;
      }
      if (startsWith("/>")) {
        pos_ += 2;
        tag.empty = true;
        return true;
      }
      std::string attr;
      if (!readName(attr))
        return false;
      while (pos_ < n_ && isSpace(p_[pos_]))
        ++pos_;
      if (pos_ >= n_ || p_[pos_] != '=')
        return failed("an attribute without a value");
      ++pos_;
      while (pos_ < n_ && isSpace(p_[pos_]))
        ++pos_;
      if (pos_ >= n_ || (p_[pos_] != '"' && p_[pos_] != '\''))
        return failed("an unquoted attribute");
      char q = p_[pos_++];
      const void* end = std::memchr(p_ + pos_, q, n_ - pos_);
      if (!end)
        return failed("an unterminated attribute");
      pos_ = static_cast<size_t>(static_cast<const char*>(end) - p_) + 1;
    }
  }

  // The name must match the element being closed; white space is accepted between it and '>', as
  // in "</dict >".
  bool readEndTag(const std::string& name) {
    if (!startsWith("</"))
      return failed("</" + name + "> was expected");
    pos_ += 2;
    std::string got;
    if (!readName(got))
      return false;
    while (pos_ < n_ && isSpace(p_[pos_]))
      ++pos_;
    if (got != name || pos_ >= n_ || p_[pos_] != '>')
      return failed("</" + name + "> was expected");
    ++pos_;
    return true;
  }

  // Converts into a separate string first, so out stays unchanged when the bytes are not valid
  // UTF-8.
  bool appendUTF8(std::u16string& out, size_t from, size_t to) {
    if (from == to)
      return true;
    std::u16string part;
    if (!CFStringUTF8ToUTF16(std::string_view(p_ + from, to - from), part))
      return failed("text that is not UTF-8");
    out += part;
    return true;
  }

  // The cursor stands on '&'. The ';' must be among the first 12 bytes, which bounds the search in
  // text with a stray '&' and still leaves room for the longest plain form, "&#x10FFFF;" with 10
  // bytes. For "&#x41;" ref is "#x41", the digits are "41" in base 16, and 'A' is appended.
  bool readReference(std::u16string& out) {
    const void* semi = std::memchr(p_ + pos_, ';', std::min<size_t>(n_ - pos_, 12));
    if (!semi)
      return failed("a malformed character reference");
    std::string_view ref(p_ + pos_ + 1,
                         static_cast<size_t>(static_cast<const char*>(semi) - p_) - pos_ - 1);
    pos_ = static_cast<size_t>(static_cast<const char*>(semi) - p_) + 1;
    if (ref == "lt")
      out += u'<';
    else if (ref == "gt")
      out += u'>';
    else if (ref == "amp")
      out += u'&';
    else if (ref == "quot")
      out += u'"';
    else if (ref == "apos")
      out += u'\'';
    else if (ref.size() > 1 && ref[0] == '#') {
      bool hex = ref[1] == 'x';
      std::string_view digits = ref.substr(hex ? 2 : 1);
      uint32_t cp = 0;
      auto [end, ec] =
          std::from_chars(digits.data(), digits.data() + digits.size(), cp, hex ? 16 : 10);
      // from_chars stops at the first character it can't use, so the end pointer has to be
      // compared as well: "&#12z;" would otherwise pass as 12.
      if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size() ||
          cp > 0x10FFFF)
        return failed("a malformed character reference");
      CFStringAppendCodePoint(out, cp);
    } else {
      return failed("an unknown entity &" + std::string(ref) + ";");
    }
    return true;
  }

  // The text up to </name>, with references and CDATA sections resolved.
  bool readText(const std::string& name, std::u16string& out) {
    // Start of the plain bytes not yet converted. They are flushed in one piece whenever '&', '<'
    // or the end comes, and run then moves behind what was handled. Both characters are single
    // ASCII bytes that do not occur inside a longer UTF-8 sequence, so a flush can't split a
    // character.
    size_t run = pos_;
    for (;;) {
      if (pos_ >= n_)
        return failed("unterminated <" + name + ">");
      char c = p_[pos_];
      if (c == '&') {
        if (!appendUTF8(out, run, pos_) || !readReference(out))
          return false;
        run = pos_;
      } else if (c == '<') {
        if (!appendUTF8(out, run, pos_))
          return false;
        // CDATA content is taken as it stands, with '&' and '<' as ordinary characters. skipPast
        // leaves the cursor behind "]]>", hence the 3 taken off the end. A comment contributes
        // nothing, and the text on both sides of it joins up.
        if (startsWith("<![CDATA[")) {
          pos_ += 9;
          size_t start = pos_;
          if (!skipPast("]]>", "CDATA section") || !appendUTF8(out, start, pos_ - 3))
            return false;
        } else if (startsWith("<!--")) {
          if (!skipPast("-->", "comment"))
            return false;
        } else {
          return readEndTag(name);
        }
        run = pos_;
      } else {
        ++pos_;
      }
    }
  }

  // The ASCII check comes after references are resolved, so "&#49;" counts as the digit 1 while a
  // reference to a character from 0x80 up is refused.
  bool readASCIIText(const std::string& name, bool empty, std::string& out) {
    std::u16string units;
    if (!empty && !readText(name, units))
      return false;
    out.clear();
    for (char16_t u : units) {
      if (u >= 0x80)
        return failed("a character that does not belong in <" + name + ">");
      out += static_cast<char>(u);
    }
    return true;
  }

  // The start tag has been consumed; this reads the content and the end tag and returns a
  // reference for the caller to hold. The root has depth 1 and dict() and array() pass depth + 1,
  // so the limit also bounds the recursion on the stack.
  CFTypeRef value(const Tag& tag, int depth) {
    if (depth > kCFPropertyListMaxDepth)
      return fail("values nested too deeply");
    const std::string& t = tag.name;
    if (t == "dict")
      return dict(tag, depth);
    if (t == "array")
      return array(tag, depth);
    if (t == "string") {
      std::u16string units;
      if (!tag.empty && !readText("string", units))
        return nullptr;
      return CFStringCreateWithCharacters(nullptr, units.data(),
                                          static_cast<CFIndex>(units.size()));
    }
    if (t == "true" || t == "false") {
      if (!tag.empty && !readEndTag(t))
        return nullptr;
      return t == "true" ? kCFBooleanTrue : kCFBooleanFalse;
    }
    std::string text;
    if (t == "integer" || t == "real" || t == "date" || t == "data") {
      if (!readASCIIText(t, tag.empty, text))
        return nullptr;
    } else {
      return fail("an unknown element <" + t + ">");
    }
    if (t == "integer")
      return integer(text);
    if (t == "real")
      return real(text);
    if (t == "date") {
      auto at = CFAbsoluteTimeFromISO8601(trim(text));
      return at ? CFDateCreate(nullptr, *at) : fail("a malformed date");
    }
    return data(text);
  }

  // Takes an optional sign, then decimal digits or 0x and hexadecimal ones: "-0x10" gives -16. The
  // digits are parsed as unsigned, so a second sign fails, as does an empty element. A bare "0x"
  // is too short for the hex branch and fails at the 'x'.
  CFTypeRef integer(const std::string& text) {
    std::string_view s = trim(text);
    bool negative = !s.empty() && s[0] == '-';
    if (!s.empty() && (s[0] == '-' || s[0] == '+'))
      s.remove_prefix(1);
    uint64_t magnitude = 0;
    int base = 10;
    if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X'))
      s.remove_prefix(2), base = 16;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), magnitude, base);
    if (s.empty() || ec != std::errc() || end != s.data() + s.size())
      return fail("a malformed integer");
    // The negative side reaches one further than the positive: 9223372036854775808 is accepted
    // only with a minus sign. Negating in unsigned arithmetic keeps that value defined, where
    // negating the int64_t would overflow.
    uint64_t limit = negative ? uint64_t(1) << 63 : (uint64_t(1) << 63) - 1;
    if (magnitude > limit)
      return fail("an integer out of range");
    int64_t v = negative ? static_cast<int64_t>(0 - magnitude) : static_cast<int64_t>(magnitude);
    // The stored type is the narrowest of the two that fits, so 2147483647 becomes a 32-bit number
    // and 2147483648 a 64-bit one.
    if (v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max()) {
      auto v32 = static_cast<int32_t>(v);
      return CFNumberCreate(nullptr, kCFNumberSInt32Type, &v32);
    }
    return CFNumberCreate(nullptr, kCFNumberSInt64Type, &v);
  }

  // The special values are matched by name without regard to case; they include the three
  // spellings that XMLWriter produces.
  CFTypeRef real(const std::string& text) {
    std::string s(trim(text));
    std::string low;
    for (char c : s)
      low += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    double v;
    if (low == "nan")
      v = std::numeric_limits<double>::quiet_NaN();
    else if (low == "inf" || low == "+inf" || low == "infinity" || low == "+infinity")
      v = std::numeric_limits<double>::infinity();
    else if (low == "-inf" || low == "-infinity")
      v = -std::numeric_limits<double>::infinity();
    else {
      // from_chars takes no leading '+', so it is removed here, and "+-1" is then refused
      // explicitly. The isfinite test catches infinity and NaN spellings that from_chars would
      // accept but the list above does not, such as "-nan". A number too large for a double, such
      // as 1e999, fails through ec.
      std::string_view digits = s;
      if (!digits.empty() && digits[0] == '+')
        digits.remove_prefix(1);
      if (digits.empty() || (s[0] == '+' && digits[0] == '-'))
        return fail("a malformed real");
      auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), v);
      if (ec != std::errc() || end != digits.data() + digits.size() || !std::isfinite(v))
        return fail("a malformed real");
    }
    return CFNumberCreate(nullptr, kCFNumberFloat64Type, &v);
  }

  // Each character adds six bits to acc, and a byte is taken off the top as soon as eight are
  // waiting. Bits already used drift upwards out of acc, which does no harm because the unsigned
  // shift drops them and push_back narrows to a byte.
  CFTypeRef data(const std::string& text) {
    std::vector<UInt8> bytes;
    bytes.reserve(text.size() * 3 / 4);
    uint32_t acc = 0;
    int bits = 0, pad = 0;
    for (char c : text) {
      if (isSpace(c))
        continue;
      if (c == '=') {
        ++pad;
        continue;
      }
      int v = base64Value(c);
      if (v < 0 || pad)
        return fail("malformed base64 data");
      acc = (acc << 6) | static_cast<uint32_t>(v);
      bits += 6;
      if (bits >= 8) {
        bits -= 8;
        bytes.push_back(static_cast<UInt8>(acc >> bits));
      }
    }
    // Six bits left over mean a last group of a single character, which holds no full byte. Fewer
    // left-over bits must be zero: "TWE=" gives the two bytes 4D 61 with two zero bits over, while
    // "TWF=" leaves 01 and is refused. Padding may be absent, but no more than two '=' are taken,
    // with nothing except white space after them.
    if (pad > 2 || bits >= 6 || (acc & ((1u << bits) - 1)) != 0)
      return fail("malformed base64 data");
    if (bytes.size() > static_cast<size_t>(std::numeric_limits<CFIndex>::max()))
      return fail("data too large");
    CFDataRef d = CFDataCreate(nullptr, bytes.data(), static_cast<CFIndex>(bytes.size()));
    if (!(options_ & kCFPropertyListMutableContainersAndLeaves))
      return d;
    CFMutableDataRef m = CFDataCreateMutableCopy(nullptr, 0, d);
    CFRelease(d);
    return m;
  }

  // Fills a mutable dictionary and freezes it at the end unless the options ask for mutable
  // containers. Every early return releases the partial dictionary through its holder. When a key
  // occurs twice, the later value replaces the earlier one.
  CFTypeRef dict(const Tag& tag, int depth) {
    bool mut =
        options_ & (kCFPropertyListMutableContainers | kCFPropertyListMutableContainersAndLeaves);
    Owned d(CFDictionaryCreateMutable(nullptr, 0, &kCFTypeDictionaryKeyCallBacks,
                                      &kCFTypeDictionaryValueCallBacks));
    auto* dm = static_cast<CFMutableDictionaryRef>(const_cast<void*>(d.get()));
    if (!tag.empty) {
      for (;;) {
        if (!skipMisc(false))
          return nullptr;
        if (startsWith("</")) {
          if (!readEndTag("dict"))
            return nullptr;
          break;
        }
        Tag keyTag;
        if (!readStartTag(keyTag))
          return nullptr;
        if (keyTag.name != "key")
          return fail("a <key> was expected in <dict>");
        std::u16string keyUnits;
        if (!keyTag.empty && !readText("key", keyUnits))
          return nullptr;
        Owned key(CFStringCreateWithCharacters(nullptr, keyUnits.data(),
                                               static_cast<CFIndex>(keyUnits.size())));
        if (!skipMisc(false))
          return nullptr;
        Tag valueTag;
        if (!readStartTag(valueTag))
          return nullptr;
        if (valueTag.name == "key")
          return fail("a <key> without a value");
        // The path is extended just for the time the value is being read and is shortened again
        // before the result is tested, so it stays balanced on failure too. Without reports the
        // conversion of the key to UTF-8 is saved.
        if (reports_)
          keys_.push_back(CFStringGetUTF8String(static_cast<CFStringRef>(key.get())));
        Owned v(value(valueTag, depth + 1));
        if (reports_)
          keys_.pop_back();
        if (!v.get())
          return nullptr;
        CFDictionarySetValue(dm, key.get(), v.get());
      }
    }
    // The observer gets the object that is finally returned, so the freezing has to come before
    // finished(). After the reset dm no longer points to a live object.
    if (!mut)
      d.reset(CFDictionaryCreateCopy(nullptr, static_cast<CFDictionaryRef>(d.get())));
    if (!finished(d.get()))
      return nullptr;
    return d.release();
  }

  CFTypeRef array(const Tag& tag, int depth) {
    bool mut =
        options_ & (kCFPropertyListMutableContainers | kCFPropertyListMutableContainersAndLeaves);
    Owned a(CFArrayCreateMutable(nullptr, 0, &kCFTypeArrayCallBacks));
    auto* am = static_cast<CFMutableArrayRef>(const_cast<void*>(a.get()));
    if (!tag.empty) {
      for (;;) {
        if (!skipMisc(false))
          return nullptr;
        if (startsWith("</")) {
          if (!readEndTag("array"))
            return nullptr;
          break;
        }
        Tag valueTag;
        if (!readStartTag(valueTag))
          return nullptr;
        if (valueTag.name == "key")
          return fail("a <key> inside <array>");
        // An array has no keys, so its level is marked by an empty string; the path then still has
        // one entry for each container around the value.
        if (reports_)
          keys_.emplace_back();
        Owned v(value(valueTag, depth + 1));
        if (reports_)
          keys_.pop_back();
        if (!v.get())
          return nullptr;
        CFArrayAppendValue(am, v.get());
      }
    }
    if (!mut)
      a.reset(CFArrayCreateCopy(nullptr, static_cast<CFArrayRef>(a.get())));
    if (!finished(a.get()))
      return nullptr;
    return a.release();
  }

  const char* p_;
  size_t n_;
  // The next unread byte. It never passes n_; the many "n_ - pos_" lengths depend on that, as the
  // unsigned difference would wrap round to a huge number.
  size_t pos_ = 0;
  CFOptionFlags options_;
  const CFPropertyListReadReports* reports_;
  std::vector<std::string> keys_; // the keys leading to the value being read
  std::string error_;
};

// Builds the whole document in memory. After write() returned false the text is cut off in the
// middle and only error() is of use.
class XMLWriter {
public:
  bool write(CFTypeRef v) {
    out_ = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\">\n";
    if (!value(v, 0))
      return false;
    out_ += "</plist>\n";
    return true;
  }
  const std::string& text() const { return out_; }
  const std::string& error() const { return error_; }

private:
  bool fail(const std::string& what) {
    error_ = what;
    return false;
  }

  void indent(int depth) { out_.append(static_cast<size_t>(depth), '\t'); }

  // Writes element text, so quotes need no escape. A carriage return goes out as "&#xD;" because
  // XML parsers turn a raw one into a newline; tab and newline stay as they are. Other control
  // characters, 0xFFFE, 0xFFFF and surrogates without a partner also become numeric references,
  // the last because UTF-8 has no form for them.
  void escaped(CFStringRef s) {
    std::u16string_view u = CFStringGetUTF16View(s);
    static const char hex[] = "0123456789ABCDEF";
    auto reference = [&](uint32_t c) {
      out_ += "&#x";
      std::string h;
      // Hex digits come out lowest first and are put in front: 0x1F yields F, then 1F. The test at
      // the end of the loop makes zero produce one digit.
      do {
        h.insert(h.begin(), hex[c & 15]);
        c >>= 4;
      } while (c);
      out_ += h + ";";
    };
    for (size_t i = 0; i < u.size(); ++i) {
      char16_t c = u[i];
      // The two halves of a pair must be converted together, since neither is a character by
      // itself; the extra ++i then skips the second half.
      if (c >= 0xD800 && c <= 0xDBFF && i + 1 < u.size() && u[i + 1] >= 0xDC00 &&
          u[i + 1] <= 0xDFFF) {
        std::string pair;
        CFStringUTF16ToUTF8(u.substr(i, 2), pair);
        out_ += pair;
        ++i;
      } else if (c == '&')
        out_ += "&amp;";
      else if (c == '<')
        out_ += "&lt;";
      else if (c == '>')
        out_ += "&gt;";
      else if ((c < 0x20 && c != '\t' && c != '\n') || (c >= 0xD800 && c <= 0xDFFF) || c >= 0xFFFE)
        reference(c);
      else {
        std::string one;
        CFStringUTF16ToUTF8(u.substr(i, 1), one);
        out_ += one;
      }
    }
  }

  bool value(CFTypeRef v, int depth) {
    // Counting starts at 0 here and at 1 in the reader, so ">=" here and ">" there allow the same
    // number of levels. The limit also ends the walk of a container that holds itself.
    if (depth >= kCFPropertyListMaxDepth)
      return fail("values nested too deeply");
    CFTypeID t = CFGetTypeID(v);
    indent(depth);
    if (t == CFStringGetTypeID()) {
      out_ += "<string>";
      escaped(static_cast<CFStringRef>(v));
      out_ += "</string>\n";
    } else if (t == CFBooleanGetTypeID()) {
      out_ += CFBooleanGetValue(static_cast<CFBooleanRef>(v)) ? "<true/>\n" : "<false/>\n";
    } else if (t == CFNumberGetTypeID()) {
      number(static_cast<CFNumberRef>(v));
    } else if (t == CFDateGetTypeID()) {
      out_ += "<date>" + CFAbsoluteTimeToISO8601(CFDateGetAbsoluteTime(static_cast<CFDateRef>(v))) +
              "</date>\n";
    } else if (t == CFDataGetTypeID()) {
      data(static_cast<CFDataRef>(v), depth);
    } else if (t == CFArrayGetTypeID()) {
      auto a = static_cast<CFArrayRef>(v);
      CFIndex n = CFArrayGetCount(a);
      if (!n) {
        out_ += "<array/>\n";
        return true;
      }
      out_ += "<array>\n";
      for (CFIndex i = 0; i < n; ++i)
        if (!value(CFArrayGetValueAtIndex(a, i), depth + 1))
          return false;
      indent(depth);
      out_ += "</array>\n";
    } else if (t == CFDictionaryGetTypeID()) {
      auto d = static_cast<CFDictionaryRef>(v);
      CFIndex n = CFDictionaryGetCount(d);
      if (!n) {
        out_ += "<dict/>\n";
        return true;
      }
      // Both arrays are filled in step, so values[i] belongs to keys[i]. Entries are written in
      // the order in which the dictionary returns them; nothing sorts them.
      std::vector<const void*> keys(static_cast<size_t>(n)), values(static_cast<size_t>(n));
      CFDictionaryGetKeysAndValues(d, keys.data(), values.data());
      out_ += "<dict>\n";
      for (size_t i = 0; i < keys.size(); ++i) {
        if (CFGetTypeID(keys[i]) != CFStringGetTypeID())
          return fail("a dictionary key that is not a string");
        indent(depth + 1);
        out_ += "<key>";
        escaped(static_cast<CFStringRef>(keys[i]));
        out_ += "</key>\n";
        if (!value(values[i], depth + 1))
          return false;
      }
      indent(depth);
      out_ += "</dict>\n";
    } else {
      return fail("a value of type " + CFRuntimeClassName(t) + " has no property-list form");
    }
    return true;
  }

  void number(CFNumberRef n) {
    char buf[64];
    if (!CFNumberIsFloatType(n)) {
      int64_t v = 0;
      CFNumberGetValue(n, kCFNumberSInt64Type, &v);
      out_ += "<integer>" + std::to_string(v) + "</integer>\n";
      return;
    }
    double d = 0;
    CFNumberGetValue(n, kCFNumberFloat64Type, &d);
    std::string text;
    if (std::isnan(d))
      text = "nan";
    else if (std::isinf(d))
      text = d > 0 ? "+infinity" : "-infinity";
    else if (CFNumberGetByteSize(n) == 4)
      text.assign(buf, std::to_chars(buf, buf + sizeof buf, static_cast<float>(d)).ptr);
    else
      text.assign(buf, std::to_chars(buf, buf + sizeof buf, d).ptr);
    out_ += "<real>" + text + "</real>\n";
  }

  // Three bytes make four characters, with '=' for the missing ones: the single byte 4D gives
  // "TQ==". A line is written out once it has 68 characters, that is 17 groups or 51 bytes, and
  // after the last group whatever its length. The reader skips the tabs and newlines added here.
  void data(CFDataRef d, int depth) {
    static const char alphabet[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    const UInt8* p = CFDataGetBytePtr(d);
    size_t n = static_cast<size_t>(CFDataGetLength(d));
    if (!n) {
      out_ += "<data></data>\n";
      return;
    }
    out_ += "<data>\n";
    std::string line;
    for (size_t i = 0; i < n; i += 3) {
      uint32_t v = static_cast<uint32_t>(p[i]) << 16;
      if (i + 1 < n)
        v |= static_cast<uint32_t>(p[i + 1]) << 8;
      if (i + 2 < n)
        v |= p[i + 2];
      line += alphabet[(v >> 18) & 63];
      line += alphabet[(v >> 12) & 63];
      line += i + 1 < n ? alphabet[(v >> 6) & 63] : '=';
      line += i + 2 < n ? alphabet[v & 63] : '=';
      if (line.size() >= 68 || i + 3 >= n) {
        indent(depth);
        out_ += line + "\n";
        line.clear();
      }
    }
    indent(depth);
    out_ += "</data>\n";
  }

  std::string out_;
  std::string error_;
};

// Applies the writer's rules on types, string keys and depth without producing text or a message.
// The root is passed with depth 1.
bool isValid(CFTypeRef v, int depth) {
  if (!v || depth > kCFPropertyListMaxDepth)
    return false;
  CFTypeID t = CFGetTypeID(v);
  if (t == CFStringGetTypeID() || t == CFBooleanGetTypeID() || t == CFNumberGetTypeID() ||
      t == CFDateGetTypeID() || t == CFDataGetTypeID())
    return true;
  if (t == CFArrayGetTypeID()) {
    auto a = static_cast<CFArrayRef>(v);
    for (CFIndex i = 0; i < CFArrayGetCount(a); ++i)
      if (!isValid(CFArrayGetValueAtIndex(a, i), depth + 1))
        return false;
    return true;
  }
  if (t == CFDictionaryGetTypeID()) {
    auto d = static_cast<CFDictionaryRef>(v);
    std::vector<const void*> keys(static_cast<size_t>(CFDictionaryGetCount(d))),
        values(keys.size());
    CFDictionaryGetKeysAndValues(d, keys.data(), values.data());
    for (size_t i = 0; i < keys.size(); ++i)
      if (CFGetTypeID(keys[i]) != CFStringGetTypeID() || !isValid(values[i], depth + 1))
        return false;
    return true;
  }
  return false;
}

// Returns a count for the caller in every case that succeeds. The option is compared as a single
// value, not tested as bits as in the reader. Containers are filled as mutable ones and copied
// once more if the result is to be immutable.
CFTypeRef deepCopy(CFTypeRef v, CFOptionFlags option, int depth) {
  if (!v || depth > kCFPropertyListMaxDepth)
    return nullptr;
  CFTypeID t = CFGetTypeID(v);
  bool mutableContainers = option != kCFPropertyListImmutable;
  if (t == CFArrayGetTypeID()) {
    auto a = static_cast<CFArrayRef>(v);
    CFMutableArrayRef out = CFArrayCreateMutable(nullptr, 0, &kCFTypeArrayCallBacks);
    for (CFIndex i = 0; i < CFArrayGetCount(a); ++i) {
      Owned item(deepCopy(CFArrayGetValueAtIndex(a, i), option, depth + 1));
      if (item.get())
        CFArrayAppendValue(out, item.get());
    }
    if (mutableContainers)
      return out;
    CFArrayRef frozen = CFArrayCreateCopy(nullptr, out);
    CFRelease(out);
    return frozen;
  }
  if (t == CFDictionaryGetTypeID()) {
    auto d = static_cast<CFDictionaryRef>(v);
    std::vector<const void*> keys(static_cast<size_t>(CFDictionaryGetCount(d))),
        values(keys.size());
    CFDictionaryGetKeysAndValues(d, keys.data(), values.data());
    CFMutableDictionaryRef out = CFDictionaryCreateMutable(
        nullptr, 0, &kCFTypeDictionaryKeyCallBacks, &kCFTypeDictionaryValueCallBacks);
    // Values are copied recursively, but the key objects themselves go into the new dictionary.
    for (size_t i = 0; i < keys.size(); ++i) {
      Owned item(deepCopy(values[i], option, depth + 1));
      if (item.get())
        CFDictionarySetValue(out, keys[i], item.get());
    }
    if (mutableContainers)
      return out;
    CFDictionaryRef frozen = CFDictionaryCreateCopy(nullptr, out);
    CFRelease(out);
    return frozen;
  }
  if (t == CFDataGetTypeID()) {
    auto data = static_cast<CFDataRef>(v);
    return option == kCFPropertyListMutableContainersAndLeaves
               ? static_cast<CFTypeRef>(CFDataCreateMutableCopy(nullptr, 0, data))
               : static_cast<CFTypeRef>(CFDataCreateCopy(nullptr, data));
  }
  // Everything that is neither container nor data is shared: the result is the same object with
  // one more count, so the caller releases it just as it would a copy.
  return CFRetain(v);
}

} // namespace

namespace {

std::nullptr_t noData(CFErrorRef* error) {
  if (error)
    *error = nullptr;
  CFErrorSet(error, kCFErrorDomainCocoa, kCFPropertyListReadCorruptError, "No property list data");
  return nullptr;
}

CFPropertyListRef readWith(const char* p, size_t n, CFOptionFlags options,
                           CFPropertyListFormat* format, const CFPropertyListReadReports* reports,
                           CFErrorRef* error) {
  // Clearing this first means that after a success the caller finds null there, not a leftover
  // pointer. format, in contrast, is written only on success.
  if (error)
    *error = nullptr;
  // Checked ahead of the XML reader so that a binary file gets a message of its own and not a
  // complaint about a missing element.
  if (n >= 6 && std::memcmp(p, "bplist", 6) == 0) {
    CFErrorSet(error, kCFErrorDomainCocoa, kCFPropertyListReadCorruptError,
               "Binary property lists are not read here");
    return nullptr;
  }
  XMLReader reader(p, n, options, reports);
  CFPropertyListRef result = reader.read();
  if (!result) {
    CFErrorSet(error, kCFErrorDomainCocoa, kCFPropertyListReadCorruptError, reader.error());
    return nullptr;
  }
  if (format)
    *format = kCFPropertyListXMLFormat_v1_0;
  return result;
}

} // namespace

CFPropertyListRef CFPropertyListCreateWithData(CFAllocatorRef, CFDataRef data,
                                               CFOptionFlags options, CFPropertyListFormat* format,
                                               CFErrorRef* error) {
  if (!data)
    return noData(error);
  return readWith(reinterpret_cast<const char*>(CFDataGetBytePtr(data)),
                  static_cast<size_t>(CFDataGetLength(data)), options, format, nullptr, error);
}

CFPropertyListRef CFPropertyListCreateWithBytesReporting(const UInt8* bytes, CFIndex length,
                                                         CFOptionFlags options,
                                                         const CFPropertyListReadReports& reports,
                                                         CFErrorRef* error) {
  // Null bytes with length 0 are let through: the length tests in readWith and the reader keep the
  // pointer from being read, and the result is the ordinary error for a missing element.
  if (length < 0 || (!bytes && length > 0))
    return noData(error);
  return readWith(reinterpret_cast<const char*>(bytes), static_cast<size_t>(length), options,
                  nullptr, &reports, error);
}

// The options argument is ignored. On failure the result is null and the error says whether the
// format, a value or the size was the reason.
CFDataRef CFPropertyListCreateData(CFAllocatorRef, CFPropertyListRef propertyList,
                                   CFPropertyListFormat format, CFOptionFlags, CFErrorRef* error) {
  if (error)
    *error = nullptr;
  if (format != kCFPropertyListXMLFormat_v1_0) {
    CFErrorSet(error, kCFErrorDomainCocoa, kCFPropertyListWriteStreamError,
               "Only XML property lists are written here");
    return nullptr;
  }
  XMLWriter writer;
  if (!propertyList || !writer.write(propertyList)) {
    CFErrorSet(error, kCFErrorDomainCocoa, kCFPropertyListWriteStreamError,
               propertyList ? writer.error() : std::string("No property list"));
    return nullptr;
  }
  const std::string& text = writer.text();
  if (text.size() > static_cast<size_t>(std::numeric_limits<CFIndex>::max())) {
    CFErrorSet(error, kCFErrorDomainCocoa, kCFPropertyListWriteStreamError,
               "Property list too large");
    return nullptr;
  }
  return CFDataCreate(nullptr, reinterpret_cast<const UInt8*>(text.data()),
                      static_cast<CFIndex>(text.size()));
}

CFPropertyListRef CFPropertyListCreateDeepCopy(CFAllocatorRef, CFPropertyListRef propertyList,
                                               CFOptionFlags mutabilityOption) {
  return deepCopy(propertyList, mutabilityOption, 1);
}

Boolean CFPropertyListIsValid(CFPropertyListRef plist, CFPropertyListFormat format) {
  return format == kCFPropertyListXMLFormat_v1_0 && isValid(plist, 1);
}

CFPropertyListRef CFPropertyListCreateFromFile(const std::string& path, CFOptionFlags options,
                                               std::string* error, size_t maxBytes) {
  // Returns nullptr so that a failing path can store its message and leave in one statement;
  // callers that want no message pass null.
  auto setError = [&](const std::string& e) {
    if (error)
      *error = e;
    return nullptr;
  };
  const std::optional<std::string> bytes = FileAccess::ReadRegular(path, maxBytes);
  if (!bytes)
    return setError(QFileInfo(QString::fromStdString(path)).size() > qint64(maxBytes)
                        ? path + " is too large"
                        : "Cannot open " + path);
  // Parsed where it was read: no second copy of the file.
  CFErrorRef err = nullptr;
  CFPropertyListRef plist = readWith(bytes->data(), bytes->size(), options, nullptr, nullptr, &err);
  if (!plist) {
    // The description is taken before the error is released, since the error object belongs to
    // this function.
    std::string text = err ? err->description() : std::string("unreadable");
    if (err)
      CFRelease(err);
    return setError(path + ": " + text);
  }
  return plist;
}

bool CFPropertyListWriteToFile(CFPropertyListRef propertyList, const std::string& path,
                               std::string* error) {
  // The data is built before the file is touched, so a value without a property-list form leaves
  // an existing file as it was. From here on each way out has to release data.
  CFErrorRef err = nullptr;
  CFDataRef data =
      CFPropertyListCreateData(nullptr, propertyList, kCFPropertyListXMLFormat_v1_0, 0, &err);
  if (!data) {
    if (error)
      *error = err ? err->description() : std::string("not a property list");
    if (err)
      CFRelease(err);
    return false;
  }
  // A device or FIFO in the file's place (links followed) is never replaced or written.
  if (FileAccess::IsSpecial(path)) {
    CFRelease(data);
    if (error)
      *error = "Cannot write " + path + ": " + FileAccess::LastFailure();
    return false;
  }
  // QSaveFile writes to a temporary file and puts it in place on commit. The chain reaches commit
  // only after open and a full-length write succeeded; otherwise the temporary file is dropped
  // when file goes out of scope and the earlier contents remain.
  QSaveFile file(QString::fromStdString(path));
  // Unbuffered, so that a short write (a full disk, a size limit) fails here
  // rather than leaving a cut file committed.
  bool ok = file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) &&
            file.write(reinterpret_cast<const char*>(CFDataGetBytePtr(data)),
                       CFDataGetLength(data)) == CFDataGetLength(data) &&
            file.commit();
  CFRelease(data);
  if (!ok && error)
    *error = "Cannot write " + path + ": " + file.errorString().toStdString();
  return ok;
}
