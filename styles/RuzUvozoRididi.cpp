/*
 * Turns one 1-Click style into the bytes of its file and back. Load checks and reads the file and
 * hands the bytes to LoadBytes, which parses them into local values and takes them over only when
 * the parse succeeds; Save gets its bytes from FileBytes and replaces the target through a
 * temporary file. FileBytes has to write the fields in the order and widths LoadBytes reads, so a
 * change to one needs the other. The picture and its JPEG bytes are kept side by side: setting a
 * picture drops the bytes, and writing makes them again.
 */
#include "styles/RuzUvozoRididi.h"

#include <QSaveFile>
#include <cerrno>
#include <filesystem>
#include <vector>

#include "document/FolderitemExtensions.h"
#include "document/InternalFileTypes.h"
#include "document/PUT8String.h"
#include "graphics/CGImage.h"
#include "graphics/CGImageDestination.h"
#include "graphics/CGImageSource.h"
#include "platform/framework/BinaryStream.h"
#include "platform/framework/FileAccess.h"
#include "platform/framework/Guid.h"
#include "platform/framework/Text.h"
#include "styles/IStylesHost.h"
#include "styles/RuzUvozoRididiStorage.h"

namespace {

// Far above any style file the program writes (a full-size JPEG preview and
// the style data), so that a stray huge file is not read whole.
constexpr uint64_t kMaxStyleFileBytes = 64ull * 1024 * 1024;
// A style file may open with this text after a length byte of 29; LoadBytes accepts it, but
// FileBytes does not write it.
constexpr const char* kOlderHeader = "Plumora Duvida 1-Click Wonder";
constexpr uint8_t kVersion = 1;
constexpr float kPreviewQuality = 0.6f;
// A preview is the sample photo rendered at its own size; a larger one is
// read smaller, or refused when it claims far more.
constexpr int32_t kPreviewWidth = 1024;
constexpr int32_t kPreviewHeight = 768;

FileTypeRef styleType() {
  if (!InternalFileTypes::PlumoraDuvidaRuzUvozoRididi())
    InternalFileTypes::_Initialize();
  return InternalFileTypes::PlumoraDuvidaRuzUvozoRididi();
}

std::string withFileName(const std::string& text, const std::string& fileName) {
  return Localization::ReplacePlaceholder(text, "<filename>", fileName);
}

// A picture that cannot be encoded gives an empty string, which FileBytes writes as a preview of
// length 0.
std::string encodeJPEG(const PictureRef& picture) {
  return CGImageDestination::EncodedBytes(CGImage::CreateWithRBPicture(picture, 0), "public.jpeg",
                                          kPreviewQuality)
      .value_or(std::string());
}

PictureRef decodeJPEG(const std::string& bytes) {
  CGImagePtr image =
      CGImageSource::ImageFromBytes(bytes, "public.jpeg", kPreviewWidth, kPreviewHeight);
  return image ? image->PictureValue() : nullptr;
}

// A count of language entries and each entry's text: the last one read.
bool readLocalizedTexts(BinaryStream& in, std::string& text) {
  if (in.Remaining() < 1)
    return false;
  // A count of 0 is valid and leaves the text as it was; with a count of 2 the second entry
  // replaces the first.
  const uint8_t count = in.ReadUInt8();
  for (uint8_t i = 0; i < count; ++i) {
    if (in.Remaining() < 1)
      return false;
    in.ReadUInt8(); // the language code is not interpreted
    std::optional<std::string> entry = RuzUvozoRididiStorage::ReadPUT8String(in);
    if (!entry)
      return false;
    text = std::move(*entry);
  }
  return true;
}

// A 32-bit byte count and that many bytes.
std::optional<std::string> readBlock(BinaryStream& in) {
  if (in.Remaining() < 4)
    return std::nullopt;
  const uint32_t length = in.ReadUInt32();
  // The length comes from the file, so it is checked before the read: a block that claims 5000
  // bytes with 200 left fails here. A length of 0 gives an empty string, not nullopt, so a style
  // without a preview still loads.
  if (in.Remaining() < length)
    return std::nullopt;
  return in.Read(length);
}

} // namespace

RuzUvozoRididi::RuzUvozoRididi()
    : ID(NewGUID()), CreatedWith(IStylesHost::Current().CreatedWithString()) {}

void RuzUvozoRididi::Preview(const PictureRef& picture) {
  // These bytes belong to the old picture; if they stayed, FileBytes would write them for the new
  // one.
  rawPictureData.clear();
  mPreview = picture;
}

bool RuzUvozoRididi::Load(const FolderItemRef& file) {
  if (!FolderitemExtensions::Validate(file, nullptr, FolderitemExtensions::kModeOpen, styleType()))
    return false;
  const std::optional<std::string> bytes =
      FileAccess::ReadRegular(file->ResolveAlias()->NativePath(), kMaxStyleFileBytes);
  if (!bytes) {
    LastErrorMessage =
        withFileName(FolderitemExtensions::kErrorMessageUnableToRead(), file->Name());
    LastFailure = FileAccess::LastFailure();
    return false;
  }
  if (!LoadBytes(*bytes, file->Name()))
    return false;
  // Set last, so a failed read leaves the style with the file it had.
  File = file;
  return true;
}

