// Finds the user's iPhoto library, reads its "AlbumData.xml" off the GUI
// thread and turns it into the album list of the sidebar: the album of
// events first, then the library's albums in file order, each captioned with
// its photo count and given an icon by its kind. The library is only read.
// GUI thread only; the owner learns of a good read through Completed.
#pragma once

#include <QObject>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/framework/Collection.h"
#include "platform/framework/Dictionary.h"
#include "platform/framework/Localization.h"
#include "platform/framework/Picture.h"
#include "sidebar/XMLDictionaryReader.h"
#include "sidebar/iPhotoItem.h"

class iPhotoUpdater;

class ThreadediPhotoReader : public XMLDictionaryReader {
  Q_OBJECT
public:
  static PD_LOCALIZED(kEvents, "ThreadediPhotoReader.kEvents", "Events");

  // The eight icon files, by index.
  static constexpr const char* kIconFiles[8] = {"events.png",     "library.png", "lastEvent.png",
                                                "roll.png",       "flagged.png", "smartAlbum.png",
                                                "webGallery.png", "album.png"};

  // Finds the library file; reads nothing and starts nothing.
  ThreadediPhotoReader();
  ~ThreadediPhotoReader() override;

  // The albums of the last read (iPhotoAlbum, positions from 1); a new empty
  // list once a read starts.
  CollectionRef Library;
  // 0 created, 1 reading, 2 the last read was built completely, -1 it failed.
  int32_t Status = 0;
  // When not empty, only photos of this media type are taken.
  std::string Filter;
  std::vector<PictureRef> icons;
  // The library's "AlbumData.xml"; nil when no library was found.
  FolderItemRef iPhotoLibrary;
  // The library's "Application Version" of the last read that reached the end.
  std::string LibraryVersion;

  // Opens the eight icons from folder; a file that cannot be opened leaves nil.
  virtual void LoadIcons(const FolderItemRef& folder);
  // True when the file's modification time is later than at the end of the
  // last complete read; false while the file is missing.
  virtual bool hasChangedSinceLastRead() const;
  // Starts a read of iPhotoLibrary when that file exists.
  virtual void LoadLibrary();

  // The change poll of the last read that found the file (tests tick it).
  iPhotoUpdater* Updater() const { return myUpdater.get(); }

Q_SIGNALS:
  // A read has been built completely; Library holds its albums.
  void Completed(ThreadediPhotoReader* reader);

protected:
  void Event_Started() override;
  void Event_NodeAdded(const std::string& path, const Variant& node) override;
  void Event_ErrorOccured() override;
  void Event_Completed() override;

private:
  void collect(const std::string& path, const Variant& node);
  void assemble();
  void fill(const DictionaryRef& record, std::vector<iPhotoItemRef>& into) const;
  void endRead();
  void restartPoll();
  PictureRef icon(size_t index) const;

  std::vector<DictionaryRef> tempiPhotoAlbums;
  DictionaryRef tempiPhotoMasterImageList;
  std::vector<DictionaryRef> tempiPhotoRolls;
  double lastReadDate = 0;
  std::unique_ptr<iPhotoUpdater> myUpdater;
};
