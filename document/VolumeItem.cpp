#include "document/VolumeItem.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <limits>

#include "platform/framework/MsgBox.h"
#include "platform/framework/System.h"
#include "platform/framework/Text.h"
#include "platform/shell/Volumes.h"

namespace {

std::string root(const FolderItemRef& ref) {
  return ref ? ref->NativePath() : std::string();
}

// 0 when the system gave nothing, kCountUnknown when it does not count.
int32_t count32(const Volumes::Facts& facts, const std::optional<int64_t>& n) {
  if (!facts.known)
    return 0;
  if (!n)
    return VolumeItem::kCountUnknown;
  return *n > std::numeric_limits<int32_t>::max() ? std::numeric_limits<int32_t>::max()
                                                  : static_cast<int32_t>(*n);
}

} // namespace

double VolumeItem::AvailableSpace() const {
  return Volumes::Current().Query(root(myRef)).available;
}

double VolumeItem::Capacity() const {
  return Volumes::Current().Query(root(myRef)).capacity;
}

double VolumeItem::UsedSpace() const {
  return Capacity() - AvailableSpace();
}

int32_t VolumeItem::FileCount() const {
  const Volumes::Facts f = Volumes::Current().Query(root(myRef));
  return count32(f, f.fileCount);
}

int32_t VolumeItem::DirectoryCount() const {
  const Volumes::Facts f = Volumes::Current().Query(root(myRef));
  return count32(f, f.directoryCount);
}

std::string VolumeItem::Name() const {
  return Volumes::Current().Query(root(myRef)).name;
}

int32_t VolumeItem::MacVRefNum() const {
  return Volumes::Current().Query(root(myRef)).deviceNumber;
}

bool VolumeItem::isRemote() const {
  const Volumes::Parameters p = Volumes::Current().Params(root(myRef));
  return p.ok && p.remote;
}

bool VolumeItem::Ejectable() const {
  if (isRemote())
    return true;
  const Volumes::Parameters p = Volumes::Current().Params(root(myRef));
  return p.ok && p.ejectable;
}

std::string VolumeItem::Model() const {
  return Volumes::Current().Params(root(myRef)).model;
}

bool VolumeItem::holds(const std::string& name) const {
  FolderItemRef f = myRef ? myRef->Child(name) : nullptr;
  return f && f->Exists();
}

std::string VolumeItem::Media() const {
  if (isRemote())
    return holds("\xEF\xBB\xBF"
                 "About your iDisk.rtf")
               ? "iDisk"
               : kMediaRemote();
  if (Ejectable()) {
    if (holds("iPod_Control"))
      return "iPod";
    if (holds("PSP"))
      return "PSP";
    return "Disk";
  }
  return kMediaFixedDisk();
}

bool VolumeItem::Eject() {
  std::string detail;
  const int result = Volumes::Current().Eject(root(myRef), detail);
  if (result == Volumes::kEjected)
    return true;
  const std::string name = Name();
  if (result == Volumes::kBusy) {
    MsgBox(Localization::ReplacePlaceholder(ErrorEjectFailedInUseMessage(), "<deviceName>", name) +
           "\n\n" +
           Localization::ReplacePlaceholder(ErrorEjectFailedInUseExplaniation(), "<deviceName>",
                                            name));
    return false;
  }
  const std::string app =
      QFileInfo(QCoreApplication::applicationFilePath()).fileName().toStdString();
  System::DebugLog(app + " was unable to eject the device " + name + " because of error: " +
                   std::to_string(result) + (detail.empty() ? "" : " (" + detail + ")"));
  return false;
}

FolderItemRef VolumeItem::Child(const std::string& name) const {
  return myRef ? myRef->Child(name) : nullptr;
}

std::string VolumeItem::Path() const {
  return root(myRef);
}
