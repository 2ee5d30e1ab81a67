/*
 * Runs two flows of picture requests side by side. Ask puts a ticket on a reference, and the
 * answer stores the picture there, clears the ticket and emits Arrived. A joining reference is an
 * entry in joining_ that moves from answer to answer: stored previews first for a package, then
 * the header, then the whole picture when the file looks too small for its size, until joined
 * removes the entry and calls the caller back. Answers find their target again by weak pointer or
 * by number, since a reference may die or a joining be cancelled while a request is out.
 */
#include "layouts/LayoutPictures.h"

#include <QCoreApplication>
#include <algorithm>

#include "document/PlumoraDocument.h"
#include "engine/SharedZevevadOzevaru.h"
#include "thumbnails/PictureRequests.h"

namespace {

constexpr int kMidSize = 1024;

// The reader's picture of at most 1024 pixels, fitted in 1024 by 1024 as the
// mid-size picture is: a smaller image is enlarged.
PictureRef midSized(const PictureRef& picture) {
  // Nil passes through, and a picture whose longer side is already 1024 is kept as it is; one of
  // 512 by 256 is scaled to 1024 by 512.
  if (!picture || std::max(picture->Width(), picture->Height()) == kMidSize)
    return picture;
  return SharedZevevadOzevaru::Scale(picture, kMidSize, kMidSize, SharedZevevadOzevaru::kScaleFit);
}

} // namespace

LayoutPictures& LayoutPictures::Shared() {
  // Never destroyed: its requests end with PictureRequests' at the program's end.
  static LayoutPictures* shared = new LayoutPictures;
  return *shared;
}

void LayoutPictures::Ask(CombinerItemRef& ref, Size size) {
  uint64_t& ticket = size == Size::Mid ? ref.asked_.mid : ref.asked_.full;
  // A nonzero ticket means a request is still out, so repeated draws of the same slot do not pile
  // up requests.
  if (ticket || ref.unreadable_ || !ref.File)
    return;
  // Held weakly, so a waiting request does not keep alive a reference its layout has dropped.
  std::weak_ptr<CombinerItemRef> weak = ref.weak_from_this();
  if (weak.expired())
    return;
  PictureRequests::Request request;
  request.path = ref.File->NativePath();
  request.upright = true;
  if (size == Size::Mid) {
    request.maxPixelSize = kMidSize;
    request.fromImageAlways = true;
    request.rules = PictureRoad::Thumbnail();
  } else {
    request.rules = PictureRoad::Default();
  }
  // The ticket is known only once Ask returns; the answer comes later.
  auto asked = std::make_shared<uint64_t>(0);
  ticket = PictureRequests::Shared().Ask(
      std::move(request), this, [this, weak, size, asked](PictureRequests::Answer& answer) {
        // Done before the reference is looked up, so Pending falls even when the reference has
        // died meanwhile.
        asked_.erase(*asked);
        const CombinerItemRefRef ref = weak.lock();
        if (!ref)
          return;
        (size == Size::Mid ? ref->asked_.mid : ref->asked_.full) = 0;
        PictureRef picture = answer.AsPicture();
        // One failure at either size marks the whole reference, and Ask then refuses both sizes.
        if (!picture)
          ref->unreadable_ = true;
        else if (size == Size::Mid)
          ref->mMidSizePreview = midSized(picture);
        else
          ref->mFullSize = picture;
        // What the slot drew meanwhile was the thumbnail's.
        ref->mLastPreviewSettings.clear();
        // Emitted last, once the picture and the cleared settings are in place, because a view may
        // draw again straight from the signal.
        Q_EMIT Arrived();
      });
  *asked = ticket;
  asked_.insert(ticket);
}

void LayoutPictures::Cancel(CombinerItemRef& ref, Size size) {
  uint64_t& ticket = size == Size::Mid ? ref.asked_.mid : ref.asked_.full;
  if (!ticket)
    return;
  PictureRequests::Shared().Cancel(ticket);
  asked_.erase(ticket);
  // Back to 0, so that a later Ask for this size can start a new request.
  ticket = 0;
}

uint64_t LayoutPictures::AskForReference(const FolderItemRef& file, const PictureRef& thumbnail,
                                         QObject* receiver, Made made) {
  const uint64_t id = ++next_;
  Joining& joining = joining_[id];
  joining.file = file;
  joining.thumbnail = thumbnail;
  joining.receiver = receiver;
  joining.made = std::move(made);
  if (!file) {
    // Answered as the others are: never before the caller has its number.
    QMetaObject::invokeMethod(
        this, [this, id] { joined(id, nullptr); }, Qt::QueuedConnection);
    return id;
  }
  askHeader(id);
  return id;
}

uint64_t LayoutPictures::AskForPackageReference(const FolderItemRef& package, QObject* receiver,
                                                Made made) {
  const uint64_t id = ++next_;
  Joining& joining = joining_[id];
  joining.package = true;
  joining.receiver = receiver;
  joining.made = std::move(made);
  // The settings are read here; no picture is.
  PlumoraDocument doc;
  FolderItemRef mid;
  if (package && doc.LoadWithoutPictures(package)) {
    joining.file = doc.ImageFileOriginalImage();
    // Any stored preview not named MidSizePreview.jpg is taken as the thumbnail; with several, the
    // last one wins.
    for (const FolderItemRef& stored : doc.StoredPreviews())
      (stored->Name() == "MidSizePreview.jpg" ? mid : joining.thumbnailFile) = stored;
  }
  if (!joining.file || !mid) {
    QMetaObject::invokeMethod(
        this, [this, id] { joined(id, nullptr); }, Qt::QueuedConnection);
    return id;
  }
  askStored(id, mid, true);
  return id;
}

