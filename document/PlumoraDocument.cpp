#include "document/PlumoraDocument.h"

#include <QPainter>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>

#include "document/FolderitemExtensions.h"
#include "document/IApplication.h"
#include "document/IFFData.h"
#include "document/InternalFileTypes.h"
#include "engine/SharedZevevadOzevaru.h"
#include "foundation_bridge/CoreFoundation.h"
#include "graphics/CGImageSource.h"
#include "imagefiles/ImageIO.h"
#include "platform/framework/BinaryStream.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/FileAccess.h"
#include "platform/framework/Guid.h"
#include "platform/framework/MsgBox.h"
#include "platform/framework/System.h"
#include "platform/framework/Text.h"
#include "platform/imagekit/EnsurePictureCompatible.h"
#include "platform/shell/FileIcons.h"
#include "platform/shell/Programs.h"

namespace fs = std::filesystem;
namespace FE = FolderitemExtensions;

namespace {

// A picture of its own with the pixels (and mask) of picture, shared until
// either side writes them: the image copies itself then.
PictureRef sharedCopy(const Picture& picture) {
  PictureRef copy = Picture::Adopt(picture.image(), picture.Depth());
  copy->HorizontalResolution = picture.HorizontalResolution;
  copy->VerticalResolution = picture.VerticalResolution;
  if (const PictureRef mask = picture.Mask())
    copy->SetMask(Picture::Adopt(mask->image(), mask->Depth()));
  return copy;
}

// Record ids of the "Settings" block.
enum Record : int32_t {
  kContactLink = 0,
  kCopyright = 1,
  kCreatedDate = 2,
  kCreatedWith = 3,
  kCreator = 4,
  kCrop = 5,
  kCropRect = 6,
  kFlip = 7,
  kName = 8,
  kRotation = 9,
  kStyleData = 10,
  kOriginalImageID = 12,
  kOrientation = 13,
  kUploadCaption = 14,
  kUploadDescription = 15,
  kUploadTags = 16,
};

constexpr uint16_t kSettingsVersion = 4;
// No settings file of a real document comes near this; larger ones are damaged.
constexpr uint64_t kMaxSettingsBytes = uint64_t(1) << 28;
const char kSomethingWentWrong[] = "Something went wrong and the file hasn't been created.";

void checkPoint(const std::string& text) {
  IApplication::Current().CheckPoint(text);
}

FileType& documentType() {
  return Deref(InternalFileTypes::PlumoraDuvidaDocument());
}

double fraction(const PairRef& pair, bool right) {
  if (!pair)
    return 0;
  const double v = (right ? pair->Right : pair->Left).DoubleValue();
  return std::isfinite(v) ? v : 0;
}

// One rule makes every crop value a whole number of pixels: rounded in single
// precision; the size kept within 1 pixel and the picture's own size, so a
// setting read from a file cannot ask for a giant picture.
struct CropPixels {
  int x, y, w, h;
};

CropPixels cropPixels(const PairRef& offset, const PairRef& size, int width, int height) {
  auto whole = [](double f, int n) {
    return SafeRound(static_cast<float>(f) * static_cast<float>(n));
  };
  CropPixels c;
  c.x = whole(fraction(offset, false), width);
  c.y = whole(fraction(offset, true), height);
  c.w = std::clamp(whole(fraction(size, false), width), 1, width);
  c.h = std::clamp(whole(fraction(size, true), height), 1, height);
  return c;
}

PictureRef cropped(const Picture& p, const CropPixels& c) {
  PictureRef out = Picture::Create(c.w, c.h, 32);
  {
    QPainter painter(&out->image());
    painter.drawImage(QPoint(0, 0), p.image(), QRect(c.x, c.y, c.w, c.h));
  }
  if (PictureRef mask = p.Mask()) {
    PictureRef m = Picture::Create(c.w, c.h, 32);
    m->image().fill(Qt::white); // outside the picture is transparent
    QPainter painter(&m->image());
    painter.drawImage(QPoint(0, 0), mask->image(), QRect(c.x, c.y, c.w, c.h));
    painter.end();
    out->SetMask(m);
  }
  return out;
}

std::string cropText(const PairRef& offset, const PairRef& size) {
  return Format(fraction(offset, false), "-0.000") + " " +
         Format(fraction(offset, true), "-0.000") + " " + Format(fraction(size, false), "-0.000") +
         " " + Format(fraction(size, true), "-0.000");
}

// Copies a package's entries into a new one. Files become hard links where the
// file system allows: the program never writes a stored file in place (every
// rewrite makes a new file), so the old package keeps its bytes whatever happens.
// A failure leaves the system's error in error.
bool copyEntries(const fs::path& from, const fs::path& to, const std::set<std::string>& leaveOut,
                 int& error) {
  std::error_code ec;
  const auto failed = [&] {
    error = ec.value();
    return false;
  };
  for (fs::directory_iterator it(from, ec), end; it != end; it.increment(ec)) {
    if (ec)
      return failed();
    const std::string name = it->path().filename().string();
    if (leaveOut.count(name))
      continue;
    const fs::path dest = to / name;
    const fs::file_status st = it->symlink_status(ec);
    if (ec)
      return failed();
    if (fs::is_symlink(st)) {
      fs::copy_symlink(it->path(), dest, ec);
    } else if (fs::is_directory(st)) {
      if (!fs::create_directory(dest, ec))
        return failed();
      if (!copyEntries(it->path(), dest, {}, error))
        return false;
    } else if (fs::is_regular_file(st)) {
      fs::create_hard_link(it->path(), dest, ec);
      if (ec) {
        ec.clear();
        fs::copy_file(it->path(), dest, ec);
      }
    }
    if (ec)
      return failed();
  }
  return ec ? failed() : true;
}

// A file made anew (never an existing file written in place).
BinaryStreamRef freshFile(const fs::path& path) {
  std::error_code ec;
  fs::remove(path, ec);
  return BinaryStream::Create(FolderItem(path), true);
}

// Hands the package a save replaced to the Trash under its former name (or
// "Name 2.plumPhoto", ... when the Trash holds that), else deletes it.
void trashReplaced(const fs::path& old, const fs::path& place) {
  const std::string stem = place.stem().string(), extension = place.extension().string();
  for (int n = 1; n <= 100; ++n) {
    const std::string name =
        n == 1 ? place.filename().string() : stem + " " + std::to_string(n) + extension;
    const int e = Trash::MoveToTrashAs(old.string(), name, place.string(), Date());
    if (e == 0)
      return;
    if (e != EEXIST)
      break;
  }
  System::DebugLog("Unable to move the replaced document " + place.string() + " to the Trash.");
  std::error_code ec;
  fs::remove_all(old, ec);
}

// Puts the finished package at place, swapping it with what is there; the
// replaced one is deleted, or handed to the Trash when toTrash. A failure
// leaves the system's error in error.
bool moveIntoPlace(const fs::path& staging, const fs::path& place, bool toTrash, int& error) {
  std::error_code ec;
  const auto failed = [&](int e) {
    error = e;
    return false;
  };
  const auto dispose = [&](const fs::path& old) {
    if (toTrash)
      trashReplaced(old, place);
    else
      fs::remove_all(old, ec);
  };
  if (!fs::exists(fs::symlink_status(place, ec))) {
    fs::rename(staging, place, ec);
    return ec ? failed(ec.value()) : true;
  }
  if (::renameat2(AT_FDCWD, staging.c_str(), AT_FDCWD, place.c_str(), RENAME_EXCHANGE) == 0) {
    dispose(staging); // now the old package
    return true;
  }
  // A file system without the exchange: two renames, the old one back on failure.
  const fs::path old = place.parent_path() / ("." + place.filename().string() + "." + NewGUID());
  fs::rename(place, old, ec);
  if (ec)
    return failed(ec.value());
  fs::rename(staging, place, ec);
  if (ec) {
    const int e = ec.value();
    std::error_code back;
    fs::rename(old, place, back);
    return failed(e);
  }
  dispose(old);
  return true;
}

} // namespace