bool RuzUvozoRididi::LoadBytes(const std::string& bytes, const std::string& displayName) {
  const FileTypeRef type = styleType();
  BinaryStream in(bytes);
  // FileBytes uses the same byte order: a length of 300 stands in the file as 2C 01 00 00.
  in.LittleEndian = true;

  // The whole file is read before anything of this style changes.
  struct {
    std::string name, description, creator, contactLink, createdWith, preview, styleData;
    int32_t category = 0;
    double creationDate = 0;
  } read;
  // Where the reading stands, for the reason of a damaged file.
  const char* part = "its header";
  uint64_t partStart = 0;
  const auto at = [&](const char* name) {
    part = name;
    partStart = in.Position();
  };
  bool styleHeader = false;
  const auto parse = [&]() -> bool {
    // The current header is eight characters, with the version at byte 8. If it does not match,
    // reading restarts at 0 for the older one, a length byte and 29 characters, with the version
    // at byte 30.
    if (in.Read(8) != type->MacCreator + type->MacType) {
      in.Position(0);
      if (in.Remaining() < 1)
        return false;
      const uint8_t n = in.ReadUInt8();
      if (in.Remaining() < n || in.Read(n) != kOlderHeader)
        return false;
    }
    styleHeader = true;
    at("its version");
    if (in.Remaining() < 1)
      return false;
    in.ReadUInt8(); // every version is read with the same layout
    at("its name");
    if (!readLocalizedTexts(in, read.name))
      return false;
    at("its creator's details");
    for (std::string* text : {&read.creator, &read.contactLink, &read.createdWith}) {
      std::optional<std::string> t = RuzUvozoRididiStorage::ReadPUT8String(in);
      if (!t)
        return false;
      *text = std::move(*t);
    }
    at("its category and date");
    if (in.Remaining() < 9)
      return false;
    read.category = in.ReadUInt8();
    read.creationDate = in.ReadDouble();
    at("its description");
    if (!readLocalizedTexts(in, read.description))
      return false;
    at("its preview");
    std::optional<std::string> preview = readBlock(in);
    if (!preview)
      return false;
    read.preview = std::move(*preview);
    at("its style data");
    std::optional<std::string> styleData = readBlock(in);
    if (!styleData)
      return false;
    read.styleData = std::move(*styleData);
    return true;
  };
  if (!parse()) {
    LastErrorMessage = Localization::ReplacePlaceholder(
        withFileName(FolderitemExtensions::kErrorMessageFileContainsIncorrectData(), displayName),
        "<filetype>", type->Name);
    // A file with the eight-character header that ends after its version byte is nine bytes long
    // and is reported as damaged at byte 9, in its name.
    LastFailure = !styleHeader
                      ? std::string("it is not a 1-Click Style file: its header is missing")
                      : "the 1-Click Style file is damaged at byte " +
                            Str(static_cast<long long>(partStart)) + ", in " + part +
                            ", which runs past the end of the file";
    return false;
  }

  // The parse is complete, so the values are taken over together; ID and File keep theirs.
  Name = std::move(read.name);
  Creator = std::move(read.creator);
  ContactLink = std::move(read.contactLink);
  CreatedWith = std::move(read.createdWith);
  Category = read.category;
  CreationDate = Date::FromTotalSeconds(read.creationDate);
  Description = std::move(read.description);
  rawPictureData = std::move(read.preview);
  // A preview that cannot be decoded leaves the style without a picture, but the load still
  // succeeds.
  mPreview = rawPictureData.empty() ? nullptr : decodeJPEG(rawPictureData);
  StyleData = std::move(read.styleData);
  return true;
}

std::optional<std::string> RuzUvozoRididi::FileBytes(const std::string& displayName) {
  const FileTypeRef type = styleType();
  BinaryStream out;
  out.LittleEndian = true;
  out.Write(type->MacCreator + type->MacType);
  out.WriteUInt8(kVersion);
  bool fits = true;
  const auto text = [&](const std::string& t) {
    // The write stands first in the condition, so each text is tried even after one has failed,
    // while fits stays false from then on.
    fits = RuzUvozoRididiStorage::WritePUT8String(out, t) && fits;
  };
  // One language entry with code 0, the form readLocalizedTexts expects; the description below has
  // it too.
  out.WriteUInt8(1);
  out.WriteUInt8(0);
  text(Name);
  text(Creator);
  text(ContactLink);
  text(CreatedWith);
  // A category of 5 comes back as 5, but -1 is written as 255 and read as 255.
  out.WriteUInt8(static_cast<uint8_t>(Category & 0xFF));
  out.WriteDouble(CreationDate.TotalSeconds());
  out.WriteUInt8(1);
  out.WriteUInt8(0);
  text(Description);
  if (!fits) {
    LastErrorMessage = withFileName(kErrorMessageTextTooLong(), displayName);
    return std::nullopt;
  }
  // JPEG bytes already at hand are used again, so a style that is read and saved with its preview
  // untouched loses no quality to a second compression.
  if (mPreview && rawPictureData.empty())
    rawPictureData = encodeJPEG(mPreview);
  const std::string& preview = mPreview ? rawPictureData : std::string();
  out.WriteUInt32(static_cast<uint32_t>(preview.size()));
  out.Write(preview);
  out.WriteUInt32(static_cast<uint32_t>(StyleData.size()));
  out.Write(StyleData);
  return out.Data();
}

