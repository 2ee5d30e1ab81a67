// One mounted volume around its root folder: name, sizes, counts, whether
// it is remote or ejectable, a short text for its kind of media, and eject.
// Every fact is asked of the system anew.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/framework/FolderItem.h"
#include "platform/framework/Localization.h"

class VolumeItem;
using VolumeItemRef = std::shared_ptr<VolumeItem>;

class VolumeItem : public Object {
public:
  static PD_LOCALIZED(kMediaRemote, "VolumeItem.kMediaRemote", "Remote Volume");
  static PD_LOCALIZED(kMediaFixedDisk, "VolumeItem.kMediaFixedDisk", "Hard Drive");

  explicit VolumeItem(FolderItemRef volume) : myRef(std::move(volume)) {}

  // The volume's root folder.
  FolderItemRef myRef;

  virtual double AvailableSpace() const;
  // Ejects or unmounts the volume; a busy volume shows why in a message box.
  virtual bool Eject();
  virtual bool Ejectable() const;
  virtual bool isRemote() const;
  // The volume's files and its folders, each counted apart; kCountUnknown
  // where the system does not count them (every Linux file system), 0 when it
  // gives nothing about the volume.
  virtual int32_t FileCount() const;
  virtual int32_t DirectoryCount() const;
  static constexpr int32_t kCountUnknown = -1;
  virtual double Capacity() const;
  // "iDisk", "Remote Volume", "iPod", "PSP", "Disk" or "Hard Drive".
  virtual std::string Media() const;
  // The item of that name in the root folder, whether or not it exists.
  virtual FolderItemRef Child(const std::string& name) const;
  operator FolderItemRef() const { return myRef; }
  virtual std::string Name() const;
  virtual int32_t MacVRefNum() const;
  virtual double UsedSpace() const;
  virtual std::string SerialNumber() const { return ""; }
  virtual std::string Model() const;
  virtual std::string SMARTStatus() const { return ""; }
  virtual std::string Revision() const { return ""; }
  virtual std::string FileSystem() const { return ""; }
  virtual std::string MountPoint() const { return ""; }
  virtual std::string BSDName() const { return ""; }
  virtual bool ReadOnly() const { return false; }
  virtual std::string Path() const;

protected:
  static PD_LOCALIZED(ErrorEjectFailedInUseMessage, "VolumeItem.ErrorEjectFailedInUseMessage",
                      "The device \"<deviceName>\" couldn't be ejected at the moment, because it "
                      "is currently in use.");
  static PD_LOCALIZED(ErrorEjectFailedInUseExplaniation,
                      "VolumeItem.ErrorEjectFailedInUseExplaniation",
                      "Try closing unused documents and applications, especially documents that "
                      "are saved on the device.");

private:
  bool holds(const std::string& name) const;
};