PlumoraDocument::PlumoraDocument() {
  const IApplication& app = IApplication::Current();
  Creator = app.usersFullName();
  ContactLink = app.usersContactLink();
  Copyright = app.usersCopyright();
  CreatedWith = app.CreatedWithString();
  CreatedDate = Date();
}

bool PlumoraDocument::fail(const std::string& message, const FolderItemRef& staging,
                           const FolderItemRef& folder, int errnum) {
  if (staging)
    staging->DeleteRecursive();
  if (!message.empty())
    MsgBox(FE::WithFolderWriteFailure(message, folder, errnum));
  Dirty = true;
  return false;
}

bool PlumoraDocument::Save(const FolderItemRef& target) {
  IFFData list;
  checkPoint("Preparing to save");
  if (!target && !File)
    return false;
  const bool inPlace = !target;
  const FolderItemRef P = target ? target : File;
  FolderItemRef parent = P->Parent();
  if (!P->IsWriteable() || !parent || !parent->IsWriteable()) {
    FE::StandardFileErrorDialog(P, FE::kModeSave, nullptr, "");
    Dirty = true;
    return false;
  }
  const FolderItemRef place =
      parent->Child(FE::FileNameWithoutExtension(*P) + "." + documentType().Extensions);
  if (!place) {
    FE::StandardFileErrorDialog(P, FE::kModeSave, nullptr, "");
    Dirty = true;
    return false;
  }
  // Only a package is ever replaced; any other file of that name stays untouched.
  if (place->Exists() && !FE::Package(*place)) {
    FE::StandardFileErrorDialog(place, FE::kModeSave, nullptr, kErrorReasonNameTaken());
    Dirty = true;
    return false;
  }
  // What the document has stored so far: a new document's temporary package,
  // else its own package.
  FolderItemRef stored;
  if (tFile && FE::Package(*tFile))
    stored = tFile;
  else if (File && FE::Package(*File))
    stored = File;

  // A failure below where the system said why the folder could not be
  // written gives that one reason; the step's own message is for the others.
  int error = 0;
  const auto failed = [&](const std::string& message, const FolderItemRef& made) {
    const std::string why = FE::FolderWriteFailure(parent, error);
    if (why.empty())
      return fail(message, made, parent, 0);
    return fail(Replace(Replace(FE::kErrorMessageSavingFailedBecause(), "<filename>",
                                ShownName(place->Name())),
                        "<reason>", why),
                made, nullptr, 0);
  };
  checkPoint("Creating the document");
  const FolderItemRef staging = parent->Child("." + place->Name() + "." + NewGUID());
  const FolderItemRef contents = staging ? staging->Child("Contents") : nullptr;
  std::error_code made;
  if (!staging || !fs::create_directory(staging->path(), made)) {
    error = made.value();
    return failed(kErrorUnableToCreateFolderStructure(), nullptr);
  }
  if (stored && !copyEntries(stored->path(), staging->path(), released_, error))
    return failed(kSomethingWentWrong, staging);
  if (!contents->Directory() && !fs::create_directory(contents->path(), made)) {
    error = made.value();
    return failed(kErrorUnableToCreateFolderStructure(), staging);
  }
  BinaryStreamRef pkgInfo = freshFile(contents->Child("PkgInfo")->path());
  if (!pkgInfo) {
    error = errno;
    return failed(kErrorUnableToCreatePkgInfoFile(), staging);
  }
  pkgInfo->Write(documentType().MacType + documentType().MacCreator);
  pkgInfo->Close();
  if (pkgInfo->WriteError) {
    error = pkgInfo->WriteErrorNumber;
    return failed(kErrorUnableToCreatePkgInfoFile(), staging);
  }

  checkPoint("Storing original image");
  std::string originalID = OriginalImageID;
  if (!stored) {
    if (originalImageFile) {
      originalID = originalImageFile->Name();
      fs::copy_file(originalImageFile->path(), staging->Child(originalID)->path(), made);
      if (made) {
        error = made.value();
        return failed(kSomethingWentWrong, staging);
      }
    } else {
      originalID = NewGUID() + ".jpg";
      // SaveImage shows its own message when it fails.
      if (!tempImageStorage ||
          !IApplication::Current().SaveImage(tempImageStorage, staging->Child(originalID), 1.0))
        return fail(tempImageStorage ? "" : kSomethingWentWrong, staging);
    }
  }

  checkPoint("Preparing data");
  list.Add(kContactLink, ContactLink);
  list.Add(kCopyright, Copyright);
  list.Add(kCreatedDate, CreatedDate);
  list.Add(kCreatedWith, CreatedWith);
  list.Add(kCreator, Creator);
  list.Add(kCrop, Crop);
  list.Add(kCropRect, cropText(CropOffSet, CropSize));
  list.Add(kFlip, Flip);
  list.Add(kName, Name);
  list.Add(kRotation, Rotation);
  list.Add(kStyleData, StyleData);
  list.Add(kOriginalImageID, originalID);
  list.Add(kOrientation, Orientation);
  list.Add(kUploadCaption, uploadCaption);
  list.Add(kUploadDescription, uploadDescription);
  list.Add(kUploadTags, uploadTags);

  checkPoint("Writing data section");
  {
    BinaryStreamRef settings = freshFile(staging->Child("Settings")->path());
    if (!settings) {
      error = errno;
      return failed("Unable to create settings file", staging);
    }
    settings->WriteUInt16(kSettingsVersion);
    settings->Write(list.Data());
    settings->Close();
    if (settings->WriteError) {
      error = settings->WriteErrorNumber;
      return failed("Unable to create settings file", staging);
    }
  }

  checkPoint("Creating file icon");
  PictureRef shown = PreviewAfter ? PreviewAfter : tempImageStorage;
  const FolderItemRef midSize = staging->Child("MidSizePreview.jpg");
  if (shown) {
    PictureRef mid = EnsurePictureCompatible(
        SharedZevevadOzevaru::Scale(shown, 1024, 1024, SharedZevevadOzevaru::kScaleFit));
    PictureRef thumb = SharedZevevadOzevaru::Scale(mid, 256, 256, SharedZevevadOzevaru::kScaleFit);
    if (!IApplication::Current().SaveImage(mid, midSize, 0.5) ||
        !IApplication::Current().SaveImage(thumb, staging->Child("Thumbnail.jpg"), 0.5))
      return fail("", staging);
  }

  // Everything of the new package is on the disk before it takes the old one's
  // place, and the swap itself after: a power loss leaves one or the other.
  errno = 0;
  if (!FileAccess::SyncTree(staging->NativePath())) {
    error = errno;
    return failed(kSomethingWentWrong, staging);
  }
  if (!moveIntoPlace(staging->path(), place->path(), TrashReplaced, error))
    return failed(kSomethingWentWrong, staging);
  if (!FileAccess::Sync(parent->NativePath()))
    System::DebugLog("Unable to flush the folder of " + FE::RelativePath(place));
  if (inPlace) {
    // The package now stands at its place: the temporary one and a package
    // under the former name have gone over into it.
    if (tFile) {
      tFile->DeleteRecursive();
      tFile = nullptr;
    }
    if (File->path() != place->path() && FE::Package(*File))
      File->DeleteRecursive();
    File = place;
  }
  OriginalImageID = originalID;

  if (shown) {
    checkPoint("Adding icon to file");
    if (!FileIcons::SetCustomIcon(place->NativePath(),
                                  place->Child("MidSizePreview.jpg")->NativePath()))
      System::DebugLog("Failed to add the icon to the image file: " + FE::RelativePath(place));
  }
  if (inPlace) {
    RemoveReleasedPastedImages();
    Dirty = false;
  }
  FileDataVersion = kSettingsVersion;
  checkPoint("");
  return true;
}

