// The library's records, collected by node path while the file is read, and
// the album list built from them once the read is complete.
#include <exception>

#include "app/otherSharedComponents.h"
#include "platform/framework/System.h"
#include "platform/framework/Text.h"
#include "sidebar/ThreadediPhotoReader.h"
#include "sidebar/iPhotoAlbum.h"
#include "sidebar/iPhotoRoll.h"

namespace {

// Each key in a node path is followed by a backslash, and a list element counts as an empty key.
// The list of albums therefore ends in one backslash and each album in it ends in two, which is
// what tells them apart here.
constexpr const char* kListOfAlbums = "plist\\List of Albums\\\\";
constexpr const char* kListOfRolls = "plist\\List of Rolls\\\\";
constexpr const char* kRoot = "plist\\";
constexpr const char* kMasterImageList = "plist\\Master Image List\\";
constexpr const char* kCastFailure =
    "Unable to completely read the iPhoto library as I encountered an IllegalCastException";

// An absent key and an empty text look the same to the callers, which rely on that for their
// fallbacks.
std::string text(const DictionaryRef& d, const char* key) {
  return d->HasKey(Variant(key)) ? d->Value(Variant(key)).StringValue() : std::string();
}

// The name part, "&amp;" decoded, and the count in parentheses.
std::string withCount(const std::string& name, size_t count) {
  // The pattern has no mandatory digit, so zero is written separately. "A &amp; B" with 12 photos
  // gives "A & B (12)".
  const std::string n = count == 0 ? "0" : Format(static_cast<double>(count), "#,###,###,###,###");
  return ReplaceAll(name, "&amp;", "&") + " (" + n + ")";
}

// Returns an index into kIconFiles. The type is tested before Master, so a master album of type
// "Smart" gets 5, not 1; with an unlisted type it gets 1, and any other album gets 7.
size_t albumIcon(const iPhotoAlbum& a) {
  static const std::pair<const char*, size_t> kTypes[] = {{"Selected Event Album", 2},
                                                          {"Special Roll", 3},
                                                          {"Shelf", 4},
                                                          {"Smart", 5},
                                                          {"Published", 6}};
  for (const auto& [type, index] : kTypes)
    if (TextEquals(a.AlbumType, type))
      return index;
  return a.Master ? 1 : 7;
}

} // namespace

// Exceptions must not escape into Qt's event loop. Ending the pass also drops its nodes that are
// already queued, so Event_Completed cannot follow with half the records.
void ThreadediPhotoReader::Event_NodeAdded(const std::string& path, const Variant& node) {
  try {
    collect(path, node);
  } catch (const std::exception&) {
    // A value of another type than the library's: the file is no library.
    EndPassAsFailed(kErrorInvalid);
  }
}

// Only stores what assemble will need. Albums refer to photos by key, and joining them waits for
// the end of the read so that the order of the sections in the file does not matter.
void ThreadediPhotoReader::collect(const std::string& path, const Variant& node) {
  DictionaryRef d = node.As<Dictionary>();
  if (!d)
    return;
  if (TextEquals(path, kListOfAlbums)) {
    tempiPhotoAlbums.push_back(d);
  } else if (TextEquals(path, kListOfRolls)) {
    tempiPhotoRolls.push_back(d);
  } else if (TextEquals(path, kRoot)) {
    LibraryVersion = text(d, "Application Version");
  } else if (TextEquals(path, kMasterImageList)) {
    // A container is reported once it is finished, so d already holds all its photo records.
    tempiPhotoMasterImageList = Dictionary::Create();
    for (int i = 0; i < d->Count(); ++i) {
      const Variant key = d->Key(i);
      DictionaryRef record = d->Value(key).As<Dictionary>();
      if (!record)
        continue; // not a photo record
      const std::string mediaType = text(record, "MediaType");
      // A photo left out here is unknown to fill later, so it is also missing from the albums and
      // from the counts in their names.
      if (!Filter.empty() && !TextEquals(mediaType, Filter))
        continue;
      auto photo = std::make_shared<iPhotoItem>();
      photo->Key = key.StringValue();
      photo->MediaType = mediaType;
      photo->Caption = otherSharedComponents::EnsureUTF8(text(record, "Caption"));
      photo->GUID = text(record, "GUID");
      photo->DateAsTimerInterval = Val(text(record, "DateAsTimerInterval"));
      photo->ImagePath = otherSharedComponents::EnsureUTF8(text(record, "ImagePath"));
      photo->ThumbPath = otherSharedComponents::EnsureUTF8(text(record, "ThumbPath"));
      // Stored under the key's text, the same form in which fill looks up the KeyList entries.
      tempiPhotoMasterImageList->Value(Variant(photo->Key), Variant(photo));
    }
  }
}

