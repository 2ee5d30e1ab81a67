/*
 * A border is stored as one little-endian record: an 8-byte signature, its details, the encoded
 * frame picture, the picture's place, a name and a preview. Loading parses the record into a
 * scratch struct and fills the members only when it is whole; the frame is merely located, and
 * Image reads and decodes it from File on first use. Save therefore fetches the old frame before
 * it replaces the file, and notes the new position afterwards. Loading and decoding explain
 * themselves in LastFailure, saving in LastErrorMessage.
 */
#include "borders/BorderModuleItem.h"

#include <QSaveFile>

#include "borders/BorderStorage.h"
#include "document/FolderitemExtensions.h"
#include "document/InternalFileTypes.h"
#include "document/PUT8String.h"
#include "graphics/CGImageDestination.h"
#include "graphics/CGImageSource.h"
#include "platform/framework/BinaryStream.h"
#include "platform/framework/FileAccess.h"
#include "platform/framework/Guid.h"
#include "platform/framework/Text.h"
#include "styles/IStylesHost.h"

namespace {

constexpr const char* kFrameType = "public.jpeg-2000";
constexpr const char* kPreviewType = "public.jpeg";
constexpr float kFrameQuality = 1.0f;
constexpr float kPreviewQuality = 0.5f;
// The editor renders every preview on a picture of this size; a larger one
// is read smaller, or refused when it claims far more.
constexpr int32_t kPreviewSide = 256;
constexpr const char* kFrameUnreadable =
    "the Border file is damaged: its frame picture cannot be read";

// The file types may not be set up when the first border is handled, so they are initialised on
// demand.
FileTypeRef borderType() {
  if (!InternalFileTypes::PlumoraDuvidaBorder())
    InternalFileTypes::_Initialize();
  return InternalFileTypes::PlumoraDuvidaBorder();
}

std::string withFileName(const std::string& text, const std::string& fileName) {
  return Localization::ReplacePlaceholder(text, "<filename>", fileName);
}

// The signature is the type's creator code followed by its type code, compared without regard to
// case.
bool signatureMatches(const std::string& bytes) {
  const FileTypeRef type = borderType();
  return bytes.size() == 8 && Lowercase(bytes) == Lowercase(type->MacCreator + type->MacType);
}

// Everything a border file holds but the frame picture's bytes, which are
// only located.
struct Parsed {
  uint8_t version = 0;
  uint8_t category = 0;
  std::string contactLink, createdWith, creator, id, name;
  double creationDate = 0;
  // Offset of the frame bytes from the start of the stream, and their count. Both are kept so that
  // the bytes can be fetched later without parsing again.
  uint64_t framePos = 0;
  uint32_t frameLength = 0;
  float height = 0, left = 0, top = 0, width = 0;
  uint8_t type = 0;
  std::string preview;
};

// False with why in failure (plain words that end a sentence) for bytes
// that are not a whole border file.
bool parse(BinaryStream& in, Parsed& out, std::string& failure) {
  in.LittleEndian = true;
  if (in.Remaining() < 8 || !signatureMatches(in.Read(8))) {
    failure = "it is not a Border file: its header is missing";
    return false;
  }
  // A failure names the place where the current part began, not where reading stopped. If the
  // frame part starts at byte 120 and claims 5000 bytes when 300 are left, the message says byte
  // 120, in its frame picture.
  uint64_t partStart = in.Position();
  const char* part = "its version and category";
  const auto at = [&](const char* name) {
    part = name;
    partStart = in.Position();
  };
  const auto fail = [&] {
    failure = "the Border file is damaged at byte " + Str(static_cast<long long>(partStart)) +
              ", in " + part + ", which runs past the end of the file";
    return false;
  };
  if (in.Remaining() < 2)
    return fail();
  out.version = in.ReadUInt8();
  out.category = in.ReadUInt8();
  // Leaves the target as it was when the string cannot be read, and the caller then gives up.
  const auto text = [&in](std::string& into) {
    std::optional<std::string> t = RuzUvozoRididiStorage::ReadPUT8String(in);
    if (t)
      into = std::move(*t);
    return t.has_value();
  };
  at("its creator's details");
  if (!text(out.contactLink) || !text(out.createdWith) || in.Remaining() < 8)
    return fail();
  out.creationDate = in.ReadDouble();
  if (!text(out.creator) || !text(out.id))
    return fail();
  at("its frame picture");
  if (in.Remaining() < 4)
    return fail();
  out.frameLength = in.ReadUInt32();
  out.framePos = in.Position();
  // The length comes from the file, so it is checked against what is left before the jump. The sum
  // below is made in 64 bits and cannot wrap.
  if (in.Remaining() < out.frameLength)
    return fail();
  in.Position(out.framePos + out.frameLength);
  at("its picture's place");
  // Four 4-byte floats, in the order height, left, top, width.
  if (in.Remaining() < 16)
    return fail();
  out.height = in.ReadSingle();
  out.left = in.ReadSingle();
  out.top = in.ReadSingle();
  out.width = in.ReadSingle();
  at("its name");
  if (!text(out.name))
    return fail();
  at("its preview");
  // One byte of type and four of preview length.
  if (in.Remaining() < 5)
    return fail();
  out.type = in.ReadUInt8();
  const uint32_t previewLength = in.ReadUInt32();
  if (in.Remaining() < previewLength)
    return fail();
  out.preview = in.Read(previewLength);
  return true;
}

} // namespace