bool PlumoraDocument::ReadSettings(const std::string& bytes, uint16_t& version, IFFData& records) {
  BinaryStream in(bytes);
  if (in.Length() < 10)
    return false;
  const uint16_t v = in.ReadUInt16();
  const uint32_t length = in.ReadUInt32();
  if (length < 8 || in.Remaining() < length - 4)
    return false;
  if (!records.Data(in.Read(length - 4)))
    return false;
  version = v;
  return true;
}

bool PlumoraDocument::Load(const FolderItemRef& file) {
  if (!LoadWithoutPictures(file))
    return false;
  const FolderItemRef thumbnail = file->Child("Thumbnail.jpg");
  if (thumbnail->Exists())
    PreviewAfter = CoreFoundation::OpenPictureUsingNSImage(thumbnail, true);
  tempImageStorage = ImageOriginal();
  if (!tempImageStorage) {
    lastErrorMessage = kErrorOriginalUnreadable();
    return false;
  }
  return true;
}

bool PlumoraDocument::LoadWithoutPictures(const FolderItemRef& file) {
  IFFData list;
  CreatedDate = Date();
  if (!FE::Validate(file, nullptr, FE::kModeOpen, InternalFileTypes::PlumoraDuvidaDocument()))
    return false;
  if (!file->Directory()) {
    // The older single-file form ends with the type codes, which the document
    // type does not have, so no such file is taken for a document.
    if (!BinaryStream::Open(*file)) {
      lastErrorMessage = Replace(FE::kErrorMessageUnableToRead(), "<filename>", file->Name());
      return false;
    }
    lastErrorMessage = "Plumora Duvida Data is screwed.";
    return false;
  }
  const FolderItemRef settings = file->Child("Settings");
  if (!settings->Exists()) {
    lastErrorMessage = "Missing the settings segment form the data file.";
    return false;
  }
  BinaryStreamRef in = BinaryStream::Open(*settings);
  if (!in || in->Length() > kMaxSettingsBytes) {
    lastErrorMessage = "Unable to read the settings segment form the data file.";
    return false;
  }
  const std::string bytes = in->Read(in->Length());
  in->Close();
  uint16_t version = 0;
  if (!ReadSettings(bytes, version, list)) {
    lastErrorMessage =
        Replace(Replace(FE::kErrorMessageFileContainsIncorrectData(), "<filename>", file->Name()),
                "<filetype>", documentType().Name);
    return false;
  }
  FileDataVersion = version;
  processNIF(list);
  File = file;
  const FolderItemRef original = ImageFileOriginalImage();
  if (!original || !original->Exists() || original->Directory()) {
    lastErrorMessage = kErrorOriginalMissing();
    return false;
  }
  return true;
}

