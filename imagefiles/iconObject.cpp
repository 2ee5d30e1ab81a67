#include "imagefiles/iconObject.h"

#include <QImage>
#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "platform/carbon/IconFamilies.h"
#include "platform/corefoundation/CFData.h"
#include "platform/corefoundation/CFHolder.h"
#include "platform/coregraphics/CGImage.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/System.h"
#include "platform/imageio/CGImageSource.h"
#include "platform/imageio/EncodedSource.h"
#include "platform/imageio/QtDecoder.h"

namespace {

constexpr std::array<int, 8> kAscendingSizes = {12, 16, 24, 32, 48, 128, 256, 512};
constexpr std::array<int, 7> kDescendingSizes = {256, 128, 48, 32, 24, 16, 12};
constexpr std::array<int, 6> kConvertSizes = {512, 256, 128, 32, 24, 16};

// Bytes of one record header in an entry chain: format, depth, type, length.
constexpr size_t kRecordHeader = 7;

struct IcnsEntryKind {
  char code[5];
  int size;
  int depth;
  int type;
};

constexpr IcnsEntryKind kIcnsEntries[] = {
    {"ic09", 512, 32, iconObject::kWholeImage}, {"ic08", 256, 32, iconObject::kWholeImage},
    {"ic07", 128, 32, iconObject::kWholeImage}, {"ic06", 48, 32, iconObject::kWholeImage},
    {"ic05", 32, 32, iconObject::kWholeImage},  {"ic04", 16, 32, iconObject::kWholeImage},
    {"it32", 128, 32, iconObject::kRLEColor},   {"t8mk", 128, 8, iconObject::kMask8},
    {"ih32", 48, 32, iconObject::kRLEColor},    {"h8mk", 48, 8, iconObject::kMask8},
    {"il32", 32, 32, iconObject::kRLEColor},    {"l8mk", 32, 8, iconObject::kMask8},
    {"is32", 16, 32, iconObject::kRLEColor},    {"s8mk", 16, 8, iconObject::kMask8},
};

const char kPngSignature[] = "\x89PNG\r\n\x1a\n";
const char kJp2Signature[] = "\x00\x00\x00\x0cjP  \r\n\x87\n";

bool startsWith(const std::string& bytes, const char* signature, size_t length) {
  return bytes.size() >= length && std::memcmp(bytes.data(), signature, length) == 0;
}

bool isEncodedImage(const std::string& head) {
  return startsWith(head, kPngSignature, 8) || startsWith(head, kJp2Signature, 12);
}

// Bytes of one bitmap row: bits rounded up to whole bytes, then to 4 bytes.
uint64_t rowBytes(uint64_t width, int bits) {
  return ((width * static_cast<uint64_t>(bits) + 31) / 32) * 4;
}

void setGrey(Picture& picture, int x, int y, int grey) {
  picture.scanLine(y)[x] = makePixel(grey, grey, grey);
}

class IcoReadFailure : public RuntimeException {
public:
  using RuntimeException::RuntimeException;
};

} // namespace

iconObject::iconObject(const FolderItemRef& file) : DataStorage(Dictionary::Create()) {
  Reset();
  if (file)
    OpenAsIcon(file, nullptr);
}

void iconObject::Reset() {
  DataStorage = Dictionary::Create();
}

// --- The store ---------------------------------------------------------------

PictureRef iconObject::RetrieveData(int size) {
  if (!DataStorage->HasKey(size))
    return nullptr;
  Variant value = DataStorage->Value(size);
  if (value.IsNull())
    return nullptr;
  if (auto picture = value.As<Picture>())
    return picture;
  auto chain = value.As<MemoryBlock>();
  if (!chain)
    return nullptr;
  PictureRef picture = decodeChain(*chain, size);
  DataStorage->Value(size, picture);
  return picture;
}