// Resolves the record's KeyList against the master image list, in KeyList order. Keys without a
// photo are skipped: three keys, one of them filtered out, add two entries. Albums and rolls that
// list the same key share one photo object.
void ThreadediPhotoReader::fill(const DictionaryRef& record,
                                std::vector<iPhotoItemRef>& into) const {
  if (!record->HasKey(Variant("KeyList")))
    return;
  CollectionRef keys = record->Value(Variant("KeyList")).As<Collection>();
  // A KeyList that is no list costs only this record its photos; the read goes on.
  if (!keys) {
    System::DebugLog(kCastFailure);
    return;
  }
  for (int i = 1; i <= keys->Count(); ++i) {
    const Variant key(keys->Item(i).StringValue());
    if (tempiPhotoMasterImageList && tempiPhotoMasterImageList->HasKey(key))
      if (iPhotoItemRef photo = tempiPhotoMasterImageList->Value(key).As<iPhotoItem>())
        into.push_back(photo);
  }
}

void ThreadediPhotoReader::Event_Completed() {
  try {
    assemble();
  } catch (const std::exception&) {
    // A record of another type than the library's: the sidebar keeps what it
    // showed, and the file is watched for the next save.
    MyDictionary = nullptr;
    // Set before the call, because Event_ErrorOccured picks its log line by Error and restarts the
    // poll only for codes above kErrorMissing.
    Error = kErrorInvalid;
    Event_ErrorOccured();
    return;
  }
  // Must follow assemble, whose input it clears. It comes before the signal, so receivers find the
  // new modification time already noted.
  endRead();
  Q_EMIT Completed(this);
}

void ThreadediPhotoReader::assemble() {
  auto events = std::make_shared<iPhotoAlbum>();
  for (const DictionaryRef& record : tempiPhotoRolls) {
    auto roll = std::make_shared<iPhotoRoll>();
    roll->ID = text(record, "RollID");
    // RollID is preferred, then AlbumId. A roll with neither gets a newly made ID, so it cannot be
    // recognised by ID from one read to the next.
    if (roll->ID.empty())
      roll->ID = text(record, "AlbumId");
    if (roll->ID.empty())
      roll->ID = otherSharedComponents::NewGUID();
    fill(record, roll->item);
    std::string name = text(record, "RollName");
    if (name.empty())
      name = text(record, "AlbumName");
    roll->Name = withCount(name, roll->item.size());
    roll->Icon = icon(3);
    events->item.push_back(Variant(roll));
  }
  events->Icon = icon(0);
  events->Name = withCount(kEvents(), events->item.size());
  // Filled locally and assigned to Library at the end, so an exception part way never publishes a
  // partial list.
  CollectionRef library = Collection::Create();
  library->Add(Variant(events));
  for (const DictionaryRef& record : tempiPhotoAlbums) {
    auto album = std::make_shared<iPhotoAlbum>();
    album->AlbumId = text(record, "AlbumID");
    album->Master =
        record->HasKey(Variant("Master")) && record->Value(Variant("Master")).BooleanValue();
    album->AlbumType = text(record, "Album Type");
    // Needs Master and AlbumType set first, as albumIcon reads both.
    album->Icon = icon(albumIcon(*album));
    std::vector<iPhotoItemRef> photos;
    fill(record, photos);
    album->item.assign(photos.begin(), photos.end());
    album->Name = withCount(text(record, "albumName"), album->item.size());
    library->Add(Variant(album));
  }
  Library = library;
  Status = 2;
}

void ThreadediPhotoReader::endRead() {
  tempiPhotoRolls.clear();
  tempiPhotoAlbums.clear();
  tempiPhotoMasterImageList = Dictionary::Create();
  // Lets go of the parsed tree; the albums hold their own photo objects and no longer need it.
  MyDictionary = nullptr;
  restartPoll();
}