std::vector<FolderItemRef> PlumoraDocument::StoredPreviews() const {
  std::vector<FolderItemRef> previews;
  const FolderItemRef folder = tFile && tFile->Exists() ? tFile : File;
  if (folder)
    for (const char* name : {"MidSizePreview.jpg", "Thumbnail.jpg"})
      if (FolderItemRef f = folder->Child(name); f && f->Exists() && !f->Directory())
        previews.push_back(f);
  return previews;
}

void PlumoraDocument::processNIF(const IFFData& records) {
  for (int32_t i = 0; i < records.Count(); ++i) {
    const Variant value = records.Value(i);
    const std::string text = value.StringValue();
    switch (records.ID(i)) {
    case kContactLink:
      ContactLink = text;
      break;
    case kCopyright:
      Copyright = text;
      break;
    case kCreatedDate:
      CreatedDate = value.DateValue();
      break;
    case kCreatedWith:
      CreatedWith = text;
      break;
    case kCreator:
      Creator = text;
      break;
    case kCrop:
      Crop = value.BooleanValue();
      break;
    case kCropRect: {
      auto field = [&](int n) { return Val(NthField(text, " ", n)); };
      CropOffSet = Pair::Create(field(1), field(2));
      CropSize = Pair::Create(field(3), field(4));
      break;
    }
    case kFlip:
      Flip = value.IntegerValue();
      break;
    case kName:
      Name = text;
      break;
    case kRotation:
      Rotation = value.IntegerValue();
      break;
    case kStyleData:
      StyleData = text;
      break;
    case kOriginalImageID:
      OriginalImageID = text;
      break;
    case kOrientation:
      Orientation = value.IntegerValue();
      break;
    case kUploadCaption:
      uploadCaption = text;
      break;
    case kUploadDescription:
      uploadDescription = text;
      break;
    case kUploadTags:
      uploadTags = text;
      break;
    default:
      break; // 11 and unknown ids
    }
    System::YieldToNextThread();
  }
}