PictureRef iconObject::decodeChain(const MemoryBlock& chain, int size) {
  PictureRef current = Picture::Create(size, size, 32);
  BinaryStream stream(chain.bytes());
  stream.LittleEndian = false;
  while (stream.Remaining() > kRecordHeader) {
    const int format = stream.ReadUInt8();
    stream.ReadUInt8(); // depth: for messages only
    const int type = stream.ReadUInt8();
    const uint32_t length = stream.ReadUInt32();
    const uint64_t start = stream.Position();
    if (length > stream.Remaining())
      break;
    if (format == 1) {
      BinaryStream entry(chain.bytes().substr(start, length));
      entry.LittleEndian = false;
      if (type == kWholeImage || type == kRLEColor) {
        current = read32BitIcon(entry, size, length);
        if (!current)
          System::DebugLog("Unable to decode the " + std::to_string(size) + " pixel icon");
      } else if (type == kMask8 && current) {
        PictureRef mask = read8bitMask(entry, size, length);
        if (!mask) {
          System::DebugLog("Unable to decode the mask of the " + std::to_string(size) +
                           " pixel icon");
          current = nullptr;
        } else {
          Picture& target = *current->Mask(true);
          const int w = std::min(target.Width(), mask->Width());
          const int h = std::min(target.Height(), mask->Height());
          for (int y = 0; y < h; ++y)
            std::copy_n(mask->constScanLine(y), w, target.scanLine(y));
        }
      }
    }
    stream.Position(start + length);
    System::YieldToNextThread();
  }
  return current;
}

void iconObject::StoreData(int size, int format, int depth, int type, const std::string& data) {
  std::string chain;
  if (DataStorage->HasKey(size)) {
    Variant value = DataStorage->Value(size);
    auto old = value.As<MemoryBlock>();
    if (!old) {
      System::DebugLog("Error Adding " + std::to_string(size) + " of depth " +
                       std::to_string(depth) + " of type " + std::to_string(type) +
                       " because there is something in memory that shouldn't be!");
      return;
    }
    // A whole-image entry stored first stands alone.
    if (old->Size() >= 3 && old->Byte(2) == kWholeImage)
      return;
    chain = old->bytes();
  }
  const uint32_t length = static_cast<uint32_t>(data.size());
  chain.push_back(static_cast<char>(format & 0xFF));
  chain.push_back(static_cast<char>(depth & 0xFF));
  chain.push_back(static_cast<char>(type & 0xFF));
  for (int shift = 24; shift >= 0; shift -= 8)
    chain.push_back(static_cast<char>((length >> shift) & 0xFF));
  chain += data;
  DataStorage->Value(size, std::make_shared<MemoryBlock>(std::move(chain)));
}

void iconObject::StoreData(int size, const PictureRef& picture) {
  DataStorage->Value(size, picture ? Variant(picture) : Variant());
}

