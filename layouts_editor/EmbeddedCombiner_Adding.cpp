// Images whose pictures come later: a file joins the set once its thumbnail
// is there, in the order asked, with the progress panel while they come; the
// pictures the slots ask for arrive and are drawn; what cannot be drawn
// leaves the set.
#include "layouts_editor/EmbeddedCombiner.h"

#include <algorithm>

#include "app/App.h"
#include "app/ProgressDialog.h"
#include "export/SaveAsCopy.h"
#include "layouts/LayoutPictures.h"
#include "layouts_editor/LayoutImageSet.h"
#include "platform/framework/System.h"
#include "platform/framework/Text.h"
#include "platform/framework/Window.h"

namespace {

// The progress text refreshes at most this often while a run is added.
constexpr double kRefreshMicroseconds = 500000;
// The list and the page follow what joined at most this often; the first
// image of an addition shows at once.
constexpr int kJoinedRefreshMilliseconds = 250;

} // namespace

// The timer is single-shot and takeIncoming starts it only while it is not running. A steady
// stream of arrivals therefore cannot keep putting the refresh off, and all that joins within one
// interval is shown by a single showJoined.
void EmbeddedCombiner::ConnectAdding() {
  joinedRefresh_.setSingleShot(true);
  joinedRefresh_.setInterval(kJoinedRefreshMilliseconds);
  connect(&joinedRefresh_, &QTimer::timeout, this, &EmbeddedCombiner::showJoined);
  connect(&LayoutPictures::Shared(), &LayoutPictures::Arrived, this,
          &EmbeddedCombiner::picturesArrived);
}

// Puts a place for the file at the back of incoming_ at once, before there is anything to show.
// That place fixes the file's position in the set, however late its thumbnail is. The number sits
// behind a shared pointer because the callback has to be built before the request that returns the
// number.
void EmbeddedCombiner::appendFile(const FolderItemRef& file, const PictureRef& thumbnail) {
  // The request's number is known once it is asked; its answer comes later.
  auto number = std::make_shared<uint64_t>(0);
  const uint64_t asked = LayoutPictures::Shared().AskForReference(
      file, thumbnail, this,
      [this, number](const CombinerItemRefRef& ref) { joined(*number, ref); });
  *number = asked;
  Incoming in;
  in.asked = asked;
  incoming_.push_back(std::move(in));
}

// Works like appendFile and uses the same queue, so packages and files keep their order among each
// other.
void EmbeddedCombiner::appendPackage(const FolderItemRef& package) {
  auto number = std::make_shared<uint64_t>(0);
  const uint64_t asked = LayoutPictures::Shared().AskForPackageReference(
      package, this, [this, number](const CombinerItemRefRef& ref) { joined(*number, ref); });
  *number = asked;
  Incoming in;
  in.asked = asked;
  incoming_.push_back(std::move(in));
}

// Fills one given slot directly, past the incoming_ queue. Only one such request is out at a time:
// a newer call cancels the earlier one, even when that was for another key.
void EmbeddedCombiner::fillSlot(int32_t key, const FolderItemRef& file) {
  if (slotAsked_)
    LayoutPictures::Shared().CancelReference(slotAsked_);
  slotAsked_ = LayoutPictures::Shared().AskForReference(file, nullptr, this,
                                                        [this, key](const CombinerItemRefRef& ref) {
                                                          // Cleared before anything else, so that neither a
                                                          // later fillSlot nor CancelAdding cancels a request
                                                          // that has already been answered.
                                                          slotAsked_ = 0;
                                                          if (!ref || !ref->Preview)
                                                            return;
                                                          if (!items)
                                                            items = Dictionary::Create();
                                                          // Another image may have taken the slot while the
                                                          // request was out. That image stays and the late one
                                                          // is dropped.
                                                          if (items->HasKey(Variant(key)))
                                                            return;
                                                          items->Value(Variant(key), Variant(ref));
                                                          updatelistboxlist();
                                                          PageChanged();
                                                        });
}

