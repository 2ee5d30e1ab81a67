/*
 * Stores strings as UTF-16 units and converts them to and from UTF-8, UTF-16, MacRoman, ASCII and
 * Latin-1. Creation calls decode their bytes into units, failing as a whole on malformed input
 * unless replacement is asked for, and wrap the result in a counted object; reading calls check
 * the reference's type and then encode or copy from its units. Lengths, indexes and ranges count
 * units, so a character above U+FFFF counts as two. Unpaired surrogates can be stored, and each
 * encoder decides whether to refuse or replace them. Constant strings come from a locked table and
 * are immortal.
 */
#include "platform/corefoundation/CFString.h"

#include <QString>
#include <cstring>
#include <limits>
#include <mutex>
#include <optional>
#include <unordered_map>

#include "platform/corefoundation/ImmortalValue.h"

namespace {

// MacRoman 0x80-0xFF.
constexpr char16_t kMacRomanHigh[128] = {
    0x00C4, 0x00C5, 0x00C7, 0x00C9, 0x00D1, 0x00D6, 0x00DC, 0x00E1, 0x00E0, 0x00E2, 0x00E4, 0x00E3,
    0x00E5, 0x00E7, 0x00E9, 0x00E8, 0x00EA, 0x00EB, 0x00ED, 0x00EC, 0x00EE, 0x00EF, 0x00F1, 0x00F3,
    0x00F2, 0x00F4, 0x00F6, 0x00F5, 0x00FA, 0x00F9, 0x00FB, 0x00FC, 0x2020, 0x00B0, 0x00A2, 0x00A3,
    0x00A7, 0x2022, 0x00B6, 0x00DF, 0x00AE, 0x00A9, 0x2122, 0x00B4, 0x00A8, 0x2260, 0x00C6, 0x00D8,
    0x221E, 0x00B1, 0x2264, 0x2265, 0x00A5, 0x00B5, 0x2202, 0x2211, 0x220F, 0x03C0, 0x222B, 0x00AA,
    0x00BA, 0x03A9, 0x00E6, 0x00F8, 0x00BF, 0x00A1, 0x00AC, 0x221A, 0x0192, 0x2248, 0x2206, 0x00AB,
    0x00BB, 0x2026, 0x00A0, 0x00C0, 0x00C3, 0x00D5, 0x0152, 0x0153, 0x2013, 0x2014, 0x201C, 0x201D,
    0x2018, 0x2019, 0x00F7, 0x25CA, 0x00FF, 0x0178, 0x2044, 0x20AC, 0x2039, 0x203A, 0xFB01, 0xFB02,
    0x2021, 0x00B7, 0x201A, 0x201E, 0x2030, 0x00C2, 0x00CA, 0x00C1, 0x00CB, 0x00C8, 0x00CD, 0x00CE,
    0x00CF, 0x00CC, 0x00D3, 0x00D4, 0xF8FF, 0x00D2, 0x00DA, 0x00DB, 0x00D9, 0x0131, 0x02C6, 0x02DC,
    0x00AF, 0x02D8, 0x02D9, 0x02DA, 0x00B8, 0x02DD, 0x02DB, 0x02C7};

// Inverse of the table by linear search: U+2020 stands at index 32 and so gives byte 0xA0. ASCII
// is answered before the search.
std::optional<uint8_t> macRomanByte(char16_t c) {
  if (c < 0x80) return static_cast<uint8_t>(c);
  for (int i = 0; i < 128; ++i)
    if (kMacRomanHigh[i] == c) return static_cast<uint8_t>(0x80 + i);
  return std::nullopt;
}

bool isSurrogate(uint32_t c) { return c >= 0xD800 && c <= 0xDFFF; }

// Strict UTF-8: no overlong forms, no encoded surrogates, nothing above U+10FFFF.
std::optional<std::u16string> decodeUTF8(const uint8_t* p, size_t n, bool replaceInvalid) {
  // Keys and most values are plain ASCII: widened in one pass.
  size_t ascii = 0;
  while (ascii < n && p[ascii] < 0x80)
    ++ascii;
  // The range constructor widens each byte to one unit; for pure ASCII this is the whole result.
  std::u16string out(p, p + ascii);
  if (ascii == n)
    return out;
  out.reserve(n);
  size_t i = ascii;
  while (i < n) {
    uint8_t b = p[i];
    if (b < 0x80) {
      out += static_cast<char16_t>(b);
      ++i;
      continue;
    }
    int extra = 0;
    uint32_t cp = 0, min = 0;
    // The lead byte sets how many continuation bytes follow and the smallest value that length may
    // carry. A stray continuation byte or a lead of 0xF8 and above matches no case and leaves
    // extra at 0, which counts as invalid.
    if ((b & 0xE0) == 0xC0) extra = 1, cp = b & 0x1F, min = 0x80;
    else if ((b & 0xF0) == 0xE0) extra = 2, cp = b & 0x0F, min = 0x800;
    else if ((b & 0xF8) == 0xF0) extra = 3, cp = b & 0x07, min = 0x10000;
    // The last continuation byte must lie inside the input, so a sequence cut off at the end is
    // invalid and nothing past n is read.
    bool ok = extra > 0 && i + static_cast<size_t>(extra) < n;
    if (ok) {
      for (int k = 1; ok && k <= extra; ++k) {
        uint8_t c = p[i + k];
        if ((c & 0xC0) != 0x80) ok = false;
        else cp = (cp << 6) | (c & 0x3F);
      }
      // The minimum rejects overlong forms: C0 80 decodes to 0, below the 0x80 required of two
      // bytes.
      if (ok && (cp < min || cp > 0x10FFFF || isSurrogate(cp))) ok = false;
    }
    if (!ok) {
      if (!replaceInvalid) return std::nullopt;
      out += u'\uFFFD';
      // Skips one byte only, so that a valid character right after the bad byte is still found. A
      // truncated E2 82 at the end therefore gives two U+FFFD.
      ++i;
      continue;
    }
    CFStringAppendCodePoint(out, cp);
    i += static_cast<size_t>(extra) + 1;
  }
  return out;
}

// UTF-8 of units; an unpaired surrogate gives nothing (strict) or U+FFFD.
std::optional<std::string> encodeUTF8(std::u16string_view s, bool replaceUnpaired) {
  size_t ascii = 0;
  while (ascii < s.size() && s[ascii] < 0x80)
    ++ascii;
  // Narrowing is exact here, as the counted units are all below 0x80.
  std::string out(s.begin(), s.begin() + static_cast<std::ptrdiff_t>(ascii));
  if (ascii == s.size())
    return out;
  out.reserve(s.size());
  for (size_t i = ascii; i < s.size(); ++i) {
    uint32_t c = s[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
      // Joins the pair into one code point: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
      // The low half is then skipped so it isn't seen as unpaired.
      c = 0x10000 + ((c - 0xD800) << 10) + (s[i + 1] - 0xDC00);
      ++i;
    } else if (isSurrogate(c)) {
      if (!replaceUnpaired) return std::nullopt;
      c = 0xFFFD;
    }
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

// Turns bytes into units, or nullopt for malformed input or an encoding not handled here. Latin-1
// and MacRoman accept every byte; ASCII refuses the whole input at the first byte from 0x80 up.
std::optional<std::u16string> decode(const uint8_t* p, size_t n, CFStringEncoding enc) {
  std::u16string out;
  switch (enc) {
  case kCFStringEncodingUTF8: return decodeUTF8(p, n, false);
  case kCFStringEncodingMacRoman:
    for (size_t i = 0; i < n; ++i) out += p[i] < 0x80 ? char16_t(p[i]) : kMacRomanHigh[p[i] - 0x80];
    return out;
  case kCFStringEncodingASCII:
    for (size_t i = 0; i < n; ++i) {
      if (p[i] >= 0x80) return std::nullopt;
      out += char16_t(p[i]);
    }
    return out;
  case kCFStringEncodingISOLatin1:
    for (size_t i = 0; i < n; ++i) out += char16_t(p[i]);
    return out;
  case kCFStringEncodingUTF16:
  case kCFStringEncodingUTF16BE:
  case kCFStringEncodingUTF16LE: {
    if (n % 2) return std::nullopt;
    bool big = enc == kCFStringEncodingUTF16BE;
    // Only plain UTF-16 looks for a byte order mark, which picks the order and is dropped; without
    // one the bytes are read as little-endian. With the BE and LE encodings a leading mark stays
    // in the text as U+FEFF.
    if (enc == kCFStringEncodingUTF16 && n >= 2) {
      if (p[0] == 0xFE && p[1] == 0xFF) big = true, p += 2, n -= 2;
      else if (p[0] == 0xFF && p[1] == 0xFE) p += 2, n -= 2;
    }
    // Big-endian 00 41 and little-endian 41 00 both give U+0041.
    for (size_t i = 0; i + 1 < n; i += 2)
      out += big ? char16_t((p[i] << 8) | p[i + 1]) : char16_t((p[i + 1] << 8) | p[i]);
    return out;
  }
  default: return std::nullopt;
  }
}

// The bytes of one unit (or pair) in a single-byte encoding; nullopt when it has none.
std::optional<uint8_t> singleByte(char16_t c, CFStringEncoding enc) {
  switch (enc) {
  case kCFStringEncodingMacRoman: return macRomanByte(c);
  case kCFStringEncodingASCII: return c < 0x80 ? std::optional<uint8_t>(uint8_t(c)) : std::nullopt;
  case kCFStringEncodingISOLatin1:
    return c < 0x100 ? std::optional<uint8_t>(uint8_t(c)) : std::nullopt;
  default: return std::nullopt;
  }
}

bool isSingleByte(CFStringEncoding enc) {
  return enc == kCFStringEncodingMacRoman || enc == kCFStringEncodingASCII ||
         enc == kCFStringEncodingISOLatin1;
}
bool isUTF16(CFStringEncoding enc) {
  return enc == kCFStringEncodingUTF16 || enc == kCFStringEncodingUTF16BE ||
         enc == kCFStringEncodingUTF16LE;
}

// Gives null both for null and for an object of another type, so callers need a single check
// before touching the units.
const CFStringObject* asString(CFStringRef s) {
  return CFRuntimeCast<CFStringObject>(s, kCFRuntimeStringTypeID);
}

CFStringRef make(std::u16string chars) {
  return CFRuntimeCreate<CFStringObject>(std::move(chars));
}

// The sum is widened to 64 bits so it can't wrap where CFIndex is narrower. An empty range at the
// very end is inside.
bool rangeInside(CFRange r, size_t size) {
  return r.location >= 0 && r.length >= 0 &&
         static_cast<int64_t>(r.location) + r.length <= static_cast<int64_t>(size);
}

} // namespace

bool CFStringObject::equals(const CFRuntimeObject& other) const {
  // The cast relies on CFEqual having compared type ids. Units are compared as stored, without
  // normalisation, so a precomposed é differs from e with a combining accent.
  return chars_ == static_cast<const CFStringObject&>(other).chars_;
}

// FNV-1a taken over 16-bit units instead of bytes. It depends on the units alone, so strings that
// are equal hash alike.
CFHashCode CFStringObject::hash() const {
  uint32_t h = 2166136261u;
  for (char16_t c : chars_) {
    h ^= c;
    h *= 16777619u;
  }
  return h;
}

// Dereferencing is sound because encodeUTF8 has no failing path when it replaces unpaired
// surrogates.
std::string CFStringObject::description() const { return *encodeUTF8(chars_, true); }

CFTypeID CFStringGetTypeID() { return kCFRuntimeStringTypeID; }

// The input ends at its first zero byte; text holding U+0000 has to go through
// CFStringCreateWithBytes with a length.
CFStringRef CFStringCreateWithCString(CFAllocatorRef, const char* cStr, CFStringEncoding encoding) {
  if (!cStr) return nullptr;
  auto chars = decode(reinterpret_cast<const uint8_t*>(cStr), std::strlen(cStr), encoding);
  return chars ? make(std::move(*chars)) : nullptr;
}

CFStringRef CFStringCreateWithBytes(CFAllocatorRef, const UInt8* bytes, CFIndex numBytes,
                                    CFStringEncoding encoding, Boolean) {
  // A null pointer is accepted with a length of zero only.
  if (numBytes < 0 || (!bytes && numBytes > 0)) return nullptr;
  auto chars = decode(bytes, static_cast<size_t>(numBytes), encoding);
  return chars ? make(std::move(*chars)) : nullptr;
}

CFStringRef CFStringCreateWithCharacters(CFAllocatorRef, const UniChar* chars, CFIndex numChars) {
  if (numChars < 0 || (!chars && numChars > 0)) return nullptr;
  // The empty literal stands in for a null pointer, which the string constructor must not be
  // given.
  return make(std::u16string(chars ? chars : u"", static_cast<size_t>(numChars)));
}

// The copy is the same object with one more count, and the caller still owes a release for it.
CFStringRef CFStringCreateCopy(CFAllocatorRef, CFStringRef str) {
  return asString(str) ? static_cast<CFStringRef>(CFRetain(str)) : nullptr;
}

// Cuts by units, so a range may split a surrogate pair and leave an unpaired half in the result.
CFStringRef CFStringCreateWithSubstring(CFAllocatorRef, CFStringRef str, CFRange range) {
  const CFStringObject* s = asString(str);
  if (!s || !rangeInside(range, s->chars().size())) return nullptr;
  return make(s->chars().substr(static_cast<size_t>(range.location),
                                static_cast<size_t>(range.length)));
}

CFIndex CFStringGetLength(CFStringRef str) {
  const CFStringObject* s = asString(str);
  return s ? static_cast<CFIndex>(s->chars().size()) : 0;
}

// Zero is returned for a bad index or reference as well as for a stored U+0000; check the length
// to tell them apart.
UniChar CFStringGetCharacterAtIndex(CFStringRef str, CFIndex idx) {
  const CFStringObject* s = asString(str);
  if (!s || idx < 0 || static_cast<size_t>(idx) >= s->chars().size()) return 0;
  return s->chars()[static_cast<size_t>(idx)];
}

void CFStringGetCharacters(CFStringRef str, CFRange range, UniChar* buffer) {
  const CFStringObject* s = asString(str);
  if (!s || !buffer || !rangeInside(range, s->chars().size())) return;
  std::memcpy(buffer, s->chars().data() + range.location,
              static_cast<size_t>(range.length) * sizeof(UniChar));
}

CFIndex CFStringGetMaximumSizeForEncoding(CFIndex length, CFStringEncoding encoding) {
  if (length < 0) return kCFNotFound;
  // Three bytes per unit is the UTF-8 worst case: a unit outside a pair needs at most three, and a
  // pair needs four for its two units. Ten units thus give 30.
  int64_t perUnit = encoding == kCFStringEncodingUTF8 ? 3 : isUTF16(encoding) ? 2 : 1;
  int64_t n = static_cast<int64_t>(length) * perUnit;
  return n > std::numeric_limits<CFIndex>::max() ? kCFNotFound : static_cast<CFIndex>(n);
}

Boolean CFStringGetCString(CFStringRef str, char* buffer, CFIndex bufferSize,
                           CFStringEncoding encoding) {
  const CFStringObject* s = asString(str);
  if (!s || !buffer || bufferSize <= 0) return false;
  CFIndex used = 0;
  CFIndex n = static_cast<CFIndex>(s->chars().size());
  // First pass with no buffer, which only measures. With a loss byte of 0 the conversion stops at
  // a character the encoding lacks, so fewer than n units means failure.
  if (CFStringGetBytes(str, CFRangeMake(0, n), encoding, 0, false, nullptr, 0, &used) != n)
    return false;
  // Leaves room for the terminator: "abc" in ASCII needs a bufferSize of at least 4.
  if (used + 1 > bufferSize) return false;
  // used serves as both limit and result; the limit is passed by value, so the callee's reset of
  // *usedBufLen to zero doesn't affect it.
  CFStringGetBytes(str, CFRangeMake(0, n), encoding, 0, false, reinterpret_cast<UInt8*>(buffer),
                   used, &used);
  buffer[used] = '\0';
  return true;
}

// Converts into a local string first, then copies it out. The return value counts units converted,
// while *usedBufLen counts bytes produced; with a null buffer the call just measures.
CFIndex CFStringGetBytes(CFStringRef str, CFRange range, CFStringEncoding encoding, UInt8 lossByte,
                         Boolean isExternalRepresentation, UInt8* buffer, CFIndex maxBufLen,
                         CFIndex* usedBufLen) {
  if (usedBufLen) *usedBufLen = 0;
  const CFStringObject* s = asString(str);
  if (!s || !rangeInside(range, s->chars().size())) return 0;
  std::u16string_view units(s->chars().data() + range.location, static_cast<size_t>(range.length));
  std::string out;
  size_t done = 0;
  if (isSingleByte(encoding)) {
    for (; done < units.size(); ++done) {
      auto b = singleByte(units[done], encoding);
      // Without a loss byte, conversion ends here and the return value tells the caller how far it
      // got.
      if (!b && !lossByte) break;
      out += static_cast<char>(b ? *b : lossByte);
    }
  } else if (encoding == kCFStringEncodingUTF8) {
    // Well-formed text in one pass; the walk below stops at, or replaces, an
    // unpaired surrogate.
    if (std::optional<std::string> whole = encodeUTF8(units, false)) {
      out = std::move(*whole);
      done = units.size();
    }
    while (done < units.size()) {
      // Takes a proper surrogate pair together, since either half alone would fail to encode. An
      // unpaired unit is taken singly and costs one loss byte.
      size_t take = (units[done] >= 0xD800 && units[done] <= 0xDBFF && done + 1 < units.size() &&
                     units[done + 1] >= 0xDC00 && units[done + 1] <= 0xDFFF)
                        ? 2
                        : 1;
      auto piece = encodeUTF8(units.substr(done, take), false);
      if (!piece) {
        if (!lossByte) break;
        piece = std::string(1, static_cast<char>(lossByte));
      }
      out += *piece;
      done += take;
    }
  } else if (isUTF16(encoding)) {
    bool big = encoding == kCFStringEncodingUTF16BE;
    // Plain UTF-16 is written little-endian, so the mark is FF FE, which decode() recognises. It
    // adds two bytes to the used count and nothing to the returned units.
    if (encoding == kCFStringEncodingUTF16 && isExternalRepresentation) out += "\xFF\xFE";
    for (; done < units.size(); ++done) {
      char16_t c = units[done];
      char lo = static_cast<char>(c & 0xFF), hi = static_cast<char>(c >> 8);
      out += big ? hi : lo;
      out += big ? lo : hi;
    }
  } else {
    return 0;
  }
  // Only whole characters that fit the buffer.
  if (buffer && static_cast<CFIndex>(out.size()) > maxBufLen) return 0;
  if (buffer) std::memcpy(buffer, out.data(), out.size());
  // Set only on success: when the result exceeds maxBufLen, the buffer is left untouched and the
  // count stays 0.
  if (usedBufLen) *usedBufLen = static_cast<CFIndex>(out.size());
  return static_cast<CFIndex>(done);
}

// A null or non-string reference compares as an empty string. The case-sensitive order is by unit,
// not code point: U+1F600, stored as D83D DE00, sorts before U+FF21.
CFComparisonResult CFStringCompare(CFStringRef a, CFStringRef b, CFStringCompareFlags options) {
  std::u16string_view x = CFStringGetUTF16View(a), y = CFStringGetUTF16View(b);
  int r;
  if (options & kCFCompareCaseInsensitive) {
    r = QStringView(x.data(), static_cast<qsizetype>(x.size()))
            .compare(QStringView(y.data(), static_cast<qsizetype>(y.size())), Qt::CaseInsensitive);
  } else {
    r = x.compare(y);
  }
  return r < 0 ? kCFCompareLessThan : r > 0 ? kCFCompareGreaterThan : kCFCompareEqualTo;
}

CFStringRef CFStringMakeConstantString(const char* utf8) {
  static std::mutex lock;
  static ImmortalValue<std::unordered_map<std::string, CFStringRef>> table;
  if (!utf8) return nullptr;
  // Held across lookup, creation and insertion, so that equal texts give one shared object and no
  // thread receives it before it is immortal.
  std::lock_guard<std::mutex> g(lock);
  auto it = table->find(utf8);
  if (it != table->end()) return it->second;
  CFStringRef s = CFStringCreateWithUTF8String(utf8);
  if (s) const_cast<CFStringObject*>(s)->makeImmortal();
  // A null result is stored too, so text that fails to decode gives null again without a second
  // attempt.
  table->emplace(utf8, s);
  return s;
}

CFStringRef CFStringCreateWithUTF8String(std::string_view utf8, bool replaceInvalid) {
  auto chars = decodeUTF8(reinterpret_cast<const uint8_t*>(utf8.data()), utf8.size(), replaceInvalid);
  return chars ? make(std::move(*chars)) : nullptr;
}

// Lossy for unpaired surrogates, which come out as U+FFFD; CFStringUTF16ToUTF8 reports them as a
// failure instead.
std::string CFStringGetUTF8String(CFStringRef str) {
  const CFStringObject* s = asString(str);
  return s ? *encodeUTF8(s->chars(), true) : std::string();
}

// The view borrows the string's own storage, so it must not be used after the string is released.
std::u16string_view CFStringGetUTF16View(CFStringRef str) {
  const CFStringObject* s = asString(str);
  return s ? std::u16string_view(s->chars()) : std::u16string_view();
}

// On failure out keeps its old content, as it is assigned only after the whole input has decoded.
bool CFStringUTF8ToUTF16(std::string_view utf8, std::u16string& out) {
  auto chars = decodeUTF8(reinterpret_cast<const uint8_t*>(utf8.data()), utf8.size(), false);
  if (!chars) return false;
  out = std::move(*chars);
  return true;
}

bool CFStringUTF16ToUTF8(std::u16string_view units, std::string& out) {
  auto bytes = encodeUTF8(units, false);
  if (!bytes) return false;
  out = std::move(*bytes);
  return true;
}

// Expects a value no higher than 0x10FFFF, which decodeUTF8 has checked by then. A surrogate value
// passes through as one unit.
void CFStringAppendCodePoint(std::u16string& out, uint32_t cp) {
  if (cp < 0x10000) {
    out += static_cast<char16_t>(cp);
  } else {
    // The remaining 20 bits are split ten and ten: 0x1F600 becomes 0xF600, giving 0xD800 + 0x3D
    // and 0xDC00 + 0x200, that is D83D DE00.
    cp -= 0x10000;
    out += static_cast<char16_t>(0xD800 + (cp >> 10));
    out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
  }
}