bool RuzUvozoRididi::Save(const FolderItemRef& file) {
  // Cleared first, so that a refusal by Validate leaves it empty instead of showing an older text.
  LastErrorMessage.clear();
  const FolderItemRef target = file ? file : File;
  if (!FolderitemExtensions::Validate(target, nullptr, FolderitemExtensions::kModeSave, nullptr))
    return false;
  const std::optional<std::string> bytes = FileBytes(target->Name());
  if (!bytes)
    return false;
  // An alias is followed first, so the rename replaces the file it leads to and not the alias.
  const FolderItemRef place = target->ResolveAlias();
  // A device or FIFO in the file's place is never replaced or written.
  if (std::string refused = FolderitemExtensions::SpecialFileSaveRefusal(*place, target->Name());
      !refused.empty()) {
    LastErrorMessage = std::move(refused);
    return false;
  }
  const bool existed = place->Exists();
  // The bytes go to a temporary file beside the target, renamed over it when whole.
  QSaveFile out(QString::fromStdString(place->NativePath()));
  // An error number left by an earlier call must not be taken for the reason of this failure.
  errno = 0;
  // The chain stops at the first failure, so commit, which does the rename, runs only after all
  // bytes were accepted. Without commit, QSaveFile discards the temporary file.
  const bool written = out.open(QIODevice::WriteOnly) &&
                       out.write(bytes->data(), static_cast<qint64>(bytes->size())) ==
                           static_cast<qint64>(bytes->size()) &&
                       out.commit();
  if (!written) {
    // The system's reason for the call that failed, and the folder.
    const std::string why = FolderitemExtensions::FolderWriteFailure(place->Parent(), errno);
    if (!why.empty())
      LastErrorMessage = Localization::ReplacePlaceholder(
          withFileName(FolderitemExtensions::kErrorMessageSavingFailedBecause(), target->Name()),
          "<reason>", why);
    else
      LastErrorMessage =
          withFileName(existed ? FolderitemExtensions::kErrorMessageOpeningforWriteFailed()
                               : FolderitemExtensions::kErrorMessageCreatingFileFailed(),
                       target->Name());
    return false;
  }
  return true;
}

void RuzUvozoRididi::GenerateFile() {
  // The catalogue sets this folder in its Load; until then the same place is worked out from the
  // host.
  FolderItemRef folder = RuzUvozoRididiStorage::usersCustomWondersFolder;
  if (!folder) {
    FolderItemRef elements = IStylesHost::Current().userElementsFolder();
    folder = elements ? elements->Child(RuzUvozoRididiStorage::kWondersFolderName) : nullptr;
  }
  if (!folder)
    return;
  const std::vector<std::string> extensions = styleType()->ExtensionList();
  const std::string extension = extensions.empty() ? std::string() : extensions.front();
  // The file name is made from Name, so Name has to be set before this call.
  File = FolderitemExtensions::FreeChildFor(folder, Name, extension);
}

RuzUvozoRididiRef RuzUvozoRididi::Clone() {
  LastErrorMessage.clear();
  auto copy = std::make_shared<RuzUvozoRididi>();
  copy->Preview(Preview());
  copy->StyleData = StyleData;
  copy->Category = Category;
  copy->ContactLink = ContactLink;
  copy->Creator = Creator;
  copy->Name = Name;
  copy->Description = Description;
  // The copy gets its own FolderItem with the same path, so saving the copy without naming a file
  // writes over the original's.
  if (File)
    copy->File = std::make_shared<FolderItem>(File->path());
  return copy;
}

bool RuzUvozoRididi::Locked() const {
  if (!File || !File->Exists())
    return false;
  std::error_code ec;
  const auto perms = std::filesystem::status(File->path(), ec).permissions();
  // Permissions that cannot be read count as locked. IsWriteable is asked as well, because a file
  // its owner may write can still be closed to this user.
  return ec || (perms & std::filesystem::perms::owner_write) == std::filesystem::perms::none ||
         !File->IsWriteable();
}

void RuzUvozoRididi::Locked(bool locked) {
  if (!File || !File->Exists())
    return;
  std::error_code ec;
  // The other permission bits stay as they are. An error ends in ec and is not reported, so
  // Locked() has to be asked whether the change took hold.
  std::filesystem::permissions(
      File->path(), std::filesystem::perms::owner_write,
      locked ? std::filesystem::perm_options::remove : std::filesystem::perm_options::add, ec);
}