// A new border starts with an identifier of its own; reading a file replaces both values with the
// stored ones.
BorderModuleItem::BorderModuleItem()
    : CreatedWith(IStylesHost::Current().CreatedWithString()), ID(NewGUID()) {}

// On success LastFailure is empty. The alias is resolved only for opening: File keeps the item
// that was passed in.
bool BorderModuleItem::Load(const FolderItemRef& file) {
  LastFailure.clear();
  if (!file || !file->Exists() || file->Directory()) {
    LastFailure = file && file->Directory() ? "the file is a folder" : "the file does not exist";
    return false;
  }
  if (!FolderitemExtensions::isFileType(file, borderType())) {
    LastFailure = "it is not a Border file";
    return false;
  }
  BinaryStreamRef in = BinaryStream::Open(*file->ResolveAlias());
  if (!in) {
    LastFailure = FileAccess::LastFailure();
    return false;
  }
  return read(*in, file);
}

// Stricter than Load: the frame is also decoded once, as a test. A border without frame bytes
// passes, since there is nothing to decode.
bool BorderModuleItem::LoadDrawable(const FolderItemRef& file) {
  if (!Load(file))
    return false;
  if (!HasFrameBytes())
    return true;
  const bool drawable = Image() != nullptr;
  DischargeHighRes();
  return drawable;
}

// An empty answer means the size is accepted. Each side is checked by itself, and a side of
// exactly kMaxFrameSide passes.
std::string BorderModuleItem::FrameSizeRefusal(int64_t width, int64_t height) {
  if (width <= kMaxFrameSide && height <= kMaxFrameSide)
    return {};
  return "the Border file's frame picture is too large: it claims " +
         Str(static_cast<long long>(width)) + " x " + Str(static_cast<long long>(height)) +
         " pixels, and a frame may have at most " + Str(kMaxFrameSide) + " pixels on a side";
}

// Only the frame's position is taken from bytes. Image later reads the frame from file, which must
// hold the same record by then.
bool BorderModuleItem::LoadBytes(const std::string& bytes, const FolderItemRef& file) {
  BinaryStream in(bytes);
  return read(in, file);
}