FolderItemRef PlumoraDocument::ImageFileOriginalImage() const {
  if (OriginalImageID.empty())
    return File;
  // A name read from a file never leaves the package.
  if (!FolderItem::IsPlainName(OriginalImageID))
    return nullptr;
  if (File)
    return File->Child(OriginalImageID);
  if (tFile)
    return tFile->Child(OriginalImageID);
  return nullptr;
}

PictureRef PlumoraDocument::ImageOriginal() const {
  if (tempImageStorage)
    return tempImageStorage;
  // Read upright the same way as a new document's picture, so that crop and
  // rotation refer to the same axes after a reload.
  if (FolderItemRef file = ImageFileOriginalImage(); file && !file->Directory())
    tempImageStorage = CoreFoundation::OpenPictureUsingNSImage(file, true);
  return tempImageStorage;
}

std::string PlumoraDocument::IntegritityCheck() const {
  if (!File && !tFile)
    return "No File";
  if (!tempImageStorage)
    return "No Image";
  if (!PreviewBefore)
    return "No Before Preview";
  if (!PreviewBase)
    return "No Base Preview";
  if (!PreviewAfter)
    return "No After Preview";
  return "Passed";
}

// ---- Pictures

PlumoraDocumentRef PlumoraDocument::CreateWithImage(const PictureRef& picture,
                                                    const std::string& name) {
  auto doc = std::make_shared<PlumoraDocument>();
  doc->tempImageStorage = EnsurePictureCompatible(picture);
  doc->CropOffSet = Pair::Create(0.1, 0.1);
  doc->CropSize = Pair::Create(0.8, 0.8);
  doc->Name = name;
  doc->File = IApplication::Current().TemporaryChild(NewGUID());
  doc->Save();
  doc->tFile = doc->File;
  doc->File = nullptr;
  doc->Dirty = true;
  return doc;
}