// Called for the mid-size preview and then, from its own answer, for the thumbnail if the package
// has one. A mid-size preview that cannot be read ends the joining with nil; a thumbnail that
// cannot be read just leaves the preview nil.
void LayoutPictures::askStored(uint64_t id, const FolderItemRef& file, bool mid) {
  PictureRequests::Request request;
  request.path = file->NativePath();
  request.upright = true;
  joining_.at(id).ticket = PictureRequests::Shared().Ask(
      std::move(request), this, [this, id, mid](PictureRequests::Answer& answer) {
        // Looked up by number rather than captured, since CancelReference may have erased the
        // entry.
        auto it = joining_.find(id);
        if (it == joining_.end())
          return;
        Joining& j = it->second;
        j.ticket = 0;
        PictureRef picture = answer.AsPicture();
        if (mid) {
          if (!picture) {
            joined(id, nullptr);
            return;
          }
          j.mid = picture;
        } else {
          j.thumbnail = picture;
        }
        if (mid && j.thumbnailFile) {
          askStored(id, j.thumbnailFile, false);
          return;
        }
        askHeader(id);
      });
}

void LayoutPictures::askHeader(uint64_t id) {
  Joining& joining = joining_.at(id);
  // A package's mid-size preview stands in for its original's thumbnail.
  const PictureRef inHand = joining.package ? joining.mid : joining.thumbnail;
  PictureRequests::Request request;
  request.path = joining.file->NativePath();
  request.upright = true;
  request.rules = PictureRoad::Thumbnail();
  // With a thumbnail in hand only the stated size is read.
  if (inHand)
    request.headerOnly = true;
  else
    request.maxPixelSize = kThumbnailSide;
  joining.ticket = PictureRequests::Shared().Ask(
      std::move(request), this, [this, id](PictureRequests::Answer& answer) {
        auto it = joining_.find(id);
        if (it == joining_.end())
          return;
        Joining& j = it->second;
        j.ticket = 0;
        if (!j.package && !j.thumbnail)
          j.thumbnail = answer.AsPicture();
        // A negative size becomes 0 and is refused below; cast directly it would turn into a huge
        // unsigned number. In 64 bits the product of two int sizes cannot overflow.
        const uint64_t w = uint64_t(std::max(0, answer.imageWidth));
        const uint64_t h = uint64_t(std::max(0, answer.imageHeight));
        // A file the reader cannot read as an image gives no size.
        if ((!j.package && !j.thumbnail) || w == 0 || h == 0) {
          joined(id, nullptr);
          return;
        }
        // For 4000 by 3000, 12,000,000 pixels, a file of 10,000 bytes covers 10,240,000 and is
        // read whole first, while one of 12,000 bytes covers 12,288,000 and passes. A length of 0
        // counts as one byte.
        if (w * h > kPixelsPerByteToCheck * std::max<uint64_t>(1, j.file->Length())) {
          askWhole(id);
          return;
        }
        made(id);
      });
}

// A file's reference gets its File, from which Ask can fetch larger pictures later. A package's is
// given its mid-size picture at once, and no File is set here.
void LayoutPictures::made(uint64_t id) {
  const Joining& j = joining_.at(id);
  auto ref = std::make_shared<CombinerItemRef>();
  if (j.package) {
    ref->Preview = j.thumbnail;
    ref->HiRes(j.mid);
  } else {
    ref->File = j.file;
    ref->Preview = j.thumbnail;
  }
  joined(id, ref);
}

// The last check, whose answer matters only as pixels or none; the request therefore leaves
// upright unset.
void LayoutPictures::askWhole(uint64_t id) {
  Joining& joining = joining_.at(id);
  PictureRequests::Request request;
  request.path = joining.file->NativePath();
  request.rules = PictureRoad::Default();
  joining.ticket = PictureRequests::Shared().Ask(std::move(request), this,
                                                 [this, id](PictureRequests::Answer& answer) {
                                                   auto it = joining_.find(id);
                                                   if (it == joining_.end())
                                                     return;
                                                   it->second.ticket = 0;
                                                   if (answer.pixels.isNull()) {
                                                     joined(id, nullptr);
                                                     return;
                                                   }
                                                   // Only whether it can be made: pixels go.
                                                   answer.pixels = PixelBuffer();
                                                   made(id);
                                                 });
}

// The one way a joining ends with an answer. The receiver and callback are taken out before the
// entry is erased, and the erase comes before the call, so the callback may start or cancel other
// joinings and Pending no longer counts this one. A queued nil whose joining was cancelled finds
// no entry and does nothing.
void LayoutPictures::joined(uint64_t id, const CombinerItemRefRef& ref) {
  auto it = joining_.find(id);
  if (it == joining_.end())
    return;
  const QPointer<QObject> receiver = it->second.receiver;
  const Made made = std::move(it->second.made);
  joining_.erase(it);
  if (receiver && made)
    made(ref);
}

void LayoutPictures::CancelReference(uint64_t id) {
  auto it = joining_.find(id);
  if (it == joining_.end())
    return;
  // The ticket is 0 while a queued nil is on its way; erasing the entry is then enough to silence
  // it.
  if (it->second.ticket)
    PictureRequests::Shared().Cancel(it->second.ticket);
  joining_.erase(it);
}

int LayoutPictures::Pending() const {
  // A reference waiting for both sizes counts twice, a joining once whatever its stage.
  return int(asked_.size() + joining_.size());
}