bool BorderModuleItem::read(BinaryStream& in, const FolderItemRef& file) {
  Parsed read;
  LastFailure.clear();
  if (!parse(in, read, LastFailure))
    return false;
  // Reached only when the whole record parsed, so a damaged one leaves these members unchanged.
  File = file;
  DataVersion = read.version;
  Category = read.category;
  ContactLink = std::move(read.contactLink);
  CreatedWith = std::move(read.createdWith);
  CreationDate = Date::FromTotalSeconds(read.creationDate);
  Creator = std::move(read.creator);
  ID = std::move(read.id);
  iDataPos = read.framePos;
  iDataLength = read.frameLength;
  ImageHeight = read.height;
  ImageLeft = read.left;
  ImageTop = read.top;
  ImageWidth = read.width;
  Name = std::move(read.name);
  Type = read.type;
  // The load succeeds whether or not the preview can be decoded.
  if (!read.preview.empty())
    Preview = CGImageSource::ImageFromBytes(read.preview, "", kPreviewSide, kPreviewSide);
  return true;
}

// The file is opened anew and may have changed since it was loaded, so its signature and the
// frame's bounds are checked again.
std::optional<std::string> BorderModuleItem::frameBytes() const {
  if (!File || iDataLength == 0 || !File->Exists())
    return std::nullopt;
  BinaryStreamRef in = BinaryStream::Open(*File->ResolveAlias());
  if (!in || in->Remaining() < 8 || !signatureMatches(in->Read(8)))
    return std::nullopt;
  // The first test keeps the subtraction from wrapping. In a file of 1000 bytes, a frame at 900
  // with a length of 200 is refused, as only 100 bytes remain.
  if (iDataPos > in->Length() || in->Length() - iDataPos < iDataLength)
    return std::nullopt;
  in->Position(iDataPos);
  return in->Read(iDataLength);
}

// The decoded picture is kept for later calls. When nullptr comes back, LastFailure tells the
// cases apart: empty means the border has no frame, text means that it has one which cannot be
// used.
PictureRef BorderModuleItem::Image() {
  if (mImage)
    return mImage;
  LastFailure.clear();
  const std::optional<std::string> bytes =
      DataVersion == 1 || DataVersion == 2 ? frameBytes() : std::nullopt;
  if (!bytes) {
    if (iDataLength > 0)
      LastFailure = kFrameUnreadable;
    return nullptr;
  }
  // The image's size is its header's: nothing is decoded before it is checked.
  CGImagePtr image = CGImageSource::ImageFromBytes(*bytes, DataVersion == 2 ? kFrameType : "");
  if (image)
    LastFailure = FrameSizeRefusal(image->Width(), image->Height());
  if (!LastFailure.empty())
    return nullptr;
  mImage = image ? image->PictureValue() : nullptr;
  if (!mImage)
    LastFailure = kFrameUnreadable;
  return mImage;
}

