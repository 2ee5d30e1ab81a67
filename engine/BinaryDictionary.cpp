#include "engine/BinaryDictionary.h"

#include <algorithm>
#include <filesystem>
#include <limits>

#include "platform/framework/Exceptions.h"
#include "platform/framework/FolderItem.h"
#include "platform/framework/SpecialFolder.h"
#include "platform/framework/System.h"
#include "platform/framework/Text.h"

namespace BinaryDictionary {
namespace {

enum Code : uint8_t {
  kNil = 0,
  kInt32 = 2,
  kInt64 = 3,
  kSingle = 4,
  kDouble = 5,
  kCurrency = 6,
  kDate = 7,
  kText = 8,
  kBoolean = 11,
  kOldColor = 16,
  kDictionary = 18,
  kCollection = 20,
  kFile = 22,
  kColor = 23,
};

// The smallest entry: a key length and a type code.
constexpr uint64_t kMinEntryBytes = 5;

[[noreturn]] void damaged(const std::string& what) {
  throw UnsupportedFormatException("Damaged binary dictionary: " + what);
}

void need(const BinaryStream& s, uint64_t n, const char* what) {
  if (s.Remaining() < n)
    damaged(std::string(what) + " runs past the end of the data");
}

std::string readBytes(BinaryStream& s, int32_t length, const char* what) {
  if (length < 0)
    damaged(std::string(what) + " has a negative length");
  need(s, static_cast<uint64_t>(length), what);
  return s.Read(static_cast<uint64_t>(length));
}

int32_t readCount(BinaryStream& s, const char* what) {
  need(s, 4, what);
  int32_t count = s.ReadInt32();
  if (count > 0 && static_cast<uint64_t>(count) > s.Remaining() / kMinEntryBytes)
    damaged(std::string(what) + " holds more entries than the data can");
  return count;
}

void enter(int depth) {
  if (depth >= kMaxDepth)
    damaged("nested too deeply");
}

// A stored reference names a file only inside the program's resources or the
// user's own elements; anything else reads as no file.
Variant fileFromReference(const std::string& reference) {
  namespace fs = std::filesystem;
  if (reference.empty() || reference.find('\0') != std::string::npos)
    return Variant();
  fs::path path(reference);
  if (!path.is_absolute())
    return Variant();
  std::error_code ec;
  fs::path resolved = fs::weakly_canonical(path, ec);
  if (ec)
    return Variant();
  for (const FolderItemRef& root : {SpecialFolder::Resources(), SpecialFolder::UserElements()}) {
    if (!root)
      continue;
    fs::path base = fs::weakly_canonical(root->path(), ec);
    if (ec)
      continue;
    auto [b, r] = std::mismatch(base.begin(), base.end(), resolved.begin(), resolved.end());
    if (b == base.end() && r != resolved.end())
      return Variant(std::make_shared<FolderItem>(resolved));
  }
  return Variant();
}

void appendFixed(std::string& out, const MemoryBlock& scratch, size_t n) {
  out.append(reinterpret_cast<const char*>(scratch.data()), n);
}

void appendKey(std::string& out, MemoryBlock& scratch, const std::string& key) {
  scratch.Int32Value(0, static_cast<int32_t>(key.size()));
  appendFixed(out, scratch, 4);
  out += key;
}

} // namespace

void binaryStringLine(const std::string& key, const Variant& value, std::string& out,
                      MemoryBlock& scratch, int depth) {
  appendKey(out, scratch, key);
  auto code = [&](uint8_t c) { scratch.UInt8Value(0, c); };
  switch (value.Type()) {
  case Variant::TypeNil:
    code(kNil);
    appendFixed(out, scratch, 1);
    return;
  case Variant::TypeInteger:
    code(kInt32);
    scratch.Int32Value(1, value.IntegerValue());
    appendFixed(out, scratch, 5);
    return;
  case Variant::TypeInt64: {
    int64_t v = std::clamp<int64_t>(value.Int64Value(), std::numeric_limits<int32_t>::min(),
                                    std::numeric_limits<int32_t>::max());
    code(kInt64);
    scratch.Int32Value(1, static_cast<int32_t>(v));
    appendFixed(out, scratch, 5);
    return;
  }
  case Variant::TypeSingle:
    code(kSingle);
    scratch.SingleValue(1, value.SingleValue());
    appendFixed(out, scratch, 5);
    return;
  case Variant::TypeDouble:
    code(kDouble);
    scratch.DoubleValue(1, value.DoubleValue());
    appendFixed(out, scratch, 9);
    return;
  case Variant::TypeCurrency:
    code(kCurrency);
    scratch.Int64Value(1, value.CurrencyValue().Scaled);
    appendFixed(out, scratch, 9);
    return;
  case Variant::TypeDate: {
    Date d = value.DateValue();
    const int year = d.Year(), high = year / 255;
    const int fields[] = {high,     year - high * 255, d.Month(), d.Day(),
                          d.Hour(), d.Minute(),        d.Second()};
    code(kDate);
    for (int i = 0; i < 7; ++i)
      scratch.UInt8Value(1 + i, static_cast<uint8_t>(fields[i]));
    appendFixed(out, scratch, 8);
    return;
  }
  case Variant::TypeBoolean:
    code(kBoolean);
    scratch.UInt8Value(1, value.BooleanValue() ? 1 : 0);
    appendFixed(out, scratch, 2);
    return;
  case Variant::TypeColor: {
    Color c = value.ColorValue();
    code(kColor);
    scratch.UInt16Value(1, c.Red);
    scratch.UInt16Value(3, c.Green);
    scratch.UInt16Value(5, c.Blue);
    appendFixed(out, scratch, 7);
    return;
  }
  case Variant::TypeObject: {
    if (auto dict = value.As<Dictionary>()) {
      if (depth >= kMaxDepth)
        throw OutOfBoundsException("Dictionary nested too deeply");
      code(kDictionary);
      scratch.Int32Value(1, dict->Count());
      appendFixed(out, scratch, 5);
      for (int i = 0; i < dict->Count(); ++i) {
        Variant k = dict->Key(i);
        binaryStringLine(k.StringValue(), dict->Value(k), out, scratch, depth + 1);
      }
      return;
    }
    if (auto list = value.As<Collection>()) {
      if (depth >= kMaxDepth)
        throw OutOfBoundsException("Collection nested too deeply");
      code(kCollection);
      scratch.Int32Value(1, list->Count());
      appendFixed(out, scratch, 5);
      for (int i = 1; i <= list->Count(); ++i)
        binaryStringLine("", list->Item(i), out, scratch, depth + 1);
      return;
    }
    if (auto file = value.As<FolderItem>()) {
      std::string reference = file->NativePath();
      code(kFile);
      scratch.Int32Value(1, static_cast<int32_t>(reference.size()));
      appendFixed(out, scratch, 5);
      out += reference;
      return;
    }
    code(kNil);
    appendFixed(out, scratch, 1);
    return;
  }
  default: {
    std::string text = value.StringValue();
    code(static_cast<uint8_t>(value.Type()));
    scratch.Int32Value(1, static_cast<int32_t>(text.size()));
    appendFixed(out, scratch, 5);
    out += text;
    return;
  }
  }
}

std::string BinaryStringFromDictionary(const DictionaryRef& dictionary) {
  std::string out;
  MemoryBlock scratch(16);
  binaryStringLine("Root", Variant(dictionary), out, scratch);
  return kMagic + out;
}

Variant ReadValue(BinaryStream& s, int depth) {
  need(s, 1, "A value");
  const uint8_t code = s.ReadUInt8();
  switch (code) {
  case kNil:
    return Variant();
  case kInt32:
  case kInt64:
    need(s, 4, "A number");
    return Variant(s.ReadInt32());
  case kSingle:
    need(s, 4, "A number");
    return Variant(s.ReadSingle());
  case kDouble:
    need(s, 8, "A number");
    return Variant(s.ReadDouble());
  case kCurrency:
    need(s, 8, "A number");
    return Variant(Currency{s.ReadInt64()});
  case kDate: {
    need(s, 7, "A date");
    int f[7];
    for (int& v : f)
      v = s.ReadUInt8();
    return Variant(Date(f[0] * 255 + f[1], f[2], f[3], f[4], f[5], f[6]));
  }
  case kBoolean:
    need(s, 1, "A boolean");
    return Variant(s.ReadUInt8() != 0);
  case kOldColor: {
    need(s, 3, "A colour");
    int r = s.ReadUInt8(), g = s.ReadUInt8(), b = s.ReadUInt8();
    return Variant(Color(r, g, b));
  }
  case kColor: {
    need(s, 6, "A colour");
    int r = s.ReadInt16(), g = s.ReadInt16(), b = s.ReadInt16();
    return Variant(Color(r, g, b));
  }
  case kDictionary: {
    enter(depth);
    int32_t count = readCount(s, "A dictionary");
    return Variant(ReadDictionary(s, count, depth + 1));
  }
  case kCollection: {
    enter(depth);
    int32_t count = readCount(s, "A collection");
    return Variant(ReadCollection(s, count, depth + 1));
  }
  case kFile: {
    need(s, 4, "A file reference");
    return fileFromReference(readBytes(s, s.ReadInt32(), "A file reference"));
  }
  default:
    need(s, 4, "A text");
    return Variant(readBytes(s, s.ReadInt32(), "A text"));
  }
}

DictionaryRef ReadDictionary(BinaryStream& s, int32_t count, int depth) {
  DictionaryRef dict = Dictionary::Create();
  for (int32_t i = 0; i < count; ++i) {
    need(s, 4, "A key");
    std::string key = readBytes(s, s.ReadInt32(), "A key");
    Variant value = ReadValue(s, depth);
    dict->Value(Variant(std::move(key)), value);
  }
  return dict;
}

CollectionRef ReadCollection(BinaryStream& s, int32_t count, int depth) {
  CollectionRef list = Collection::Create();
  for (int32_t i = 0; i < count; ++i) {
    need(s, 4, "A key");
    readBytes(s, s.ReadInt32(), "A key");
    list->Add(ReadValue(s, depth));
    System::YieldToNextThread();
  }
  return list;
}

DictionaryRef BinaryDictionaryFromStream(const BinaryStreamRef& stream, std::string* error) {
  if (error)
    error->clear();
  if (!stream)
    return nullptr;
  BinaryStream& s = *stream;
  s.LittleEndian = true;
  if (!TextEquals(s.Read(8), kMagic))
    return nullptr;
  DictionaryRef top;
  try {
    top = ReadDictionary(s, 1, 0);
  } catch (const UnsupportedFormatException& e) {
    if (error)
      *error = e.what();
    return nullptr;
  }
  if (!top->HasKey("Root"))
    return nullptr;
  Variant root = top->Value("Root");
  auto dict = root.As<Dictionary>();
  if (!dict)
    throw TypeMismatchException("The Root of a binary dictionary is not a dictionary");
  return dict;
}

} // namespace BinaryDictionary