PlumoraDocumentRef PlumoraDocument::CreateFromImageAndFile(const PictureRef& picture,
                                                           const FolderItemRef& file) {
  if (!file || !file->Exists())
    return nullptr;
  auto doc = std::make_shared<PlumoraDocument>();
  doc->tempImageStorage = picture;
  doc->CropOffSet = Pair::Create(0.1, 0.1);
  doc->CropSize = Pair::Create(0.8, 0.8);
  doc->Name = FE::FileNameWithoutExtension(*file);
  doc->originalImageFile = file;
  doc->File = IApplication::Current().TemporaryChild(NewGUID());
  doc->Save();
  doc->tFile = doc->File;
  doc->File = nullptr;
  return doc;
}

PlumoraDocumentRef PlumoraDocument::CreateFromImageFile(const FolderItemRef& file,
                                                        std::string* failure) {
  PictureRef picture = CoreFoundation::OpenPictureUsingNSImage(file, true, failure);
  return picture ? CreateFromImageAndFile(picture, file) : nullptr;
}

PictureRef PlumoraDocument::Image() {
  return SetOrientation(sharedCopy(Deref(ImageOriginal())));
}

PictureRef PlumoraDocument::SetOrientation(const PictureRef& picture) const {
  if (!picture)
    return nullptr;
  PictureRef p = picture;
  if (Crop)
    p = cropped(*p, cropPixels(CropOffSet, CropSize, p->Width(), p->Height()));
  if (Orientation == 1)
    p = SharedZevevadOzevaru::Scale(p, p->Height(), p->Width(), SharedZevevadOzevaru::kScaleFill);
  if (Rotation >= 1 && Rotation <= 3)
    p = SharedZevevadOzevaru::Rotate(p, 90 * Rotation, Color(255, 255, 255), 1);
  if (Flip == 1 || Flip == 2)
    p = SharedZevevadOzevaru::Flip(p, Flip - 1);
  return p;
}