// Marks the waiting place as ready and lets the queue move on. A number that is no longer queued,
// as after CancelAdding, is ignored.
void EmbeddedCombiner::joined(uint64_t asked, const CombinerItemRefRef& ref) {
  const auto it = std::find_if(incoming_.begin(), incoming_.end(),
                               [asked](const Incoming& in) { return in.asked == asked; });
  if (it == incoming_.end())
    return;
  // Zero means that no request is out, so CancelAdding passes over this place.
  it->asked = 0;
  it->ref = ref;
  it->ready = true;
  takeIncoming();
}

// Takes images from the front only and stops at the first that is not ready. With A, B and C asked
// in that order, an answer for C changes nothing yet; A's answer lets A in; B's answer then lets
// in B and C together.
void EmbeddedCombiner::takeIncoming() {
  bool took = false;
  while (!incoming_.empty() && incoming_.front().ready) {
    const Incoming in = std::move(incoming_.front());
    incoming_.pop_front();
    // An end mark carries no image. It is reached only after the files queued ahead of it have
    // been taken, so the count shows finished entries rather than requested ones.
    if (in.entryEnd) {
      ++runEntry_;
      if (runEntries_ > 0 && System::Microseconds() - runNoted_ > kRefreshMicroseconds) {
        if (::Window* over = runOver_.data())
          ProgressDialog::Instance().Show(kAddingFolder() + " " +
                                              Str(static_cast<long long>(runEntry_)) + " of " +
                                              Str(static_cast<long long>(runEntries_)),
                                          over);
        runNoted_ = System::Microseconds();
      }
      continue;
    }
    if (!items)
      items = Dictionary::Create();
    // Append stands left of the || so that it runs for each image. The other way round, the first
    // success would skip the rest.
    took = LayoutImageSet::Append(*items, lastimageCount, in.ref) || took;
  }
  // An empty queue ends the addition only when no run is open, since more entries may still follow
  // in a run. This comes before the check of took, so the addition is also closed when the last
  // answer brought no image.
  if (incoming_.empty() && !runOpen_) {
    addingEnded();
    return;
  }
  if (!took)
    return;
  if (!refreshedOnce_)
    showJoined();
  else if (!joinedRefresh_.isActive())
    joinedRefresh_.start();
}

void EmbeddedCombiner::showJoined() {
  // This runs both from the timer and by direct call. Stopping the timer spares a second refresh
  // right after a direct one.
  joinedRefresh_.stop();
  refreshedOnce_ = true;
  if (!items)
    items = Dictionary::Create();
  // A layout built from the images matches the set again.
  if (SelectedLayout) {
    SelectedLayout->RebuildDynamicLayout(*items);
    forgetReplacedObjects();
  }
  UpdatePreviewArea(false);
  updatelistboxlist();
}

void EmbeddedCombiner::addingEnded() {
  // The swap comes before showJoined, so the one refresh below already shows the new subject.
  if (subjectOnJoin_) {
    subjectOnJoin_ = false;
    makeLastTheSubject();
  }
  showJoined();
  // Has to follow showJoined, which sets the flag. Left set, it would make the first image of the
  // next addition wait for the timer.
  refreshedOnce_ = false;
  runEntries_ = 0;
  runEntry_ = 0;
  runOver_ = nullptr;
  // The progress panel is shared with printing, so it stays open while printing_ is busy.
  if (App::Instance().progressWindowOpen && !printing_.Busy())
    ProgressDialog::Instance().Close();
}

void EmbeddedCombiner::appendCombinerItemRef(const CombinerItemRefRef& ref) {
  if (!items)
    items = Dictionary::Create();
  // Behind the images on their way, so that the set keeps the order asked.
  if (!incoming_.empty()) {
    // No takeIncoming is needed here. A queue that is not empty has an unanswered request at its
    // front, and its answer will take this image along.
    Incoming in;
    in.ref = ref;
    in.ready = true;
    incoming_.push_back(std::move(in));
    return;
  }
  LayoutImageSet::Append(*items, lastimageCount, ref);
}

