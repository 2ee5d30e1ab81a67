// The places section in the places file: the file type's type and creator
// codes, "IFFD", then one block of one record per place, each itself a block
// of caption, folder reference (the path relative to "/") and PNG icon.
#include <QBuffer>
#include <QImage>
#include <QSaveFile>
#include <filesystem>

#include "document/IFFData.h"
#include "document/InternalFileTypes.h"
#include "platform/framework/BinaryStream.h"
#include "platform/framework/FileAccess.h"
#include "platform/framework/System.h"
#include "sidebar/Sidebar.h"

namespace {

namespace fs = std::filesystem;

constexpr uint64_t kLargestFile = 64u << 20; // far beyond any list of places

std::string header() {
  FileTypeRef type = InternalFileTypes::PlumoraDuvidaSidebarItems();
  std::string codes = type ? type->MacType + type->MacCreator : std::string("sbitKVPL");
  codes.resize(8, ' ');
  return codes + "IFFD";
}

std::string reference(const Variant& tag) {
  FolderItemRef folder = tag.As<FolderItem>();
  if (!folder)
    return {};
  const fs::path relative = folder->path().lexically_normal().lexically_relative("/");
  return relative.empty() ? std::string() : relative.string();
}

// An existing folder for a reference relative to "/", else nil.
FolderItemRef resolve(const std::string& ref) {
  if (ref.empty() || ref.find('\0') != std::string::npos)
    return nullptr;
  const fs::path path = (fs::path("/") / fs::path(ref).relative_path()).lexically_normal();
  auto folder = std::make_shared<FolderItem>(path);
  return folder->Exists() && folder->Directory() ? folder : nullptr;
}

std::string png(const PictureRef& icon) {
  if (!icon)
    return {};
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!icon->ToARGB32().save(&buffer, "PNG"))
    return {};
  return bytes.toStdString();
}

PictureRef picture(const std::string& bytes) {
  if (bytes.empty())
    return nullptr;
  QImage image;
  if (!image.loadFromData(reinterpret_cast<const uchar*>(bytes.data()),
                          static_cast<int>(std::min<size_t>(bytes.size(), INT32_MAX)), "PNG"))
    return nullptr;
  return Picture::FromQImage(image);
}

} // namespace

void Sidebar::SaveList(const FolderItemRef& file) {
  if (!file || item.size() <= kPlacesSection || !item[kPlacesSection])
    return;
  IFFData places;
  int32_t position = 0;
  for (const SideBarItemRef& entry : item[kPlacesSection]->item) {
    IFFData place;
    place.Add(0, Variant(entry->Caption));
    place.Add(1, Variant(reference(entry->Tag)));
    place.Add(2, Variant(png(entry->icon)));
    places.Add(position++, Variant(place.Data()));
  }
  // Written whole to a temporary file that replaces the old one only when complete.
  const std::string bytes = header() + places.Data();
  // A device or FIFO in the file's place (links followed) is never replaced or written.
  if (FileAccess::IsSpecial(file->NativePath())) {
    System::DebugLog("Sidebar.SaveList: the places file could not be written: " +
                     FileAccess::LastFailure());
    return;
  }
  QSaveFile out(QString::fromStdString(file->NativePath()));
  // Unbuffered, so that a short write (a full disk, a size limit) is seen here.
  const bool written =
      out.open(QIODevice::WriteOnly | QIODevice::Unbuffered) &&
      out.write(bytes.data(), static_cast<qint64>(bytes.size())) == qint64(bytes.size());
  if (!written)
    out.cancelWriting();
  if (!written || !out.commit())
    System::DebugLog("Sidebar.SaveList: the places file could not be written: " +
                     out.errorString().toStdString());
}

void Sidebar::LoadList(const FolderItemRef& file) {
  if (!file || !file->Exists() || file->Directory() || item.size() <= kPlacesSection ||
      !item[kPlacesSection])
    return;
  std::optional<std::string> read = FileAccess::ReadRegular(file->NativePath(), kLargestFile);
  if (!read)
    return;
  const std::string& data = *read;
  const std::string head = header();
  if (data.size() < head.size() + 4 || data.compare(0, head.size(), head) != 0)
    return;
  BinaryStream lengthField(data.substr(head.size(), 4));
  const uint32_t length = lengthField.ReadUInt32();
  if (length < 8)
    return;
  const size_t start = head.size() + 4;
  // The rest of the block, as far as the file holds it.
  const std::string block = data.substr(start, std::min<size_t>(length - 4, data.size() - start));
  IFFData places;
  places.DataUpToDamage(block);
  for (int32_t i = 0; i < places.Count(); ++i) {
    const std::string value = places.Value(i).StringValue();
    if (value.size() < 4)
      return;
    BinaryStream own(value.substr(0, 4));
    IFFData place;
    if (own.ReadUInt32() != value.size() || !place.Data(value.substr(4)) || place.Count() < 3)
      return; // a damaged place ends the list; the places before it stay
    auto entry = std::make_shared<SideBarItem>();
    entry->Caption = place.Value(0).StringValue();
    FolderItemRef folder = resolve(place.Value(1).StringValue());
    entry->icon = picture(place.Value(2).StringValue());
    if (!folder)
      continue; // moved, deleted or not mounted: dropped
    entry->Tag = Variant(folder);
    item[kPlacesSection]->AddItem(entry);
  }
}