bool BorderModuleItem::Save(const FolderItemRef& file) {
  LastErrorMessage.clear();
  // The old file is about to be replaced: its picture is read first, or,
  // when it cannot be decoded, its bytes are kept as they are.
  std::optional<std::string> frame;
  // Image fills mImage as a side effect, so a frame that decodes is encoded again below, and only
  // one that does not is carried over as raw bytes.
  if (!mImage && iDataLength > 0 && !Image())
    frame = frameBytes();
  // Without a file given, the border is saved back to its own.
  const FolderItemRef target = file ? file : File;
  if (!FolderitemExtensions::Validate(target, nullptr, FolderitemExtensions::kModeSave, nullptr))
    return false;
  if (mImage) {
    frame = CGImageDestination::EncodedBytes(CGImage::CreateWithRBPicture(mImage, 0), kFrameType,
                                             kFrameQuality);
    if (!frame) {
      LastErrorMessage = withFileName(kErrorMessageEncodingFailed(), target->Name());
      return false;
    }
  }
  std::string preview;
  if (Preview) {
    std::optional<std::string> bytes =
        CGImageDestination::EncodedBytes(Preview, kPreviewType, kPreviewQuality);
    if (!bytes) {
      LastErrorMessage = withFileName(kErrorMessageEncodingFailed(), target->Name());
      return false;
    }
    preview = std::move(*bytes);
  }
  const std::string frameData = frame ? *frame : std::string();
  bool fits = true;
  BinaryStream out;
  out.LittleEndian = true;
  const auto text = [&](const std::string& t) {
    // The write stands before fits, so it happens even after an earlier string has failed, and one
    // failure is enough to keep fits false.
    fits = RuzUvozoRididiStorage::WritePUT8String(out, t) && fits;
  };
  const FileTypeRef type = borderType();
  // From here on the fields must follow the order and widths that parse reads; a change on one
  // side needs the same on the other.
  out.Write(type->MacCreator + type->MacType);
  out.WriteUInt8(kVersion);
  // Only the low byte is stored: a category of 259 would come back as 3.
  out.WriteUInt8(static_cast<uint8_t>(Category & 0xFF));
  text(ContactLink);
  text(CreatedWith);
  out.WriteDouble(CreationDate.TotalSeconds());
  text(Creator);
  text(ID);
  out.WriteUInt32(static_cast<uint32_t>(frameData.size()));
  const uint64_t framePos = out.Position();
  out.Write(frameData);
  out.WriteSingle(ImageHeight);
  out.WriteSingle(ImageLeft);
  out.WriteSingle(ImageTop);
  out.WriteSingle(ImageWidth);
  text(Name);
  out.WriteUInt8(static_cast<uint8_t>(Type & 0xFF));
  out.WriteUInt32(static_cast<uint32_t>(preview.size()));
  out.Write(preview);
  // All of this was built in memory, so a string that did not fit or a frame too long for its
  // 32-bit length ends the save before the target is touched.
  if (!fits || frameData.size() > UINT32_MAX) {
    LastErrorMessage = withFileName(kErrorMessageEncodingFailed(), target->Name());
    return false;
  }

  // The save replaces the file at this path, so the alias is resolved first and itself survives.
  const FolderItemRef place = target->ResolveAlias();
  // A device or FIFO in the file's place is never replaced or written.
  if (std::string refused = FolderitemExtensions::SpecialFileSaveRefusal(*place, target->Name());
      !refused.empty()) {
    LastErrorMessage = std::move(refused);
    return false;
  }
  // Asked before the save, which creates the file; it decides which message a failure gets.
  const bool existed = place->Exists();
  // The bytes go to a temporary file beside the target, renamed over it when whole.
  QSaveFile saved(QString::fromStdString(place->NativePath()));
  const std::string& bytes = out.Data();
  // Commit runs only after a complete write. If any step fails, the temporary file is dropped and
  // the old file stays as it was.
  const bool written = saved.open(QIODevice::WriteOnly) &&
                       saved.write(bytes.data(), static_cast<qint64>(bytes.size())) ==
                           static_cast<qint64>(bytes.size()) &&
                       saved.commit();
  if (!written) {
    LastErrorMessage =
        withFileName(existed ? FolderitemExtensions::kErrorMessageOpeningforWriteFailed()
                             : FolderitemExtensions::kErrorMessageCreatingFileFailed(),
                     target->Name());
    return false;
  }
  // What was written is what the next read of the picture finds, when the
  // file written is the border's own.
  if (!File || place->NativePath() == File->ResolveAlias()->NativePath()) {
    iDataPos = framePos;
    iDataLength = static_cast<uint32_t>(frameData.size());
  }
  DataVersion = kVersion;
  return true;
}

// Chooses the place from the border's name and the first extension of its type, or no extension
// when the type lists none. A Save without a file then writes there.
void BorderModuleItem::GenerateFile() {
  const FileTypeRef type = borderType();
  const std::vector<std::string> extensions = type->ExtensionList();
  File = FolderitemExtensions::FreeChildFor(BorderStorage::UsersCustomBorderFolder, Name,
                                            extensions.empty() ? std::string() : extensions[0]);
}