void PlumoraDocument::GeneratePreviews(int32_t width, int32_t height) {
  const PictureRef original = ImageOriginal();
  Deref(original);
  PreviewBefore =
      SharedZevevadOzevaru::Scale(original, width, height, SharedZevevadOzevaru::kScaleFit);
  PreviewBase = SetOrientation(PreviewBefore);
  PreviewAfter = SharedZevevadOzevaru::Clone(PreviewBase);
}

std::pair<int32_t, int32_t> PlumoraDocument::shownSize() const {
  const Picture& original = Deref(ImageOriginal());
  int32_t w = original.Width(), h = original.Height();
  if (Crop) {
    const CropPixels c = cropPixels(CropOffSet, CropSize, w, h);
    w = c.w;
    h = c.h;
  }
  const bool turned = (Orientation == 1) != (Rotation == 1 || Rotation == 3);
  return turned ? std::make_pair(h, w) : std::make_pair(w, h);
}

void PlumoraDocument::ResetPreviews() {
  PreviewBefore = PreviewBase = PreviewAfter = nullptr;
}

int32_t PlumoraDocument::Width() const {
  return shownSize().first;
}

int32_t PlumoraDocument::Height() const {
  return shownSize().second;
}

ExtendedPictureRef PlumoraDocument::MidSizePreview() {
  if (mMidSizePreview)
    return mMidSizePreview;
  FolderItemRef folder = tFile && tFile->Exists() ? tFile : File && File->Exists() ? File : nullptr;
  if (!folder)
    return nullptr;
  if (ImageFileRef f = ImageIO::OpenAsImageFile(folder->Child("MidSizePreview.jpg"), 0))
    mMidSizePreview = f->FirstImage();
  return mMidSizePreview;
}

std::shared_ptr<CGImageProperties> PlumoraDocument::OriginalMetaData() {
  if (mMetaData)
    return mMetaData;
  if (CGImageSourcePtr source = CGImageSource::CreateWithFile(ImageFileOriginalImage()))
    mMetaData = Deref(source->Image(0)).Properties;
  return mMetaData;
}

std::shared_ptr<CGImageProperties> PlumoraDocument::GetMetaData() const {
  const CGImageSourcePtr source = CGImageSource::CreateWithFile(ImageFileOriginalImage());
  return source ? source->ImageProperties(0) : nullptr;
}

// ---- Files stored with the document

FolderItemRef PlumoraDocument::PastedImage(const std::string& name) const {
  for (const FolderItemRef& folder : {tFile, File}) {
    if (!folder)
      continue;
    FolderItemRef f = folder->Child(name);
    if (f && f->Exists())
      return f;
  }
  return nullptr;
}

bool PlumoraDocument::PastedImage(const std::string& name, const FolderItemRef& file) {
  const FolderItemRef folder = tFile ? tFile : File;
  if (!folder || !FolderItem::IsPlainName(name))
    return false;
  if (!file) {
    released_.insert(name);
    return true;
  }
  FolderItemRef target = folder->Child(name);
  if (!file->Exists() || file->Directory() || !file->IsReadable())
    return false;
  std::error_code same;
  if (fs::equivalent(file->path(), target->path(), same)) {
    released_.erase(name);
    return true;
  }
  FolderItemRef part = folder->Child("." + name + ".part");
  if (!file->CopyTo(*part)) {
    part->Delete();
    return false;
  }
  if (target->Exists() && !target->Delete()) {
    part->Delete();
    return false;
  }
  if (!part->Rename(name))
    return false;
  released_.erase(name);
  return true;
}

void PlumoraDocument::RemoveReleasedPastedImages() {
  for (const std::string& name : released_) {
    for (const FolderItemRef& folder : {tFile, File})
      if (folder)
        if (FolderItemRef f = folder->Child(name); f && f->Exists() && !f->Directory())
          f->Delete();
  }
  released_.clear();
}