// Opens a run. The calls go in order: this one, then for each entry its appends followed by
// EntryAdded, and EndAddingEntries last. With entries at 0 no progress text is shown.
void EmbeddedCombiner::BeginAddingEntries(::Window* over, int32_t entries) {
  runOpen_ = true;
  runOver_ = over;
  runEntries_ = entries;
  runEntry_ = 0;
  // The half second counts from here, so a run that finishes sooner never shows a text.
  runNoted_ = System::Microseconds();
}

// The mark goes behind the files of its entry: after three files it is fourth in the queue and
// counts once all three are through. An entry without files counts at once if nothing waits ahead
// of it.
void EmbeddedCombiner::EntryAdded() {
  Incoming end;
  end.ready = true;
  end.entryEnd = true;
  incoming_.push_back(std::move(end));
  takeIncoming();
}

// Needed even when everything has already joined, because addingEnded is held back while the run
// is open. Without this call the flags of the run would not be reset and the panel would not
// close.
void EmbeddedCombiner::EndAddingEntries() {
  runOpen_ = false;
  takeIncoming();
}

// Drops what is still on its way and resets the state of the run. Images that have already joined
// stay in the set.
void EmbeddedCombiner::CancelAdding() {
  for (const Incoming& in : incoming_)
    if (in.asked)
      LayoutPictures::Shared().CancelReference(in.asked);
  // Noted before the queue is cleared, because the decision about the panel below depends on it.
  const bool were = !incoming_.empty();
  incoming_.clear();
  if (slotAsked_)
    LayoutPictures::Shared().CancelReference(slotAsked_);
  slotAsked_ = 0;
  runOpen_ = false;
  subjectOnJoin_ = false;
  joinedRefresh_.stop();
  refreshedOnce_ = false;
  runEntries_ = 0;
  runEntry_ = 0;
  runOver_ = nullptr;
  if (were && App::Instance().progressWindowOpen && !printing_.Busy())
    ProgressDialog::Instance().Close();
}

// Looks only at images already in the set. Those still queued in incoming_ do not count here.
bool EmbeddedCombiner::PicturesAwaited() const {
  if (items)
    for (const Variant& key : items->Keys())
      if (auto ref = items->Value(key).As<CombinerItemRef>(); ref && ref->Awaits())
        return true;
  return false;
}

// One unreadable image is enough to send the whole update through leaveOut, which removes it and
// refreshes by itself. Otherwise the set is unchanged and repainting the three views is enough.
void EmbeddedCombiner::picturesArrived() {
  if (items) {
    bool unreadable = false;
    for (const Variant& key : items->Keys())
      if (auto ref = items->Value(key).As<CombinerItemRef>(); ref && ref->Unreadable())
        unreadable = true;
    if (unreadable) {
      leaveOut({});
      return;
    }
  }
  displayArea.Invalidate(false);
  imageList.Invalidate();
  SubjectWell.Invalidate();
}

// Takes out the given images and, whatever the list holds, those that turned out unreadable. An
// empty list therefore removes just the unreadable ones.
void EmbeddedCombiner::leaveOut(const std::vector<CombinerItemRefRef>& images) {
  if (!items)
    return;
  // The keys are gathered first and removed afterwards, so the set does not change while it is
  // being walked.
  std::vector<Variant> gone;
  for (const Variant& key : items->Keys()) {
    auto ref = items->Value(key).As<CombinerItemRef>();
    if (ref && (ref->Unreadable() || std::find(images.begin(), images.end(), ref) != images.end()))
      gone.push_back(key);
  }
  if (gone.empty())
    return;
  for (const Variant& key : gone)
    items->Remove(key);
  if (SelectedLayout) {
    SelectedLayout->RebuildDynamicLayout(*items);
    forgetReplacedObjects();
  }
  updatelistboxlist();
  UpdatePreviewArea(false);
  SubjectWell.Invalidate();
  // An open Export of the page follows.
  SaveAsCopy::SourceChanged(exportSource_);
}
