// The pictures of image files that the layouts draw on the GUI thread, asked
// for there rather than read (PictureRequests, so in the helpers): a
// reference's mid-size or full-size picture, kept on the reference once it
// arrives, and the reference a file joins a layout as, made once its
// thumbnail is there. The views that draw references hear of each arrival
// and draw again. Off the GUI thread (a print, an export's render) references
// read their pictures themselves. GUI thread only.
#pragma once

#include <QObject>
#include <QPointer>
#include <cstdint>
#include <functional>
#include <map>
#include <set>

#include "layouts/CombinerItemRef.h"
#include "platform/framework/FolderItem.h"
#include "platform/framework/Picture.h"

class LayoutPictures : public QObject {
  Q_OBJECT
public:
  // The one the program's references ask; made at first use.
  static LayoutPictures& Shared();

  enum class Size { Mid, Full };
  // Asks for the reference's picture of that size, unless it is asked
  // already or the reference's file gave none before. A reference that no
  // shared pointer holds asks for nothing.
  void Ask(CombinerItemRef& ref, Size size);
  // Drops what is asked for the reference at that size.
  void Cancel(CombinerItemRef& ref, Size size);

  // The reference the file joins a layout as, given to made on the GUI
  // thread: the file with its thumbnail (thumbnail when the caller has one,
  // else asked for), or nil when the file gives none or its picture cannot
  // be made at all. made does not run once the receiver is gone or the
  // request is cancelled. Never 0.
  using Made = std::function<void(const CombinerItemRefRef& ref)>;
  uint64_t AskForReference(const FolderItemRef& file, const PictureRef& thumbnail,
                           QObject* receiver, Made made);
  // The same for a document package: its stored previews (the thumbnail as
  // the preview, the mid-size one as its picture), made once they are there
  // and its original stands the check a file's picture does; nil when the
  // package cannot be read or lacks its mid-size preview. Cancelled alike.
  uint64_t AskForPackageReference(const FolderItemRef& package, QObject* receiver, Made made);
  void CancelReference(uint64_t request);

  // A file this much smaller than its stated picture (fewer bytes than one
  // for so many pixels, where no photograph lies) is read whole once before
  // it joins: one whose picture cannot be made stays out.
  static constexpr uint64_t kPixelsPerByteToCheck = 1024;
  // The side of the thumbnail a file joins with.
  static constexpr int kThumbnailSide = 256;

  // Requests asked here and not yet answered or cancelled.
  int Pending() const;

Q_SIGNALS:
  // A picture asked for is kept on its reference now, or its file gave none
  // (the reference is Unreadable).
  void Arrived();

private:
  LayoutPictures() = default;
  // The stages of one AskForReference: its thumbnail or header, then the
  // whole picture of a file that may not hold it.
  struct Joining {
    FolderItemRef file;
    PictureRef thumbnail;
    // A package's: its stored previews, read before its original is checked.
    bool package = false;
    FolderItemRef thumbnailFile;
    PictureRef mid;
    QPointer<QObject> receiver;
    Made made;
    uint64_t ticket = 0;
  };
  void askHeader(uint64_t request);
  void askWhole(uint64_t request);
  // A package's stored preview: the mid-size one, then its thumbnail.
  void askStored(uint64_t request, const FolderItemRef& file, bool mid);
  // The reference of a joining that passed its checks.
  void made(uint64_t request);
  void joined(uint64_t request, const CombinerItemRefRef& ref);

  std::map<uint64_t, Joining> joining_;
  uint64_t next_ = 0;
  // The references' requests not yet answered or cancelled.
  std::set<uint64_t> asked_;
};
