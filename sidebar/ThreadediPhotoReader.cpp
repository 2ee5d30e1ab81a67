/*
 * Locates the library's album file once, at construction, and handles the start and the failure of
 * each read. LoadLibrary hands the file to the base reader, whose events arrive later on the GUI
 * thread: the start empties the temporary records, the nodes refill them, and the end builds the
 * album list or reports an error. After a complete read, or a failure on a file that was found,
 * restartPoll notes the file's modification time for hasChangedSinceLastRead and starts a new
 * poll. Icons must be loaded before a read completes, because albums take theirs while the list is
 * built.
 */
#include "sidebar/ThreadediPhotoReader.h"

#include "platform/corefoundation/CFArray.h"
#include "platform/corefoundation/CFPreferences.h"
#include "platform/corefoundation/CFString.h"
#include "platform/framework/PictureFile.h"
#include "platform/framework/SpecialFolder.h"
#include "platform/framework/System.h"
#include "sidebar/iPhotoUpdater.h"

namespace {

// Element 0 of the iApps' recent databases: the file URL of a library's "AlbumData.xml".
std::string recentDatabase() {
  CFStringRef key = CFStringCreateWithUTF8String("iPhotoRecentDatabases");
  CFStringRef domain = CFStringCreateWithUTF8String("com.apple.iApps");
  CFPropertyListRef value = CFPreferencesCopyAppValue(key, domain);
  CFRelease(key);
  CFRelease(domain);
  std::string url;
  // A preference can hold any property list type, so the array and its first element are both
  // checked before the casts; anything else gives an empty text.
  if (value && CFGetTypeID(value) == CFArrayGetTypeID() &&
      CFArrayGetCount(static_cast<CFArrayRef>(value)) > 0) {
    CFTypeRef first = CFArrayGetValueAtIndex(static_cast<CFArrayRef>(value), 0);
    if (first && CFGetTypeID(first) == CFStringGetTypeID())
      url = CFStringGetUTF8String(static_cast<CFStringRef>(first));
  }
  // The array still owns its first element, so it is released only after the text has been copied
  // out.
  if (value)
    CFRelease(value);
  return url;
}

} // namespace

ThreadediPhotoReader::ThreadediPhotoReader() {
  const std::string url = recentDatabase();
  if (!url.empty())
    iPhotoLibrary = ProcessURLPath(url);
  if (!iPhotoLibrary || !iPhotoLibrary->Exists()) {
    FolderItemRef pictures = SpecialFolder::Pictures();
    iPhotoLibrary = pictures ? pictures->Child("iPhoto Library") : nullptr;
    if (iPhotoLibrary && iPhotoLibrary->Exists()) {
      iPhotoLibrary = iPhotoLibrary->Child("AlbumData.xml");
      if (!iPhotoLibrary || !iPhotoLibrary->Exists())
        iPhotoLibrary = nullptr;
    }
  }
}

ThreadediPhotoReader::~ThreadediPhotoReader() = default;

void ThreadediPhotoReader::LoadIcons(const FolderItemRef& folder) {
  // Sized first, so that a nil folder or an unopened file leaves nil entries and the other icons
  // keep their index.
  icons.assign(std::size(kIconFiles), nullptr);
  if (!folder)
    return;
  for (size_t i = 0; i < icons.size(); ++i)
    if (FolderItemRef f = folder->Child(kIconFiles[i]))
      icons[i] = OpenResourcePicture(*f);
}

PictureRef ThreadediPhotoReader::icon(size_t index) const {
  return index < icons.size() ? icons[index] : nullptr;
}

bool ThreadediPhotoReader::hasChangedSinceLastRead() const {
  if (!iPhotoLibrary || !iPhotoLibrary->Exists())
    return false;
  std::optional<Date> modified = iPhotoLibrary->ModificationDate();
  return modified && modified->TotalSeconds() > lastReadDate;
}

void ThreadediPhotoReader::LoadLibrary() {
  if (iPhotoLibrary && iPhotoLibrary->Exists())
    ReadXML(iPhotoLibrary);
}

void ThreadediPhotoReader::Event_Started() {
  // Replaced rather than emptied: whoever still holds the previous list keeps its albums.
  Library = Collection::Create();
  Status = 1;
  // A read that stopped part way leaves nothing for the next one.
  tempiPhotoAlbums.clear();
  tempiPhotoRolls.clear();
  tempiPhotoMasterImageList = nullptr;
}

void ThreadediPhotoReader::Event_ErrorOccured() {
  // Indexed by Error, so the order must follow the error codes: 2 logs "iPhoto Library is
  // unreadable".
  static const char* const kLines[] = {
      "iPhoto Library is invalid",    "iPhoto Library doesn't exist",
      "iPhoto Library is unreadable", "iPhoto Library failed to open",
      "iPhoto Library is empty",      "iPhoto Library is invalid"};
  Status = -1;
  if (Error >= 0 && Error < static_cast<int32_t>(std::size(kLines)))
    System::DebugLog(kLines[Error]);
  tempiPhotoAlbums.clear();
  tempiPhotoRolls.clear();
  tempiPhotoMasterImageList = nullptr;
  // A file that is there but would not read is watched all the same, so that
  // the next save of it is read.
  if (Error > kErrorMissing)
    restartPoll();
}

void ThreadediPhotoReader::restartPoll() {
  std::optional<Date> modified =
      iPhotoLibrary ? iPhotoLibrary->ModificationDate() : std::optional<Date>();
  // Without a modification date the earlier time stays in force.
  if (modified)
    lastReadDate = modified->TotalSeconds();
  myUpdater = std::make_unique<iPhotoUpdater>();
  myUpdater->Period(1000);
  myUpdater->myReader = this;
  myUpdater->Mode(Timer::ModeMultiple);
}