PictureRef iconObject::BestIcon(int size) {
  if (size < 1)
    return nullptr;
  if (std::find(kAscendingSizes.begin(), kAscendingSizes.end(), size) != kAscendingSizes.end())
    if (PictureRef exact = RetrieveData(size))
      return exact;
  PictureRef source;
  for (int s : kAscendingSizes) {
    if (s < size && s != 512)
      continue;
    if ((source = RetrieveData(s)))
      break;
  }
  if (!source)
    for (int s : kDescendingSizes)
      if ((source = RetrieveData(s)))
        break;
  if (!source)
    return nullptr;

  // Colour and transparency are stretched apart, so that the colour of
  // transparent pixels does not bleed into the opaque ones' edges.
  PictureRef result = Picture::Adopt(
      source->image().scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
  PictureRef sourceMask = source->Mask();
  if (sourceMask) {
    result->SetMask(Picture::Adopt(
        sourceMask->image().scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
  } else {
    result->Mask(true);
  }
  return result;
}

PictureRef iconObject::Operator_Convert() {
  for (int s : kConvertSizes)
    if (PictureRef p = RetrieveData(s))
      return p;
  return nullptr;
}

// --- Reading icon files -------------------------------------------------------

void iconObject::OpenAsIcon(const FolderItemRef& file, const MemoryBlockRef& bytes) {
  Error = false;
  ErrorMessage.clear();
  BinaryStreamRef stream;
  if (file)
    stream = BinaryStream::Open(*file);
  else if (bytes)
    stream = std::make_shared<BinaryStream>(bytes->bytes());
  if (!stream || stream->Length() < 16) {
    Error = true;
    ErrorMessage = "Unable to open the file";
    System::DebugLog("Unable to opent the file");
    return;
  }
  Reset();
  try {
    const std::string magic = stream->Read(4);
    if (magic == "icns") {
      FileFormat = 1;
      stream->LittleEndian = false;
      readIcnsEntries(*stream);
    } else if (magic == std::string("\0\0\1\0", 4)) {
      stream->LittleEndian = true;
      FileFormat = 2;
      processICO(*stream);
    } else {
      Error = true;
      ErrorMessage = "Don't understand the format of this file.";
      FileFormat = 0;
    }
  } catch (...) {
    System::DebugLog("An Error Occured While Reading The Icon");
    Error = true;
    ErrorMessage = "An Error Occured While Reading The Icon";
  }
  stream->Close();
}

void iconObject::readIcnsEntries(BinaryStream& stream) {
  const int64_t total = stream.ReadInt32();
  const uint64_t length = stream.Length();
  while (static_cast<int64_t>(stream.Position()) < total && !stream.EndOfFile()) {
    if (stream.Position() + 8 >= length)
      break;
    const uint64_t start = stream.Position();
    const std::string type = stream.Read(4);
    const int64_t entryLength = stream.ReadInt32();
    const int64_t dataLength = entryLength - 8;
    if (dataLength < 1 || static_cast<uint64_t>(dataLength) > stream.Remaining())
      break;
    const std::string data = stream.Read(static_cast<uint64_t>(dataLength));
    for (const IcnsEntryKind& kind : kIcnsEntries)
      if (type == kind.code) {
        StoreData(kind.size, 1, kind.depth, kind.type, data);
        break;
      }
    stream.Position(start + static_cast<uint64_t>(entryLength));
  }
}

PictureRef iconObject::read32BitIcon(BinaryStream& stream, int size, uint32_t length) {
  const uint64_t start = stream.Position();
  const uint64_t pixels = static_cast<uint64_t>(size) * static_cast<uint64_t>(size);
  const std::string head = stream.Read(12);
  stream.Position(start);
  stream.ReadPastEnd = false;
  if (isEncodedImage(head))
    return AlphaDataOpen(stream.Read(length));

  PictureRef picture = Picture::Create(size, size, 32);
  if (length / pixels == 4) {
    Picture& mask = *picture->Mask(true);
    for (int y = 0; y < size; ++y) {
      Pixel32* row = picture->scanLine(y);
      for (int x = 0; x < size; ++x) {
        const int a = stream.ReadUInt8();
        const int r = stream.ReadUInt8();
        const int g = stream.ReadUInt8();
        const int b = stream.ReadUInt8();
        setGrey(mask, x, y, 255 - a);
        row[x] = makePixel(r, g, b);
      }
    }
    return picture;
  }

  // Run-length coded planes of red, green and blue; it32 data has four zero
  // bytes in front.
  if (stream.ReadUInt32() != 0)
    stream.Position(start);
  const uint64_t end = start + length;
  for (int channel = 0; channel < 3; ++channel) {
    const int shift = 16 - 8 * channel;
    const uint32_t keep = ~(0xFFu << shift);
    uint64_t count = 0;
    auto put = [&](int value) {
      if (count < pixels) {
        Pixel32& p = picture->scanLine(static_cast<int>(count / size))[count % size];
        p = (p & keep) | (static_cast<uint32_t>(value) << shift) | 0xFF000000u;
      }
      ++count;
    };
    while (count < pixels && stream.Position() < end) {
      const int k = stream.ReadUInt8();
      if (k >= 128) {
        const int value = stream.ReadUInt8();
        for (int i = 0; i < k - 125; ++i)
          put(value);
      } else {
        for (int i = 0; i <= k; ++i)
          put(stream.ReadUInt8());
      }
    }
    // A plane that runs out, or runs reading past the entry, is a damaged
    // entry, not a picture.
    if (count < pixels || stream.ReadPastEnd || stream.Position() > end)
      return nullptr;
  }
  return picture;
}

PictureRef iconObject::read8bitMask(BinaryStream& stream, int size, uint32_t length) {
  const uint64_t pixels = static_cast<uint64_t>(size) * static_cast<uint64_t>(size);
  if (length < pixels)
    return nullptr;
  PictureRef mask = Picture::Create(size, size, 32);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x)
      setGrey(*mask, x, y, 255 - stream.ReadUInt8());
  return mask;
}

namespace {

// An 8-bit RGB or RGBA PNG, not interlaced, as icon families hold them: Qt's
// reader gives the same pixels as the codec plug-in, which it need not load.
// One whose header states a picture larger than an icon's is no icon's, and
// is not decoded.
PictureRef plainPng(const std::string& b, bool& tooLarge) {
  static const char kSignature[] = "\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR";
  if (b.size() < 29 || b.compare(0, 16, kSignature, 16) != 0)
    return nullptr;
  auto be32 = [&b](std::size_t at) {
    uint32_t v = 0;
    for (std::size_t i = 0; i < 4; ++i)
      v = v << 8 | static_cast<uint8_t>(b[at + i]);
    return v;
  };
  const uint32_t width = be32(16), height = be32(20);
  tooLarge = width > uint32_t(iconObject::kLargestIconSide) ||
             height > uint32_t(iconObject::kLargestIconSide);
  if (tooLarge || b[24] != 8 || (b[25] != 2 && b[25] != 6) || b[28] != 0)
    return nullptr;
  const PixelBuffer px =
      QtDecoder::Decode(*EncodedSource::FromBytes(b, ""), ImageFormat::Id::PNG, 0);
  if (px.isNull() || px.width() > iconObject::kLargestIconSide ||
      px.height() > iconObject::kLargestIconSide)
    return nullptr;
  if (px.layout() == PixelBuffer::Layout::BGRX8)
    return Picture::Adopt(px.view().convertToFormat(QImage::Format_RGB32));
  return Picture::FromQImage(px.view().convertToFormat(QImage::Format_ARGB32));
}

} // namespace

PictureRef iconObject::AlphaDataOpen(const std::string& bytes) {
  bool tooLarge = false;
  if (PictureRef png = plainPng(bytes, tooLarge))
    return png;
  if (tooLarge)
    return nullptr;
  CFHolder<CFDataRef> data(CFDataCreate(nullptr, reinterpret_cast<const UInt8*>(bytes.data()),
                                        static_cast<CFIndex>(bytes.size())));
  CFHolder<CGImageSourceRef> source(data ? CGImageSourceCreateWithData(data.get(), nullptr)
                                         : nullptr);
  if (!source)
    return nullptr;
  CFHolder<CGImageRef> imageHolder(CGImageSourceCreateImageAtIndex(source.get(), 0, nullptr));
  CGImageRef image = imageHolder.get();
  if (!image)
    return nullptr;
  const size_t w = CGImageGetWidth(image);
  const size_t h = CGImageGetHeight(image);
  if (w < 1 || h < 1 || w > kLargestIconSide || h > kLargestIconSide)
    return nullptr;
  const QImage pixels = CGImageGetQImage(image);
  if (pixels.isNull()) {
    System::DebugLog("Unable to succesfully create a CGBitmapContext");
    return nullptr;
  }
  switch (CGImageGetAlphaInfo(image)) {
  case kCGImageAlphaNone:
  case kCGImageAlphaNoneSkipLast:
  case kCGImageAlphaNoneSkipFirst:
    return Picture::Adopt(pixels.convertToFormat(QImage::Format_RGB32));
  default:
    // Straight colour, not premultiplied, with the alpha as the mask.
    return Picture::FromQImage(pixels.convertToFormat(QImage::Format_ARGB32));
  }
}

// --- Windows icons --------------------------------------------------------------

void iconObject::processICO(BinaryStream& stream) {
  Error = false;
  ErrorMessage.clear();
  stream.Position(stream.Position() - 4);
  stream.ReadUInt16();
  stream.ReadUInt16();
  const int count = stream.ReadInt16();
  const uint64_t length = stream.Length();
  for (int i = 0; i < count; ++i) {
    if (stream.Position() + 16 > length)
      break;
    stream.ReadUInt8(); // width
    stream.ReadUInt8(); // height
    const int colourCount = stream.ReadUInt8();
    stream.ReadUInt8();
    stream.ReadUInt16();
    stream.ReadUInt16();
    const uint64_t size = stream.ReadUInt32();
    const uint64_t offset = stream.ReadUInt32();
    const uint64_t directory = stream.Position();

    PictureRef picture;
    if (size >= 4 && offset + size <= length) {
      stream.Position(offset);
      const std::string head = stream.Read(4);
      if (startsWith(head, kPngSignature, 4)) {
        stream.Position(offset);
        picture = AlphaDataOpen(stream.Read(size));
      } else {
        picture = readBitmapEntry(stream, offset, size, colourCount);
      }
    }
    if (picture) {
      switch (picture->Width()) {
      case 16:
        Small(picture);
        break;
      case 24:
        WindowsToolBar(picture);
        break;
      case 32:
        Large(picture);
        break;
      case 48:
        Huge(picture);
        break;
      case 128:
        Thumbnail(picture);
        break;
      case 256:
        HiRes256(picture);
        break;
      default:
        break;
      }
    }
    stream.Position(directory);
    System::YieldToNextThread();
  }
}

PictureRef iconObject::readBitmapEntry(BinaryStream& stream, uint64_t offset, uint64_t size,
                                       int colourCount) {
  if (size < 40)
    return nullptr;
  stream.Position(offset);
  if (stream.ReadInt32() != 40)
    return nullptr;
  const int64_t width = stream.ReadInt32();
  const int64_t height = stream.ReadInt32() / 2;
  stream.ReadUInt16();
  const int bits = stream.ReadUInt16();
  stream.Position(offset + 40);
  if (width < 1 || height < 1 || width > kLargestIconSide || height > kLargestIconSide)
    return nullptr;
  if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32)
    return nullptr;

  const int paletteLength = bits == 8 ? 256 : colourCount;
  const bool readsMask = bits == 4 || bits == 8 || bits == 24;
  const uint64_t h = static_cast<uint64_t>(height);
  const uint64_t needed = 40 + 4 * static_cast<uint64_t>(paletteLength) +
                          rowBytes(width, bits) * h + (readsMask ? rowBytes(width, 1) * h : 0);
  if (needed > size)
    return nullptr;

  std::vector<Pixel32> palette;
  palette.reserve(static_cast<size_t>(paletteLength));
  for (int i = 0; i < paletteLength; ++i) {
    const int b = stream.ReadUInt8();
    const int g = stream.ReadUInt8();
    const int r = stream.ReadUInt8();
    stream.ReadUInt8();
    palette.push_back(makePixel(r, g, b));
  }
  auto colour = [&](unsigned index) {
    if (index >= palette.size())
      throw IcoReadFailure("palette index out of range");
    return palette[index];
  };

  const int w = static_cast<int>(width);
  const int ht = static_cast<int>(height);
  PictureRef picture = Picture::Create(w, ht, 32);
  const uint64_t pad = rowBytes(width, bits) - (width * static_cast<uint64_t>(bits) + 7) / 8;
  switch (bits) {
  case 32: {
    Picture& mask = *picture->Mask(true);
    for (int y = ht - 1; y >= 0; --y) {
      Pixel32* row = picture->scanLine(y);
      for (int x = 0; x < w; ++x) {
        const int b = stream.ReadUInt8();
        const int g = stream.ReadUInt8();
        const int r = stream.ReadUInt8();
        const int a = stream.ReadUInt8();
        row[x] = makePixel(r, g, b);
        setGrey(mask, x, y, 255 - a);
      }
    }
    return picture;
  }
  case 24:
  case 8:
  case 4:
    for (int y = ht - 1; y >= 0; --y) {
      Pixel32* row = picture->scanLine(y);
      if (bits == 24) {
        for (int x = 0; x < w; ++x) {
          const int b = stream.ReadUInt8();
          const int g = stream.ReadUInt8();
          const int r = stream.ReadUInt8();
          row[x] = makePixel(r, g, b);
        }
      } else if (bits == 8) {
        for (int x = 0; x < w; ++x)
          row[x] = colour(stream.ReadUInt8());
      } else {
        for (int x = 0; x < w; x += 2) {
          const unsigned byte = stream.ReadUInt8();
          row[x] = colour(byte >> 4);
          if (x + 1 < w)
            row[x + 1] = colour(byte & 0x0F);
        }
      }
      stream.Position(stream.Position() + pad);
      System::YieldToNextThread();
    }
    read1BitICOMask(stream, *picture->Mask(true), w, ht);
    return picture;
  case 1:
    read1BitICOMask(stream, *picture, w, ht);
    return picture;
  default:
    return nullptr;
  }
}

void iconObject::read1BitICOMask(BinaryStream& stream, Picture& target, int width, int height) {
  const uint64_t bytes = (static_cast<uint64_t>(width) + 7) / 8;
  const uint64_t pad = rowBytes(static_cast<uint64_t>(width), 1) - bytes;
  for (int y = height - 1; y >= 0; --y) {
    Pixel32* row = target.scanLine(y);
    for (uint64_t i = 0; i < bytes; ++i) {
      const unsigned byte = stream.ReadUInt8();
      for (int bit = 0; bit < 8; ++bit) {
        const uint64_t x = i * 8 + static_cast<uint64_t>(bit);
        if (x < static_cast<uint64_t>(width) && (byte & (0x80u >> bit)))
          row[x] = makePixel(255, 255, 255);
      }
    }
    stream.Position(stream.Position() + pad);
  }
}

// --- System icons -----------------------------------------------------------------

namespace {

OSType fourCharCode(const std::string& text) {
  OSType code = 0;
  for (size_t i = 0; i < 4; ++i)
    code = (code << 8) | (i < text.size() ? static_cast<uint8_t>(text[i]) : uint8_t(' '));
  return code;
}

} // namespace

void iconObject::readIconFamily(void* ref) {
  auto icon = static_cast<IconRef>(ref);
  IconFamilyHandle family = nullptr;
  if (IconRefToIconFamily(icon, kSelectorAllAvailableData, &family) == 0 && family && *family) {
    const std::string bytes(*family, static_cast<size_t>(GetHandleSize(family)));
    OpenAsIcon(nullptr, std::make_shared<MemoryBlock>(bytes));
  }
  DisposeHandle(family);
}

void iconObject::SetImageFromFile(const FolderItemRef& item) {
  if (!item)
    return;
  Reset();
  FSRef ref;
  if (FSPathMakeRef(reinterpret_cast<const UInt8*>(item->NativePath().c_str()), &ref, nullptr) != 0)
    return;
  const FSCatalogInfoBitmap kWhichInfo = 530462;
  FSCatalogInfo info;
  HFSUniStr255 name;
  FSGetCatalogInfo(&ref, kWhichInfo, &info, &name, nullptr, nullptr);
  IconRef icon = nullptr;
  SInt16 label = 0;
  if (GetIconRefFromFileInfo(&ref, name.length, name.unicode, kWhichInfo, &info, 0, &icon,
                             &label) == 0)
    readIconFamily(icon);
  if (icon)
    ReleaseIconRef(icon);
}

void iconObject::SetImageFromIcon(const std::string& creatorOrTag, const std::string& type) {
  Reset();
  IconRef icon = nullptr;
  if (!creatorOrTag.empty() && !type.empty()) {
    GetIconRef(kOnSystemDisk, fourCharCode(creatorOrTag), fourCharCode(type), &icon);
  } else {
    CFStringRef tag =
        CFStringCreateWithCString(nullptr, creatorOrTag.c_str(), kCFStringEncodingUTF8);
    CFStringRef empty = CFStringCreateWithCString(nullptr, "", kCFStringEncodingUTF8);
    const bool isMime = creatorOrTag.find('/') != std::string::npos;
    GetIconRefFromTypeInfo(0, 0, isMime ? empty : tag, isMime ? tag : empty, 0, &icon);
    CFRelease(tag);
    CFRelease(empty);
  }
  if (IsValidIconRef(icon))
    readIconFamily(icon);
  if (icon)
    ReleaseIconRef(icon);
}
